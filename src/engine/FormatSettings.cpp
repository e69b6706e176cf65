/*
 * Turns dates, times and numbers into text and back according to the preferences in a
 * FormatSettings object, and formats durations independently of them. Two tables, indexed by
 * dateFormat and timeFormat, give formatting its printf patterns and parsing its separator, so
 * both directions use the same row. Date and time text is cut up by GetSeparatedPart and read by
 * ReadWholeNumber, both reached through ReadPart. Dates pass through month, day and year on the
 * way to or from a DayNumber, which counts days from 1904-01-01; day 0 doubles as "no date".
 * Unusable text yields default values instead of an exception, and time parsing also returns -1
 * when the hour or minute is out of range.
 */
#include "engine/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace corvella {
namespace {

// Day number 0 is January 1 of this year, so changing it would shift the meaning of each day
// number.
constexpr int kFirstYear = 1904;
constexpr int kLastYear = 9999;  // the last year a four-digit date form can show
// February is listed with 28 days; MonthLength adds the leap day.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The pattern takes its three numbers in the sequence named by order, and separator must be the
// character used in the pattern, or ParseDate could not read what FormatDate writes.
struct DateForm {
  const char* pattern;
  DateOrder order;
  char separator;
};

// The position in this table is the dateFormat code, so reordering rows changes what an existing
// code means.
constexpr DateForm kDateForms[FormatSettings::kDateFormatCount] = {
    {"%02d/%02d/%04d", DateOrder::MonthDayYear, '/'},
    {"%02d/%02d/%04d", DateOrder::DayMonthYear, '/'},
    {"%02d.%02d.%04d", DateOrder::DayMonthYear, '.'},
    {"%02d-%02d-%04d", DateOrder::DayMonthYear, '-'},
    {"%04d/%02d/%02d", DateOrder::YearMonthDay, '/'},
    {"%04d.%02d.%02d", DateOrder::YearMonthDay, '.'},
    {"%04d-%02d-%02d", DateOrder::YearMonthDay, '-'},
};

// A null pmPattern is also the test for a 24-hour form, in FormatTime as well as in
// ParseTimeWithSeconds.
struct TimeForm {
  const char* amPattern;
  const char* pmPattern;  // nullptr for the 24-hour forms
  char separator;
};

constexpr TimeForm kTimeForms[FormatSettings::kTimeFormatCount] = {
    {"%02d:%02d am", "%02d:%02d pm", ':'},
    {"%02d:%02d", nullptr, ':'},
    {"%02d.%02d am", "%02d.%02d pm", '.'},
    {"%02d.%02d", nullptr, '.'},
    {"%02d,%02d", nullptr, ','},
};

// An unknown code falls back to row 0, so parsing and the separator getters have a form to work
// with. FormatDate and FormatTime do not use this fallback.
const DateForm& DateFormOrDefault(int code) {
  return kDateForms[(code >= 0 && code < FormatSettings::kDateFormatCount) ? code : 0];
}

const TimeForm& TimeFormOrDefault(int code) {
  return kTimeForms[(code >= 0 && code < FormatSettings::kTimeFormatCount) ? code : 0];
}

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Leap years in [1, year - 1] of the Gregorian calendar.
std::int64_t LeapYearsBefore(int year) {
  std::int64_t y = year - 1;
  // Every fourth year counts, less the centuries, plus every fourth century. For 1904, y is 1903
  // and the result is 475 - 19 + 4 = 460.
  return y / 4 - y / 100 + y / 400;
}

// Days from 1904-01-01 to January 1 of year (kFirstYear <= year <= kLastYear + 1).
std::int64_t DaysBeforeYear(int year) {
  return 365LL * (year - kFirstYear) + LeapYearsBefore(year) - LeapYearsBefore(kFirstYear);
}

// month must be 1..12, since it indexes the table directly.
int MonthLength(int month, int year) {
  return kMonthDays[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
}

// The day number of December 31, 9999. Both conversions cap at it, which keeps years within four
// digits.
const std::int64_t kLastDayNumber = DaysBeforeYear(kLastYear + 1) - 1;

// ASCII letters only: the C locale (which Qt sets from the environment) must not decide
// which bytes match.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Finds the word anywhere in the text, so extra characters around "no date" or "no time" do not
// matter.
bool ContainsIgnoringCase(const std::string& text, std::string_view word) {
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                        [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
  return it != text.end();
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 64 bytes hold the table patterns even with the longest int values, and snprintf would cut the
// text rather than overrun the buffer.
std::string Printf(const char* pattern, int a, int b) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}

std::string Printf(const char* pattern, int a, int b, int c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

// A missing part and a part without leading digits both read as 0; the callers then apply their
// own defaults. Trailing text is ignored, so "30 pm" gives 30.
int ReadPart(const std::string& text, int n, char separator) {
  std::string part;
  if (GetSeparatedPart(text, n, separator, part) != 0) return 0;
  return ReadWholeNumber(part);
}

}  // namespace

// Created on the first call and shared by all callers, so a changed preference affects everyone
// who uses this object.
FormatSettings& FormatSettings::Process() {
  static FormatSettings settings;
  return settings;
}

char FormatSettings::DateSeparator() const { return DateFormOrDefault(dateFormat).separator; }
char FormatSettings::TimeSeparator() const { return TimeFormOrDefault(timeFormat).separator; }

// With an unknown dateFormat, out keeps its previous content; the overload that returns a string
// then gives an empty one.
void FormatSettings::FormatDate(int month, int day, int year, std::string& out) const {
  // Raising early years first lets a zero date such as 0/0/0 meet the test below. January 1, 1904
  // itself also prints as "NO DATE", because it is day 0.
  if (year < kFirstYear) year = kFirstYear;
  if (month <= 1 && day <= 1 && year <= kFirstYear) {
    out = "NO DATE";
    return;
  }
  if (dateFormat < 0 || dateFormat >= kDateFormatCount) return;
  const DateForm& form = kDateForms[dateFormat];
  switch (form.order) {
    case DateOrder::MonthDayYear: out = Printf(form.pattern, month, day, year); break;
    case DateOrder::DayMonthYear: out = Printf(form.pattern, day, month, year); break;
    case DateOrder::YearMonthDay: out = Printf(form.pattern, year, month, day); break;
  }
}

std::string FormatSettings::FormatDate(int month, int day, int year) const {
  std::string out;
  FormatDate(month, day, year, out);
  return out;
}

// Day 0 converts to January 1, 1904, which FormatDate shows as "NO DATE". ParseDayNumber turns
// that text back into 0.
std::string FormatSettings::FormatDayNumber(DayNumber dayNumber) const {
  int month = 1, day = 1, year = kFirstYear;
  DayNumberToDate(dayNumber, month, day, year);
  return FormatDate(month, day, year);
}

std::string FormatSettings::FormatMonth(int month, int year) const {
  const DateForm& form = DateFormOrDefault(dateFormat);
  char text[32];
  if (form.order == DateOrder::YearMonthDay) {
    std::snprintf(text, sizeof text, "%04d%c%02d", year, form.separator, month);
  } else {
    std::snprintf(text, sizeof text, "%02d%c%04d", month, form.separator, year);
  }
  return text;
}

// Reads three numbers in the order of the current form. Month and day are checked separately, not
// against each other, so February 31 passes here and DateToDayNumber carries it into March.
void FormatSettings::ParseDate(const std::string& text, int& month, int& day,
                               int& year) const {
  if (text.empty() || ContainsIgnoringCase(text, "NO DATE")) {
    month = 1;
    day = 1;
    year = kFirstYear;
    return;
  }
  const DateForm& form = DateFormOrDefault(dateFormat);
  const int first = ReadPart(text, 0, form.separator);
  const int second = ReadPart(text, 1, form.separator);
  const int third = ReadPart(text, 2, form.separator);
  switch (form.order) {
    case DateOrder::MonthDayYear: month = first, day = second, year = third; break;
    case DateOrder::DayMonthYear: day = first, month = second, year = third; break;
    case DateOrder::YearMonthDay: year = first, month = second, day = third; break;
  }
  if (month < 1 || month > 12) month = 1;
  if (day < 1 || day > 31) day = 1;
  // Two-digit years split at 4, in line with the first year 1904: 4 becomes 1904, 24 becomes 1924
  // and 99 becomes 1999, while 3 becomes 2003. A missing year reads as 0 and becomes 2000.
  if (year >= 4 && year <= 99) {
    year += 1900;
  } else if (year < 4) {
    year += 2000;  // cannot overflow: year is negative or small
  }
}

DayNumber FormatSettings::ParseDayNumber(const std::string& text) const {
  int month = 1, day = 1, year = kFirstYear;
  ParseDate(text, month, day, year);
  return DateToDayNumber(month, day, year);
}

// As with dates, an unknown timeFormat leaves out untouched. In the 12-hour forms hour 0 shows as
// 12 am, 12 as 12 pm and 13 as 01 pm.
void FormatSettings::FormatTime(const TimeValue& time, std::string& out) const {
  if (time.IsNoTime()) {
    out = "No Time";
    return;
  }
  if (timeFormat < 0 || timeFormat >= kTimeFormatCount) return;
  const TimeForm& form = kTimeForms[timeFormat];
  const int hours = time.hours;
  const int minutes = time.minutes;
  if (!form.pmPattern) {
    out = Printf(form.amPattern, hours, minutes);
  } else if (hours == 0) {
    out = Printf(form.amPattern, 12, minutes);
  } else if (hours < 12) {
    out = Printf(form.amPattern, hours, minutes);
  } else if (hours == 12) {
    out = Printf(form.pmPattern, 12, minutes);
  } else {
    out = Printf(form.pmPattern, hours - 12, minutes);
  }
}

std::string FormatSettings::FormatTime(const TimeValue& time) const {
  std::string out;
  FormatTime(time, out);
  return out;
}

// Returns 0 on success and -1 after zeroing all three values. "No Time" gives hour 255 and leaves
// seconds as the caller set it, so initialise seconds before the call. Unlike an empty date, empty
// text is not "no time": its parts read as 0, which is midnight.
int FormatSettings::ParseTimeWithSeconds(const std::string& text, int& hours, int& minutes,
                                         int& seconds) const {
  if (ContainsIgnoringCase(text, "No Time")) {
    hours = 255;
    minutes = 0;
    return 0;
  }
  const TimeForm& form = TimeFormOrDefault(timeFormat);
  hours = ReadPart(text, 0, form.separator);
  minutes = ReadPart(text, 1, form.separator);
  seconds = ReadPart(text, 2, form.separator);
  if (form.pmPattern) {
    // Hour 12 must become 0 before the afternoon adds 12: "12:30 pm" goes 12, 0, 12, and "12:30
    // am" stays at 0. "03:15 pm" becomes 15.
    if (hours > 11) hours = 0;
    // Only these two spellings mark the afternoon.
    if (text.find("pm") != std::string::npos || text.find("PM") != std::string::npos) {
      hours += 12;
    }
  }
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
    hours = minutes = seconds = 0;
    return -1;
  }
  return 0;
}

int FormatSettings::ParseTime(const std::string& text, int& hours, int& minutes) const {
  int seconds = 0;
  return ParseTimeWithSeconds(text, hours, minutes, seconds);
}

std::string FormatSettings::FormatNumber(double value, int decimals) const {
  decimals = std::clamp(decimals, 0, 30);
  // The first call only measures, because a large double can need over 300 characters.
  const int length = std::snprintf(nullptr, 0, "%12.*f", decimals, value);
  if (length <= 0) return "0";
  // The extra byte is for the terminating zero that snprintf writes; the resize below drops it
  // again.
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%12.*f", decimals, value);
  out.resize(static_cast<std::size_t>(length));
  // Removes the padding that the width of 12 puts before short numbers: 1234.5 with two decimals
  // is first five spaces and "1234.50".
  out.erase(0, out.find_first_not_of(' ') == std::string::npos ? out.size()
                                                               : out.find_first_not_of(' '));
  if (decimalComma) std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

// Reads the longest numeric start of the text and ignores the rest; without a digit the result is
// 0. With decimalComma both ',' and '.' serve as the decimal point, and a second one ends the
// number, so "1.234,5" reads as 1.234.
double FormatSettings::ParseNumber(const std::string& text) const {
  // The accepted form is scanned by hand and converted with from_chars, so neither the C
  // locale nor strtod's extra forms ("inf", "nan", hexadecimal) change the result.
  const char comma = decimalComma ? ',' : '.';
  // Returning a zero character past the end lets the loops below look ahead without bounds checks.
  auto at = [&](std::size_t i) -> char {
    if (i >= text.size()) return '\0';
    return text[i] == comma ? '.' : text[i];
  };
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  // The sign is kept apart from the collected digits because from_chars does not accept a leading
  // '+'.
  if (at(i) == '+' || at(i) == '-') negative = at(i++) == '-';
  std::string number;
  int integerDigits = 0;  // significant digits before the point, for overflow direction
  bool anyDigit = false;
  while (IsDigit(at(i))) {
    if (integerDigits > 0 || at(i) != '0') ++integerDigits;
    number += at(i++);
    anyDigit = true;
  }
  if (at(i) == '.') {
    number += '.';
    ++i;
    while (IsDigit(at(i))) {
      number += at(i++);
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;
  long exponent = 0;
  if (at(i) == 'e' || at(i) == 'E') {
    // A separate index is used so that an 'e' without digits after it is not taken as an exponent:
    // "12e" reads as 12.
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (at(j) == '+' || at(j) == '-') exponentNegative = at(j++) == '-';
    if (IsDigit(at(j))) {
      number += 'e';
      if (exponentNegative) number += '-';
      while (IsDigit(at(j))) {
        // The cap keeps the counter from overflowing on endless digits. It only serves the range
        // decision below; from_chars gets the full text.
        if (exponent < 100000) exponent = exponent * 10 + (at(j) - '0');
        number += at(j++);
      }
      if (exponentNegative) exponent = -exponent;
    }
  }
  double value = 0.0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars reports too large and too small alike and leaves value unset, so the magnitude
    // decides: "1e400" gives 400 + 1 and becomes infinity, "1e-400" gives -400 + 1 and becomes 0.
    value = (exponent + integerDigits > 0) ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

// Compares by value, so "1.0" equals "1". Text without a number counts as 0, and as ParseNumber
// does not produce NaN, a result of 0 means equal values.
int FormatSettings::CompareNumbers(const std::string& a, const std::string& b) const {
  const double x = ParseNumber(a);
  const double y = ParseNumber(b);
  if (x > y) return 1;
  if (x < y) return -1;
  return 0;
}

// Day is in bits 0..4, month in bits 5..8 and years since 1980 in bits 9..15. 0x586F gives day 15,
// month 3 and 44 + 1980 = 2024.
std::string FormatSettings::FormatPackedFileDate(std::uint16_t packed) const {
  const int day = packed & 0x1F;
  const int month = (packed >> 5) & 0x0F;
  const int year = ((packed >> 9) & 0x7F) + 1980;
  return FormatDate(month, day, year);
}

// Hours are in bits 11..15 and minutes in bits 5..10; the low five bits are not used. 0x6BC0 gives
// 13:30.
std::string FormatSettings::FormatPackedFileTime(std::uint16_t packed) const {
  TimeValue time;
  time.hours = static_cast<std::uint8_t>((packed >> 11) & 0x1F);
  time.minutes = static_cast<std::uint8_t>((packed >> 5) & 0x3F);
  time.seconds = 0;
  return FormatTime(time);
}

// Out-of-range months and years are clamped, but a day past the end of its month runs on into the
// next: February 31, 2023 gives the number of March 3. March 1, 1904 is 31 + 29 + 0 = 60.
DayNumber DateToDayNumber(int month, int day, int year) {
  month = std::clamp(month, 1, 12);
  year = std::clamp(year, kFirstYear, kLastYear);
  if (day < 1) day = 1;
  std::int64_t days = DaysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += MonthLength(m, year);
  days += day - 1;
  return static_cast<DayNumber>(std::min(days, kLastDayNumber));
}

// Inverse of DateToDayNumber for numbers up to the last day; larger ones give December 31, 9999.
// For 730 the estimate is 1905, which starts at day 366, so 364 days remain and the result is
// December 31, 1905.
void DayNumberToDate(DayNumber dayNumber, int& month, int& day, int& year) {
  const std::int64_t days = std::min<std::int64_t>(dayNumber, kLastDayNumber);
  // 366 days a year underestimates the year; step forward the few years still missing.
  int y = kFirstYear + static_cast<int>(days / 366);
  while (y < kLastYear && DaysBeforeYear(y + 1) <= days) ++y;
  std::int64_t rest = days - DaysBeforeYear(y);
  int m = 1;
  while (m < 12 && rest >= MonthLength(m, y)) rest -= MonthLength(m++, y);
  year = y;
  month = m;
  day = static_cast<int>(rest) + 1;
}

// Hours are neither padded nor limited to a day: -3725 gives "-1:02:05" and 90000 gives
// "25:00:00".
std::string FormatDuration(std::int64_t seconds) {
  // Sign and magnitude, so that a negative duration does not print as "0:00:-5".
  const bool negative = seconds < 0;
  // Negating as unsigned also works for the smallest 64-bit value, whose positive counterpart does
  // not fit in a signed one.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%llu:%02u:%02u", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 3600),
                static_cast<unsigned>(magnitude % 3600 / 60), static_cast<unsigned>(magnitude % 60));
  return buffer;
}

// Parts count from 0, and a run of separators acts as one, with leading ones skipped: part 1 of
// "/5//7" is "7". Returns -1 with out empty when there is no such part. out must not be the same
// string as text, because it is cleared before text is read.
int GetSeparatedPart(const std::string& text, int n, char separator, std::string& out) {
  out.clear();
  if (n < 0) return -1;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size && text[i] == separator) ++i;
  for (int part = 0; part < n; ++part) {
    while (i < size && text[i] != separator) ++i;
    while (i < size && text[i] == separator) ++i;
  }
  if (i >= size) return -1;
  std::size_t end = text.find(separator, i);
  out = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
  return 0;
}

int ReadWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  while (i < text.size() && IsDigit(text[i])) {
    // Holding the value at INT_MAX + 1 prevents overflow however many digits follow, yet still
    // allows INT_MIN after negation. The final clamp turns a positive 2147483648 into INT_MAX.
    value = std::min<long long>(value * 10 + (text[i++] - '0'), 1LL + INT_MAX);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

DayNumber TodayAsDayNumber(const Clock& clock) {
  const LocalDateTime now = clock.Now();
  return DateToDayNumber(now.month, now.day, now.year);
}

// The clamps keep each value in its clock range before it is narrowed to a byte; a leap second of
// 60 becomes 59.
TimeValue NowAsTimeValue(const Clock& clock) {
  const LocalDateTime now = clock.Now();
  TimeValue time;
  time.hours = static_cast<std::uint8_t>(std::clamp(now.hours, 0, 23));
  time.minutes = static_cast<std::uint8_t>(std::clamp(now.minutes, 0, 59));
  time.seconds = static_cast<std::uint8_t>(std::clamp(now.seconds, 0, 59));
  return time;
}

}  // namespace corvella
