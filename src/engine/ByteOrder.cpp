/*
 * Converts between strings and zero-padded fields of fixed width; lengths are counted in bytes.
 */
#include "engine/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace corvella {

std::string ReadFixedText(const std::uint8_t* p, std::size_t width) {
  if (width == 0) return {};
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(p, 0, width));
  std::size_t length = end ? static_cast<std::size_t>(end - p) : width;
  return std::string(reinterpret_cast<const char*>(p), length);
}

void WriteFixedText(std::uint8_t* p, std::size_t width, const std::string& text,
                    bool keepTerminator) {
  if (width == 0) return;
  // With width 4, "ABCD" is stored as "ABC" and a zero, or whole without the terminator.
  std::size_t room = keepTerminator ? width - 1 : width;
  std::size_t length = std::min(text.size(), room);
  if (length > 0) std::memcpy(p, text.data(), length);
  // Clears the rest, so no earlier bytes of the field remain.
  std::memset(p + length, 0, width - length);
}

}  // namespace corvella
