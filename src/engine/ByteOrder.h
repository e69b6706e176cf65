#pragma once
// Reading and writing fixed-width numbers in both byte orders.  The file container
// (header, record list, master record) is big-endian; lengths and numbers inside user
// records are little-endian (doc/pdb_format.md).  Callers check bounds first; these
// helpers only move bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvella {

inline std::uint16_t ReadBE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
// Three bytes, as the record list keeps a record's unique id.
inline std::uint32_t ReadBE24(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | std::uint32_t{p[2]};
}
inline std::uint32_t ReadBE32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}
inline std::uint16_t ReadLE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadLE32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
// Up to four bytes as a little-endian number; the bytes past count read as 0 (a value
// stored shorter than its number).
inline std::uint32_t ReadLE32Padded(const std::uint8_t* p, std::size_t count) {
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < count && i < 4; ++i) number |= std::uint32_t{p[i]} << (8 * i);
  return number;
}

inline void WriteBE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
// The low three bytes of v.
inline void WriteBE24(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 16);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v);
}
inline void WriteBE32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}
inline void WriteLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void WriteLE32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// A NUL-padded text field of a fixed width: the text up to the first zero byte, or all
// width bytes when none is zero (a name may fill its field without a terminator).
std::string ReadFixedText(const std::uint8_t* p, std::size_t width);
// Writes text into a fixed-width field, NUL-padded.  keepTerminator leaves room for at
// least one zero byte (most fields); without it the text may fill the field.
void WriteFixedText(std::uint8_t* p, std::size_t width, const std::string& text,
                    bool keepTerminator = true);

}  // namespace corvella
