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

}  // namespace corvella
