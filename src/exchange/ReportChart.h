#pragma once
// The chart beside a field report: bars of records counted over the same records as the
// report's figures, with what the axes and a screen reader say of them.  Made by
// ReportChartMaker; drawn by the report window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/TextPattern.h"

namespace corvella {

enum class ChartShape {
  None,       // the report has no chart (it has no lines either)
  Histogram,  // bars side by side over bins of values, the axis labelled at the bins' edges
  Columns,    // upright bars, each labelled under itself
  Rows,       // lying bars, most frequent at the top
};

struct ChartBar {
  TextPattern label;
  std::int64_t count = 0;
  bool operator==(const ChartBar&) const = default;
};

struct ReportChart {
  ChartShape shape = ChartShape::None;
  // What the bars count ("Records per month").
  TextPattern title;
  // The field's name, the title of the axis along the bars (stored text).
  std::string fieldName;
  // Empty when the report had no entries.
  std::vector<ChartBar> bars;
  // Histogram: the bins' edges as the axis shows them, one more than the bars.
  std::vector<std::string> edges;
  // Histogram: the first edge's number of bin widths from 0, modulo 10, so that an axis
  // that labels every 2nd or 5th edge can label the round ones (0, 40, 80 for bins of 20).
  int edgePhase = 0;
  // Histogram: the average, where it lies counted in bars (0 at the first bar's left edge,
  // bars.size() at the last one's right edge), and as the report writes it.
  std::optional<double> averageAt;
  std::string averageText;

  // What a screen reader is told of the chart: its title, then each bar's label with its
  // count, then the average; "No entries" when there are no bars.
  std::vector<TextPattern> Summary() const;
};

}  // namespace corvella
