#include "exchange/PictureEncoding.h"

#include <vector>

#include "engine/ImageValue.h"

// The writer's functions stay private to this file, so other users of the header cannot
// clash with them.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace corvella {
namespace {

void AppendToString(void* context, void* data, int size) {
  if (size > 0) static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                           static_cast<std::size_t>(size));
}

}  // namespace

std::string PictureEncoding::ToPng(std::span<const std::uint8_t> imageValue) {
  ImagePixels picture;
  BitsToImage(picture, imageValue);
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(ImagePixels::kWidth * ImagePixels::kHeight));
  for (int y = 0; y < ImagePixels::kHeight; ++y) {
    for (int x = 0; x < ImagePixels::kWidth; ++x) {
      grey[static_cast<std::size_t>(y * ImagePixels::kWidth + x)] =
          picture.At(x, y) == ImagePixels::kBlack ? 0 : 255;
    }
  }
  std::string png;
  stbi_write_png_to_func(&AppendToString, &png, ImagePixels::kWidth, ImagePixels::kHeight, 1,
                         grey.data(), ImagePixels::kWidth);
  return png;
}

std::string PictureEncoding::ToBitmap(std::span<const std::uint8_t> imageValue) {
  ImagePixels picture;  // starts white
  BitsToImage(picture, imageValue);
  std::vector<std::uint8_t> rgb(
      static_cast<std::size_t>(ImagePixels::kWidth * ImagePixels::kHeight * 3));
  for (std::size_t i = 0; i < picture.colours.size(); ++i) {
    const std::uint32_t colour = picture.colours[i];  // blue * 65536 + green * 256 + red
    rgb[i * 3 + 0] = static_cast<std::uint8_t>(colour);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(colour >> 16);
  }
  std::string bitmap;
  stbi_write_bmp_to_func(&AppendToString, &bitmap, ImagePixels::kWidth, ImagePixels::kHeight, 3,
                         rgb.data());
  return bitmap;
}

std::string PictureEncoding::ToBase64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; bytes.size() - i >= 3; i += 3) {
    const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += kAlphabet[group >> 6 & 63];
    out += kAlphabet[group & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string PictureEncoding::ToPngDataAddress(std::span<const std::uint8_t> imageValue) {
  return "data:image/png;base64," + ToBase64(ToPng(imageValue));
}

}  // namespace corvella
