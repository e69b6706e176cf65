#pragma once
// The main of a window benchmark: Qt's offscreen platform unless another is asked for, and
// the heap as a program that has run a while keeps it.  A benchmark may hold its runs to a
// bound (RunBound): the program then exits with status 1 when a median is over it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace corvella::bench {

inline bool& BoundMissed() {
  static bool missed = false;
  return missed;
}

// Times the part of each run between Start and Stop; Check then reports the median
// against the bound (counters median_ms and bound_ms) and notes a median over it.
class RunBound {
 public:
  RunBound(benchmark::State& state, const char* what, double milliseconds)
      : state_(state), what_(what), bound_(milliseconds) {}
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() {
    runs_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count());
  }
  void Check() {
    if (runs_.empty()) return;
    std::sort(runs_.begin(), runs_.end());
    const double median = runs_[runs_.size() / 2];
    state_.counters["median_ms"] = median;
    state_.counters["bound_ms"] = bound_;
    if (median > bound_) {
      BoundMissed() = true;
      std::fprintf(stderr, "%s: the median run took %.1f ms, over its bound of %.0f ms\n", what_,
                   median, bound_);
    }
  }

 private:
  benchmark::State& state_;
  const char* what_;
  double bound_;
  std::vector<double> runs_;
  std::chrono::steady_clock::time_point start_;
};

inline int RunWindowBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Freed memory stays with the process, as it does in a program that has run a while;
  // otherwise each run would pay for handing the records' pages back and faulting them in
  // again, which the window's runs (freed later, among Qt's own memory) do not.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BoundMissed() ? 1 : 0;
}

}  // namespace corvella::bench
