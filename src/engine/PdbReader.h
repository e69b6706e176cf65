#pragma once
// Bounded access to the image of a database file (doc/pdb_format.md).  Every offset and
// length taken from the file is checked against the bytes actually present, so a damaged
// file can give missing records but never a read outside the image.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/PdbHeader.h"

namespace corvella {

// One entry of the record list.
struct RecordListEntry {
  static constexpr std::size_t kSize = 8;
  std::uint32_t offset = 0;
  std::uint8_t attributes = 0;
  std::uint32_t uniqueId = 0;  // 24 bits
};

class PdbReader {
 public:
  explicit PdbReader(std::span<const std::uint8_t> file) : file_(file) {}

  // False when the image is shorter than a header.
  bool ReadHeader(PdbHeader& header) const;
  // Entry index of the record list; nothing when it lies past the end of the image.
  std::optional<RecordListEntry> ReadEntry(int index) const;
  // Every byte from the record's offset to the end of the image (records are read
  // sequentially, so a record may be read past its nominal length); nothing when the
  // entry or its offset lies past the end.
  std::optional<std::span<const std::uint8_t>> BytesFrom(int index) const;
  // The record's own bytes: from its offset to the next record's offset, or to the end of
  // the image for the last record (recordCount records in all).  Nothing when the entry
  // cannot be read, the offset lies past the end, the next offset lies before it or past
  // the end.
  std::optional<std::span<const std::uint8_t>> RecordBytes(int index, int recordCount) const;
  // The same for an entry already read.
  std::optional<std::span<const std::uint8_t>> RecordBytes(const RecordListEntry& entry, int index,
                                                           int recordCount) const;
  // The nominal length of a record whose entry can be read (next offset or end of image
  // minus its offset), possibly negative when offsets are out of order.
  std::int64_t NominalLength(int index, int recordCount) const;

 private:
  std::span<const std::uint8_t> file_;
};

}  // namespace corvella
