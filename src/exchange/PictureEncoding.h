#pragma once
// Image values as pictures: a 160 x 100 black-and-white PNG that documents embed (and the
// Base64 text that puts it inside a data: address), and the Windows bitmap the CSV export
// writes beside its file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvella {

class PictureEncoding {
 public:
  // The 2001-byte value drawn black on white as PNG bytes; a short or blank value gives an
  // all-white picture.
  static std::string ToPng(std::span<const std::uint8_t> imageValue);
  // The value drawn black on white as the bytes of a 24-bit Windows bitmap.
  static std::string ToBitmap(std::span<const std::uint8_t> imageValue);
  static std::string ToBase64(std::string_view bytes);
  // "data:image/png;base64,..." for the value.
  static std::string ToPngDataAddress(std::span<const std::uint8_t> imageValue);
};

}  // namespace corvella
