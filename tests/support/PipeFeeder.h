#pragma once
// Writes bytes into a named pipe for the first reader that opens it, then closes it.  A
// program that waits on a pipe is freed this way instead of hanging its test; one that
// refuses the pipe never lets the feeder in, and the feeder stops when it is destroyed.

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace corvella::test {

class PipeFeeder {
 public:
  PipeFeeder(const std::string& pipe, std::string bytes)
      : thread_([this, pipe, bytes = std::move(bytes)] {
          // A reader that closes early must not end the test with SIGPIPE.
          sigset_t pipeSignal;
          sigemptyset(&pipeSignal);
          sigaddset(&pipeSignal, SIGPIPE);
          pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          int fd = -1;
          while ((fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && !stop_ &&
                 std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          if (fd < 0) return;
          ::fcntl(fd, F_SETFL, 0);
          std::size_t done = 0;
          while (done < bytes.size()) {
            const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
          }
          ::close(fd);
        }) {}
  ~PipeFeeder() {
    stop_ = true;
    thread_.join();
  }
  PipeFeeder(const PipeFeeder&) = delete;
  PipeFeeder& operator=(const PipeFeeder&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace corvella::test
