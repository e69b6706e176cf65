#pragma once
// Image values as pictures: a 160 x 100 black-and-white PNG that documents embed (and the
// Base64 text that puts it inside a data: address), and the Windows bitmap the CSV export
// writes beside its file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/FieldType.h"

namespace corvella {

class PictureEncoding {
 public:
  // The 2001-byte value drawn black on white as PNG bytes; a short or blank value gives an
  // all-white picture.
  static std::string ToPng(std::span<const std::uint8_t> imageValue);
  // The value of a PNG that ToPng wrote (160 x 100, one bit, greyscale, unfiltered rows):
  // false for any other PNG or damaged bytes, which the general decoder then reads
  // (PictureFile::Decode).  Reading it back this way costs a small part of decoding it.
  static bool FromOwnPng(std::span<const std::uint8_t> png,
                         std::array<std::uint8_t, kImageValueSize>& imageValue);
  // The value drawn black on white as the bytes of a 24-bit Windows bitmap.
  static std::string ToBitmap(std::span<const std::uint8_t> imageValue);
  static std::string ToBase64(std::string_view bytes);
  // "data:image/png;base64,..." for the value.
  static std::string ToPngDataAddress(std::span<const std::uint8_t> imageValue);
};

}  // namespace corvella
