#pragma once
// Stored record bytes written out by hand: no record tag, then each value as a 16-bit
// little-endian length and its bytes, then the end mark FF FF.

#include <cstdint>
#include <string>
#include <vector>

namespace corvella::test {

// A record whose slot 0 holds value and whose other slots have no value.
inline std::vector<std::uint8_t> Record(const std::vector<std::uint8_t>& value) {
  std::vector<std::uint8_t> bytes{0, static_cast<std::uint8_t>(value.size()),
                                  static_cast<std::uint8_t>(value.size() >> 8)};
  for (std::uint8_t b : value) bytes.push_back(b);
  bytes.push_back(0xFF);
  bytes.push_back(0xFF);
  return bytes;
}
// A text value: the characters and a zero byte.
inline std::vector<std::uint8_t> Z(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}
// A 32-bit little-endian value.
inline std::vector<std::uint8_t> LE(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
          static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}
// A Linked value: 24 prefix bytes (link number and tag), then the text.
inline std::vector<std::uint8_t> Linked(const std::string& text, std::uint8_t prefixByte = 3) {
  std::vector<std::uint8_t> bytes(24, prefixByte);
  for (std::uint8_t b : Z(text)) bytes.push_back(b);
  return bytes;
}

}  // namespace corvella::test
