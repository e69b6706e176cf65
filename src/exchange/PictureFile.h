#pragma once
// Image values on disk: written as Windows bitmaps by the CSV export and read back (from
// BMP, PNG or JPEG files) by the CSV import.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/FieldType.h"

namespace corvella {

using ImageValueBytes = std::array<std::uint8_t, kImageValueSize>;

class PictureFile {
 public:
  // Larger pictures are not decoded (a damaged header must not cost gigabytes).
  static constexpr int kMaximumSide = 8192;

  enum class LoadResult { Missing, Loaded, Unreadable };

  // Draws the 160 x 100 one-bit value on white (black where a bit is set) and writes it to
  // path as a Windows bitmap, replacing any file there.  False when it cannot be written.
  static bool SaveAsBitmap(std::span<const std::uint8_t> imageValue, const std::string& path);

  // Missing: no such file, value untouched.  Otherwise value is filled: Loaded samples the
  // picture's top left 160 x 100 pixels (black beyond a smaller picture, white where the
  // blue part is 128 or more); Unreadable gives an all-white value.
  static LoadResult Load(const std::string& path, ImageValueBytes& value);
};

}  // namespace corvella
