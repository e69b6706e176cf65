// Filters, the visible-record list, the view context and find.
#include <algorithm>

#include "engine/CorvellaPDB.h"
#include "engine/FieldMatcher.h"
#include "engine/RecordFilter.h"
#include "engine/TranslatableText.h"
#include "engine/ValueBytes.h"

namespace corvella {

bool CorvellaPDB::RecordPassesFilters(int recordIndex, const LinkRestriction* restriction) const {
  return RecordVisibility(*this, restriction).Passes(recordIndex);
}

// The filters and the link restriction are asked first, so the words of the view are compared only
// for a record that passes them.
bool CorvellaPDB::IsRecordVisible(int recordIndex) const {
  return RecordPassesFilters(recordIndex, ViewLinkRestriction()) &&
         HoldsViewWords(viewSlot_, recordIndex);
}

std::vector<int> CorvellaPDB::RecordsInView() const {
  std::vector<int> records;
  records.reserve(static_cast<std::size_t>(GetRecordCount()));
  // IsRecordVisible for each record, with the filters prepared once for all of them.
  const RecordVisibility visibility(*this, ViewLinkRestriction());
  for (int record = 0; record < GetRecordCount(); ++record) {
    if (visibility.Passes(record) && HoldsViewWords(viewSlot_, record)) records.push_back(record);
  }
  return records;
}

// Filter numbers start at 1: number 2 reads master_.filters[1], and a number other than 1 or 2
// matches nothing. It works on record bytes, so the record need not be in the database.
bool CorvellaPDB::EvaluateFilter(int filterNumber,
                                 std::span<const std::uint8_t> recordBytes) const {
  if (filterNumber != 1 && filterNumber != 2) return false;
  return RecordFilter(*this, master_.filters[static_cast<std::size_t>(filterNumber - 1)])
      .Matches(recordBytes);
}

bool CorvellaPDB::AnyFilterActive() const {
  return master_.filters[0].active != 0 || master_.filters[1].active != 0;
}

// Refills the list for the view in viewSlot_; without a list there is nothing to do. The list
// holds record indexes, so it must be refilled after records move, as Sort does.
void CorvellaPDB::RebuildVisibleList() {
  if (visibleList_) FillViewList(*visibleList_, viewSlot_);
}

// NarrowViewList can only take records out, so the list has to be filled first.
void CorvellaPDB::FillViewList(VisibleRecordList& list, int viewSlot) const {
  FillVisibleList(list, GetLinkRestriction(viewSlot));
  NarrowViewList(list, viewSlot);
}

// Hands out a pointer into viewWords_ that can be changed even from const methods, because
// HoldsViewWords and NarrowViewList prepare the texts kept there.
CorvellaPDB::ViewWordSearch* CorvellaPDB::WordSearchOf(int viewSlot) const {
  const auto found = viewWords_.find(viewSlot);
  return found == viewWords_.end() ? nullptr : &found->second;
}

// The search of a view that has words now; nullptr for one without (a view whose words
// were cleared keeps its texts for the next ones).
CorvellaPDB::ViewWordSearch* CorvellaPDB::ActiveWordSearch(int viewSlot) const {
  ViewWordSearch* search = WordSearchOf(viewSlot);
  return search && !search->filter.IsEmpty() ? search : nullptr;
}

void CorvellaPDB::SetViewWords(int viewSlot, std::string_view words) {
  WordFilter filter(words);
  ViewWordSearch* search = WordSearchOf(viewSlot);
  if (!search) {
    if (filter.IsEmpty()) return;
    search = &viewWords_[viewSlot];
  }
  // Words that give an empty filter are stored as no text at all, so ViewWords and HasViewWords
  // agree.
  search->typed = filter.IsEmpty() ? std::string() : std::string(words);
  search->filter = std::move(filter);
}

std::string CorvellaPDB::ViewWords(int viewSlot) const {
  const ViewWordSearch* search = WordSearchOf(viewSlot);
  return search ? search->typed : std::string();
}

bool CorvellaPDB::HasViewWords(int viewSlot) const {
  return ActiveWordSearch(viewSlot) != nullptr;
}

bool CorvellaPDB::HoldsViewWords(int viewSlot, int recordIndex) const {
  ViewWordSearch* search = ActiveWordSearch(viewSlot);
  if (!search) return true;
  // The texts must be prepared against the present database before TextOf is asked for one.
  search->texts.Prepare(*this);
  return search->filter.Matches(search->texts.TextOf(*this, recordIndex));
}

void CorvellaPDB::NarrowViewList(VisibleRecordList& list, int viewSlot) const {
  ViewWordSearch* search = ActiveWordSearch(viewSlot);
  if (!search) return;
  search->texts.Prepare(*this);
  std::erase_if(list, [this, search](int record) {
    return !search->filter.Matches(search->texts.TextOf(*this, record));
  });
}

// The list comes out in ascending record order and holds at most kMaxRecords entries; what it held
// before is dropped.
void CorvellaPDB::FillVisibleList(VisibleRecordList& list,
                                  const LinkRestriction* restriction) const {
  list.clear();
  const RecordVisibility visibility(*this, restriction);
  const int count = std::min(GetRecordCount(), kMaxRecords);
  list.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    if (visibility.Passes(r)) list.push_back(r);
  }
}

// Changes the two slots alone. The visible list keeps the content of the former view until
// RebuildVisibleList runs.
void CorvellaPDB::SetViewContext(int viewSlot, int parentSlot) {
  viewSlot_ = viewSlot;
  parentSlot_ = parentSlot;
}

// No value removes the restriction of the view. Setting or removing one affects a pointer that
// GetLinkRestriction gave out earlier, so it should not be kept across this call.
void CorvellaPDB::SetLinkRestriction(int viewSlot, std::optional<LinkRestriction> restriction) {
  if (restriction) {
    linkRestrictions_[viewSlot] = std::move(*restriction);
  } else {
    linkRestrictions_.erase(viewSlot);
  }
}

const LinkRestriction* CorvellaPDB::GetLinkRestriction(int viewSlot) const {
  const auto found = linkRestrictions_.find(viewSlot);
  return found == linkRestrictions_.end() ? nullptr : &found->second;
}

// Searches from startRecord on, that record included, and returns the record index or -1.
// foundRecord and foundSlot are written on a match alone. What to look for comes from master_,
// while the restriction is the caller's.
int CorvellaPDB::Find(int startRecord, int startSlot, int& foundRecord, int& foundSlot,
                      const LinkRestriction* restriction, bool showMessage) const {
  const FieldMatcher matcher(*this, master_.FindText(), master_.findCase != 0,
                             master_.findMode != 0);
  const RecordVisibility visibility(*this, restriction);
  const int findField = master_.findField;
  // A start slot of kFieldSlots is allowed: the slot loop then has nothing to test in that record
  // and the search goes on with the next.
  int firstSlot = std::clamp(startSlot, 0, kFieldSlots);
  for (int r = std::max(startRecord, 0); r < GetRecordCount(); ++r) {
    if (!visibility.Passes(r)) continue;
    const auto record = GetRecordData(r);
    int matchedSlot = -1;
    // With 255 the slots are tried in order and the first match wins; another number tests that
    // one slot, and startSlot plays no part.
    if (findField == 255) {
      const RecordValues values(record);
      for (int slot = firstSlot; slot < kFieldSlots && matchedSlot < 0; ++slot) {
        if (matcher.Matches(slot, values.values[slot], values.present[slot])) matchedSlot = slot;
      }
      firstSlot = 0;  // later records are searched from their first slot
    } else if (matcher.Matches(findField, GetValueBytes(record, findField),
                               GetValueOffset(findField, record) >= 0)) {
      matchedSlot = findField;
    }
    if (matchedSlot >= 0) {
      foundRecord = r;
      // The caller gets the display position, not the slot number, and a negative position is
      // reported as 0.
      foundSlot = std::max(GetDisplayPosition(matchedSlot), 0);
      return r;
    }
  }
  if (showMessage) {
    context_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "Not Found in Database!"),
                                   CORVELLA_TEXT("Core", "NOT FOUND"), MessageIcon::Information);
  }
  return -1;
}

bool CorvellaPDB::FieldMatchesText(std::span<const std::uint8_t> recordBytes, int slot,
                                   const std::string& text, bool caseSensitive,
                                   bool beginsWith) const {
  return FieldMatcher(*this, text, caseSensitive, beginsWith)
      .Matches(slot, GetValueBytes(recordBytes, slot), GetValueOffset(slot, recordBytes) >= 0);
}

// The master record keeps the current record as its container record number: the user
// records follow the descriptor records.
int CorvellaPDB::CurrentRecord() const {
  const int stored = master_.currentRecord - kDescriptorRecords;
  return HasRecord(stored) ? stored : -1;
}

// An index outside 0 to kMaxRecords - 1 leaves the present one alone. The number of records is not
// checked here: CurrentRecord answers -1 while the stored one names no record.
void CorvellaPDB::SetCurrentRecord(int recordIndex) {
  if (recordIndex < 0 || recordIndex >= kMaxRecords) return;
  master_.currentRecord = static_cast<std::uint16_t>(recordIndex + kDescriptorRecords);
}

}  // namespace corvella
