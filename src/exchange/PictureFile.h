#pragma once
// Image values on disk: written as Windows bitmaps by the CSV export and read back by the
// CSV import.  A picture file is read only when it is a regular file that starts as a
// Windows bitmap or a PNG picture (which the record editor saves) does; the decoder never
// sees anything else.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/FieldType.h"

namespace corvella {

using ImageValueBytes = std::array<std::uint8_t, kImageValueSize>;

class PictureFile {
 public:
  // Larger pictures are not decoded (a damaged header must not cost gigabytes): decoding
  // costs at most about 20 bytes a pixel, so a picture never takes more than about 350 MB.
  static constexpr int kMaximumSide = 8192;
  static constexpr std::int64_t kMaximumPixels = 4096 * 4096;

  enum class LoadResult { Missing, Loaded, Unreadable };

  // Draws the 160 x 100 one-bit value on white (black where a bit is set) and writes it to
  // path as a Windows bitmap, replacing any file there.  False when it cannot be written.
  static bool SaveAsBitmap(std::span<const std::uint8_t> imageValue, const std::string& path);

  // Missing: no such file, value untouched.  Otherwise value is filled: Loaded samples the
  // picture's top left 160 x 100 pixels (black beyond a smaller picture, white where the
  // blue part is 128 or more); Unreadable gives an all-white value.  A path that is no
  // regular file (a folder, a pipe, a device) is Unreadable and never opened.
  static LoadResult Load(const std::string& path, ImageValueBytes& value);
  // The same for a file's bytes: Loaded or Unreadable.
  static LoadResult Decode(std::span<const std::uint8_t> bytes, ImageValueBytes& value);
  // Whether bytes start as a Windows bitmap or a PNG picture does.
  static bool HasPictureSignature(std::span<const std::uint8_t> bytes);
};

}  // namespace corvella
