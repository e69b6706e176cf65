/*
 * Reads and writes a field's popup items as zero-terminated strings; EncodedSize predicts the byte
 * count of EncodeTo, which PdbWriter relies on for offsets.
 */
#include "engine/PopupList.h"

#include <cstring>

namespace corvella {

void PopupList::Decode(const std::uint8_t* bytes, std::size_t size) {
  items.clear();
  std::size_t at = 0;
  while (at < size && items.size() < static_cast<std::size_t>(kMaxItems)) {
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(bytes + at, 0, size - at));
    std::size_t length = zero ? static_cast<std::size_t>(zero - (bytes + at)) : size - at;
    if (length == 0) break;  // an empty item ends the list
    items.emplace_back(reinterpret_cast<const char*>(bytes + at), length);
    // Steps over the zero; for a cut-off item this passes size and ends the loop.
    at += length + 1;
  }
}

std::size_t PopupList::EncodedSize() const {
  // The items "A" and "BC" take 3 + 2 + 3 = 8 bytes; an empty list takes 3.
  std::size_t size = 3;
  for (const auto& item : items) size += item.size() + 1;
  return size;
}

// Appends without clearing out, so several lists can share one buffer.
void PopupList::EncodeTo(std::vector<std::uint8_t>& out) const {
  for (const auto& item : items) {
    out.insert(out.end(), item.begin(), item.end());
    out.push_back(0);
  }
  out.insert(out.end(), 3, 0);
}

}  // namespace corvella
