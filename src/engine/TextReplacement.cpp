/*
 * Searches the text values of records and rewrites the matching ones. The constructor settles once
 * which slots are searched and how the find text is folded; finding and replacing share
 * SearchedText and TextMatches, so both agree on what a match is. New texts are worked out from
 * the stored bytes first; only then is the record loaded into buffer_, changed through Put and
 * stored. The database's changed-slot marks are cleared before replacing starts, gathered during
 * it and cleared again at the end, because they tell whether sorting is needed.
 */
#include "engine/TextReplacement.h"

#include <algorithm>

#include "engine/CorvellaPDB.h"
#include "engine/RecordFraming.h"
#include "engine/TextFolding.h"
#include "engine/ValueBytes.h"

namespace corvella {

TextReplacement::TextReplacement(CorvellaPDB& database, ReplaceRequest request)
    : database_(database), request_(std::move(request)) {
  find_ = Folded(request_.find);
  for (std::uint8_t slot : database_.Master().fieldOrder) {
    if (slot >= kFieldSlots || !IsTextField(database_.Field(slot).type)) continue;
    if (request_.slot != ReplaceRequest::kEveryTextField && request_.slot != slot) continue;
    // A slot listed twice in fieldOrder enters once, so ReplaceAll handles each value a single
    // time.
    if (std::find(slots_.begin(), slots_.end(), slot) == slots_.end()) slots_.push_back(slot);
  }
}

bool TextReplacement::IsTextField(FieldType type) {
  return type == FieldType::Text || type == FieldType::Note || type == FieldType::DBPopup ||
         type == FieldType::PopUp;
}

std::string TextReplacement::Folded(std::string_view text) const {
  return request_.matchCase ? std::string(text) : FoldCase(text);
}

// For a Pop-Up the returned view points into popupText_, which the next Pop-Up lookup overwrites,
// so a caller must finish with the text or copy it before asking again.
std::optional<std::string_view> TextReplacement::SearchedText(std::span<const std::uint8_t> record,
                                                              int slot) const {
  if (record.empty() || GetValueOffset(slot, record) < 0) return std::nullopt;
  const auto value = GetValueBytes(record, slot);
  if (database_.Field(slot).type != FieldType::PopUp) return ValueTextView(value);
  // An item by its name; a value past the list has none.
  const int item = ValueByte(value);
  if (item >= database_.GetPopupItemCount(slot)) return std::nullopt;
  popupText_ = database_.GetPopupItemText(slot, item);
  return std::string_view(popupText_);
}

bool TextReplacement::TextMatches(std::string_view text) const {
  // Replaced relies on this: with an empty find text its loop would match at the same position
  // forever.
  if (find_.empty()) return false;
  if (request_.wholeValue) {
    return request_.matchCase ? text == find_ : FoldCase(text) == find_;
  }
  return request_.matchCase ? text.find(find_) != std::string_view::npos
                            : ContainsFolded(text, find_);
}

std::optional<std::string> TextReplacement::Replaced(std::string_view text) const {
  if (!TextMatches(text)) return std::nullopt;
  if (request_.wholeValue) return request_.replacement;
  // Folding keeps every byte's place, so the places found in the folded text are the
  // original's.
  const std::string searched = Folded(text);
  // Finding "ab" in "ABcab" with case ignored and replacement "x": the matches at 0 and 3 of
  // "abcab" give "x", then "c" and "x", so "xcx". Only the old text is searched, so a replacement
  // that holds the find text is not replaced again.
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = searched.find(find_); at != std::string::npos;
       at = searched.find(find_, from)) {
    out.append(text.substr(from, at - from));
    out += request_.replacement;
    from = at + find_.size();
  }
  out.append(text.substr(from));
  return out;
}

bool TextReplacement::Matches(ReplacePlace place) const {
  if (!database_.HasRecord(place.record) ||
      std::find(slots_.begin(), slots_.end(), place.slot) == slots_.end()) {
    return false;
  }
  const auto text = SearchedText(database_.GetRecordData(place.record), place.slot);
  return text && TextMatches(*text);
}

ReplacePlace TextReplacement::FindNext(const std::vector<int>& records, ReplacePlace after) const {
  if (records.empty() || slots_.empty() || find_.empty()) return {};
  // Where the search starts: the place's record (or the first after it) and the slots
  // after the place's slot.
  std::size_t start = 0;
  std::size_t firstSlot = 0;
  if (!after.IsNone()) {
    // lower_bound needs the record indexes in ascending order. When all of them lie below the
    // place's record, start equals the size and the modulo below wraps to the first record.
    start = static_cast<std::size_t>(
        std::lower_bound(records.begin(), records.end(), after.record) - records.begin());
    if (start < records.size() && records[start] == after.record) {
      const auto slot = std::find(slots_.begin(), slots_.end(), after.slot);
      // With slots 2, 5, 7 and a place at slot 5, firstSlot is 2: the first step checks slot 7,
      // and the extra last step checks 2 and 5. The place itself is therefore tried last and comes
      // back when nothing else matches.
      firstSlot = slot == slots_.end() ? 0 : static_cast<std::size_t>(slot - slots_.begin()) + 1;
    }
  }
  // One round through every record, and the start record's slots before the place last.
  for (std::size_t step = 0; step <= records.size(); ++step) {
    const std::size_t position = (start + step) % records.size();
    const int record = records[position];
    const auto bytes = database_.GetRecordData(record);
    const bool last = step == records.size();
    const std::size_t from = step == 0 ? firstSlot : 0;
    const std::size_t to = last ? std::min(firstSlot, slots_.size()) : slots_.size();
    for (std::size_t s = from; s < to; ++s) {
      const auto text = SearchedText(bytes, slots_[s]);
      if (text && TextMatches(*text)) return {record, slots_[s]};
    }
  }
  return {};
}

std::optional<ReplaceRefusal> TextReplacement::Put(int record, int slot, const std::string& text,
                                                   EditBuffer& buffer) const {
  const FieldDefinition& field = database_.Field(slot);
  ReplaceRefusal refusal{{record, slot}, ReplaceRefusal::Reason::TooLong, text, 0};
  if (field.type == FieldType::PopUp) {
    const int count = database_.GetPopupItemCount(slot);
    // An exact name wins over an earlier item that differs only in case: with items "red" and
    // "Red", the text "Red" picks item 1.
    int item = -1;
    for (int i = 0; i < count && item < 0; ++i) {
      if (database_.GetPopupItemText(slot, i) == text) item = i;
    }
    const std::string folded = FoldCase(text);
    for (int i = 0; i < count && item < 0; ++i) {
      if (FoldCase(database_.GetPopupItemText(slot, i)) == folded) item = i;
    }
    if (item < 0) {
      refusal.reason = ReplaceRefusal::Reason::NoSuchItem;
      return refusal;
    }
    buffer.SetByte(slot, static_cast<std::uint8_t>(item));
    return std::nullopt;
  }
  // Text and DB Popup values up to the field's length, notes up to their slot's room.
  refusal.limit = database_.GetFieldSlotSize(slot) - 1;
  // A slot size of 21 allows 20 bytes of text. The max keeps a negative limit from turning into a
  // huge unsigned number that would let every text through.
  if (text.size() > static_cast<std::size_t>(std::max(refusal.limit, 0))) return refusal;
  buffer.SetText(slot, text);
  return std::nullopt;
}

void TextReplacement::ReplaceInRecord(int record, const std::vector<int>& slots, bool reposition,
                                      Result& result) {
  const auto bytes = database_.GetRecordData(record);
  // Most records hold nothing to replace: their stored values are looked at first.
  std::vector<std::pair<int, std::string>> changes;
  for (int slot : slots) {
    const auto text = SearchedText(bytes, slot);
    if (!text) continue;
    if (auto replaced = Replaced(*text)) changes.emplace_back(slot, std::move(*replaced));
  }
  if (changes.empty() || !database_.LoadEditBuffer(record, buffer_)) return;
  int replaced = 0;
  for (const auto& [slot, text] : changes) {
    if (auto refusal = Put(record, slot, text, buffer_)) {
      // A refused slot does not hold back the others: the rest of the record's changes are still
      // made and stored.
      result.refusals.push_back(std::move(*refusal));
      continue;
    }
    database_.MarkSlotChanged(slot);
    ++replaced;
  }
  if (replaced == 0) return;
  database_.ApplyModificationStamps(buffer_);
  database_.RecalculateBuffer(buffer_, record);
  int index = record;
  // StoreRecord gets index as a variable of its own, so the place reported below follows the
  // record if storing moves it.
  if (!database_.StoreRecord(index, buffer_, reposition && database_.IsSortKeyChanged())) {
    result.refusals.push_back({{record, changes.front().first},
                               ReplaceRefusal::Reason::NotStored,
                               changes.front().second,
                               0});
    return;
  }
  result.replaced += replaced;
  result.stored = {index, changes.front().first};
}

void TextReplacement::FinishChanges(int lowestChanged) {
  // Sorting comes first, so that values depending on the previous record are recalculated in the
  // final order.
  if (database_.IsSortKeyChanged()) database_.Sort();
  database_.RequestRecalculation(lowestChanged, database_.GetRecordCount());
  database_.ClearChangedSlots();
}

TextReplacement::Result TextReplacement::ReplaceAt(ReplacePlace place) {
  Result result;
  if (!Matches(place)) return result;
  database_.ClearChangedSlots();
  ReplaceInRecord(place.record, {place.slot}, true, result);
  if (result.replaced > 0) {
    // As the editor asks after storing one record.
    database_.RequestRecalculation(std::min(place.record, database_.GetRecordCount() - 1),
                                   result.stored.record);
  }
  database_.ClearChangedSlots();
  return result;
}

TextReplacement::Result TextReplacement::ReplaceAll(const std::vector<int>& records) {
  Result result;
  if (slots_.empty() || find_.empty()) return result;
  database_.ClearChangedSlots();
  int lowest = -1;
  for (int record : records) {
    if (!database_.HasRecord(record)) continue;
    const int before = result.replaced;
    // No repositioning here: the indexes still to come in records must go on naming the same
    // records, so the sort waits for FinishChanges.
    ReplaceInRecord(record, slots_, false, result);
    if (result.replaced > before && (lowest < 0 || record < lowest)) lowest = record;
  }
  // The sort may move records, so the last index stored would mean nothing to the caller.
  result.stored = {};
  if (result.replaced > 0) {
    FinishChanges(lowest);
  } else {
    database_.ClearChangedSlots();
  }
  return result;
}

}  // namespace corvella
