/*
 * Packs records end to end into shared blocks; every non-empty SharedBytes handed out co-owns its
 * block, so Release or a new block drops only the arena's own hold.
 */
#include "engine/RecordArena.h"

#include <algorithm>
#include <cstring>

namespace corvella {

RecordArena& RecordArena::operator=(const RecordArena& other) {
  if (this != &other) Release();
  return *this;
}

void RecordArena::StartBlock(std::size_t size) {
  // new[] without () leaves the bytes uninitialised: pages are touched only when filled.
  block_.reset(new std::uint8_t[size]);
  used_ = 0;
  capacity_ = size;
}

SharedBytes RecordArena::Store(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // Bytes longer than kBlockSize get a block of exactly their size, full at once; the old block's
  // tail is not used again.
  if (capacity_ - used_ < bytes.size()) StartBlock(std::max(kBlockSize, bytes.size()));
  std::uint8_t* at = block_.get() + used_;
  std::memcpy(at, bytes.data(), bytes.size());
  used_ += bytes.size();
  return SharedBytes(block_, at, bytes.size(), capacity_);
}

void RecordArena::Release() {
  block_.reset();
  used_ = 0;
  capacity_ = 0;
}

}  // namespace corvella
