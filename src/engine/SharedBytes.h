#pragma once
// Read-only bytes that point into a shared block.  Copies share the block, and the block
// lives as long as any copy does, so records can move between databases freely.  The block
// is known by its start and size, so that whoever keeps bytes can tell what memory they
// keep alive.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace corvella {

class SharedBytes {
 public:
  SharedBytes() = default;
  // A copy of the bytes in a block of their own.
  explicit SharedBytes(std::span<const std::uint8_t> bytes);
  // Bytes [data, data + size) inside a block of blockSize bytes, starting at block.get(),
  // that the caller has filled.
  SharedBytes(std::shared_ptr<const std::uint8_t[]> block, const std::uint8_t* data,
              std::size_t size, std::size_t blockSize)
      : block_(std::move(block)), data_(data), size_(size), blockSize_(blockSize) {}

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::uint8_t* begin() const { return data_; }
  const std::uint8_t* end() const { return data_ + size_; }
  std::uint8_t operator[](std::size_t i) const { return data_[i]; }
  operator std::span<const std::uint8_t>() const { return {data_, size_}; }
  // The block the bytes lie in (null for no bytes) and its size.
  const std::shared_ptr<const std::uint8_t[]>& Block() const { return block_; }
  std::size_t BlockSize() const { return blockSize_; }
  // Equal bytes, wherever they are kept.
  friend bool operator==(const SharedBytes& a, const SharedBytes& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::shared_ptr<const std::uint8_t[]> block_;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t blockSize_ = 0;
};

}  // namespace corvella
