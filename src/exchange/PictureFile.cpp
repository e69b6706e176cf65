#include "exchange/PictureFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/ImageValue.h"

namespace corvella {

bool PictureFile::SaveAsBitmap(std::span<const std::uint8_t> imageValue, const std::string& path) {
  ImagePixels picture;  // starts white
  BitsToImage(picture, imageValue);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(ImagePixels::kWidth * ImagePixels::kHeight * 3));
  for (std::size_t i = 0; i < picture.colours.size(); ++i) {
    const std::uint32_t colour = picture.colours[i];  // blue * 65536 + green * 256 + red
    rgb[i * 3 + 0] = static_cast<std::uint8_t>(colour);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(colour >> 16);
  }
  return stbi_write_bmp(path.c_str(), ImagePixels::kWidth, ImagePixels::kHeight, 3, rgb.data()) != 0;
}

PictureFile::LoadResult PictureFile::Load(const std::string& path, ImageValueBytes& value) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return LoadResult::Missing;

  ImagePixels picture;
  int width = 0, height = 0, channels = 0;
  const bool sane = stbi_info(path.c_str(), &width, &height, &channels) != 0 && width > 0 &&
                    height > 0 && width <= kMaximumSide && height <= kMaximumSide;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      sane ? stbi_load(path.c_str(), &width, &height, &channels, 3) : nullptr, &stbi_image_free);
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

}  // namespace corvella
