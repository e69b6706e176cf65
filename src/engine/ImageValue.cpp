/*
 * Reduces a colour picture to one bit per pixel and draws such bits back. ImageToBits sets byte 0
 * from the bits it packed, and BitsToImage tests that byte first. When it is set only black pixels
 * are painted, so an exact copy needs a picture that starts out white.
 */
#include "engine/ImageValue.h"

#include <algorithm>

#include "engine/FieldType.h"

namespace corvella {

namespace {
constexpr int kBytesPerRow = ImagePixels::kWidth / 8;
// This is 127 * 65536 + 65535. Blue sits above green and red, so comparing the whole colour tests
// blue alone.
constexpr std::uint32_t kDarkestNonBlack = 8388607;  // blue component below 128
}  // namespace

void ImageToBits(const ImagePixels& picture, std::span<std::uint8_t> imageValue) {
  if (imageValue.size() < static_cast<std::size_t>(kImageValueSize)) return;
  bool anyBlack = false;
  for (int y = 0; y < ImagePixels::kHeight; ++y) {
    for (int xByte = 0; xByte < kBytesPerRow; ++xByte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (picture.At(xByte * 8 + bit, y) <= kDarkestNonBlack) {
          bits = static_cast<std::uint8_t>(bits | (0x80 >> bit));
        }
      }
      anyBlack = anyBlack || bits != 0;
      // Pixel x 10, y 2 lands in byte 1 + 2 * 20 + 1 = 42, as bit 0x20.
      imageValue[static_cast<std::size_t>(1 + y * kBytesPerRow + xByte)] = bits;
    }
  }
  imageValue[0] = anyBlack ? 1 : 0;
}

void BitsToImage(ImagePixels& picture, std::span<const std::uint8_t> imageValue) {
  if (imageValue.empty() || imageValue[0] == 0) {
    std::fill(picture.colours.begin(), picture.colours.end(), ImagePixels::kWhite);
    return;
  }
  // The cap keeps y below 100 when the value is longer than 2001 bytes.
  std::size_t available = std::min<std::size_t>(imageValue.size(), kImageValueSize) - 1;
  for (std::size_t i = 0; i < available; ++i) {
    std::uint8_t bits = imageValue[1 + i];
    int y = static_cast<int>(i) / kBytesPerRow;
    int x = static_cast<int>(i) % kBytesPerRow * 8;
    for (int bit = 0; bit < 8; ++bit) {
      if (bits & (0x80 >> bit)) picture.Set(x + bit, y, ImagePixels::kBlack);
    }
  }
}

}  // namespace corvella
