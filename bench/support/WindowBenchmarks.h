#pragma once
// The main of a window benchmark: Qt's offscreen platform unless another is asked for, and
// the heap as a program that has run a while keeps it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>

namespace corvella::bench {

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
  return 0;
}

}  // namespace corvella::bench
