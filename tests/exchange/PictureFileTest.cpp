// Picture files of every bit depth a Windows bitmap has, and PNG pictures, read as the
// drawing they hold; the seeds of the picture fuzz target are the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exchange/PictureFile.h"

namespace corvella {
namespace {

// The drawing of fuzz/make_picture_seeds.py: 16 x 8 pixels, a frame and a diagonal line.
bool Ink(int x, int y) {
  return x == 2 * y || x == 0 || x == 15 || y == 0 || y == 7;
}

bool Black(const ImageValueBytes& value, int x, int y) {
  return (value[static_cast<std::size_t>(1 + y * 20 + x / 8)] & (0x80 >> (x % 8))) != 0;
}

TEST(PictureFileTest, EveryBitDepthReadsAsItsDrawing) {
  const std::filesystem::path seeds =
      std::filesystem::path(CORVELLA_SOURCE_DIR) / "fuzz/corpus/picture_load_fuzz";
  const char* const names[] = {
      "bmp-1bit.bmp",           "bmp-4bit.bmp",           "bmp-8bit.bmp",      "bmp-16bit.bmp",
      "bmp-24bit.bmp",          "bmp-24bit-top-down.bmp", "bmp-24bit-os2.bmp", "bmp-32bit.bmp",
      "bmp-32bit-masks-v4.bmp", "bmp-16bit-masks-v5.bmp", "png-grey-1bit.png", "png-grey-16bit.png",
      "png-palette-8bit.png",   "png-rgb-8bit.png",       "png-rgba-8bit.png",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ImageValueBytes value{};
    ASSERT_EQ(PictureFile::Load((seeds / name).string(), value), PictureFile::LoadResult::Loaded);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) EXPECT_EQ(Black(value, x, y), Ink(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(Black(value, 16, 0));  // beyond the smaller picture
    EXPECT_TRUE(Black(value, 0, 8));
  }
}

// The decoder knows no run-length coded bitmaps: they read as unreadable, all white.
TEST(PictureFileTest, RunLengthCodedBitmapsAreUnreadable) {
  const std::filesystem::path seeds =
      std::filesystem::path(CORVELLA_SOURCE_DIR) / "fuzz/corpus/picture_load_fuzz";
  for (const char* name : {"bmp-8bit-rle.bmp", "bmp-4bit-rle.bmp"}) {
    ImageValueBytes value{};
    value.fill(0xAA);
    EXPECT_EQ(PictureFile::Load((seeds / name).string(), value),
              PictureFile::LoadResult::Unreadable)
        << name;
    EXPECT_EQ(value, ImageValueBytes{}) << name;
  }
}

std::string BigEndian32(std::uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
          static_cast<char>(n)};
}

std::string LittleEndian32(std::uint32_t n) {
  return {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
          static_cast<char>(n >> 24)};
}

std::string Png(std::uint32_t width, std::uint32_t height, std::uint32_t dataLength,
                std::size_t dataPresent) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += BigEndian32(13) + "IHDR" + BigEndian32(width) + BigEndian32(height) +
         std::string("\x08\x02\0\0\0", 5) + BigEndian32(0);
  png += BigEndian32(dataLength) + "IDAT" + std::string(dataPresent, '\x78');
  return png;
}

std::string Bitmap(std::uint32_t width, std::uint32_t height, std::size_t pixelBytes) {
  std::string bmp = "BM" + LittleEndian32(54 + pixelBytes) + LittleEndian32(0) + LittleEndian32(54);
  bmp += LittleEndian32(40) + LittleEndian32(width) + LittleEndian32(height) +
         std::string("\x01\0\x18\0", 4) + std::string(24, '\0');
  return bmp + std::string(pixelBytes, '\xff');
}

// A header that promises far more than the file holds is not decoded: the decoder would
// reserve the memory first (gigabytes for a PNG chunk's damaged length, a whole picture for
// a bitmap cut short), so the picture is unreadable and costs nothing.
TEST(PictureFileTest, AHeaderThatPromisesMoreThanTheFileHoldsIsNotDecoded) {
  const struct {
    const char* name;
    std::string bytes;
    PictureFile::LoadResult result;
  } cases[] = {
      {"png whose data chunk says 2 GiB", Png(16, 8, 0x7FFFFFF0u, 75),
       PictureFile::LoadResult::Unreadable},
      {"png larger than the pixel bound", Png(5000, 5000, 60, 60),
       PictureFile::LoadResult::Unreadable},
      {"bitmap of 4096 x 4096 with one row", Bitmap(4096, 4096, 4096 * 3),
       PictureFile::LoadResult::Unreadable},
      {"bitmap of 16 x 8 with every row", Bitmap(16, 8, 16 * 3 * 8),
       PictureFile::LoadResult::Loaded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImageValueBytes value{};
    value.fill(0xAA);
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    EXPECT_EQ(PictureFile::Decode({data, c.bytes.size()}, value), c.result);
    if (c.result == PictureFile::LoadResult::Unreadable) EXPECT_EQ(value, ImageValueBytes{});
  }
  EXPECT_EQ(Png(16, 8, 0x7FFFFFF0u, 75).size(), 116u);
}

TEST(PictureFileTest, OnlyBitmapAndPngSignaturesAreDecoded) {
  struct Case {
    const char* name;
    std::string bytes;
    bool picture;
  };
  std::string bitmapStart("BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4));
  const Case cases[] = {
      {"png", std::string("\x89PNG\r\n\x1a\n", 8), true},
      {"bitmap with a 40-byte header", bitmapStart, true},
      {"bitmap with an unknown header", "BM" + std::string(12, '\0') + std::string("\x29\0\0\0", 4),
       false},
      {"jpeg", std::string("\xFF\xD8\xFF\xE0", 4), false},
      {"gif", "GIF89a", false},
      {"short", "BM", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    EXPECT_EQ(PictureFile::HasPictureSignature({data, c.bytes.size()}), c.picture) << c.name;
  }
}

}  // namespace
}  // namespace corvella
