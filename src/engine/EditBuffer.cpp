/*
 * Lays out one record as a single byte block with a fixed-size area per slot, then reads and
 * writes values in place. The constructor fixes the sizes and offsets once, and every accessor
 * goes through them, so no write moves another slot. Values too long for their slot are cut, and
 * slots too small for an access read as empty or zero and ignore writes.
 */
#include "engine/EditBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/ValueBytes.h"

namespace corvella {

EditBuffer::EditBuffer(bool withRecordTag, const std::array<int, kFieldSlots>& slotSizes)
    : sizes_(slotSizes) {
  std::size_t size = withRecordTag ? 1 + kRecordTagSize : 1;
  for (int& s : sizes_) {
    // The size must fit the 16-bit prefix. The clamped value is kept in sizes_, so the prefix, the
    // offsets and the total agree.
    s = std::clamp(s, 0, 0xFFFE);
    size += 2 + static_cast<std::size_t>(s);
  }
  bytes_.assign(size, 0);
  bytes_[0] = withRecordTag ? 1 : 0;
  std::size_t at = withRecordTag ? 1 + kRecordTagSize : 1;
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    WriteLE16(bytes_.data() + at, static_cast<std::uint16_t>(sizes_[slot]));
    // Offsets point past the size prefix. With a 20-byte tag and a first slot of 41 bytes, the
    // prefix is at 21, the value at 23 and the next prefix at 64.
    offsets_[slot] = static_cast<int>(at + 2);
    at += 2 + static_cast<std::size_t>(sizes_[slot]);
  }
}

std::span<std::uint8_t> EditBuffer::Tag() {
  if (!HasRecordTag()) return {};
  return {bytes_.data() + 1, static_cast<std::size_t>(kRecordTagSize)};
}

std::span<const std::uint8_t> EditBuffer::Tag() const {
  if (!HasRecordTag()) return {};
  return {bytes_.data() + 1, static_cast<std::size_t>(kRecordTagSize)};
}

void EditBuffer::SetTagText(const std::string& text) {
  auto tag = Tag();
  if (!tag.empty()) WriteFixedText(tag.data(), tag.size(), text, false);
}

std::string EditBuffer::Text(int slot) const { return std::string(TextView(slot)); }

std::string_view EditBuffer::TextView(int slot) const { return ValueTextView(Slot(slot)); }

void EditBuffer::SetText(int slot, std::string_view text) {
  auto value = Slot(slot);
  // An empty slot has no room for the terminator, and size - 1 below would wrap around.
  if (value.empty()) return;
  std::size_t length = std::min(text.size(), value.size() - 1);
  if (length > 0) std::memcpy(value.data(), text.data(), length);
  // Clearing the whole tail ends the text and removes leftovers of a longer old value, which
  // operator== would otherwise see. "abcdef" in a 5-byte slot becomes "abcd" and one zero.
  std::memset(value.data() + length, 0, value.size() - length);
}

std::uint32_t EditBuffer::Number(int slot) const {
  auto value = Slot(slot);
  return value.size() >= 4 ? ReadLE32(value.data()) : 0;
}

void EditBuffer::SetNumber(int slot, std::uint32_t number) {
  auto value = Slot(slot);
  if (value.size() >= 4) WriteLE32(value.data(), number);
}

std::string EditBuffer::LinkedText(int slot) const {
  auto value = Slot(slot);
  if (value.size() <= static_cast<std::size_t>(kLinkedPrefixSize)) return {};
  return ReadFixedText(value.data() + kLinkedPrefixSize, value.size() - kLinkedPrefixSize);
}

void EditBuffer::SetLinkedText(int slot, std::string_view text) {
  auto value = Slot(slot);
  // A slot of exactly the prefix size has no text area, so at least one byte is left for the
  // terminator below.
  if (value.size() <= static_cast<std::size_t>(kLinkedPrefixSize)) return;
  auto area = value.subspan(kLinkedPrefixSize);
  std::size_t length = std::min(text.size(), area.size() - 1);
  if (length > 0) std::memcpy(area.data(), text.data(), length);
  std::memset(area.data() + length, 0, area.size() - length);
}

}  // namespace corvella
