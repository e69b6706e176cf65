#pragma once
// The three text-form preferences (date format, time format, decimal comma) and every
// text form that depends on them.  One instance is shared by the whole program (the
// preferences own it); databases, exports and views read it through EngineContext, so a
// change of preference changes every text form at once.

#include <cstdint>
#include <string>

namespace corvella {

using DayNumber = std::uint32_t;  // days since 1904-01-01; 0 = no date

struct TimeValue {
  std::uint8_t seconds = 0;
  std::uint8_t minutes = 0;
  std::uint8_t hours = 255;  // 255 = no time
};

class FormatSettings {
 public:
  int dateFormat = 0;         // 0..6
  int timeFormat = 0;         // 0..4
  bool decimalComma = false;  // "," as decimal separator

  std::string FormatDate(int month, int day, int year) const;
  std::string FormatDayNumber(DayNumber dayNumber) const;
  // Always succeeds (the allocation failure of the original cannot happen here).
  void ParseDate(const std::string& text, int& month, int& day, int& year) const;
  DayNumber ParseDayNumber(const std::string& text) const;

  std::string FormatTime(const TimeValue& time) const;
  // 0, or -1 when hours or minutes are out of range (then all become 0).
  int ParseTime(const std::string& text, int& hours, int& minutes) const;
  int ParseTimeWithSeconds(const std::string& text, int& hours, int& minutes, int& seconds) const;

  std::string FormatNumber(double value, int decimals) const;
  double ParseNumber(const std::string& text) const;
  int CompareNumbers(const std::string& a, const std::string& b) const;

  std::string FormatPackedFileDate(std::uint16_t packed) const;
  std::string FormatPackedFileTime(std::uint16_t packed) const;

  // The process-wide preferences.
  static FormatSettings& Process();
};

DayNumber DateToDayNumber(int month, int day, int year);
void DayNumberToDate(DayNumber dayNumber, int& month, int& day, int& year);
std::string FormatDuration(std::int64_t seconds);
// Part n (from 0) of text split at runs of separator; 0, or -1 when text has fewer parts.
int GetSeparatedPart(const std::string& text, int n, char separator, std::string& out);

}  // namespace corvella
