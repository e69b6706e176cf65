#pragma once
// Image values: a 160 x 100 one-bit picture stored in 2001 bytes.  Byte 0 is 1 when at
// least one pixel is black; bytes 1..2000 hold 20 bytes per row from the top row down,
// the leftmost pixel in the most significant bit, 1 = black.

#include <cstdint>
#include <span>
#include <vector>

namespace corvella {

// A plain picture of 160 x 100 colours, each blue * 65536 + green * 256 + red.
struct ImagePixels {
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 100;
  static constexpr std::uint32_t kBlack = 0x000000;
  static constexpr std::uint32_t kWhite = 0xFFFFFF;

  std::vector<std::uint32_t> colours = std::vector<std::uint32_t>(kWidth * kHeight, kWhite);

  std::uint32_t At(int x, int y) const { return colours[static_cast<std::size_t>(y * kWidth + x)]; }
  void Set(int x, int y, std::uint32_t colour) {
    colours[static_cast<std::size_t>(y * kWidth + x)] = colour;
  }
};

// Writes every bit of imageValue (2001 bytes) from the picture; a pixel is black when
// its blue component is below 128.
void ImageToBits(const ImagePixels& picture, std::span<std::uint8_t> imageValue);
// Draws imageValue: with byte 0 set, pixels whose bit is 1 become black and the others
// stay; with byte 0 clear the whole picture becomes white.  Short values draw nothing
// beyond their bytes.
void BitsToImage(ImagePixels& picture, std::span<const std::uint8_t> imageValue);

}  // namespace corvella
