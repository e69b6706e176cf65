#pragma once
// The three text-form preferences (date format, time format, decimal comma) and every
// text form that depends on them.  One instance is shared by the whole program (the
// preferences own it); databases, exports and views read it through EngineContext, so a
// change of preference changes every text form at once.
//
// Calendar: DayNumber counts days from 1904-01-01 (day 0, which also means "no date").
// Between 1904 and 2099 every fourth year is a leap year, which is the Gregorian rule there.
// Years before 1904 are taken as 1904 (they have no DayNumber); years after 2099 follow the
// full Gregorian rule (2100, 2200, 2300 are not leap years) up to 9999, the last year the
// four-digit date forms can show; later years are taken as 9999.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Clock.h"

namespace corvella {

using DayNumber = std::uint32_t;  // days since 1904-01-01; 0 = no date

// A time of day as the records keep it: seconds, minutes and hours in the first three bytes
// of a value, which read as one little-endian number give the "bytes" below.  Hours 255
// means no time.
struct TimeValue {
  static constexpr std::uint8_t kNoTimeHours = 255;

  std::uint8_t seconds = 0;
  std::uint8_t minutes = 0;
  std::uint8_t hours = kNoTimeHours;

  bool IsNoTime() const { return hours == kNoTimeHours; }
  // seconds | minutes << 8 | hours << 16; FromBytes ignores the fourth byte.
  constexpr std::uint32_t ToBytes() const {
    return std::uint32_t{seconds} | (std::uint32_t{minutes} << 8) | (std::uint32_t{hours} << 16);
  }
  static constexpr TimeValue FromBytes(std::uint32_t bytes) {
    return {static_cast<std::uint8_t>(bytes), static_cast<std::uint8_t>(bytes >> 8),
            static_cast<std::uint8_t>(bytes >> 16)};
  }
  // One number that orders times: hours x 65536 + minutes x 256 + seconds, so that no time
  // comes after every time.
  constexpr std::uint32_t OrderNumber() const { return ToBytes(); }
  // Seconds since midnight; no time counts as hour 0.
  constexpr std::int64_t SecondsSinceMidnight() const {
    return std::int64_t{seconds} + 60 * std::int64_t{minutes} +
           3600 * std::int64_t{hours == kNoTimeHours ? 0 : hours};
  }

  bool operator==(const TimeValue&) const = default;
};

inline constexpr TimeValue kNoTime{};

class FormatSettings {
 public:
  static constexpr int kDateFormatCount = 7;  // codes 0..6
  static constexpr int kTimeFormatCount = 5;  // codes 0..4

  int dateFormat = 0;         // 0..6
  int timeFormat = 0;         // 0..4
  bool decimalComma = false;  // "," as decimal separator

  // "NO DATE" for month <= 1, day <= 1 and year <= 1904 (a year below 1904 counts as
  // 1904); otherwise the three numbers in the order of the date format.  An unknown
  // date format gives "" (the out-parameter form leaves out unchanged).
  std::string FormatDate(int month, int day, int year) const;
  void FormatDate(int month, int day, int year, std::string& out) const;
  std::string FormatDayNumber(DayNumber dayNumber) const;
  // A month of a year in the date format's order and separator, the day left out
  // ("03/2024", "03.2024", "2024-03"); unknown formats read as code 0.
  std::string FormatMonth(int month, int year) const;
  // Always succeeds.  Empty text or "NO DATE" (any case) gives 1/1/1904; month and day out
  // of range become 1; two-digit years get 1900 added (4..99) or 2000 (below 4).  The day
  // is not checked against the month's length.
  void ParseDate(const std::string& text, int& month, int& day, int& year) const;
  DayNumber ParseDayNumber(const std::string& text) const;

  // "No Time" for hours 255; seconds are never shown.  An unknown time format gives ""
  // (the out-parameter form leaves out unchanged).
  std::string FormatTime(const TimeValue& time) const;
  void FormatTime(const TimeValue& time, std::string& out) const;
  // 0, or -1 when hours or minutes are out of range (then all become 0).  "No Time"
  // (any case) gives hours 255, minutes 0 and leaves seconds as they were.
  int ParseTime(const std::string& text, int& hours, int& minutes) const;
  int ParseTimeWithSeconds(const std::string& text, int& hours, int& minutes, int& seconds) const;

  // Fixed-point with `decimals` places (0..30), no leading spaces, "," with decimal comma.
  std::string FormatNumber(double value, int decimals) const;
  // The leading decimal number of the text (after white space); 0 when there is none.
  // With decimal comma every "," reads as ".".  Independent of the C locale.
  double ParseNumber(const std::string& text) const;
  // 1, 0 or -1 by the numbers the texts read as.
  int CompareNumbers(const std::string& a, const std::string& b) const;

  // Packed file dates (day bits 0-4, month 5-8, year 9-15 from 1980) and times (minutes
  // bits 5-10, hours 11-15).
  std::string FormatPackedFileDate(std::uint16_t packed) const;
  std::string FormatPackedFileTime(std::uint16_t packed) const;

  // The separator of the date format, of the time format (unknown codes read as code 0).
  char DateSeparator() const;
  char TimeSeparator() const;

  // The process-wide preferences.
  static FormatSettings& Process();
};

// Month lengths before `month` plus day - 1 from 1904-01-01 (see the calendar note above).
// A day past the month's end counts on into the next month; month is clamped to 1..12 and
// day to at least 1.
DayNumber DateToDayNumber(int month, int day, int year);
// Exact inverse of DateToDayNumber for dates from 1904-01-01 to 9999-12-31.
void DayNumberToDate(DayNumber dayNumber, int& month, int& day, int& year);
// "%d:%02d:%02d" of hours (not limited to 23), minutes and seconds; negative durations
// get a leading "-".
std::string FormatDuration(std::int64_t seconds);
// Part n (from 0) of text split at runs of separator (leading separators skipped): 0, or
// -1 when the text ends before part n begins (then out is empty).
int GetSeparatedPart(const std::string& text, int n, char separator, std::string& out);
// Reads a whole number like atoi: white space, sign, digits; none gives 0.  Saturates at
// the int range instead of overflowing.
int ReadWholeNumber(std::string_view text);

DayNumber TodayAsDayNumber(const Clock& clock);
TimeValue NowAsTimeValue(const Clock& clock);

}  // namespace corvella
