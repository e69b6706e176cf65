#pragma once
// Puts a stored record together from the value of each slot, in the framing every record of
// the database has (doc/pdb_format.md, "User record"): the head (byte 0 and the record
// tag), each slot's length and value in slot order, and the end mark after the last value.
// A used slot without a value before the last one that has a value gets the value of an
// empty record (a length cannot say "none" there); after the last value the end mark says
// that no slot has one, as in a record stored before those fields were defined.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/CorvellaPDB.h"

namespace corvella {

class RecordAssembler {
 public:
  // The most bytes one slot's value may have here (a picture's): larger values are never
  // put into a record.
  static constexpr std::size_t kLargestValue = kImageValueSize;

  // newTag: the tag new records get in a database with record tags.
  RecordAssembler(const CorvellaPDB& database, std::string_view newTag);

  // The values to put in: present[slot] false for none.  Heading slots are present (with
  // no bytes) unless a caller says otherwise.
  std::array<bool, kFieldSlots> present{};
  std::array<std::string_view, kFieldSlots> values{};

  // Sets every slot to no value (Heading slots to their empty value).
  void Clear();
  // A head of byte 0 and the tag (or byte 0 alone when it is 0); false when head has another
  // form.  Without one the record gets the head of a new record.
  bool SetHead(std::span<const std::uint8_t> head);
  // The head new records get.
  std::span<const std::uint8_t> NewHead() const { return newHead_; }
  // The head of a stored record (what SetHead takes), empty when it has none.
  static std::span<const std::uint8_t> HeadOf(std::span<const std::uint8_t> record);

  // The record made of the values; valid until the next call.
  std::span<const std::uint8_t> Assemble();

 private:
  std::array<FieldType, kFieldSlots> types_{};
  std::array<std::vector<std::uint8_t>, kFieldSlots> blankValues_;
  std::vector<std::uint8_t> newHead_;
  std::vector<std::uint8_t> head_;
  std::vector<std::uint8_t> stored_;
};

}  // namespace corvella
