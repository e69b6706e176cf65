/*
 * Starts a program with posix_spawnp and reaps it with waitpid, either polled through Finished or
 * blocked on in Wait. Both hand the status to Collected, and finished_ then stops further waits,
 * because the system may reuse a collected pid. A move leaves pid -1 behind, which both treat as
 * ended.
 */
#include "app/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <utility>

extern char** environ;

namespace corvella {

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& arguments) {
  if (program.empty()) return std::nullopt;
  std::vector<std::string> words;
  words.reserve(arguments.size() + 1);
  words.push_back(program);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into words, so it must be complete before this loop and stay unchanged until
  // the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawnp reports a program that cannot be executed as an error, so a missing
  // program is told apart from one that started and failed.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return std::nullopt;
  }
  return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      finished_(other.finished_),
      exitStatus_(other.exitStatus_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  // A child this object held before is not waited for.
  pid_ = std::exchange(other.pid_, -1);
  finished_ = other.finished_;
  exitStatus_ = other.exitStatus_;
  return *this;
}

void ChildProcess::Collected(int status) {
  finished_ = true;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::Finished() {
  if (finished_ || pid_ < 0) return true;
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child runs, which leaves finished_ false.
  pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    Collected(status);
  } else if (done < 0 && errno != EINTR) {
    // Collected elsewhere or not ours: nothing left to wait for.
    finished_ = true;
  }
  return finished_;
}

void ChildProcess::Wait() {
  while (!finished_ && pid_ >= 0) {
    int status = 0;
    // A wait interrupted by a signal (EINTR) goes round the loop again.
    pid_t done = waitpid(pid_, &status, 0);
    if (done == pid_) {
      Collected(status);
    } else if (done < 0 && errno != EINTR) {
      finished_ = true;
    }
  }
}

}  // namespace corvella
