#pragma once
// One user record as held in memory: its stored bytes and its container-record
// attributes.  A record without bytes (one that could not be read) shows no values and
// is saved as a zero-length record.

#include <cstdint>

#include "engine/SharedBytes.h"

namespace corvella {

struct RecordEntry {
  static constexpr std::uint8_t kDirtyAttribute = 0x40;

  SharedBytes bytes;  // the StoredRecord, empty when it has none
  std::uint8_t attributes = 0;
  std::uint32_t uniqueId = 0;  // 24 bits; 0 for records created on the desktop
  // The record's identity while the database is in memory: it follows the record through
  // every sort, move and delete of others, and is never stored in the file.  0 = none.
  std::uint32_t key = 0;

  bool HasBytes() const { return !bytes.empty(); }
};

}  // namespace corvella
