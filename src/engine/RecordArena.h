#pragma once
// Where a database keeps the bytes of its records: blocks filled one record after
// the other instead of one allocation per record, so that 65,000 records are read, built
// and freed in a few steps.  Replacing a record leaves its old bytes in their block; a
// block is freed when no record points into it any more.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/SharedBytes.h"

namespace corvella {

class RecordArena {
 public:
  RecordArena() = default;
  // A copy starts empty: two databases never write into one block.
  RecordArena(const RecordArena&) {}
  RecordArena& operator=(const RecordArena&);
  RecordArena(RecordArena&&) noexcept = default;
  RecordArena& operator=(RecordArena&&) noexcept = default;

  // Copies the bytes into the current block, starting a new block when it is full.
  SharedBytes Store(std::span<const std::uint8_t> bytes);
  // Forgets the current block; records keep what they point to.
  void Release();

 private:
  // Below the C library's threshold for giving a block pages of its own: blocks come from
  // the heap, which reuses freed memory (and is backed by huge pages during a conversion),
  // where fresh pages would each cost a page fault.
  static constexpr std::size_t kBlockSize = std::size_t{120} << 10;

  void StartBlock(std::size_t size);

  std::shared_ptr<std::uint8_t[]> block_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace corvella
