/*
 * Finds records in a file image through the record list that follows the header. ReadEntry is the
 * base of the other lookups: it bounds-checks one list entry, and they then check or compare the
 * offset it gives. A record has no stored length, so its end comes from the next entry's offset.
 * The spans returned view the caller's image, which must outlive them.
 */
#include "engine/PdbReader.h"

#include "engine/ByteOrder.h"

namespace corvella {

bool PdbReader::ReadHeader(PdbHeader& header) const {
  if (file_.size() < PdbHeader::kSize) return false;
  header.Decode(file_.data());
  return true;
}

std::optional<RecordListEntry> PdbReader::ReadEntry(int index) const {
  // Rejected before the cast below, which would turn a negative index into a huge unsigned one.
  if (index < 0) return std::nullopt;
  // Index 2, for example, starts at 78 + 2 * 8 = 94 and needs bytes 94 to 101.
  std::size_t at = PdbHeader::kSize + static_cast<std::size_t>(index) * RecordListEntry::kSize;
  // The whole entry must lie inside the image.
  if (at > file_.size() || file_.size() - at < RecordListEntry::kSize) return std::nullopt;
  const std::uint8_t* p = file_.data() + at;
  RecordListEntry entry;
  entry.offset = ReadBE32(p);
  entry.attributes = p[4];
  entry.uniqueId = ReadBE24(p + 5);
  return entry;
}

std::optional<std::span<const std::uint8_t>> PdbReader::BytesFrom(int index) const {
  auto entry = ReadEntry(index);
  // An offset equal to the image size passes and gives an empty span, not a missing one.
  if (!entry || entry->offset > file_.size()) return std::nullopt;
  return file_.subspan(entry->offset);
}

std::int64_t PdbReader::NominalLength(int index, int recordCount) const {
  auto entry = ReadEntry(index);
  if (!entry) return -1;
  // Signed 64-bit arithmetic lets offsets 500 and then 400 give -100 instead of wrapping.
  std::int64_t end = static_cast<std::int64_t>(file_.size());
  if (index + 1 < recordCount) {
    auto next = ReadEntry(index + 1);
    if (next) end = next->offset;
  }
  return end - static_cast<std::int64_t>(entry->offset);
}

std::optional<std::span<const std::uint8_t>> PdbReader::RecordBytes(int index,
                                                                    int recordCount) const {
  auto entry = ReadEntry(index);
  if (!entry) return std::nullopt;
  return RecordBytes(*entry, index, recordCount);
}

std::optional<std::span<const std::uint8_t>> PdbReader::RecordBytes(const RecordListEntry& entry,
                                                                    int index,
                                                                    int recordCount) const {
  if (entry.offset > file_.size()) return std::nullopt;
  std::uint64_t end = file_.size();
  if (index + 1 < recordCount) {
    // If the next entry cannot be read, the end of the image stays as the limit. Offsets 600 and
    // 700 give bytes 600 to 699; equal offsets give an empty record.
    if (auto next = ReadEntry(index + 1)) end = next->offset;
  }
  // Out-of-order offsets and lengths past the end of the image give no record.
  if (end < entry.offset || end > file_.size()) return std::nullopt;
  return file_.subspan(entry.offset, static_cast<std::size_t>(end - entry.offset));
}

}  // namespace corvella
