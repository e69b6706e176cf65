/*
 * Patterns gather in one process-wide list behind a mutex; Fill adds to it through Remember before
 * it substitutes, and Known returns a copy taken under the lock.
 */
#include "engine/TextPattern.h"

#include <algorithm>
#include <mutex>

namespace corvella {

namespace {

std::mutex& PatternsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::string>& Patterns() {
  static std::vector<std::string> patterns;
  return patterns;
}

}  // namespace

const char* TextPattern::Remember(const char* pattern) {
  const std::string_view text(pattern);
  std::lock_guard lock(PatternsMutex());
  auto& known = Patterns();
  // The search keeps the list free of duplicates and in order of first use.
  if (std::find(known.begin(), known.end(), text) == known.end()) known.emplace_back(text);
  return pattern;
}

std::string TextPattern::Fill(const char* pattern, std::initializer_list<std::string_view> args) {
  const std::string_view text(Remember(pattern));
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With one argument, %1 gives index 0 and is replaced, while %2 gives index 1 and is copied as
    // written. Inserted arguments are not scanned again.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < args.size()) {
        filled += *(args.begin() + index);
        ++i;
        continue;
      }
    }
    filled += text[i];
  }
  return filled;
}

std::vector<std::string> TextPattern::Known() {
  std::lock_guard lock(PatternsMutex());
  return Patterns();
}

}  // namespace corvella
