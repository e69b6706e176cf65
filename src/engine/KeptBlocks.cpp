#include "engine/KeptBlocks.h"

#include <algorithm>

namespace corvella {

namespace {

// How many of all the blocks each Settle looks at again besides those it was told about.
constexpr std::size_t kSweepPerSettle = 2;

bool SameBlock(const std::weak_ptr<const std::uint8_t[]>& a,
               const std::shared_ptr<const std::uint8_t[]>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

KeptBlocks::Block& KeptBlocks::Find(const SharedBytes& bytes) {
  const std::shared_ptr<const std::uint8_t[]>& block = bytes.Block();
  const void* start = block.get();
  if (last_ < blocks_.size() && blocks_[last_].start == start &&
      SameBlock(blocks_[last_].block, block)) {
    return blocks_[last_];
  }
  auto [found, added] = indexOf_.try_emplace(start, blocks_.size());
  if (added) {
    blocks_.emplace_back();
  } else if (!SameBlock(blocks_[found->second].block, block)) {
    // A block freed meanwhile (held no more) whose place a new block took.
    Block& stale = blocks_[found->second];
    cost_ -= stale.Cost();
    stale = Block{};
    added = true;
  }
  last_ = found->second;
  Block& entry = blocks_[last_];
  if (added) {
    entry.block = block;
    entry.start = start;
    entry.size = std::max(bytes.BlockSize(), bytes.size());
  }
  return entry;
}

void KeptBlocks::Touch(Block& block) {
  if (block.touched) return;
  block.touched = true;
  touched_.push_back(block.start);
}

void KeptBlocks::Add(const SharedBytes& bytes) {
  if (bytes.empty() || !bytes.Block()) return;
  Block& block = Find(bytes);
  ++block.refs;
  block.bytes += bytes.size();
  if (!block.onlyHere) cost_ += bytes.size();
  Touch(block);
}

void KeptBlocks::Remove(const SharedBytes& bytes) {
  if (bytes.empty() || !bytes.Block()) return;
  Block& block = Find(bytes);
  if (block.refs == 0) return;  // never added: nothing to take back
  --block.refs;
  block.bytes -= std::min(block.bytes, bytes.size());
  if (!block.onlyHere) cost_ -= std::min(cost_, bytes.size());
  Touch(block);
}

void KeptBlocks::Reassess(std::size_t index) {
  Block& block = blocks_[index];
  block.touched = false;
  if (block.refs == 0) {
    Erase(index);
    return;
  }
  const std::size_t was = block.Cost();
  block.onlyHere = static_cast<std::size_t>(block.block.use_count()) <= block.refs;
  cost_ = cost_ - was + block.Cost();
}

void KeptBlocks::Erase(std::size_t index) {
  cost_ -= std::min(cost_, blocks_[index].Cost());
  indexOf_.erase(blocks_[index].start);
  if (index + 1 != blocks_.size()) {
    blocks_[index] = std::move(blocks_.back());
    indexOf_[blocks_[index].start] = index;
  }
  blocks_.pop_back();
  last_ = blocks_.size();
}

void KeptBlocks::Settle() {
  for (const void* start : touched_) {
    auto found = indexOf_.find(start);
    if (found != indexOf_.end() && blocks_[found->second].touched) Reassess(found->second);
  }
  touched_.clear();
  for (std::size_t n = 0; n < kSweepPerSettle && !blocks_.empty(); ++n) {
    if (sweep_ >= blocks_.size()) sweep_ = 0;
    Reassess(sweep_++);
  }
}

void KeptBlocks::Clear() {
  blocks_.clear();
  indexOf_.clear();
  touched_.clear();
  last_ = 0;
  cost_ = 0;
  sweep_ = 0;
}

}  // namespace corvella
