// Arbitrary text through every date, time and number parser under every format code.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/FormatSettings.h"

// The first byte picks the settings and the rest is the text, so empty input has nothing to run.
// Byte 0x8A (138) gives date code 138 % 8 = 2, time code 17 % 6 = 5 and a decimal comma.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvella;
  if (size == 0) return 0;
  FormatSettings formats;
  formats.dateFormat = data[0] % 8;  // 7 is an unknown code
  formats.timeFormat = (data[0] >> 3) % 6;
  formats.decimalComma = (data[0] & 0x80) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  int month = 0, day = 0, year = 0;
  formats.ParseDate(text, month, day, year);
  // ParseDate's result is ignored: even refused text must leave a date within these ranges.
  if (month < 1 || month > 12 || day < 1 || day > 31) __builtin_trap();
  const DayNumber dayNumber = DateToDayNumber(month, day, year);
  int m = 0, d = 0, y = 0;
  DayNumberToDate(dayNumber, m, d, y);
  // Day numbers are compared, not fields, since a day such as 31 February passes the range check
  // above.
  if (DateToDayNumber(m, d, y) != dayNumber) __builtin_trap();
  (void)formats.FormatDayNumber(dayNumber);

  int hours = 0, minutes = 0, seconds = 0;
  if (formats.ParseTimeWithSeconds(text, hours, minutes, seconds) == 0 && hours != 255) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) __builtin_trap();
  }

  const double value = formats.ParseNumber(text);
  if (std::isnan(value)) __builtin_trap();
  (void)formats.FormatNumber(value, data[0] % 40 - 5);
  (void)formats.CompareNumbers(text, "0");
  std::string part;
  (void)GetSeparatedPart(text, data[0] % 5, '/', part);
  return 0;
}
