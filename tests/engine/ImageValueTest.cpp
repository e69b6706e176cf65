/*
 * Converts a 160 by 100 picture to one bit per pixel and back. Byte 0 is a flag, and rows of 20
 * bytes follow with the leftmost pixel in the highest bit. Blue, the high byte of a color, decides
 * alone: below 128 is black.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/FieldType.h"
#include "engine/ImageValue.h"

namespace corvella {
namespace {

TEST(ImageValueTest, PixelsToBitsAndBack) {
  ImagePixels picture;
  picture.Set(0, 0, ImagePixels::kBlack);
  picture.Set(9, 0, 0x7FFFFF);     // blue 127: black
  picture.Set(10, 0, 0x800000);    // blue 128: white
  picture.Set(159, 99, 0x00FFFF);  // yellow: no blue, black
  std::vector<std::uint8_t> value(kImageValueSize, 0xAA);
  ImageToBits(picture, value);
  EXPECT_EQ(value[0], 1);
  EXPECT_EQ(value[1], 0x80);
  EXPECT_EQ(value[2], 0x40);
  EXPECT_EQ(value[3], 0x00);
  // The last pixel lands in byte 1 + 99 * 20 + 19 = 2000, lowest bit.
  EXPECT_EQ(value[2000], 0x01);

  ImagePixels drawn;
  drawn.Set(50, 50, 0x123456);  // untouched by a black-only draw
  BitsToImage(drawn, value);
  EXPECT_EQ(drawn.At(0, 0), ImagePixels::kBlack);
  EXPECT_EQ(drawn.At(9, 0), ImagePixels::kBlack);
  EXPECT_EQ(drawn.At(10, 0), ImagePixels::kWhite);
  EXPECT_EQ(drawn.At(159, 99), ImagePixels::kBlack);
  EXPECT_EQ(drawn.At(50, 50), 0x123456u);
}

// The 0xAA fill proves that a white picture overwrites the whole value, flag included.
TEST(ImageValueTest, WhitePictureAndEmptyValue) {
  ImagePixels white;
  std::vector<std::uint8_t> value(kImageValueSize, 0xAA);
  ImageToBits(white, value);
  EXPECT_EQ(value, std::vector<std::uint8_t>(kImageValueSize, 0));

  ImagePixels drawn;
  drawn.Set(3, 3, ImagePixels::kBlack);
  BitsToImage(drawn, value);  // flag 0: all white
  EXPECT_EQ(drawn.At(3, 3), ImagePixels::kWhite);
  std::vector<std::uint8_t> shortValue = {1, 0xFF};
  BitsToImage(drawn, shortValue);  // only the bytes present are drawn
  EXPECT_EQ(drawn.At(7, 0), ImagePixels::kBlack);
  EXPECT_EQ(drawn.At(8, 0), ImagePixels::kWhite);
}

}  // namespace
}  // namespace corvella
