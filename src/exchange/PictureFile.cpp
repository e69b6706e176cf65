#include "exchange/PictureFile.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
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

bool PictureFile::SaveAsBitmap(std::span<const std::uint8_t> imageValue, const std::string& path) {
  const std::string bitmap = PictureEncoding::ToBitmap(imageValue);
  AtomicFileWriter file(path, false);
  // One of many pictures written into one folder: no search of it for a killed save's files.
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
                    height <= kMaximumSide;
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
