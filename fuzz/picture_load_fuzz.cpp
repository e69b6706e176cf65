// Feeds arbitrary bytes to the picture reader of the CSV import and the record editor:
// nothing may crash or read past the bytes; bytes that are no bitmap or PNG picture never
// reach the decoder, and a picture that cannot be read gives an all-white value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "exchange/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  corvella::ImageValueBytes value{};
  value.fill(0xAA);
  const auto result = corvella::PictureFile::Decode(bytes, value);
  if (result == corvella::PictureFile::LoadResult::Loaded) {
    if (!corvella::PictureFile::HasPictureSignature(bytes)) std::abort();
  } else if (std::any_of(value.begin(), value.end(), [](std::uint8_t b) { return b != 0; })) {
    std::abort();  // unreadable: white, every bit clear
  }
  return 0;
}
