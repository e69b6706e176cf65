#pragma once
// The popup list of one field slot, kept in container record slot + 1
// (doc/pdb_format.md, "Popup-list record").

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvella {

struct PopupList {
  static constexpr int kMaxItems = 60;

  std::vector<std::string> items;  // at most kMaxItems, none empty when read from a file
  std::uint8_t attributes = 0;     // the container record's attribute byte
  std::uint32_t uniqueId = 0;      // the container record's 24-bit unique id

  // Items in order until an empty item, kMaxItems items or the end of the bytes; an item
  // cut off by the end of the bytes is kept.
  void Decode(const std::uint8_t* bytes, std::size_t size);
  // Each item, a zero byte after each, then three zero bytes.
  std::size_t EncodedSize() const;
  void EncodeTo(std::vector<std::uint8_t>& out) const;

  bool operator==(const PopupList&) const = default;
};

}  // namespace corvella
