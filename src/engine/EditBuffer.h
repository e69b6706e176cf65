#pragma once
// The expanded form of one record: every field slot has its fixed size so that a value
// can be written in place.  Layout (doc/pdb_format.md, "Edit buffer"): byte 0 is 1 when
// the database has record tags (then bytes 1..20 are the tag), then for each slot 0..29
// a 16-bit little-endian slot size and that many bytes.  Values are in stored form except
// that Integer holds decimal text, texts are zero-terminated within the slot, Image always
// holds 2001 bytes and Linked holds its 24-byte prefix and up to 255 characters.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldType.h"

namespace corvella {

class EditBuffer {
 public:
  // An empty buffer with no slots (IsEmpty); every slot accessor needs a real buffer.
  EditBuffer() = default;
  // A new buffer: all zero bytes apart from byte 0 and the slot sizes.
  EditBuffer(bool withRecordTag, const std::array<int, kFieldSlots>& slotSizes);

  bool IsEmpty() const { return bytes_.empty(); }
  std::size_t Size() const { return bytes_.size(); }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  bool HasRecordTag() const { return !bytes_.empty() && bytes_[0] != 0; }
  // The 20 tag bytes (empty span without record tags).
  std::span<std::uint8_t> Tag();
  std::span<const std::uint8_t> Tag() const;
  void SetTagText(const std::string& text);

  int SlotSize(int slot) const { return sizes_[slot]; }
  int SlotOffset(int slot) const { return offsets_[slot]; }
  std::span<std::uint8_t> Slot(int slot) { return {bytes_.data() + offsets_[slot], Len(slot)}; }
  std::span<const std::uint8_t> Slot(int slot) const {
    return {bytes_.data() + offsets_[slot], Len(slot)};
  }

  // The zero-terminated text of a text-like slot (Text, Note, DB Popup, Integer, Float,
  // Calculated).
  std::string Text(int slot) const;
  // The same text without a copy; valid while the buffer is unchanged.
  std::string_view TextView(int slot) const;
  // Writes text cut to slot size - 1 bytes and zero-fills the rest of the slot.
  void SetText(int slot, std::string_view text);
  // Little-endian 32-bit value of a 4-byte slot (Unique, Link, Date, Time, Linked prefix).
  std::uint32_t Number(int slot) const;
  void SetNumber(int slot, std::uint32_t value);
  // The single byte of a Pop-Up or Check-Box slot.
  std::uint8_t Byte(int slot) const { return SlotSize(slot) > 0 ? bytes_[offsets_[slot]] : 0; }
  void SetByte(int slot, std::uint8_t value) {
    if (SlotSize(slot) > 0) bytes_[offsets_[slot]] = value;
  }
  // The text after the 24-byte prefix of a Linked slot.
  std::string LinkedText(int slot) const;
  void SetLinkedText(int slot, std::string_view text);

  bool operator==(const EditBuffer& other) const { return bytes_ == other.bytes_; }

 private:
  std::size_t Len(int slot) const { return static_cast<std::size_t>(sizes_[slot]); }

  std::vector<std::uint8_t> bytes_;
  std::array<int, kFieldSlots> sizes_{};
  std::array<int, kFieldSlots> offsets_{};
};

}  // namespace corvella
