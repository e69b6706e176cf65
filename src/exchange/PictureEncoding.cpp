#include "exchange/PictureEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/FieldType.h"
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

// Callback for stb_image_write; context is the string ToPng passes in. The bytes are appended by
// count because PNG data contains zero bytes.
void AppendToString(void* context, void* data, int size) {
  if (size > 0) static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                           static_cast<std::size_t>(size));
}

}  // namespace

std::string PictureEncoding::ToPng(std::span<const std::uint8_t> imageValue) {
  // The value's rows are what a one-bit greyscale PNG holds, with 1 for white instead of
  // black: each row is its filter byte (none) and the 20 bytes inverted.
  constexpr int kRowBytes = ImagePixels::kWidth / 8;
  constexpr std::size_t kRaw = static_cast<std::size_t>(ImagePixels::kHeight) * (1 + kRowBytes);
  const bool drawn = imageValue.size() >= static_cast<std::size_t>(kImageValueSize) &&
                     imageValue[0] != 0;
  std::array<Bytef, kRaw> rows{};
  for (int y = 0; y < ImagePixels::kHeight; ++y) {
    Bytef* row = rows.data() + static_cast<std::size_t>(y) * (1 + kRowBytes);
    for (int x = 0; x < kRowBytes; ++x) {
      const std::uint8_t bits =
          drawn ? imageValue[static_cast<std::size_t>(1 + y * kRowBytes + x)] : 0;
      row[1 + x] = static_cast<Bytef>(~bits);
    }
  }
  uLongf packedSize = compressBound(kRaw);
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), kRaw, Z_BEST_SPEED) != Z_OK) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&png](const char* type, const Bytef* data, std::size_t size) {
    auto put32 = [&png](std::uint32_t number) {
      for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(number >> shift);
    };
    put32(static_cast<std::uint32_t>(size));
    const std::size_t start = png.size();
    png.append(type, 4);
    if (size > 0) png.append(reinterpret_cast<const char*>(data), size);
    put32(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + start), static_cast<uInt>(size + 4))));
  };
  // 160 x 100, bit depth 1, greyscale, deflate, no filter choices, not interlaced.
  const Bytef header[13] = {0, 0, 0, ImagePixels::kWidth, 0, 0, 0, ImagePixels::kHeight,
                            1, 0, 0, 0, 0};
  chunk("IHDR", header, sizeof header);
  chunk("IDAT", packed.data(), packedSize);
  chunk("IEND", nullptr, 0);
  return png;
}

bool PictureEncoding::FromOwnPng(std::span<const std::uint8_t> png,
                                 std::array<std::uint8_t, kImageValueSize>& imageValue) {
  constexpr int kRowBytes = ImagePixels::kWidth / 8;
  constexpr std::size_t kRaw = static_cast<std::size_t>(ImagePixels::kHeight) * (1 + kRowBytes);
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const std::uint8_t kHeader[13] = {0, 0, 0, ImagePixels::kWidth, 0, 0, 0,
                                           ImagePixels::kHeight, 1, 0, 0, 0, 0};
  if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin())) return false;
  // The chunks, each checked against the bytes present: IHDR as ToPng writes it, the IDAT
  // chunks' data joined, IEND.
  std::vector<Bytef> packed;
  bool header = false;
  std::size_t at = 8;
  for (;;) {
    if (png.size() - at < 12) return false;
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    if (length > png.size() - at - 12) return false;
    const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
    const std::span<const std::uint8_t> data = png.subspan(at + 8, length);
    if (type == "IHDR") {
      if (header || length != sizeof kHeader || !std::equal(data.begin(), data.end(), kHeader))
        return false;
      header = true;
    } else if (type == "IDAT") {
      if (!header) return false;
      packed.insert(packed.end(), data.begin(), data.end());
    } else if (type == "IEND") {
      break;
    } else if ((type[0] & 0x20) == 0) {
      return false;  // a chunk that matters which ToPng never writes
    }
    at += 12 + length;
  }
  std::array<Bytef, kRaw> rows{};
  uLongf rawSize = kRaw;
  if (!header || packed.empty() ||
      uncompress(rows.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != kRaw) {
    return false;
  }
  bool anyBlack = false;
  for (int y = 0; y < ImagePixels::kHeight; ++y) {
    const Bytef* row = rows.data() + static_cast<std::size_t>(y) * (1 + kRowBytes);
    if (row[0] != 0) return false;  // a filtered row: the general decoder reads it
    for (int x = 0; x < kRowBytes; ++x) {
      const auto bits = static_cast<std::uint8_t>(~row[1 + x]);
      imageValue[static_cast<std::size_t>(1 + y * kRowBytes + x)] = bits;
      anyBlack = anyBlack || bits != 0;
    }
  }
  imageValue[0] = anyBlack ? 1 : 0;
  return true;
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
  // Each started group of three bytes takes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; bytes.size() - i >= 3; i += 3) {
    // A plain char may be signed; without the unsigned char casts a byte of 128 or more would
    // spill ones into the higher bits.
    const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += kAlphabet[group >> 6 & 63];
    out += kAlphabet[group & 63];
  }
  // One or two bytes are left over, padded with zero bits. The single byte M (77) gives the
  // indexes 19 and 16, so TQ and then two equals signs.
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
