#include "exchange/ReportValues.h"

#include <algorithm>

#include "engine/RecordFraming.h"
#include "engine/ValueBytes.h"

namespace corvella {

namespace {

// A time value in seconds read from the stored record rather than from its text form:
// the text drops the seconds, and a calculated duration of more than 23 hours (or one
// read under a 12-hour time format) would not parse back.
std::optional<std::int64_t> StoredSeconds(const CorvellaPDB& database, int record, int slot) {
  auto value = GetValueBytes(database.GetRecordData(record), slot);
  if (value.empty()) return std::nullopt;
  if (database.Field(slot).type == FieldType::Calculated) {
    // The stored text is the whole number of seconds.
    const std::size_t end = std::min<std::size_t>(value.size(), kNumberSlotSize);
    return static_cast<std::int64_t>(ReadWholeNumber(ValueTextView(value.first(end))));
  }
  const TimeValue time = ValueTime(value);
  if (value.size() < 3 || time.IsNoTime()) return std::nullopt;
  return time.SecondsSinceMidnight();
}

// A Pop-Up's chosen item, or "" when none is chosen: its text form says "No Value" then,
// which an item may also be called.
std::string PopupItem(const CorvellaPDB& database, int record, int slot) {
  auto value = GetValueBytes(database.GetRecordData(record), slot);
  if (value.empty() || value[0] >= database.GetPopupItemCount(slot)) return {};
  return database.GetPopupItemText(slot, value[0]);
}

}  // namespace

ReportValues ReportValues::Read(const CorvellaPDB& database, int slot, ReportKind kind) {
  const FormatSettings& formats = database.Context().Formats();
  UserPrompts& prompts = database.Context().Prompts();
  constexpr int kMaxTextChars = 2000;
  const int count = database.GetRecordCount();
  prompts.ProgressStart(FieldReport::kProgressText, 0, count);
  ReportValues values;
  std::string text;
  const bool popup = database.Field(slot).type == FieldType::PopUp;
  const std::vector<int> inView = database.RecordsInView();  // ascending
  auto next = inView.begin();
  for (int r = 0; r < count; ++r) {
    if (next != inView.end() && *next == r) {
      ++next;
      ++values.records;
      if (kind == ReportKind::Time) {
        values.times.push_back(StoredSeconds(database, r, slot));
      } else if (kind == ReportKind::Counts && popup) {
        values.counts.Add(PopupItem(database, r, slot));
      } else {
        database.GetFieldText(r, slot, text, kMaxTextChars);
        switch (kind) {
          case ReportKind::Integer:
          case ReportKind::CheckBox:
            values.wholes.push_back(ReadWholeNumber(text));
            break;
          case ReportKind::Decimal:
            values.decimals.push_back(formats.ParseNumber(text));
            break;
          case ReportKind::Date: {
            int month = 1;
            int day = 1;
            int year = 1904;
            formats.ParseDate(text, month, day, year);
            const DayNumber number = DateToDayNumber(month, day, year);
            if (number >= 1) values.days.push_back(number);
            break;
          }
          case ReportKind::Counts:
            values.counts.Add(text);
            break;
          case ReportKind::Time:
          case ReportKind::None:
            break;
        }
      }
    }
    prompts.ProgressPosition(r);
    if (prompts.ProgressCancelled()) {
      prompts.ProgressEnd();
      ReportValues none;
      none.cancelled = true;
      return none;
    }
  }
  prompts.ProgressEnd();
  return values;
}

}  // namespace corvella
