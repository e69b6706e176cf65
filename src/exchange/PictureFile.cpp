#include "exchange/PictureFile.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/AtomicFileWriter.h"
#include "engine/ByteOrder.h"
#include "engine/ImageValue.h"
#include "exchange/MappedFile.h"
#include "exchange/PictureEncoding.h"

namespace corvella {

namespace {

std::uint32_t ReadBE32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Whether the bytes hold what the header promises, so that decoding costs memory in
// proportion to the file: every chunk of a PNG picture lies inside the file (the decoder
// would reserve what a chunk's length says before reading it, gigabytes for a damaged
// length), and a bitmap holds the rows its size needs (the decoder makes the picture
// first and reads the rows into it).
bool HoldsWhatItPromises(std::span<const std::uint8_t> bytes, int width, int height) {
  const std::size_t size = bytes.size();
  if (bytes[0] == 0x89) {
    std::size_t at = 8;
    while (size - at >= 12) {
      const std::uint32_t length = ReadBE32(bytes.data() + at);
      if (length > size - at - 12) return false;
      if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND")) {
        return true;
      }
      at += 12 + length;
    }
    return at == size;
  }
  constexpr std::size_t kInfoSizeAt = 14;
  const std::uint32_t infoSize = ReadLE32(bytes.data() + kInfoSizeAt);
  const std::size_t bitsAt = kInfoSizeAt + (infoSize == 12 ? 10 : 14);
  if (size < bitsAt + 2 || infoSize > size - kInfoSizeAt) return false;
  const unsigned bits = bytes[bitsAt] | unsigned{bytes[bitsAt + 1]} << 8;
  if (bits == 0 || bits > 32) return false;
  const std::uint64_t rowBits = std::uint64_t{bits} * static_cast<std::uint64_t>(width);
  const std::uint64_t rowBytes = (rowBits + 31) / 32 * 4;
  const auto rows = static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : height);
  // The last row may come without the padding that rounds a row up to four bytes.
  const std::uint64_t needed = rowBytes * (rows - 1) + (rowBits + 7) / 8;
  return needed <= size - kInfoSizeAt - infoSize;
}

}  // namespace

bool PictureFile::SaveAsBitmap(std::span<const std::uint8_t> imageValue, const std::string& path) {
  const std::string bitmap = PictureEncoding::ToBitmap(imageValue);
  // One of many pictures written into one folder (one for each record of an export): no
  // search of it for a killed save's files, and no wait for the disk for each of them.
  AtomicFileWriter file(path, false);
  file.SkipLeftoverSearch();
  return !bitmap.empty() && file.Open() && file.Write(bitmap) && file.Commit();
}

bool PictureFile::HasPictureSignature(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) {
    return true;
  }
  // "BM", then after the file header the size of one of the five bitmap header versions.
  constexpr std::size_t kInfoSizeAt = 14;
  if (bytes.size() < kInfoSizeAt + 4 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t infoSize = ReadLE32(bytes.data() + kInfoSizeAt);
  return infoSize == 12 || infoSize == 40 || infoSize == 56 || infoSize == 108 || infoSize == 124;
}

PictureFile::LoadResult PictureFile::Decode(std::span<const std::uint8_t> bytes,
                                            ImageValueBytes& value) {
  ImagePixels picture;
  int width = 0, height = 0, channels = 0;
  const auto length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
  // The header of a bitmap stored top row first gives its height as a negative number.
  const bool sane = HasPictureSignature(bytes) && length == static_cast<int>(bytes.size()) &&
                    stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) != 0 &&
                    width > 0 && width <= kMaximumSide && height != 0 && height >= -kMaximumSide &&
                    height <= kMaximumSide &&
                    static_cast<std::int64_t>(width) * std::abs(height) <= kMaximumPixels &&
                    HoldsWhatItPromises(bytes, width, height);
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      sane ? stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 3) : nullptr,
      &stbi_image_free);
  if (!pixels) {
    ImageToBits(picture, value);  // all white
    return LoadResult::Unreadable;
  }
  for (int y = 0; y < ImagePixels::kHeight; ++y) {
    for (int x = 0; x < ImagePixels::kWidth; ++x) {
      std::uint32_t colour = ImagePixels::kBlack;  // outside a smaller picture
      if (x < width && y < height) {
        const stbi_uc* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        colour = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
      }
      picture.Set(x, y, colour);
    }
  }
  ImageToBits(picture, value);
  return LoadResult::Loaded;
}

PictureFile::LoadResult PictureFile::Load(const std::string& path, ImageValueBytes& value) {
  std::error_code error;
  if (path.empty()) return LoadResult::Missing;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return LoadResult::Missing;
  // Only a regular file is opened (and it is checked again once open): reading a pipe
  // would wait for a writer, and a device is nobody's picture.
  std::unique_ptr<MappedFile> file;
  if (std::filesystem::is_regular_file(status)) file = MappedFile::OpenRegular(path);
  if (!file) return Decode({}, value);
  return Decode(file->Bytes(), value);
}

}  // namespace corvella
