// Arbitrary bytes read as a CSV file; the first byte picks the separator.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separators[] = {',', ';', '\t', '|'};
  const char separator = separators[data[0] % 4];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  corvella::CsvReader reader(bytes, separator);
  corvella::CsvReader unindexed(bytes, separator);
  const int counted = corvella::GetNumberOfRecords(reader, false);
  corvella::CsvLine line;
  corvella::CsvLine same;
  int lines = 0;
  std::size_t before = reader.Position();
  while (reader.ReadCSVLine(line)) {
    // Every line moves forward and keeps the fixed number of value slots.
    if (reader.Position() <= before || reader.Position() > reader.Size()) std::abort();
    if (line.values.size() != corvella::CsvLine::kMinimumValues) std::abort();
    // Reading with the line index gives what measuring each line gives.
    if (!unindexed.ReadCSVLine(same) || same.count != line.count || same.values != line.values ||
        unindexed.Position() != reader.Position()) {
      std::abort();
    }
    before = reader.Position();
    ++lines;
  }
  if (lines != counted || unindexed.ReadCSVLine(same)) std::abort();
  // Read as views, every line gives the values read as strings.
  corvella::CsvReader views(bytes, separator);
  corvella::CsvReader values(bytes, separator);
  corvella::CsvReader walked(bytes, separator);  // views without the index
  GetNumberOfRecords(views, false);
  corvella::CsvLineView view;
  corvella::CsvLineView walkedView;
  std::array<std::size_t, corvella::CsvLine::kMinimumValues> longest{};
  int widest = 0;
  bool first = true;
  while (views.ReadCSVLine(view)) {
    if (!values.ReadCSVLine(line) || line.count != view.count) std::abort();
    if (!walked.ReadCSVLine(walkedView) || walkedView.count != view.count) std::abort();
    for (std::size_t i = 0; i < view.values.size(); ++i) {
      if (line.values[i] != view.values[i]) std::abort();
      // The index puts into scratch exactly the values a walk puts there.
      if (view.InScratch(view.values[i]) != walkedView.InScratch(walkedView.values[i])) {
        std::abort();
      }
      if (!first) longest[i] = std::max(longest[i], line.values[i].size());
    }
    widest = std::max(widest, line.count);
    first = false;
  }
  // The pass that counts the lines measures the values as reading them does.
  if (views.LongestValues() != longest || views.WidestLine() != widest) std::abort();
  return 0;
}
