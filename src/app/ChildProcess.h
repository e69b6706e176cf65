#pragma once
// A program started directly (no shell between): the program and its arguments are handed
// to the system as separate words, so nothing in them is ever read as a command.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace corvella {

class ChildProcess {
 public:
  // Starts program (looked up in PATH unless it holds a "/") with arguments.  Nothing when
  // it could not be started (missing, not executable, not a program).
  static std::optional<ChildProcess> Start(const std::string& program,
                                           const std::vector<std::string>& arguments);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is left running (and is collected by nobody).
  ~ChildProcess() = default;

  // True once the program has ended (it is collected then); never blocks.
  bool Finished();
  // Blocks until the program has ended.
  void Wait();
  // The exit status once finished (-1 when it ended by a signal or is still running).
  int ExitStatus() const { return exitStatus_; }

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  void Collected(int status);

  pid_t pid_ = -1;
  bool finished_ = false;
  int exitStatus_ = -1;
};

}  // namespace corvella
