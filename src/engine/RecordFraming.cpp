/*
 * Finds a slot's value by walking the length-prefixed values from the start of the record.
 * GetValueOffset does the walk and the length, bytes and number lookups build on it, while
 * RecordEndsBefore repeats it to tell a proper end mark from a damaged length. Values carry no
 * slot number, so a slot is reached only by stepping over those before it.
 */
#include "engine/RecordFraming.h"

#include "engine/ByteOrder.h"
#include "engine/FieldType.h"

namespace corvella {

int ValueAreaStart(std::span<const std::uint8_t> record) {
  return !record.empty() && record[0] != 0 ? 1 + kRecordTagSize : 1;
}

int GetValueOffset(int slot, std::span<const std::uint8_t> record) {
  if (slot < 0 || slot >= kFieldSlots || record.empty()) return -1;
  std::size_t at = static_cast<std::size_t>(ValueAreaStart(record));
  for (int s = 0;; ++s) {
    // The length word and the value must both lie inside the record.
    if (at > record.size() || record.size() - at < 2) return -1;
    std::uint16_t length = ReadLE16(record.data() + at);
    if (length == kEndOfRecord) return -1;
    // At least 2 bytes remain at this point, so the subtraction cannot wrap.
    if (record.size() - at - 2 < length) return -1;
    if (s == slot) return static_cast<int>(at + 2);
    // With the record 00 02 00 41 00 01 00 07, slot 0 has its value at 3, the next length word is
    // at 1 + 2 + 2 = 5, and slot 1 has its value at 7.
    at += 2 + std::size_t{length};
  }
}

bool RecordEndsBefore(std::span<const std::uint8_t> record, int slot) {
  if (slot < 0 || slot >= kFieldSlots || record.empty()) return false;
  std::size_t at = static_cast<std::size_t>(ValueAreaStart(record));
  // The slot's own place is included: an end mark found there also means the record has no value
  // for it.
  for (int s = 0; s <= slot; ++s) {
    if (at > record.size() || record.size() - at < 2) return false;
    const std::uint16_t length = ReadLE16(record.data() + at);
    if (length == kEndOfRecord) return true;
    if (record.size() - at - 2 < length) return false;
    at += 2 + std::size_t{length};
  }
  return false;
}

int GetValueLength(std::span<const std::uint8_t> record, int slot) {
  int offset = GetValueOffset(slot, record);
  return offset < 0 ? 0 : ReadLE16(record.data() + offset - 2);
}

std::span<const std::uint8_t> GetValueBytes(std::span<const std::uint8_t> record, int slot) {
  int offset = GetValueOffset(slot, record);
  if (offset < 0) return {};
  return record.subspan(static_cast<std::size_t>(offset), ReadLE16(record.data() + offset - 2));
}

std::optional<std::uint32_t> GetStoredNumber(std::span<const std::uint8_t> record, int slot) {
  auto value = GetValueBytes(record, slot);
  // A stored value of length 0 gives nothing too, just like a missing one.
  if (value.empty()) return std::nullopt;
  return ReadLE32Padded(value.data(), value.size());
}

}  // namespace corvella
