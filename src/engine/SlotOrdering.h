#pragma once
// How the values of one field slot are ordered.  The rule is chosen once per slot from
// its type; then each record's value is turned into a SlotOrderKey once, and keys compare
// without looking at the record again.  Rules (ascending; descending exchanges the two
// operands):
//   Text, Note, DB Popup      texts, letter case ignored
//   Integer, Unique, Date     the 32-bit signed numbers
//   Float                     the numbers the texts read as
//   Pop-Up                    item texts (letter case ignored) when the slot's sort-popups
//                             flag is set, else item indexes
//   Check-Box                 the stored bytes
//   Time                      hours, minutes, seconds; "no time" after every time
//   Linked                    a value without text first, then the texts after the prefix
//   Calculated                by result format: whole numbers for Integer, Time and Date,
//                             numbers for the decimal formats, equal for unknown codes
//   other types               equal
// A record without a value in the slot sorts before every record with one, in both
// directions; two such records are equal.  A value of length 0 counts as an empty text
// or zero.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/FieldType.h"

namespace corvella {

class CorvellaPDB;

struct SlotOrderKey {
  bool present = false;
  double number = 0;          // the number, or for Linked 1 when the value has text
  std::uint64_t prefix = 0;   // first 8 folded text bytes, big-endian, zero-padded
  std::uint32_t textOffset = 0;  // the folded text inside the caller's text store
  std::uint32_t textLength = 0;
};

class SlotOrdering {
 public:
  // An ordering that finds every pair of values equal.
  SlotOrdering() = default;
  SlotOrdering(const CorvellaPDB& database, int slot);

  int Slot() const { return slot_; }
  // The key of one value; texts are folded and appended to texts.  present=false when
  // the record has no value for the slot.
  SlotOrderKey MakeKey(std::span<const std::uint8_t> value, bool present, std::string& texts) const;
  // The key of a stored record.
  SlotOrderKey MakeKeyFromRecord(std::span<const std::uint8_t> record, std::string& texts) const;

  // Negative, 0 or positive; texts is the store the two keys' texts were appended to.
  static int Compare(const SlotOrderKey& a, const SlotOrderKey& b, std::string_view texts,
                     bool forward);

 private:
  enum class Rule { Equal, Text, SignedNumber, FloatText, PopupIndex, PopupText, Byte, Time,
                    Linked, WholeText };

  SlotOrderKey TextKey(std::string_view text, std::string& texts) const;

  const CorvellaPDB* database_ = nullptr;
  int slot_ = -1;
  Rule rule_ = Rule::Equal;
};

}  // namespace corvella
