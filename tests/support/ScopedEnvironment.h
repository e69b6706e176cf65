#pragma once
// Sets an environment variable for as long as the object lives, then restores the value it
// had (or removes it).  Tests that list handheld users point JPILOT_HOME at a folder of
// their own this way, so the developer's own J-Pilot folder never joins the list.

#include <cstdlib>
#include <optional>
#include <string>

namespace corvella::test {

class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) saved_ = old;
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (saved_)
      setenv(name_.c_str(), saved_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace corvella::test
