/*
 * Copies bytes into a block of their own; empty input allocates nothing and keeps a null block and
 * data pointer.
 */
#include "engine/SharedBytes.h"

#include <cstring>

namespace corvella {

SharedBytes::SharedBytes(std::span<const std::uint8_t> bytes)
    : size_(bytes.size()), blockSize_(bytes.size()) {
  if (bytes.empty()) return;
  std::shared_ptr<std::uint8_t[]> block(new std::uint8_t[bytes.size()]);
  std::memcpy(block.get(), bytes.data(), bytes.size());
  data_ = block.get();
  block_ = std::move(block);
}

}  // namespace corvella
