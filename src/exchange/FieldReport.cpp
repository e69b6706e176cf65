/*
 * Turns the stored values of one field into lines of figures and, when wanted, a chart. KindOf
 * picks a ReportKind from the field's type or result format, ReportValues::Read makes one pass for
 * that kind, and LinesOf and ChartOf work from the values so read without going back to the
 * records. The kind decides which member of ReportValues is used, so Read, LinesOf and ChartOf
 * have to be given the same one. A None kind or a cancelled read ends the run with an empty result
 * before any line is built. SaveLines stands apart: it takes finished text and writes it to a
 * file.
 */
#include "exchange/FieldReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "exchange/ExportFileWriter.h"
#include "exchange/ReportChartMaker.h"
#include "exchange/ReportValues.h"
#include "exchange/ValueCounts.h"

namespace corvella {

namespace {

// The arguments pass through C varargs, so each must have exactly the type its conversion names;
// that is why callers cast to long long for %lld.
template <typename... Args>
std::string Format(const char* pattern, Args... args) {
  char line[256];
  // snprintf writes at most 255 characters and a terminating zero here: longer text is cut, not
  // written past the buffer.
  std::snprintf(line, sizeof line, pattern, args...);
  return line;
}

// Smallest and largest of the values added; 0 and 0 when none was.
template <typename T>
struct Range {
  // Tells the first value from later ones. Without it the initial 0 would count as a value, and a
  // range over 5 and 9 would start at 0.
  bool any = false;
  T low{};
  T high{};
  void Add(T value) {
    low = any ? std::min(low, value) : value;
    high = any ? std::max(high, value) : value;
    any = true;
  }
};

// Sum / count truncated toward zero, one more when twice the remainder reaches the count
// (positive averages round half up, negative ones are only truncated).
template <typename T>
T RoundedAverage(T sum, T count) {
  // Keeps an empty set of values from dividing by zero; its average is 0. For 7 over 2 the
  // quotient is 3 with remainder 1, and 2 * 1 >= 2 makes it 4. For -7 over 2 the remainder is -1,
  // so the result stays -3.
  if (count == 0) return 0;
  T average = sum / count;
  if (2 * (sum % count) >= count) ++average;
  return average;
}

// Replaces every point, so it suits a bare number without digit grouping, such as the two
// percentages of the check-box report.
void CommaIfWanted(const FormatSettings& formats, std::string& text) {
  if (formats.decimalComma) std::replace(text.begin(), text.end(), '.', ',');
}

using Lines = std::vector<TextPattern>;

// One line of a report: its English pattern (translated where it is shown) with the figure.
TextPattern Line(const char* pattern, const std::string& figure) {
  return TextPattern::Fill(pattern, {TextPattern::Stored(figure)});
}

// Takes whole numbers of any width: int and 32-bit figures widen to 64 bits here, so callers need
// no cast.
TextPattern Line(const char* pattern, std::int64_t figure) {
  return TextPattern::Fill(pattern, {TextPattern::Number(figure)});
}

TextPattern Title(const std::string& fieldName) {
  return Line(CORVELLA_TEXT("Core", "Report for %1"), fieldName);
}

// The line that counts the records a report left out for having no value, when there are any.
void AddLeftOut(Lines& lines, const char* pattern, std::int64_t leftOut) {
  if (leftOut > 0) lines.push_back(Line(pattern, leftOut));
}

// Minimum and maximum total are the extremes of the running sum in the order the values were read,
// so another record order can change them. Values 5, -8, 4 give running sums 5, -3, 1: the sum is
// 1, the minimum total -3 and the maximum total 5.
Lines IntegerReport(const std::string& name, const std::vector<std::int32_t>& values) {
  std::uint32_t sum = 0;  // 32-bit like the stored numbers; wraps instead of overflowing
  Range<std::int32_t> range;
  Range<std::int32_t> totals;
  for (const std::int32_t value : values) {
    sum += static_cast<std::uint32_t>(value);
    range.Add(value);
    // Added after the value is in the sum, so the first running total is the first value itself
    // and the starting 0 never counts as a total.
    totals.Add(static_cast<std::int32_t>(sum));
  }
  const auto count = static_cast<std::int64_t>(values.size());
  // The step through the signed 32-bit type brings the sign back before widening. A sum of -5 is
  // held as 4294967291 and would otherwise be reported as that number.
  const auto total = static_cast<std::int64_t>(static_cast<std::int32_t>(sum));
  return {Title(name),
          Line(CORVELLA_TEXT("Core", "Number of Entries:  %1"), count),
          Line(CORVELLA_TEXT("Core", "Minimum Value:      %1"), range.low),
          Line(CORVELLA_TEXT("Core", "Maximum Value:      %1"), range.high),
          Line(CORVELLA_TEXT("Core", "Sum:                %1"), total),
          Line(CORVELLA_TEXT("Core", "Minimum Total:      %1"), totals.low),
          Line(CORVELLA_TEXT("Core", "Maximum Total:      %1"), totals.high),
          Line(CORVELLA_TEXT("Core", "Average:            %1"), RoundedAverage(total, count))};
}

// Same figures as the whole-number report, but summed in floating point and without rounding the
// average first: rounding happens when each figure is formatted to the given places.
Lines DecimalReport(const std::string& name, const std::vector<double>& values, int places,
                    const FormatSettings& formats) {
  double sum = 0;
  Range<double> range;
  Range<double> totals;
  for (const double value : values) {
    sum += value;
    range.Add(value);
    totals.Add(sum);
  }
  const double count = static_cast<double>(values.size());
  // Without this test an empty list would divide 0 by 0 and the average would be not-a-number.
  const double average = values.empty() ? 0 : sum / count;
  auto number = [&](double value, int decimals) { return formats.FormatNumber(value, decimals); };
  return {Title(name),
          Line(CORVELLA_TEXT("Core", "Number of Entries:   %1"), number(count, 0)),
          Line(CORVELLA_TEXT("Core", "Minimum Value:       %1"), number(range.low, places)),
          Line(CORVELLA_TEXT("Core", "Maximum Value:       %1"), number(range.high, places)),
          Line(CORVELLA_TEXT("Core", "Sum:                 %1"), number(sum, places)),
          Line(CORVELLA_TEXT("Core", "Minimum Total:       %1"), number(totals.low, places)),
          Line(CORVELLA_TEXT("Core", "Maximum Total:       %1"), number(totals.high, places)),
          Line(CORVELLA_TEXT("Core", "Average:             %1"), number(average, places))};
}

Lines CheckBoxReport(const std::string& name, int count, int checked,
                     const FormatSettings& formats) {
  // The cast comes before the division, as two ints would divide to 0 for any share below the
  // whole. One checked of 3 gives 33.33.
  const double percent = count == 0 ? 0.0 : static_cast<double>(checked) / count * 100.0;
  std::string checkedShare = Format("%5.2f", percent);
  // Taken from 100 rather than from a second division, so both shares come from the same unrounded
  // figure: 1 of 3 gives 33.33 and 66.67.
  std::string uncheckedShare = Format("%5.2f", 100.0 - percent);
  CommaIfWanted(formats, checkedShare);
  CommaIfWanted(formats, uncheckedShare);
  return {Title(name),
          Line(CORVELLA_TEXT("Core", "Number of Entries:      %1"), count),
          Line(CORVELLA_TEXT("Core", "Items Checked:          %1"), checked),
          Line(CORVELLA_TEXT("Core", "Items Not-Checked:      %1"), count - checked),
          Line(CORVELLA_TEXT("Core", "Percentage Checked:     %1"), checkedShare),
          Line(CORVELLA_TEXT("Core", "Percentage Not-Checked: %1"), uncheckedShare)};
}

// Records without a date are left out of every figure; a line says how many there were.
Lines DateReport(const std::string& name, const std::vector<DayNumber>& days, std::int64_t records,
                 const FormatSettings& formats) {
  // Held in 64 bits so that the difference between last and first day is taken in that width. With
  // no dated record both ends stay 0.
  Range<std::int64_t> range;
  for (const DayNumber day : days) range.Add(day);
  const auto dated = static_cast<std::int64_t>(days.size());
  Lines lines = {Title(name), Line(CORVELLA_TEXT("Core", "Number of Entries:  %1"), dated)};
  AddLeftOut(lines, CORVELLA_TEXT("Core", "Without a Date:     %1"), records - dated);
  lines.push_back(Line(CORVELLA_TEXT("Core", "Minimum Value:      %1"),
                       formats.FormatDayNumber(static_cast<DayNumber>(range.low))));
  lines.push_back(Line(CORVELLA_TEXT("Core", "Maximum Value:      %1"),
                       formats.FormatDayNumber(static_cast<DayNumber>(range.high))));
  // The distance between the first and last date, not a count of days including both: day numbers
  // 10 and 15 span 5, and a single date spans 0.
  lines.push_back(Line(CORVELLA_TEXT("Core", "Days Spanned:       %1"), range.high - range.low));
  return lines;
}

// Each entry's time in seconds, or nothing for a record without a time.  Records without a
// time are left out of every figure; a line says how many there were.
Lines TimeReport(const std::string& name, const std::vector<std::optional<std::int64_t>>& times) {
  std::int64_t sum = 0;
  std::int64_t timed = 0;
  Range<std::int64_t> values;
  for (const auto& seconds : times) {
    if (!seconds) continue;
    sum += *seconds;
    ++timed;
    values.Add(*seconds);
  }
  constexpr std::int64_t kDay = 86400;
  // From one full day on, the days are split off and the rest is formatted as a duration: 90000
  // seconds give 1 day and a duration of 3600 seconds. A sum below 86400 is formatted whole.
  const TextPattern totalLine =
      sum >= kDay ? TextPattern::Fill(CORVELLA_TEXT("Core", "Total Time:         %1 Day(s), %2"),
                                      {TextPattern::Number(sum / kDay),
                                       TextPattern::Stored(FormatDuration(sum % kDay))})
                  : Line(CORVELLA_TEXT("Core", "Total Time:         %1"), FormatDuration(sum));
  Lines lines = {Title(name), Line(CORVELLA_TEXT("Core", "Number of Entries:  %1"), timed)};
  AddLeftOut(lines, CORVELLA_TEXT("Core", "Without a Time:     %1"),
             static_cast<std::int64_t>(times.size()) - timed);
  lines.push_back(
      Line(CORVELLA_TEXT("Core", "Minimum Value:      %1"), FormatDuration(values.low)));
  lines.push_back(
      Line(CORVELLA_TEXT("Core", "Maximum Value:      %1"), FormatDuration(values.high)));
  // Divided by the entries that have a time, not by all records, so records without one don't pull
  // the average down.
  lines.push_back(Line(CORVELLA_TEXT("Core", "Average Time:       %1"),
                       FormatDuration(RoundedAverage(sum, timed))));
  lines.push_back(totalLine);
  return lines;
}

// How many records hold each value, most frequent first: the first values as the chart
// shows them, then one line for all the others.  The counts are right-aligned.
Lines CountsReport(const std::string& name, const ValueCounts& counts) {
  Lines lines = {Title(name),
                 Line(CORVELLA_TEXT("Core", "Number of Entries:  %1"), counts.Entries())};
  AddLeftOut(lines, CORVELLA_TEXT("Core", "Without a Value:    %1"), counts.WithoutValue());
  lines.push_back(Line(CORVELLA_TEXT("Core", "Different Values:   %1"), counts.Distinct()));
  const std::vector<ValueCounts::Entry> top = counts.MostFrequent(ReportChartMaker::kShownValues);
  std::int64_t shown = 0;
  for (const ValueCounts::Entry& entry : top) shown += entry.count;
  const std::int64_t others = counts.Entries() - shown;
  // The list runs from most to least frequent, so its front has the largest count shown; only the
  // combined count of the others can be larger. The test for empty is needed because front() on an
  // empty vector is undefined.
  const std::int64_t widest = std::max(top.empty() ? 0 : top.front().count, others);
  // The number of digits in the largest count sets the column for all of them: with 120 on top and
  // 1500 others the width is 4, and 120 gets one leading blank.
  const int width = static_cast<int>(std::to_string(widest).size());
  auto padded = [width](std::int64_t count) {
    return TextPattern::Stored(Format("%*lld", width, static_cast<long long>(count)));
  };
  for (const ValueCounts::Entry& entry : top) {
    lines.push_back(TextPattern::Fill(
        CORVELLA_TEXT("Core", "%1  %2"),
        {padded(entry.count), TextPattern::Stored(ValueCounts::OneLine(entry.text))}));
  }
  // Counts values, while the figure before it on the line counts records: 3 values left over, held
  // by 2, 2 and 1 records, give 5 and 3.
  const std::int64_t otherValues = counts.Distinct() - static_cast<std::int64_t>(top.size());
  if (otherValues > 0) {
    lines.push_back(TextPattern::Fill(CORVELLA_TEXT("Core", "%1  Other values (%2)"),
                                      {padded(others), TextPattern::Number(otherValues)}));
  }
  return lines;
}

}  // namespace

// Looks at the type alone. A Calculated field passes here even if KindOf finds no report for its
// result format; Run then returns no lines.
bool FieldReport::CanReportOn(FieldType type) {
  switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::CheckBox:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Calculated:
    case FieldType::PopUp:
    case FieldType::Text:
      return true;
    default:
      return false;
  }
}

// A slot out of range gives None before the field is looked up. Run and RunWithChart rely on this,
// as they stop at None before using the slot themselves.
ReportKind FieldReport::KindOf(const CorvellaPDB& database, int slot) {
  if (slot < 0 || slot >= kFieldSlots) return ReportKind::None;
  const FieldDefinition& field = database.Field(slot);
  switch (field.type) {
    case FieldType::Integer:
      return ReportKind::Integer;
    case FieldType::Float:
      return ReportKind::Decimal;
    case FieldType::CheckBox:
      return ReportKind::CheckBox;
    case FieldType::Date:
      return ReportKind::Date;
    case FieldType::Time:
      return ReportKind::Time;
    case FieldType::PopUp:
    case FieldType::Text:
      return ReportKind::Counts;
    case FieldType::Calculated:
      switch (field.ResultFormat()) {
        case CalcResultFormat::Integer:
          return ReportKind::Integer;
        case CalcResultFormat::Time:
          return ReportKind::Time;
        case CalcResultFormat::Date:
          return ReportKind::Date;
        case CalcResultFormat::FourDecimals:
        case CalcResultFormat::ThreeDecimals:
        case CalcResultFormat::TwoDecimals:
        case CalcResultFormat::OneDecimal:
          return ReportKind::Decimal;
        default:
          return ReportKind::None;
      }
    default:
      return ReportKind::None;
  }
}

int FieldReport::DecimalPlaces(const CorvellaPDB& database, int slot) {
  if (slot < 0 || slot >= kFieldSlots) return 0;
  const FieldType type = database.Field(slot).type;
  // A Float field's maximum characters count its decimals; a report shows at most four.
  if (type == FieldType::Float) return std::min(database.GetDecimalPlaces(slot), 4);
  // The limit of four is applied to Float alone; a Calculated field uses the database's figure as
  // it is, and every other type has 0 places.
  return type == FieldType::Calculated ? database.GetDecimalPlaces(slot) : 0;
}

namespace {

// Reads the one member of values that belongs to the kind. Integer and CheckBox share wholes,
// where any value other than 0 counts as checked.
Lines LinesOf(ReportKind kind, const std::string& name, const ReportValues& values, int places,
              const FormatSettings& formats) {
  switch (kind) {
    case ReportKind::Integer:
      return IntegerReport(name, values.wholes);
    case ReportKind::Decimal:
      return DecimalReport(name, values.decimals, places, formats);
    case ReportKind::CheckBox: {
      const auto checked = std::count_if(values.wholes.begin(), values.wholes.end(),
                                         [](std::int32_t value) { return value != 0; });
      return CheckBoxReport(name, static_cast<int>(values.wholes.size()), static_cast<int>(checked),
                            formats);
    }
    case ReportKind::Date:
      return DateReport(name, values.days, values.records, formats);
    case ReportKind::Time:
      return TimeReport(name, values.times);
    case ReportKind::Counts:
      return CountsReport(name, values.counts);
    case ReportKind::None:
      break;
  }
  return {};
}

// Mirrors LinesOf kind by kind and takes the same name, values and places, so chart and lines
// describe the same records.
ReportChart ChartOf(ReportKind kind, const std::string& name, const ReportValues& values,
                    int places, const FormatSettings& formats) {
  switch (kind) {
    case ReportKind::Integer: {
      // The average of the whole numbers as they are, rounded as the report rounds it (the
      // report's own sum wraps at 32 bits, which would put a mark outside the bars).
      std::int64_t sum = 0;
      // Summed in 64 bits: two values of 2000000000 make 4000000000 here, where a signed 32-bit
      // sum would wrap to -294967296.
      for (const std::int32_t value : values.wholes) sum += value;
      const auto count = static_cast<std::int64_t>(values.wholes.size());
      const std::vector<double> numbers(values.wholes.begin(), values.wholes.end());
      return ReportChartMaker::Histogram(name, numbers, 0, true,
                                         static_cast<double>(RoundedAverage(sum, count)), formats);
    }
    case ReportKind::Decimal: {
      double sum = 0;
      for (const double value : values.decimals) sum += value;
      // No values means no average at all, rather than the 0 that the report line shows. The
      // average goes on unrounded.
      const std::optional<double> average =
          values.decimals.empty()
              ? std::nullopt
              : std::optional<double>(sum / static_cast<double>(values.decimals.size()));
      return ReportChartMaker::Histogram(name, values.decimals, places, false, average, formats);
    }
    case ReportKind::CheckBox: {
      const auto checked = std::count_if(values.wholes.begin(), values.wholes.end(),
                                         [](std::int32_t value) { return value != 0; });
      return ReportChartMaker::CheckBoxes(name, static_cast<std::int64_t>(values.wholes.size()),
                                          checked, formats);
    }
    case ReportKind::Date:
      return ReportChartMaker::Dates(name, values.days, formats);
    case ReportKind::Time: {
      std::vector<std::int64_t> seconds;
      // Entries without a time are dropped here, as the report leaves them out of its figures too.
      for (const auto& time : values.times) {
        if (time) seconds.push_back(*time);
      }
      return ReportChartMaker::Hours(name, seconds, formats);
    }
    case ReportKind::Counts:
      return ReportChartMaker::Counts(name, values.counts);
    case ReportKind::None:
      break;
  }
  return {};
}

}  // namespace

std::vector<TextPattern> FieldReport::Run(const CorvellaPDB& database, int slot) {
  const ReportKind kind = KindOf(database, slot);
  if (kind == ReportKind::None) return {};
  const ReportValues values = ReportValues::Read(database, slot, kind);
  // A cancelled read may have covered just part of the records, so its values are dropped instead
  // of being reported as if complete.
  if (values.cancelled) return {};
  return LinesOf(kind, database.Field(slot).Name(), values, DecimalPlaces(database, slot),
                 database.Context().Formats());
}

// Reads the records once and builds both parts from that pass, so a long read and its progress are
// not repeated for the chart.
FieldReportResult FieldReport::RunWithChart(const CorvellaPDB& database, int slot) {
  const ReportKind kind = KindOf(database, slot);
  if (kind == ReportKind::None) return {};
  const ReportValues values = ReportValues::Read(database, slot, kind);
  if (values.cancelled) return {};
  const std::string name = database.Field(slot).Name();
  const int places = DecimalPlaces(database, slot);
  const FormatSettings& formats = database.Context().Formats();
  return {LinesOf(kind, name, values, places, formats),
          ChartOf(kind, name, values, places, formats)};
}

bool FieldReport::SaveLines(const std::vector<std::string>& lines, const std::string& path) {
  ExportFileWriter file(path);
  if (!file.Open()) return false;
  for (const std::string& line : lines) {
    file.Append(line);
    file.Append("\n");
  }
  // The result of the whole save: Append's outcome is not looked at in the loop, so success must
  // be judged from Commit. Each line, the last included, ends with a newline, and an empty list
  // still opens and commits a file.
  return file.Commit();
}

}  // namespace corvella
