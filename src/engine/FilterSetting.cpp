/*
 * Converts a record filter between its 92-byte disk form and memory, and reads or writes its two
 * 40-byte limits as text, as a date or as a time. Decode and Encode use the same offsets, so a
 * change in one needs the same change in the other. The limit bytes are copied raw and carry no
 * type mark, so the caller must pick the accessor that fits the field type.
 */
#include "engine/FilterSetting.h"

#include <cstring>

#include "engine/ByteOrder.h"

namespace corvella {

void FilterSetting::Decode(const std::uint8_t* b) {
  active = ReadBE16(b);
  field = ReadBE16(b + 2);
  std::memcpy(lower.data(), b + 4, lower.size());
  std::memcpy(upper.data(), b + 44, upper.size());
  lowerNumber = ReadBE32(b + 84);
  upperNumber = ReadBE32(b + 88);
}

void FilterSetting::Encode(std::uint8_t* b) const {
  WriteBE16(b, active);
  WriteBE16(b + 2, field);
  std::memcpy(b + 4, lower.data(), lower.size());
  std::memcpy(b + 44, upper.data(), upper.size());
  WriteBE32(b + 84, lowerNumber);
  WriteBE32(b + 88, upperNumber);
}

std::string FilterSetting::LowerText() const {
  return ReadFixedText(lower.data(), 39);
}
std::string FilterSetting::UpperText() const {
  return ReadFixedText(upper.data(), 39);
}
void FilterSetting::SetLowerText(const std::string& text) {
  WriteFixedText(lower.data(), lower.size(), text);
}
void FilterSetting::SetUpperText(const std::string& text) {
  WriteFixedText(upper.data(), upper.size(), text);
}

namespace {

constexpr std::size_t kTimeBytes = 3;  // seconds, minutes, hours

// A zeroed limit reads as midnight, not as no time, which needs 255 in the third byte.
TimeValue TimeAt(const std::array<std::uint8_t, 40>& text) {
  return TimeValue::FromBytes(ReadLE32Padded(text.data(), kTimeBytes));
}

void PutTime(std::array<std::uint8_t, 40>& text, const TimeValue& time) {
  // A time owns three bytes but is written as a 32-bit number, so it goes through a buffer and the
  // fourth byte of the text stays as it was.
  std::uint8_t bytes[4];
  WriteLE32(bytes, time.ToBytes());
  std::memcpy(text.data(), bytes, kTimeBytes);
}

}  // namespace

DayNumber FilterSetting::LowerDay() const { return ReadLE32(lower.data()); }
DayNumber FilterSetting::UpperDay() const { return ReadLE32(upper.data()); }
void FilterSetting::SetLowerDay(DayNumber day) { WriteLE32(lower.data(), day); }
void FilterSetting::SetUpperDay(DayNumber day) { WriteLE32(upper.data(), day); }

TimeValue FilterSetting::LowerTime() const { return TimeAt(lower); }
TimeValue FilterSetting::UpperTime() const { return TimeAt(upper); }
void FilterSetting::SetLowerTime(const TimeValue& time) { PutTime(lower, time); }
void FilterSetting::SetUpperTime(const TimeValue& time) { PutTime(upper, time); }

}  // namespace corvella
