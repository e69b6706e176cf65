#include "exchange/FieldReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/ByteOrder.h"
#include "engine/RecordFraming.h"
#include "engine/ValueBytes.h"
#include "exchange/ExportFileWriter.h"

namespace corvella {

namespace {

template <typename... Args>
std::string Format(const char* pattern, Args... args) {
  char line[256];
  std::snprintf(line, sizeof line, pattern, args...);
  return line;
}

// Smallest and largest of the values added; 0 and 0 when none was.
template <typename T>
struct Range {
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
  if (count == 0) return 0;
  T average = sum / count;
  if (2 * (sum % count) >= count) ++average;
  return average;
}

void CommaIfWanted(const FormatSettings& formats, std::string& text) {
  if (formats.decimalComma) std::replace(text.begin(), text.end(), '.', ',');
}

using Texts = std::vector<std::string>;
using Lines = std::vector<TextPattern>;

// One line of a report: its English pattern (translated where it is shown) with the figure.
TextPattern Line(const char* pattern, const std::string& figure) {
  return TextPattern::Fill(pattern, {TextPattern::Stored(figure)});
}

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

Lines IntegerReport(const std::string& name, const Texts& texts) {
  std::uint32_t sum = 0;  // 32-bit like the stored numbers; wraps instead of overflowing
  Range<std::int32_t> values;
  Range<std::int32_t> totals;
  for (const std::string& text : texts) {
    const std::int32_t value = ReadWholeNumber(text);
    sum += static_cast<std::uint32_t>(value);
    values.Add(value);
    totals.Add(static_cast<std::int32_t>(sum));
  }
  const auto count = static_cast<std::int64_t>(texts.size());
  const auto total = static_cast<std::int64_t>(static_cast<std::int32_t>(sum));
  return {Title(name),
          Line(CORVELLA_TEXT("Core", "Number of Entries:  %1"), count),
          Line(CORVELLA_TEXT("Core", "Minimum Value:      %1"), values.low),
          Line(CORVELLA_TEXT("Core", "Maximum Value:      %1"), values.high),
          Line(CORVELLA_TEXT("Core", "Sum:                %1"), total),
          Line(CORVELLA_TEXT("Core", "Minimum Total:      %1"), totals.low),
          Line(CORVELLA_TEXT("Core", "Maximum Total:      %1"), totals.high),
          Line(CORVELLA_TEXT("Core", "Average:            %1"), RoundedAverage(total, count))};
}

Lines DecimalReport(const std::string& name, const Texts& texts, int places,
                    const FormatSettings& formats) {
  double sum = 0;
  Range<double> values;
  Range<double> totals;
  for (const std::string& text : texts) {
    const double value = formats.ParseNumber(text);
    sum += value;
    values.Add(value);
    totals.Add(sum);
  }
  const double count = static_cast<double>(texts.size());
  const double average = texts.empty() ? 0 : sum / count;
  auto number = [&](double value, int decimals) { return formats.FormatNumber(value, decimals); };
  return {Title(name),
          Line(CORVELLA_TEXT("Core", "Number of Entries:   %1"), number(count, 0)),
          Line(CORVELLA_TEXT("Core", "Minimum Value:       %1"), number(values.low, places)),
          Line(CORVELLA_TEXT("Core", "Maximum Value:       %1"), number(values.high, places)),
          Line(CORVELLA_TEXT("Core", "Sum:                 %1"), number(sum, places)),
          Line(CORVELLA_TEXT("Core", "Minimum Total:       %1"), number(totals.low, places)),
          Line(CORVELLA_TEXT("Core", "Maximum Total:       %1"), number(totals.high, places)),
          Line(CORVELLA_TEXT("Core", "Average:             %1"), number(average, places))};
}

Lines CheckBoxReport(const std::string& name, const Texts& texts, const FormatSettings& formats) {
  const int count = static_cast<int>(texts.size());
  const int checked =
      static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
        return ReadWholeNumber(text) != 0;
      }));
  const double percent = count == 0 ? 0.0 : static_cast<double>(checked) / count * 100.0;
  std::string checkedShare = Format("%5.2f", percent);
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
Lines DateReport(const std::string& name, const Texts& texts, const FormatSettings& formats) {
  Range<std::int64_t> days;
  std::int64_t dated = 0;
  for (const std::string& text : texts) {
    int month = 1;
    int day = 1;
    int year = 1904;
    formats.ParseDate(text, month, day, year);
    const std::int64_t number = DateToDayNumber(month, day, year);
    if (number < 1) continue;
    ++dated;
    days.Add(number);
  }
  Lines lines = {Title(name), Line(CORVELLA_TEXT("Core", "Number of Entries:  %1"), dated)};
  AddLeftOut(lines, CORVELLA_TEXT("Core", "Without a Date:     %1"),
             static_cast<std::int64_t>(texts.size()) - dated);
  lines.push_back(Line(CORVELLA_TEXT("Core", "Minimum Value:      %1"),
                       formats.FormatDayNumber(static_cast<DayNumber>(days.low))));
  lines.push_back(Line(CORVELLA_TEXT("Core", "Maximum Value:      %1"),
                       formats.FormatDayNumber(static_cast<DayNumber>(days.high))));
  lines.push_back(Line(CORVELLA_TEXT("Core", "Days Spanned:       %1"), days.high - days.low));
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
  lines.push_back(Line(CORVELLA_TEXT("Core", "Average Time:       %1"),
                       FormatDuration(RoundedAverage(sum, timed))));
  lines.push_back(totalLine);
  return lines;
}

// A time value in seconds read from the stored record rather than from its text form:
// the text drops the seconds, and a calculated duration of more than 23 hours (or one
// read under a 12-hour time format) would not parse back.
std::optional<std::int64_t> StoredSeconds(const CorvellaPDB& database, int record, int slot) {
  auto value = GetValueBytes(database.GetRecordData(record), slot);
  if (value.empty()) return std::nullopt;
  if (database.Field(slot).type == FieldType::Calculated) {
    // The stored text is the whole number of seconds.
    std::size_t end = std::min<std::size_t>(value.size(), kNumberSlotSize);
    std::string stored(reinterpret_cast<const char*>(value.data()), end);
    stored = stored.substr(0, stored.find('\0'));
    return static_cast<std::int64_t>(ReadWholeNumber(stored));
  }
  const TimeValue time = ValueTime(value);
  if (value.size() < 3 || time.IsNoTime()) return std::nullopt;
  return time.SecondsSinceMidnight();
}

}  // namespace

bool FieldReport::CanReportOn(FieldType type) {
  switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::CheckBox:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Calculated:
      return true;
    default:
      return false;
  }
}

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
  return type == FieldType::Calculated ? database.GetDecimalPlaces(slot) : 0;
}

std::vector<TextPattern> FieldReport::Run(const CorvellaPDB& database, int slot) {
  const ReportKind kind = KindOf(database, slot);
  if (kind == ReportKind::None) return {};
  const FormatSettings& formats = database.Context().Formats();
  UserPrompts& prompts = database.Context().Prompts();
  constexpr int kMaxTextChars = 2000;

  const int count = database.GetRecordCount();
  prompts.ProgressStart(kProgressText, 0, count);
  Texts texts;
  std::vector<std::optional<std::int64_t>> times;
  for (int r = 0; r < count; ++r) {
    if (database.IsRecordVisible(r)) {
      if (kind == ReportKind::Time) {
        times.push_back(StoredSeconds(database, r, slot));
      } else {
        std::string text;
        database.GetFieldText(r, slot, text, kMaxTextChars);
        texts.push_back(std::move(text));
      }
    }
    prompts.ProgressPosition(r);
    if (prompts.ProgressCancelled()) {
      prompts.ProgressEnd();
      return {};
    }
  }

  const std::string name = database.Field(slot).Name();
  Lines lines;
  switch (kind) {
    case ReportKind::Integer:
      lines = IntegerReport(name, texts);
      break;
    case ReportKind::Decimal:
      lines = DecimalReport(name, texts, DecimalPlaces(database, slot), formats);
      break;
    case ReportKind::CheckBox:
      lines = CheckBoxReport(name, texts, formats);
      break;
    case ReportKind::Date:
      lines = DateReport(name, texts, formats);
      break;
    case ReportKind::Time:
      lines = TimeReport(name, times);
      break;
    case ReportKind::None:
      break;
  }
  prompts.ProgressEnd();
  return lines;
}

bool FieldReport::SaveLines(const std::vector<std::string>& lines, const std::string& path) {
  ExportFileWriter file(path);
  if (!file.Open()) return false;
  for (const std::string& line : lines) {
    file.Append(line);
    file.Append("\n");
  }
  return file.Commit();
}

}  // namespace corvella
