#pragma once
// Whether a slot's value matches a search text, as Find tests it.  The value becomes a
// candidate text by its slot type; with begins-with the candidate must start with the
// search text, otherwise contain it.  Without case sensitivity the search text is folded
// for every type, but only the candidates of Text, Note, DB Popup, Pop-Up and Linked are
// folded, so e.g. a lower-case "no date" never finds "No Date".
//   Text, Note, DB Popup   the value (empty never matches)
//   Integer, Unique        the number in decimal; only a search text of digits alone
//   Float                  the stored text (empty never matches)
//   Pop-Up                 the item text, or "No Value"
//   Check-Box              no candidate: "1" matches 1 and "0" matches 0
//   Date, Time             the text forms; "No Date" for day 0, "No Time"
//   Linked                 the text after the 24-byte prefix (none without one)
//   Calculated             Time: the duration, Date: the date, Integer and decimals: the
//                          stored text (empty never matches), unknown formats never
//   Not Used, Image, Link, Heading   never

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/FieldType.h"
#include <string>
#include <string_view>

namespace corvella {

class CorvellaPDB;

class FieldMatcher {
 public:
  FieldMatcher(const CorvellaPDB& database, std::string_view text, bool caseSensitive,
               bool beginsWith);

  // present=false: the record has no value for the slot (never matches).
  bool Matches(int slot, std::span<const std::uint8_t> value, bool present) const;

 private:
  bool CandidateMatches(std::string_view candidate) const;
  bool FoldedCandidateMatches(std::string_view candidate) const;
  // False when the search text holds a character that no candidate made of the given
  // characters can hold: such candidates need not be made at all.
  bool CouldMatchTextOf(std::string_view characters) const;

  // Whether each item of a Pop-Up slot matches (index = item; the last entry stands for
  // "No Value", the text of every index past the list).
  std::array<std::vector<bool>, kFieldSlots> popupMatches_;

  const CorvellaPDB& database_;
  std::string text_;  // folded unless case sensitive
  bool caseSensitive_ = false;
  bool beginsWith_ = false;
  bool digitsOnly_ = false;
  bool dateCouldMatch_ = false;      // date texts and "No Date"
  bool timeCouldMatch_ = false;      // time texts and "No Time"
  bool durationCouldMatch_ = false;  // durations of Calculated Time results
};

}  // namespace corvella
