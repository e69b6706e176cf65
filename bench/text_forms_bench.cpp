// The text forms every grid cell and export line goes through.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/FormatSettings.h"

namespace {

using corvella::DayNumber;
using corvella::FormatSettings;

void BM_FormatDayNumber(benchmark::State& state) {
  FormatSettings formats;
  formats.dateFormat = 1;
  DayNumber day = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formats.FormatDayNumber(day));
    // 97 and 71588 share no factor, so the steps visit every day number from 0 to 71587 before any
    // repeats.
    day = (day + 97) % 71588;
  }
}
BENCHMARK(BM_FormatDayNumber);

void BM_ParseDayNumber(benchmark::State& state) {
  FormatSettings formats;
  const std::string text = "12/25/2001";
  for (auto _ : state) benchmark::DoNotOptimize(formats.ParseDayNumber(text));
}
BENCHMARK(BM_ParseDayNumber);

void BM_FormatNumber(benchmark::State& state) {
  FormatSettings formats;
  formats.decimalComma = true;
  double value = 1.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formats.FormatNumber(value, 2));
    // Halves and quarters are exact in binary, so the values run 1.25, 1.75, 2.25 without rounding
    // error building up.
    value += 0.5;
  }
}
BENCHMARK(BM_FormatNumber);

void BM_ParseNumber(benchmark::State& state) {
  FormatSettings formats;
  // Combines leading spaces, a sign, a fraction and an exponent; written plainly, the number is
  // -123.45678.
  const std::string text = "  -12345.678e-2";
  for (auto _ : state) benchmark::DoNotOptimize(formats.ParseNumber(text));
}
BENCHMARK(BM_ParseNumber);

}  // namespace

BENCHMARK_MAIN();
