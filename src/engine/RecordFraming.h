#pragma once
// Finding a slot's value inside a stored record or an edit buffer (doc/pdb_format.md,
// "User record").  Every lookup is bounded by the bytes given: a length that runs past
// the end means the slot has no value.

#include <cstdint>
#include <optional>
#include <span>

namespace corvella {

constexpr std::uint16_t kEndOfRecord = 0xFFFF;

// Where the value area begins: 21 when byte 0 is nonzero (a record tag follows), else 1.
int ValueAreaStart(std::span<const std::uint8_t> record);
// Position of the slot's value, or -1 when the record has no value for it or a length on
// the way runs past the end.
int GetValueOffset(int slot, std::span<const std::uint8_t> record);
// True when the record's end mark comes before the slot: a whole record that holds no
// value for it, as records stored before the field was defined are (a damaged record,
// whose lengths run past its end, gives false).
bool RecordEndsBefore(std::span<const std::uint8_t> record, int slot);
// The slot's value length, 0 when absent.
int GetValueLength(std::span<const std::uint8_t> record, int slot);
// The slot's value bytes, empty when absent.
std::span<const std::uint8_t> GetValueBytes(std::span<const std::uint8_t> record, int slot);
// The slot's stored 32-bit number (a short value is zero-extended); nothing when absent.
std::optional<std::uint32_t> GetStoredNumber(std::span<const std::uint8_t> record, int slot);

}  // namespace corvella
