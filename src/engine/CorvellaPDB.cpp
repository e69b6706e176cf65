/*
 * Implements the in-memory core of a database: header and access settings, the record list with
 * its stable keys, change steps, slot types and popup texts. Clear and the record edits here open
 * a ChangeStep, hand the old state to the history while it records, and then call NoteChange.
 * Steps nest through stepDepth_, so listeners hear of a whole command once, when EndChangeStep
 * closes the outermost step. The slot functions answer from the master record's field definitions
 * and check slot numbers before indexing with them.
 */
#include "engine/CorvellaPDB.h"

#include <algorithm>

#include "engine/ByteOrder.h"
#include "engine/ChangeStep.h"
#include "engine/RecordFraming.h"
#include "engine/SystemText.h"
#include "engine/TranslatableText.h"

namespace corvella {

CorvellaPDB::CorvellaPDB() : CorvellaPDB(EngineContext{}) {}

CorvellaPDB::CorvellaPDB(const EngineContext& context) : context_(context) {
  InitDefaultHeader("");
}

void CorvellaPDB::InitDefaultHeader(const std::string& name) {
  header_ = PdbHeader{};
  header_.SetName(name);
}

void CorvellaPDB::InitMasterRecord() {
  master_ = MasterRecord{};
  // The assignment above also reset the unique-number counter. Raising it again keeps numbers
  // already handed out from being issued twice.
  KeepCounterHigh();
}

void CorvellaPDB::SetFileName(const std::string& path) {
  // The limit counts bytes, and a longer path is cut without notice: of 1030 bytes the first 1023
  // stay.
  fileName_ = path.substr(0, std::min<std::size_t>(path.size(), kMaxFileNameLength));
}

std::string CorvellaPDB::SuggestedFileName() const {
  return SystemText::FromStored(GetDatabaseName()) + ".PDB";
}

void CorvellaPDB::SetBackupFlag(bool backup) {
  if (backup) {
    header_.attributes =
        static_cast<std::uint16_t>(header_.attributes | PdbHeader::kBackupAttribute);
  } else {
    header_.attributes =
        static_cast<std::uint16_t>(header_.attributes & ~PdbHeader::kBackupAttribute);
  }
}

AccessLevel CorvellaPDB::GetAccessLevel(AccessAction action) const {
  return AccessLevelOf(master_.accessLevels, action);
}

void CorvellaPDB::SetAccessLevel(AccessAction action, AccessLevel level) {
  master_.accessLevels = WithAccessLevel(master_.accessLevels, action, level);
}

int CorvellaPDB::CheckOpenAccess() const {
  switch (GetAccessLevel(AccessAction::OpenDatabase)) {
    case AccessLevel::FullAccess:
      return 0;
    case AccessLevel::PasswordRequired:
      return 1;
    default:
      return -1;
  }
}

void CorvellaPDB::Clear() {
  const ChangeStep step(*this, CORVELLA_TEXT("Core", "Clear"));
  if (!records_.empty()) {
    // The whole list moves into the history as one entry, so undoing a clear needs no copy of each
    // record.
    if (Journaling()) history_.Note(RecordChange::ReplacedAll(std::move(records_)));
    NoteChange();
  }
  // This must run before the items are cleared, since it looks for lists that still hold some.
  // Several calls still make one revision, because inside a step NoteChange only sets a flag. A
  // database that was already empty ends the step unchanged.
  for (const PopupList& list : popups_) {
    if (!list.items.empty()) NoteChange();
  }
  // A vector that was moved from holds unspecified contents, so it is cleared here even when the
  // history took the records.
  records_.clear();
  records_.shrink_to_fit();
  recordArena_.Release();
  for (auto& list : popups_) list.items.clear();
}

std::span<const std::uint8_t> CorvellaPDB::GetRecordData(int recordIndex) const {
  if (!HasRecord(recordIndex)) return {};
  // The span owns nothing; it is good only as long as the record's bytes stay where they are.
  return records_[static_cast<std::size_t>(recordIndex)].bytes;
}

void CorvellaPDB::ReserveRecords(int count) {
  if (count > 0) records_.reserve(static_cast<std::size_t>(std::min(count, kMaxRecords)));
}

int CorvellaPDB::AppendRecordEntry(RecordEntry entry) {
  // The check comes before the step opens, so a refused append notes nothing and wakes no
  // listener.
  if (GetRecordCount() >= kMaxRecords) return -1;
  const ChangeStep step(*this, CORVELLA_TEXT("Core", "New Record"), AccessAction::AddRecords);
  // Replaces whatever key the entry carried. Keys count up from 1, which leaves 0 free to mean "no
  // record".
  entry.key = NewRecordKey();
  records_.push_back(std::move(entry));
  if (Journaling()) history_.Note(RecordChange::Inserted(GetRecordCount() - 1));
  NoteChange();
  return GetRecordCount() - 1;
}

void CorvellaPDB::MarkRecordModified(int recordIndex) {
  if (HasRecord(recordIndex)) {
    const ChangeStep step(*this, CORVELLA_TEXT("Core", "Edit Record"), AccessAction::EditRecords);
    RecordEntry& entry = records_[static_cast<std::size_t>(recordIndex)];
    // The old entry is journaled before the bit is set, so that undo gets it without the bit. If
    // the bit is already set, the entry does not change here and there is no old state to keep.
    if (Journaling() && (entry.attributes & RecordEntry::kDirtyAttribute) == 0) {
      history_.Note(RecordChange::Replaced(recordIndex, entry));
    }
    entry.attributes |= RecordEntry::kDirtyAttribute;
    NoteChange();
  }
}

// ---- Record identity ------------------------------------------------------------------

std::uint32_t CorvellaPDB::RecordKeyAt(int recordIndex) const {
  return HasRecord(recordIndex) ? records_[static_cast<std::size_t>(recordIndex)].key : 0;
}

int CorvellaPDB::IndexOfRecordKey(std::uint32_t key, int hint) const {
  // RecordKeyAt gives 0 for an index without a record, so without this test key 0 with a hint of
  // -1 or past the end would match and return that bad index.
  if (key == 0) return -1;
  if (RecordKeyAt(hint) == key) return hint;
  for (std::size_t r = 0; r < records_.size(); ++r) {
    if (records_[r].key == key) return static_cast<int>(r);
  }
  return -1;
}

// ---- Change steps ---------------------------------------------------------------------

void CorvellaPDB::BeginChangeStep(std::string name, ChangeHistory::Guard guard) {
  // Only the outermost call names the step and passes its guard on; the name and guard of a nested
  // step are dropped.
  if (stepDepth_++ == 0) {
    // The counter the step starts from is one it must not end below.
    highestCounter_ = std::max(highestCounter_, master_.uniqueCounter);
    stepChanged_ = false;
    stepName_ = std::move(name);
    if (history_.IsEnabled()) history_.BeginStep(master_.currentRecord, guard);
  }
}

void CorvellaPDB::EndChangeStep() {
  // An end without a matching begin is ignored, and a nested end only lowers the depth: going from
  // 2 to 1 returns here.
  if (stepDepth_ == 0 || --stepDepth_ > 0) return;
  // Whatever the step did to the settings, the counter never ends it lower than it was.
  KeepCounterHigh();
  if (history_.IsEnabled()) {
    const LiveSettings live = Live();
    history_.EndStep(stepName_, stepChanged_ ? &live : nullptr);
  }
  if (stepChanged_) {
    // Depth and flag are both reset before the listeners run, so a change made by a listener
    // counts as a new step.
    stepChanged_ = false;
    ++revision_;
    changeListeners_.Notify();
  }
  stepEndListeners_.Notify();
}

void CorvellaPDB::NoteChange() {
  ++changesNoted_;
  // Inside a step the revision and the listeners wait for EndChangeStep. Outside one, the rest of
  // this method does that work at once, under an empty step name.
  if (stepDepth_ > 0) {
    stepChanged_ = true;
    return;
  }
  stepName_.clear();
  if (history_.IsEnabled()) history_.NoteOutsideStep(Live());
  ++revision_;
  changeListeners_.Notify();
  stepEndListeners_.Notify();
}

void CorvellaPDB::NoteOutsideChange(OutsideFileChange change) {
  // Within an open step this nests and the name is ignored; otherwise the change becomes a step
  // under the last step's name.
  const ChangeStep step(*this, stepName_);
  if (Journaling()) history_.NoteOutside(std::move(change));
  NoteChange();
}

void CorvellaPDB::SetModified(bool modified) {
  // Whatever sets the flag changed something (also when it was set already).
  if (modified) NoteChange();
  SetModifiedFlag(modified);
  // A cleared flag means the state now is the one on disk.
  if (!modified) savedCounter_ = master_.uniqueCounter;
  if (!modified && history_.IsEnabled()) {
    history_.MarkSaved();
    history_.Absorb(Live());
  }
}

void CorvellaPDB::SetModifiedFlag(bool modified) {
  // The listener hears only real transitions, and hears them after the new value is stored.
  if (modified_ == modified) return;
  modified_ = modified;
  if (modifiedListener_) modifiedListener_();
}

void CorvellaPDB::MarkPopupListModified(int slot) {
  if (slot >= 0 && slot < kFieldSlots) popups_[slot].attributes |= RecordEntry::kDirtyAttribute;
}

// ---- Field slots ----------------------------------------------------------------------

int CorvellaPDB::GetFieldSlotSize(int slot) const {
  if (slot < 0 || slot >= kFieldSlots) return 0;
  const FieldDefinition& field = master_.fields[slot];
  // Text sizes are the capped length plus one byte: maxChars 20 gives 21, and maxChars 300 gives
  // 255.
  switch (field.type) {
    case FieldType::Text:
    case FieldType::DBPopup:
      // A damaged file may hold any 16-bit count; values never exceed 254 characters.
      return std::min<int>(field.maxChars, 254) + 1;
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Calculated:
      return kNumberSlotSize;
    case FieldType::PopUp:
    case FieldType::CheckBox:
      return 1;
    case FieldType::Unique:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Link:
      return 4;
    case FieldType::Image:
      return kImageValueSize;
    case FieldType::Linked:
      return kLinkedSlotSize;
    case FieldType::Note:
      return kNoteSlotSize;
    default:  // Not Used, Heading and unknown codes hold nothing
      return 0;
  }
}

FieldType CorvellaPDB::GetEffectiveType(int slot) const {
  if (slot < 0 || slot >= kFieldSlots) return FieldType::NotUsed;
  const FieldDefinition& field = master_.fields[slot];
  if (field.type != FieldType::Calculated) return field.type;
  // A Calculated slot takes the type its result format stands for: TwoDecimals gives Float here
  // and 2 in GetDecimalPlaces. A format not listed stays Calculated.
  switch (field.ResultFormat()) {
    case CalcResultFormat::Integer:
      return FieldType::Integer;
    case CalcResultFormat::Time:
      return FieldType::Time;
    case CalcResultFormat::Date:
      return FieldType::Date;
    case CalcResultFormat::FourDecimals:
    case CalcResultFormat::ThreeDecimals:
    case CalcResultFormat::TwoDecimals:
    case CalcResultFormat::OneDecimal:
      return FieldType::Float;
    default:
      return FieldType::Calculated;
  }
}

int CorvellaPDB::GetDecimalPlaces(int slot) const {
  if (slot < 0 || slot >= kFieldSlots) return 0;
  const FieldDefinition& field = master_.fields[slot];
  // For other types maxChars is returned as it is. In a Text slot that is the length limit, so the
  // result means decimals only for number slots.
  if (field.type != FieldType::Calculated) return field.maxChars;
  switch (field.ResultFormat()) {
    case CalcResultFormat::FourDecimals:
      return 4;
    case CalcResultFormat::ThreeDecimals:
      return 3;
    case CalcResultFormat::TwoDecimals:
      return 2;
    case CalcResultFormat::OneDecimal:
      return 1;
    default:
      return 0;
  }
}

bool CorvellaPDB::HaveSameFieldTypes(const CorvellaPDB& other) const {
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    // Only the type codes are compared, slot by slot; lengths and result formats may differ.
    if (master_.fields[slot].type != other.master_.fields[slot].type) return false;
  }
  return true;
}

bool CorvellaPDB::HasLinkFields() const {
  return std::any_of(master_.fields.begin(), master_.fields.end(),
                     [](const FieldDefinition& f) { return f.type == FieldType::Link; });
}

bool CorvellaPDB::IsExported(int slot) const {
  if (slot < 0 || slot >= kFieldSlots) return false;
  auto code = static_cast<unsigned>(master_.fields[slot].type);
  return code >= 1 && code <= 15 && master_.fields[slot].exportFlag != 0;
}

int CorvellaPDB::GetDisplayPosition(int slot) const {
  for (int j = 0; j < kFieldSlots; ++j) {
    if (master_.fieldOrder[j] == slot) return j;
  }
  return -1;
}

int CorvellaPDB::GetColumnOfSlot(int slot) const {
  int column = 0;
  for (int j = 0; j < kFieldSlots; ++j) {
    int shown = master_.fieldOrder[j];
    if (shown == slot) return column;
    // Unused slots take no column: with an order of 4, 2, 7 and slot 2 unused, slot 7 is column 1.
    // Entries of kFieldSlots or more are skipped before they can index the fields. A slot missing
    // from the order gets the count of all used ones.
    if (shown < kFieldSlots && master_.fields[shown].IsUsed()) ++column;
  }
  return column;
}

int CorvellaPDB::GetValueOffset(int slot, std::span<const std::uint8_t> recordBytes) {
  // The namespace prefix is needed: the bare name would find this member and call itself without
  // end. Note that GetValueLength takes the same two arguments in the opposite order.
  return corvella::GetValueOffset(slot, recordBytes);
}

int CorvellaPDB::GetValueLength(std::span<const std::uint8_t> recordBytes, int slot) {
  return corvella::GetValueLength(recordBytes, slot);
}

// ---- Popup lists ----------------------------------------------------------------------

std::string CorvellaPDB::GetPopupItemText(int slot, int item) const {
  if (slot < 0 || slot >= kFieldSlots || item < 0 || item >= GetPopupItemCount(slot)) {
    return "No Value";
  }
  return popups_[slot].items[static_cast<std::size_t>(item)];
}

int CorvellaPDB::GetPopupItemCount(int slot) const {
  if (slot < 0 || slot >= kFieldSlots) return 0;
  return static_cast<int>(popups_[slot].items.size());
}

void CorvellaPDB::SetPopupItemText(const std::string& text, int slot, int item) {
  if (slot < 0 || slot >= kFieldSlots || item < 0 || item >= PopupList::kMaxItems) return;
  auto& items = popups_[slot].items;
  // Writing past the end fills the gap with empty texts: item 5 in a list of 2 makes 6 items, with
  // 2 to 4 empty.
  if (static_cast<std::size_t>(item) >= items.size())
    items.resize(static_cast<std::size_t>(item) + 1);
  items[static_cast<std::size_t>(item)] = text;
}

void CorvellaPDB::SetPopupItemCount(int slot, int count) {
  if (slot < 0 || slot >= kFieldSlots) return;
  // A negative count empties the list, and growing it adds empty texts.
  popups_[slot].items.resize(static_cast<std::size_t>(std::clamp(count, 0, PopupList::kMaxItems)));
}

void CorvellaPDB::ClearPopupList(int slot) {
  if (slot >= 0 && slot < kFieldSlots) popups_[slot].items.clear();
}

void CorvellaPDB::SortPopupTexts(std::vector<std::string>& texts, bool numeric) const {
  const std::size_t count = texts.size();
  if (count < 2) return;
  const FormatSettings& formats = context_.Formats();
  auto greater = [&](const std::string& a, const std::string& b) {
    if (numeric) return formats.ParseNumber(a) > formats.ParseNumber(b);
    // The ranges are swapped because a is greater than b exactly when b is less than a. Comparing
    // as unsigned char puts bytes from 0x80 up after ASCII, even where char is signed.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  // Shell sort with the gap sequence (5 * gap - 1) / 11, ending with a pass of gap 1.
  std::size_t gap = count;
  do {
    // For 10 texts the gaps are 4 and then 1. Small gaps go straight to 1, since the formula would
    // turn 2 into 0. Texts that compare equal may change their relative order in the wider passes.
    gap = gap > 4 ? (5 * gap - 1) / 11 : 1;
    for (std::size_t i = gap; i < count; ++i) {
      std::string moving = std::move(texts[i]);
      std::size_t j = i;
      // Testing j against gap first keeps the unsigned subtraction from wrapping below zero.
      while (j >= gap && greater(texts[j - gap], moving)) {
        texts[j] = std::move(texts[j - gap]);
        j -= gap;
      }
      texts[j] = std::move(moving);
    }
  } while (gap > 1);
}

}  // namespace corvella
