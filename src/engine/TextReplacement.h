#pragma once
// Find & Replace in the records' texts.  Searched are the text values of one field or of
// every text field: Text, Note and DB Popup values, and Pop-Up fields by the name of their
// item.  A value matches when it holds the find text (or, whole value only, is it), letter
// case ignored unless matching case; replacing puts the replacement in place of every
// occurrence.  A value its field cannot hold is refused: a text longer than the field
// holds, a Pop-Up name that is no item of the field (an item is found by its exact name,
// else by its name with letter case ignored).
//
// Changed records are stored as the record editor stores them: the modification stamps,
// the Calculated fields recalculated, and the records re-sorted when a sort key changed.
// The caller opens the change step and checks the rights.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EditBuffer.h"

namespace corvella {

class CorvellaPDB;

struct ReplaceRequest {
  static constexpr int kEveryTextField = -1;

  std::string find;  // a stored text; an empty one matches nothing
  std::string replacement;
  int slot = kEveryTextField;
  bool matchCase = false;
  bool wholeValue = false;
};

// A value of one record: its record index and slot; record -1 for none.
struct ReplacePlace {
  int record = -1;
  int slot = -1;

  bool IsNone() const { return record < 0; }
  bool operator==(const ReplacePlace&) const = default;
};

struct ReplaceRefusal {
  enum class Reason {
    TooLong,     // limit: the most characters the field holds
    NoSuchItem,  // the Pop-Up has no item of that name
    NotStored,   // the record could not be stored (it would grow too large)
  };
  ReplacePlace place;
  Reason reason = Reason::TooLong;
  std::string value;  // what the value would have become
  int limit = 0;
};

class TextReplacement {
 public:
  struct Result {
    int replaced = 0;  // values replaced
    std::vector<ReplaceRefusal> refusals;
    // Where the place replaced lies after storing (ReplaceAt); none when nothing was.
    ReplacePlace stored;
  };

  TextReplacement(CorvellaPDB& database, ReplaceRequest request);

  static bool IsTextField(FieldType type);
  // The slots searched, in display order.
  const std::vector<int>& Slots() const { return slots_; }
  bool Matches(ReplacePlace place) const;
  // The first matching place after the given one, in the order of records (a list of
  // record indexes in list order) and, within a record, of the slots; after the last
  // record the search goes on from the first up to the place itself.  A place that is
  // none starts at the first record.  None when nothing matches.
  ReplacePlace FindNext(const std::vector<int>& records, ReplacePlace after) const;

  // Replaces the value at the place when it matches.
  Result ReplaceAt(ReplacePlace place);
  // Replaces every matching value of the records (indexes; they may move afterwards, when
  // a sort key changed).
  Result ReplaceAll(const std::vector<int>& records);

 private:
  // The text searched at a place of a stored record; nothing when the slot has none.
  std::optional<std::string_view> SearchedText(std::span<const std::uint8_t> record,
                                               int slot) const;
  // The text after replacing, when the text matches.
  std::optional<std::string> Replaced(std::string_view text) const;
  bool TextMatches(std::string_view text) const;
  // Puts the new text into the buffer's slot; a refusal when the field cannot hold it.
  std::optional<ReplaceRefusal> Put(int record, int slot, const std::string& text,
                                    EditBuffer& buffer) const;
  // Replaces in every searched slot of one record, storing it when something changed.
  void ReplaceInRecord(int record, const std::vector<int>& slots, bool reposition, Result& result);
  // After replacing in many records: re-sorted when a sort key changed, and what uses the
  // previous record recalculated.
  void FinishChanges(int lowestChanged);
  std::string Folded(std::string_view text) const;

  CorvellaPDB& database_;
  ReplaceRequest request_;
  std::string find_;  // folded unless matching case
  std::vector<int> slots_;
  EditBuffer buffer_;
  mutable std::string popupText_;
};

}  // namespace corvella
