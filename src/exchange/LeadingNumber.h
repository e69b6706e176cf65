#pragma once
// The number at the start of a text, the way the handheld's own parser reads one: optional
// leading blanks, an optional sign, then decimal digits; 0 when there are none.  Anything
// after the digits is ignored.  The result is kept to 32 bits (wrapping), so every stored
// 32-bit value written in decimal, signed or unsigned, reads back to the same bits.

#include <cstdint>
#include <string_view>

namespace corvella {

std::uint32_t ReadLeadingNumber(std::string_view text);

inline std::int32_t ReadLeadingInteger(std::string_view text) {
  return static_cast<std::int32_t>(ReadLeadingNumber(text));
}

}  // namespace corvella
