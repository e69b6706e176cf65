#pragma once
// One of the two record filters kept in the master record (92 bytes on disk,
// doc/pdb_format.md "Filter setting").  How each field type reads these values belongs
// to the filter code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/FormatSettings.h"

namespace corvella {

struct FilterSetting {
  static constexpr std::size_t kSize = 92;

  std::uint16_t active = 0;
  std::uint16_t field = 0;
  // "Must contain" text or lower limit; Date filters keep a little-endian DayNumber in the
  // first 4 bytes, Time filters the TimeValue bytes in the first 3.
  std::array<std::uint8_t, 40> lower{};
  std::array<std::uint8_t, 40> upper{};
  // Signed for Integer filters, unsigned for Unique filters; the wanted value of Pop-Up and
  // Check-Box filters.
  std::uint32_t lowerNumber = 0;
  std::uint32_t upperNumber = 65000;

  void Decode(const std::uint8_t* bytes);
  void Encode(std::uint8_t* bytes) const;

  bool operator==(const FilterSetting&) const = default;

  std::string LowerText() const;  // at most 39 characters
  std::string UpperText() const;
  void SetLowerText(const std::string& text);
  void SetUpperText(const std::string& text);

  // The limits of a Date filter (0 = no date).  Setting one writes the first 4 bytes of its
  // text and leaves the rest as it was.
  DayNumber LowerDay() const;
  DayNumber UpperDay() const;
  void SetLowerDay(DayNumber day);
  void SetUpperDay(DayNumber day);
  // The limits of a Time filter.  Setting one writes the first 3 bytes of its text.
  TimeValue LowerTime() const;
  TimeValue UpperTime() const;
  void SetLowerTime(const TimeValue& time);
  void SetUpperTime(const TimeValue& time);
};

}  // namespace corvella
