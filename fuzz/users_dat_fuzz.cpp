// Feeds arbitrary bytes to the users.dat reader: nothing may crash or read past the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "handheld/UsersDatReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto entries = corvella::UsersDatReader::Parse(std::span<const std::uint8_t>(data, size));
  if (size > 0 && entries.size() > data[0]) std::abort();
  return 0;
}
