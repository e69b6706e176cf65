/*
 * Turns the values of one field into the bars of a chart, with a separate method for each kind of
 * data. Each starts from Chart, which sets shape, field name and title, and returns that without
 * bars when there is nothing to count. Numbers, dates and hours follow one pattern: lay out
 * consecutive bars, gaps included, then turn each value into a bar index and count it there.
 * Nothing is kept between calls.
 */
#include "exchange/ReportChartMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/TranslatableText.h"
#include "exchange/HistogramBins.h"

namespace corvella {

namespace {

TextPattern Text(const std::string& stored) {
  return TextPattern::Stored(stored);
}

ReportChart Chart(ChartShape shape, const std::string& fieldName, TextPattern title) {
  ReportChart chart;
  chart.shape = shape;
  chart.fieldName = fieldName;
  chart.title = std::move(title);
  return chart;
}

// A percentage as the report's lines write it: two places, "," under the decimal comma.
std::string Share(double percent, const FormatSettings& formats) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", percent);
  std::string share = text;
  if (formats.decimalComma) std::replace(share.begin(), share.end(), '.', ',');
  return share;
}

// Index numbers the months without a break across years, so a difference is a distance in months:
// December 1999 is 23999 and January 2000 is 24000. Dividing by 12 gives the year back, and the
// remainder plus 1 the month.
struct Month {
  int month = 1;
  int year = 1904;
  int Index() const { return year * 12 + month - 1; }
};

Month MonthOf(DayNumber day) {
  Month month;
  int dayOfMonth = 1;
  DayNumberToDate(day, month.month, dayOfMonth, month.year);
  return month;
}

}  // namespace

ReportChart ReportChartMaker::Histogram(const std::string& fieldName,
                                        const std::vector<double>& values, int places,
                                        bool wholeNumbers, std::optional<double> average,
                                        const FormatSettings& formats) {
  ReportChart chart =
      Chart(ChartShape::Histogram, fieldName, CORVELLA_TEXT("Core", "Records per range of values"));
  // Infinities and NaN (a text that reads as no finite number) take no part.
  constexpr double kLargest = std::numeric_limits<double>::max();
  // The two bounds start crossed and stay so when no finite value comes, which the test after the
  // loop relies on.
  double lowest = kLargest;
  double highest = -kLargest;
  for (double value : values) {
    // NaN compares false with everything, so the negated test drops it along with the infinities;
    // a plain "greater than" would let it through.
    if (!(std::fabs(value) <= kLargest)) continue;
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  if (lowest > highest) return chart;
  const std::optional<double> low = lowest;
  const std::optional<double> high = highest;
  // The last argument is one unit of the values' last decimal place: 0.01 when places is 2.
  const HistogramBins bins = HistogramBins::Cover(*low, *high, std::pow(10.0, -places));
  chart.bars.resize(static_cast<std::size_t>(bins.Count()));
  for (double value : values) {
    if (std::fabs(value) <= kLargest)
      ++chart.bars[static_cast<std::size_t>(bins.IndexOf(value))].count;
  }
  chart.edgePhase = bins.FirstEdgePhase();
  // Edges can need more places than the values do: bins that ask for 1 decimal over values with 0
  // places are labelled with one.
  const int decimals = wholeNumbers ? 0 : std::max(bins.Decimals(), places);
  for (int i = 0; i <= bins.Count(); ++i) {
    chart.edges.push_back(formats.FormatNumber(bins.Edge(i), decimals));
  }
  for (int i = 0; i < bins.Count(); ++i) {
    const std::string& from = chart.edges[static_cast<std::size_t>(i)];
    TextPattern& label = chart.bars[static_cast<std::size_t>(i)].label;
    // With edges 40 and 60, whole numbers read "40 to 59", as none lies between 59 and 60, and
    // others read "40 to under 60". When all finite values are equal, the label is that value
    // itself instead of a range.
    if (*low == *high) {
      label = Text(formats.FormatNumber(*low, wholeNumbers ? 0 : places));
    } else if (wholeNumbers && bins.Width() == 1) {
      label = Text(from);
    } else if (wholeNumbers) {
      label = TextPattern::Fill(CORVELLA_TEXT("Core", "%1 to %2"),
                                {Text(from), Text(formats.FormatNumber(bins.Edge(i + 1) - 1, 0))});
    } else {
      label = TextPattern::Fill(CORVELLA_TEXT("Core", "%1 to under %2"),
                                {Text(from), Text(chart.edges[static_cast<std::size_t>(i) + 1])});
    }
  }
  if (average && std::isfinite(*average)) {
    // Clamped so that the mark stays on the chart even if the average passed in lies beyond the
    // outer edges. A missing or non-finite average leaves averageAt empty, and Summary then omits
    // its line.
    chart.averageAt = std::clamp(bins.Position(*average), 0.0, static_cast<double>(bins.Count()));
    chart.averageText = formats.FormatNumber(*average, wholeNumbers ? 0 : places);
  }
  return chart;
}

ReportChart ReportChartMaker::CheckBoxes(const std::string& fieldName, std::int64_t entries,
                                         std::int64_t checked, const FormatSettings& formats) {
  ReportChart chart = Chart(ChartShape::Columns, fieldName,
                            CORVELLA_TEXT("Core", "Records checked and not checked"));
  if (entries <= 0) return chart;
  // entries is above 0 here, so the division is defined. One checked record of three gives 33.33
  // and 66.67.
  const double percent = static_cast<double>(checked) / static_cast<double>(entries) * 100.0;
  chart.bars = {
      {TextPattern::Fill(CORVELLA_TEXT("Core", "Checked (%1%)"), {Text(Share(percent, formats))}),
       checked},
      {TextPattern::Fill(CORVELLA_TEXT("Core", "Not checked (%1%)"),
                         {Text(Share(100.0 - percent, formats))}),
       entries - checked},
  };
  return chart;
}

// Picks the finest period that keeps within the limits. Both ends count: a difference below
// kMostDays means at most kMostDays bars, and December 1999 to January 2000 makes 2 months even if
// the dates are one day apart.
DatePeriod ReportChartMaker::PeriodFor(DayNumber first, DayNumber last) {
  if (last < first) std::swap(first, last);
  if (last - first < kMostDays) return DatePeriod::Day;
  const int months = MonthOf(last).Index() - MonthOf(first).Index() + 1;
  if (months <= kMostMonths) return DatePeriod::Month;
  const int years = MonthOf(last).year - MonthOf(first).year + 1;
  return years <= kMostYears ? DatePeriod::Year : DatePeriod::Years;
}

ReportChart ReportChartMaker::Dates(const std::string& fieldName,
                                    const std::vector<DayNumber>& days,
                                    const FormatSettings& formats) {
  ReportChart chart = Chart(ChartShape::Columns, fieldName, "");
  if (days.empty()) {
    chart.title = CORVELLA_TEXT("Core", "Records per day");
    return chart;
  }
  // The empty case has returned above, so both iterators can be dereferenced.
  const auto [lowest, highest] = std::minmax_element(days.begin(), days.end());
  const DayNumber first = *lowest;
  const DayNumber last = *highest;
  const Month firstMonth = MonthOf(first);
  const Month lastMonth = MonthOf(last);
  switch (PeriodFor(first, last)) {
    case DatePeriod::Day:
      chart.title = CORVELLA_TEXT("Core", "Records per day");
      // Days without records get a bar of 0 too, so that day - first is the position of a day's
      // bar. The months and years below rely on the same unbroken row.
      for (DayNumber day = first; day <= last; ++day) {
        chart.bars.push_back({Text(formats.FormatDayNumber(day)), 0});
      }
      for (DayNumber day : days) ++chart.bars[day - first].count;
      break;
    case DatePeriod::Month:
      chart.title = CORVELLA_TEXT("Core", "Records per month");
      for (int index = firstMonth.Index(); index <= lastMonth.Index(); ++index) {
        chart.bars.push_back({Text(formats.FormatMonth(index % 12 + 1, index / 12)), 0});
      }
      for (DayNumber day : days) {
        ++chart.bars[static_cast<std::size_t>(MonthOf(day).Index() - firstMonth.Index())].count;
      }
      break;
    case DatePeriod::Year:
      chart.title = CORVELLA_TEXT("Core", "Records per year");
      for (int year = firstMonth.year; year <= lastMonth.year; ++year) {
        chart.bars.push_back({Text(std::to_string(year)), 0});
      }
      for (DayNumber day : days) {
        ++chart.bars[static_cast<std::size_t>(MonthOf(day).year - firstMonth.year)].count;
      }
      break;
    case DatePeriod::Years: {
      const HistogramBins bins = HistogramBins::Cover(firstMonth.year, lastMonth.year, 1);
      const auto width = static_cast<long long>(bins.Width());
      chart.title = TextPattern::Fill(CORVELLA_TEXT("Core", "Records per %1 years"),
                                      {TextPattern::Number(width)});
      for (int i = 0; i < bins.Count(); ++i) {
        const auto from = static_cast<long long>(bins.Edge(i));
        // The upper year is inclusive: an edge at 1990 with width 10 reads "1990 to 1999", and the
        // next bar starts at 2000.
        chart.bars.push_back({TextPattern::Fill(CORVELLA_TEXT("Core", "%1 to %2"),
                                                {Text(std::to_string(from)),
                                                 Text(std::to_string(from + width - 1))}),
                              0});
      }
      for (DayNumber day : days) {
        ++chart.bars[static_cast<std::size_t>(bins.IndexOf(MonthOf(day).year))].count;
      }
      break;
    }
  }
  return chart;
}

ReportChart ReportChartMaker::Hours(const std::string& fieldName,
                                    const std::vector<std::int64_t>& seconds,
                                    const FormatSettings& formats) {
  ReportChart chart =
      Chart(ChartShape::Columns, fieldName, CORVELLA_TEXT("Core", "Records per hour of the day"));
  if (seconds.empty()) return chart;
  constexpr std::int64_t kDay = 86400;
  for (std::uint8_t hour = 0; hour < 24; ++hour) {
    chart.bars.push_back({Text(formats.FormatTime(TimeValue{0, 0, hour})), 0});
  }
  for (std::int64_t value : seconds) {
    // -3600 keeps the remainder -3600, becomes 82800 and counts in hour 23; 90000 wraps to 3600,
    // hour 1.
    const std::int64_t ofDay = ((value % kDay) + kDay) % kDay;  // a negative duration too
    ++chart.bars[static_cast<std::size_t>(ofDay / 3600)].count;
  }
  return chart;
}

ReportChart ReportChartMaker::Counts(const std::string& fieldName, const ValueCounts& counts) {
  ReportChart chart = Chart(ChartShape::Rows, fieldName,
                            CORVELLA_TEXT("Core", "Records per value, most frequent first"));
  constexpr std::size_t kLabelLength = 40;
  std::int64_t shown = 0;
  const std::vector<ValueCounts::Entry> top = counts.MostFrequent(kShownValues);
  for (const ValueCounts::Entry& entry : top) {
    chart.bars.push_back({Text(ValueCounts::OneLine(entry.text, kLabelLength)), entry.count});
    shown += entry.count;
  }
  // If the shown values cover 90 of 100 entries and 3 more values exist, a closing bar "Other
  // values (3)" takes the remaining 10, so that the bars add up to all entries. It stays last even
  // when it is longer than those above it.
  const std::int64_t otherValues = counts.Distinct() - static_cast<std::int64_t>(top.size());
  if (otherValues > 0) {
    chart.bars.push_back({TextPattern::Fill(CORVELLA_TEXT("Core", "Other values (%1)"),
                                            {TextPattern::Number(otherValues)}),
                          counts.Entries() - shown});
  }
  return chart;
}

}  // namespace corvella
