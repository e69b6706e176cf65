/*
 * Puts a chart into words, line by line, from the fields its maker has filled in; it changes
 * nothing in the chart.
 */
#include "exchange/ReportChart.h"

#include "engine/TranslatableText.h"

namespace corvella {

std::vector<TextPattern> ReportChart::Summary() const {
  if (shape == ChartShape::None) return {};
  std::vector<TextPattern> lines = {TextPattern::Fill(CORVELLA_TEXT("Core", "Chart of %1: %2"),
                                                      {TextPattern::Stored(fieldName), title})};
  // A chart with a shape but no bars still gets its title line, unlike one of shape None.
  if (bars.empty()) lines.emplace_back(CORVELLA_TEXT("Core", "No entries"));
  for (const ChartBar& bar : bars) {
    lines.push_back(TextPattern::Fill(CORVELLA_TEXT("Core", "%1: %2"),
                                      {bar.label, TextPattern::Number(bar.count)}));
  }
  if (averageAt) {
    lines.push_back(TextPattern::Fill(CORVELLA_TEXT("Core", "Average: %1"),
                                      {TextPattern::Stored(averageText)}));
  }
  return lines;
}

}  // namespace corvella
