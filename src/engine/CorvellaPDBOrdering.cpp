// Record order and navigation over the visible records.
#include <algorithm>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/RecordFilter.h"
#include "engine/RecordSorter.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"

namespace corvella {

void CorvellaPDB::Sort() {
  const ChangeStep step(*this, CORVELLA_TEXT("Core", "Sort"));
  if (ReorderBySortKeys()) SetModified(true);
  RebuildVisibleList();
}

// Returns true whenever there are sort keys, whether or not a record moved. order[n] is the old
// index of the record for place n, so {2, 0, 1} puts old record 2 first, and a current record 0 is
// found at place 1.
bool CorvellaPDB::ReorderBySortKeys() {
  RecordSorter sorter(*this);
  if (!sorter.HasKeys()) return false;
  const std::vector<int> order = sorter.SortedOrder();
  // An order that moved nothing changes nothing.
  if (std::is_sorted(order.begin(), order.end())) return true;
  // Taken before the entries move, since the index means another record afterwards.
  const int current = CurrentRecord();
  std::vector<RecordEntry> sorted;
  sorted.reserve(records_.size());
  for (int index : order) sorted.push_back(std::move(records_[static_cast<std::size_t>(index)]));
  records_.swap(sorted);
  if (Journaling()) history_.Note(RecordChange::Reordered(order));
  NoteChange();
  if (current >= 0) {
    SetCurrentRecord(
        static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin()));
  }
  return true;
}

int CorvellaPDB::CompareFieldValues(std::span<const std::uint8_t> recordA,
                                    std::span<const std::uint8_t> recordB, int slot,
                                    bool forward) const {
  const SlotOrdering ordering(*this, slot);
  std::string texts;
  const SlotOrderKey a = ordering.MakeKeyFromRecord(recordA, texts);
  const SlotOrderKey b = ordering.MakeKeyFromRecord(recordB, texts);
  return SlotOrdering::Compare(a, b, texts, forward);
}

int CorvellaPDB::CompareRecords(int indexA, int indexB) const {
  return RecordSorter(*this).CompareRecords(indexA, indexB);
}

// Returns the index the record has afterwards, which is the given one when there is no such record
// or no sort key.
int CorvellaPDB::RepositionRecord(int recordIndex) {
  const ChangeStep step(*this, CORVELLA_TEXT("Core", "Edit Record"));
  if (!HasRecord(recordIndex)) return recordIndex;
  RecordSorter sorter(*this);
  if (!sorter.HasKeys()) return recordIndex;
  const int place = sorter.FindPlace(recordIndex);
  // FindPlace counts with the record still in the list. With 5 records, record 2 and place 4 give
  // 3, as taking it out shifts the later ones down; place 1 stays 1, and a negative place means
  // the end, 4.
  const int to = place < 0 ? GetRecordCount() - 1 : place > recordIndex ? place - 1 : place;
  MoveRecord(recordIndex, to);
  return to;
}

void CorvellaPDB::MoveRecord(int from, int to) {
  auto at = [this](int index) { return records_.begin() + index; };
  // Moving A from 0 to 2 turns A B C into B C A; the second rotation, from 2 to 0, turns A B C
  // into C A B. The records between shift by one.
  if (from < to) std::rotate(at(from), at(from + 1), at(to + 1));
  if (to < from) std::rotate(at(to), at(from), at(from + 1));
  if (from != to) {
    if (Journaling()) history_.Note(RecordChange::Moved(from, to));
    NoteChange();
  }
  // The current record number follows its own record. After a move from 1 to 3 a current 3 becomes
  // 2, after one from 3 to 1 a current 1 becomes 2. No current record, -1, fits none of the cases.
  const int current = CurrentRecord();
  if (current == from) {
    SetCurrentRecord(to);
  } else if (from < current && current <= to) {
    SetCurrentRecord(current - 1);
  } else if (to <= current && current < from) {
    SetCurrentRecord(current + 1);
  }
}

// Follows calculated operands depth first. The visited marks are shared along the whole walk, so
// fields that refer to each other in a circle do not recurse forever.
bool CorvellaPDB::UsesOtherRecords(int slot, std::array<bool, kFieldSlots>& visited) const {
  visited[slot] = true;
  const FieldDefinition& field = master_.fields[slot];
  if ((field.previousRecordBits & 3) != 0) return true;
  for (int operand : {int{field.operand1}, int{field.operand2}}) {
    if (operand >= kFieldSlots || visited[operand]) continue;
    if (master_.fields[operand].type == FieldType::Calculated &&
        UsesOtherRecords(operand, visited)) {
      return true;
    }
  }
  return false;
}

bool CorvellaPDB::CanSortByField(int slot, bool showMessage) const {
  if (slot == 255) return true;
  if (slot < 0 || slot >= kFieldSlots) return false;
  const FieldDefinition& field = master_.fields[slot];
  switch (field.type) {
    case FieldType::NotUsed:
    case FieldType::Image:
    case FieldType::Link:
    case FieldType::Heading:
      if (showMessage) {
        context_.Prompts().ShowMessage(
            TextPattern::Fill(
                CORVELLA_TEXT("Core", "This type of field (%1) cannot currently be sorted!"),
                {TextPattern::Stored(field.Name())}),
            CORVELLA_TEXT("Core", "INFO"), MessageIcon::Warning);
      }
      return false;
    case FieldType::Calculated: {
      std::array<bool, kFieldSlots> visited{};
      if (!UsesOtherRecords(slot, visited)) return true;
      if (showMessage) {
        context_.Prompts().ShowMessage(
            TextPattern::Fill(CORVELLA_TEXT("Core",
                                            "Since this field (%1) references other records, "
                                            "it's value is relative to it's position, meaning "
                                            "that it cannot be the basis for a sort!"),
                              {TextPattern::Stored(field.Name())}),
            CORVELLA_TEXT("Core", "INFO"), MessageIcon::Information);
      }
      return false;
    }
    default:
      return true;
  }
}

bool CorvellaPDB::IsSortKeyChanged() const {
  return std::any_of(master_.sortKeys.begin(), master_.sortKeys.end(), [this](const SortKey& key) {
    // The range test also guards changedSlots_, as a key may carry a number that is no slot.
    return key.field < kFieldSlots && changedSlots_[key.field];
  });
}

bool CorvellaPDB::IsSortField(int slot) const {
  // Tested first, so that a number outside the slots cannot match a key that carries the same
  // number.
  if (slot < 0 || slot >= kFieldSlots) return false;
  return std::any_of(master_.sortKeys.begin(), master_.sortKeys.end(),
                     [slot](const SortKey& key) { return key.field == slot; });
}

namespace {

// The position of the steps-th record after (or before) position that passes.
template <typename Passes>
int StepRecord(int count, int position, int steps, bool backward, const Passes& passes) {
  if (count == 0) return -1;
  int remaining = steps;
  // Counts down passing records until the wanted one. With steps 3 and passing records 4, 6 and 7
  // ahead, the answer is 7; steps of 0 or less act like 1.
  auto counts = [&](int p) {
    if (!passes(p)) return false;
    if (remaining <= 1) return true;
    --remaining;
    return false;
  };
  if (backward) {
    if (position < 0) return -1;
    // A position past the end starts at the last record: count 10 and position 50 begin at 9.
    for (int p = std::min(position, count) - 1; p >= 0; --p) {
      if (counts(p)) return p;
    }
  } else {
    if (position >= count) return -1;
    // A negative position starts at record 0, which is what FirstVisibleRecord relies on.
    for (int p = position < 0 ? 0 : position + 1; p < count; ++p) {
      if (counts(p)) return p;
    }
  }
  return -1;
}

}  // namespace

// Leaves the words of the view out of the test; StepShownRecord includes them.
int CorvellaPDB::StepVisibleRecord(int position, int steps, bool backward) const {
  const RecordVisibility visibility(*this, ViewLinkRestriction());
  return StepRecord(GetRecordCount(), position, steps, backward,
                    [&visibility](int p) { return visibility.Passes(p); });
}

int CorvellaPDB::StepShownRecord(int position, int steps, bool backward) const {
  const RecordVisibility visibility(*this, ViewLinkRestriction());
  return StepRecord(GetRecordCount(), position, steps, backward,
                    [&](int p) { return visibility.Passes(p) && HoldsViewWords(viewSlot_, p); });
}

// The answer is also 0 when no record is shown, so it does not prove that record 0 is.
int CorvellaPDB::FirstVisibleRecord() const {
  const int first = StepShownRecord(-1, 1, false);
  return first < 0 ? 0 : first;
}

int CorvellaPDB::FindVisiblePosition(int recordIndex) const {
  if (!visibleList_) return -1;
  const auto found = std::find(visibleList_->begin(), visibleList_->end(), recordIndex);
  return found == visibleList_->end() ? -1 : static_cast<int>(found - visibleList_->begin());
}

}  // namespace corvella
