#pragma once
// The chart of each kind of field report, from the values the report's pass read: a
// histogram of numbers on round bins with the average marked, the checked and not checked
// check boxes with their shares, records per day, month or year of a date, per hour of a
// time, and the most frequent values of a text.  Labels are in the text forms of the
// preferences (date and time format, decimal comma).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/FormatSettings.h"
#include "exchange/ReportChart.h"
#include "exchange/ValueCounts.h"

namespace corvella {

// The length of the periods a date chart counts by: days while the dates span less than 60
// days, months up to ten years (120 months), years beyond, and bins of several years when
// there would be more than 60 of them.
enum class DatePeriod { Day, Month, Year, Years };

class ReportChartMaker {
 public:
  static constexpr int kShownValues = 20;  // the values a count chart shows beside "other"
  static constexpr int kMostDays = 60;
  static constexpr int kMostMonths = 120;
  static constexpr int kMostYears = 60;

  // Values with `places` after the point (the finest bin width); whole numbers label a bin
  // by the first and last number it holds, decimals by its edges.  The average is marked
  // where it is given.
  static ReportChart Histogram(const std::string& fieldName, const std::vector<double>& values,
                               int places, bool wholeNumbers, std::optional<double> average,
                               const FormatSettings& formats);
  static ReportChart CheckBoxes(const std::string& fieldName, std::int64_t entries,
                                std::int64_t checked, const FormatSettings& formats);
  // Day numbers of the records that have a date (none of them 0).
  static ReportChart Dates(const std::string& fieldName, const std::vector<DayNumber>& days,
                           const FormatSettings& formats);
  // Seconds of the records that have a time; a duration of more than a day (a calculated
  // time) counts by its hour of the day.
  static ReportChart Hours(const std::string& fieldName, const std::vector<std::int64_t>& seconds,
                           const FormatSettings& formats);
  static ReportChart Counts(const std::string& fieldName, const ValueCounts& counts);

  static DatePeriod PeriodFor(DayNumber first, DayNumber last);
};

}  // namespace corvella
