#pragma once
// The texts a list view shows of each record, as its filter bar searches them: the text
// forms of the shown fields (ListColumns; check boxes and pictures have none), each cut as
// the grid cuts it, plain-folded (TextFolding) and ended by a line feed.  Kept between
// searches, so that a keystroke only searches: a record's text is made again only when its
// bytes changed, and every text when the shown fields, their definitions, popup lists or
// the text-form preferences changed.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/SharedBytes.h"

namespace corvella {

class CorvellaPDB;

class ShownTextIndex {
 public:
  // Texts longer than this are cut, as the grid cuts a cell's text.
  static constexpr std::size_t kMaxCellText = 2000;

  // Checks the shown fields before texts are taken; a pass over many records calls it
  // once.  Always the same database.
  void Prepare(const CorvellaPDB& database);
  // The text of a record (made now when missing or out of date); empty for an index
  // without a record.  Valid until the next call.
  std::string_view TextOf(const CorvellaPDB& database, int recordIndex);
  // Makes the text of a record's bytes (ignoring what is kept).
  static void MakeText(const CorvellaPDB& database, const std::vector<int>& slots,
                       std::span<const std::uint8_t> record, std::string& out);

 private:
  struct Entry {
    SharedBytes bytes;  // what the text was made of; holding them keeps their address theirs
    std::string text;
  };
  // What the texts depend on besides the records' bytes.
  std::string Signature(const CorvellaPDB& database) const;
  void DropGoneRecords(const CorvellaPDB& database);

  std::vector<int> slots_;  // shown fields that have a text form
  std::string signature_;
  std::uint64_t checkedRevision_ = ~std::uint64_t{0};
  std::unordered_map<std::uint32_t, Entry> entries_;  // by record key
  std::string scratch_;
};

}  // namespace corvella
