#pragma once
// The memory a change history keeps alive through the records it holds.  Record bytes lie
// in shared blocks (a file's image, the blocks a database stores records in), so a few old
// records can keep a large block alive after the database let go of it.  A block that only
// the history still holds costs its whole size; one that others hold too costs only the
// bytes of the history's records in it, since it would live anyway.
//
// Add and Remove are called as records come and go; Settle then looks again at the blocks
// they touched (and, a few at a time, at all others, since a database lets go of a block
// without telling the history), so that each step costs about what it touched.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/SharedBytes.h"

namespace corvella {

class KeptBlocks {
 public:
  // One more (one less) record held, with these bytes.
  void Add(const SharedBytes& bytes);
  void Remove(const SharedBytes& bytes);
  // Brings the cost up to date with the blocks touched since the last call.
  void Settle();
  // The memory held, in bytes, as of the last Settle.
  std::size_t Cost() const { return cost_; }
  std::size_t BlockCount() const { return blocks_.size(); }
  void Clear();

 private:
  struct Block {
    std::weak_ptr<const std::uint8_t[]> block;  // for its use count, without holding it
    const void* start = nullptr;
    std::size_t size = 0;   // the whole block
    std::size_t bytes = 0;  // of the records held in it
    std::size_t refs = 0;   // records held in it
    bool onlyHere = false;  // nothing but these records keeps the block alive
    bool touched = false;
    std::size_t Cost() const { return onlyHere ? size : bytes; }
  };

  Block& Find(const SharedBytes& bytes);
  // Marks the block for the next Settle to look at again.
  void Touch(Block& block);
  void Reassess(std::size_t index);
  void Erase(std::size_t index);

  std::vector<Block> blocks_;
  std::unordered_map<const void*, std::size_t> indexOf_;
  std::vector<const void*> touched_;
  std::size_t last_ = 0;  // the block found last: records of one step mostly share one
  std::size_t cost_ = 0;
  std::size_t sweep_ = 0;  // where the look at all blocks goes on
};

}  // namespace corvella
