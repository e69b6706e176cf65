// Record values: edit buffers, packing and unpacking of stored records, text forms and
// the preparation of records before they are shown or stored.
#include <algorithm>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/RecordFraming.h"
#include "engine/StoredRecordWriter.h"
#include "engine/TranslatableText.h"
#include "engine/ValueBytes.h"

namespace corvella {

namespace {

// The zero-terminated text at the start of a value (all of it when no zero byte).
std::string ValueText(std::span<const std::uint8_t> value) {
  return std::string(ValueTextView(value));
}

// Copies as much as both sides have room for. The rest of the slot is left as it is, so callers
// that replace a value clear the slot first.
void CopyInto(std::span<std::uint8_t> slot, std::span<const std::uint8_t> value) {
  std::size_t n = std::min(slot.size(), value.size());
  if (n > 0) std::memcpy(slot.data(), value.data(), n);
}

}  // namespace

DayNumber CorvellaPDB::Today() const {
  return TodayAsDayNumber(context_.Time());
}

std::uint32_t CorvellaPDB::CurrentTimeBytes() const {
  return NowAsTimeValue(context_.Time()).ToBytes();
}

// The number comes from the counter before it goes up: with the counter at 7 the result is the
// base plus 7, and 8 is kept for the next. highestCounter_ follows at once, so an undo that
// restores an older counter cannot lead to the same number again.
std::uint32_t CorvellaPDB::NextUniqueNumber() {
  std::uint32_t number = master_.uniqueCounter + MasterRecord::kUniqueNumberBase;
  ++master_.uniqueCounter;
  highestCounter_ = std::max(highestCounter_, master_.uniqueCounter);
  return number;
}

// ---- Edit buffers ---------------------------------------------------------------------

int CorvellaPDB::GetEditBufferSize() const {
  int size = master_.HasRecordTags() ? 1 + kRecordTagSize : 1;
  for (int slot = 0; slot < kFieldSlots; ++slot) size += 2 + GetFieldSlotSize(slot);
  return size;
}

// The layout is fixed from the field definitions of this moment; a buffer made before a field
// changed type keeps its old slot sizes.
EditBuffer CorvellaPDB::NewEditBuffer() const {
  std::array<int, kFieldSlots> sizes{};
  for (int slot = 0; slot < kFieldSlots; ++slot) sizes[slot] = GetFieldSlotSize(slot);
  return EditBuffer(master_.HasRecordTags(), sizes);
}

std::optional<EditBuffer> CorvellaPDB::CreateEditBuffer(int recordIndex) const {
  EditBuffer buffer;
  if (!LoadEditBuffer(recordIndex, buffer)) return std::nullopt;
  return buffer;
}

// On a failure the buffer keeps what it held; on success all of it is replaced.
bool CorvellaPDB::LoadEditBuffer(int recordIndex, EditBuffer& buffer) const {
  auto record = GetRecordData(recordIndex);
  if (record.empty()) return false;
  StoredToEditBuffer(record, buffer);
  return true;
}

void CorvellaPDB::StoredToEditBuffer(std::span<const std::uint8_t> record,
                                     EditBuffer& buffer) const {
  buffer = NewEditBuffer();
  if (record.empty()) return;
  // The size test makes sure that the whole tag lies behind the first byte. Without a stored tag
  // the one in the buffer is left untouched.
  if (buffer.HasRecordTag() && record[0] == 1 && record.size() > kRecordTagSize) {
    CopyInto(buffer.Tag(), record.subspan(1, kRecordTagSize));
  }
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const FieldType type = master_.fields[slot].type;
    if (type == FieldType::NotUsed) continue;
    // A record may end before its last slots, as EditBufferToStored leaves out unused ones at the
    // end. What is missing here is missing for the later slots too, and these stay as
    // NewEditBuffer made them.
    if (GetValueOffset(slot, record) < 0) break;
    auto value = GetValueBytes(record, slot);
    auto target = buffer.Slot(slot);
    switch (type) {
      case FieldType::Text:
      case FieldType::Note:
      case FieldType::DBPopup:
      case FieldType::Float:
      case FieldType::Calculated:
        buffer.SetText(slot, ValueText(value));
        break;
      case FieldType::Integer:
        // Integers are edited as text but stored as four bytes; the signed cast turns FF FF FF FF
        // into -1 rather than 4294967295.
        buffer.SetText(slot, std::to_string(static_cast<std::int32_t>(ValueNumber32(value))));
        break;
      case FieldType::PopUp:
      case FieldType::CheckBox:
      case FieldType::Unique:
      case FieldType::Date:
      case FieldType::Time:
      case FieldType::Link:
        CopyInto(target, value);
        break;
      case FieldType::Image:
        if (!value.empty() && value[0] != 0) CopyInto(target, value);
        break;
      case FieldType::Linked:
        CopyInto(target, value.size() > kLinkedPrefixSize
                             ? value
                             : value.first(std::min<std::size_t>(value.size(), kLinkedPrefixSize)));
        if (!target.empty()) target.back() = 0;  // the text stays terminated
        break;
      default:
        break;
    }
  }
}

// Packs by the present field types, not by those the buffer was made with. An empty buffer gives
// an empty result, which StoreRecordBytes refuses.
void CorvellaPDB::EditBufferToStored(const EditBuffer& buffer,
                                     std::vector<std::uint8_t>& out) const {
  out.clear();
  if (buffer.IsEmpty()) return;
  // Every value fits its slot, a picture or a Linked prefix more (a slot whose type changed
  // since the buffer was made).
  std::size_t bound = 1 + kRecordTagSize + StoredRecordWriter::kLengthBytes;
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    bound += StoredRecordWriter::kLengthBytes + static_cast<std::size_t>(buffer.SlotSize(slot)) +
             kImageValueSize + kLinkedPrefixSize + 1;
  }
  StoredRecordWriter record(out, bound, buffer.Tag());
  // Unused slots behind the last used one are not written. With slots 0 and 2 in use, slot 1 gets
  // an empty value so that slot 2 keeps its place, and at slot 3 the record is closed.
  int lastUsed = -1;
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    if (master_.fields[slot].IsUsed()) lastUsed = slot;
  }
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    auto value = buffer.Slot(slot);
    switch (master_.fields[slot].type) {
      case FieldType::NotUsed:
        if (slot > lastUsed) {
          record.PutEnd();
          out.resize(record.Size());
          return;
        }
        record.PutEmpty();
        break;
      case FieldType::Integer: {
        std::uint8_t number[4];
        // The number is written low byte first on any machine: the text 258 becomes 02 01 00 00.
        WriteLE32(number, static_cast<std::uint32_t>(ReadWholeNumber(buffer.TextView(slot))));
        record.PutBytes(number, 4);
        break;
      }
      case FieldType::Float:
      case FieldType::Calculated:
        record.PutText(buffer.TextView(slot).substr(0, kStoredNumberTextMax));
        break;
      case FieldType::PopUp:
      case FieldType::CheckBox:
        record.PutBytes(value, 1);
        break;
      case FieldType::Unique:
      case FieldType::Link:
      case FieldType::Date:
      case FieldType::Time:
        record.PutBytes(value, 4);
        break;
      case FieldType::Image:
        record.PutImage(value);
        break;
      case FieldType::Linked:
        record.PutLinked(value, buffer.LinkedText(slot));
        break;
      case FieldType::Text:
      case FieldType::Note:
      case FieldType::DBPopup:
        record.PutText(buffer.TextView(slot));
        break;
      default:  // Heading and unknown codes carry no value
        record.PutEmpty();
        break;
    }
  }
  // Reached when no unused slot follows the last used one; the record then ends without PutEnd.
  out.resize(record.Size());
}

// Packs the whole buffer and counts the bytes, so the answer is the size that StoreRecord would
// test, at the cost of a full packing.
int CorvellaPDB::GetStoredSize(const EditBuffer& buffer) const {
  std::vector<std::uint8_t> stored;
  EditBufferToStored(buffer, stored);
  return static_cast<int>(stored.size());
}

void CorvellaPDB::SetEditBufferValue(int slot, std::span<const std::uint8_t> value,
                                     EditBuffer& buffer) const {
  if (slot < 0 || slot >= kFieldSlots || buffer.IsEmpty()) return;
  auto target = buffer.Slot(slot);
  // Cleared first, so that a shorter value leaves no remains of the old one; a longer value is cut
  // to the slot.
  std::fill(target.begin(), target.end(), 0);
  CopyInto(target, value);
}

// ---- Storing and deleting -------------------------------------------------------------

bool CorvellaPDB::StoreRecord(int& recordIndex, const EditBuffer& buffer, bool reposition) {
  if (buffer.IsEmpty()) return false;
  EditBufferToStored(buffer, storedScratch_);
  return StoreRecordBytes(recordIndex, storedScratch_, reposition);
}

// recordIndex goes both ways: kNewRecord asks for an append, and on success it holds the place
// where the record ended up, which a reposition may change. A refused store leaves it untouched.
bool CorvellaPDB::StoreRecordBytes(int& recordIndex, std::span<const std::uint8_t> stored,
                                   bool reposition) {
  const bool append = recordIndex == kNewRecord;
  const ChangeStep step(
      *this, append ? CORVELLA_TEXT("Core", "New Record") : CORVELLA_TEXT("Core", "Edit Record"),
      append ? AccessAction::AddRecords : AccessAction::EditRecords);
  if (append ? GetRecordCount() >= kMaxRecords : !HasRecord(recordIndex)) return false;
  if (stored.empty() || stored.size() > static_cast<std::size_t>(kMaxStoredRecordSize)) {
    return false;
  }
  // The same bytes again change nothing: no step, no mark, and the record stays in place.
  if (!append &&
      std::ranges::equal(records_[static_cast<std::size_t>(recordIndex)].bytes, stored)) {
    return true;
  }
  if (append) {
    RecordEntry entry;
    entry.key = NewRecordKey();
    entry.attributes = RecordEntry::kDirtyAttribute;
    entry.bytes = recordArena_.Store(stored);
    records_.push_back(std::move(entry));
    recordIndex = GetRecordCount() - 1;
    if (Journaling()) history_.Note(RecordChange::Inserted(recordIndex));
  } else {
    auto& entry = records_[static_cast<std::size_t>(recordIndex)];
    // Noted before the new bytes go in, because the entry still holds the old ones that an undo
    // needs.
    if (Journaling()) history_.Note(RecordChange::Replaced(recordIndex, entry));
    entry.bytes = recordArena_.Store(stored);
    entry.attributes |= RecordEntry::kDirtyAttribute;
  }
  SetModified(true);
  // Comes last, as the move needs the new value in place to find where the record belongs.
  if (reposition) recordIndex = RepositionRecord(recordIndex);
  return true;
}

bool CorvellaPDB::AddRecord(const EditBuffer& buffer) {
  int index = kNewRecord;
  return StoreRecord(index, buffer, true);
}

bool CorvellaPDB::DeleteRecord(int recordIndex) {
  const ChangeStep step(*this, CORVELLA_TEXT("Core", "Delete Record"), AccessAction::DeleteRecords);
  if (!HasRecord(recordIndex)) return false;
  // The entry is moved into the history, and the hollow one left behind is erased next.
  if (Journaling()) {
    history_.Note(RecordChange::Removed(
        recordIndex, std::move(records_[static_cast<std::size_t>(recordIndex)])));
  }
  records_.erase(records_.begin() + recordIndex);
  NoteChange();
  // A deleted current record gives its place to the record after it.
  const int current = CurrentRecord();
  if (current > recordIndex) SetCurrentRecord(current - 1);
  SetModified(true);
  return true;
}

void CorvellaPDB::DeleteRecords(int mode, bool notifyLinks) {
  const ChangeStep step(*this, CORVELLA_TEXT("Core", "Delete Records"),
                        AccessAction::DeleteRecords);
  // Decide first (the filters look at one record at a time), then remove in one pass so
  // that deleting many records stays linear.
  std::vector<bool> doomed(records_.size(), false);
  // The cascade works on other databases; the bound keeps a misbehaving one harmless.
  for (int r = 0; r < GetRecordCount() && static_cast<std::size_t>(r) < doomed.size(); ++r) {
    // Mode 2 takes all records, mode 0 those shown in the current view, another mode those hidden
    // from it.
    bool deleteIt = mode == 2 || (mode == 0 ? IsRecordVisible(r) : !IsRecordVisible(r));
    if (!deleteIt) continue;
    // The linked records go while this record still stands at index r; removal starts after the
    // loop.
    if (notifyLinks && linkCascade_) linkCascade_->DeleteLinkedRecords(*this, r);
    doomed[static_cast<std::size_t>(r)] = true;
  }
  // The current record keeps its record, or takes the first one kept after it.
  const int current = CurrentRecord();
  int currentAfter = current;
  // With a history the deleted records are kept for undo, in their order.
  const bool journaling = Journaling();
  std::vector<int> removedAt;
  std::vector<RecordEntry> removed;
  std::size_t kept = 0;
  for (std::size_t r = 0; r < records_.size(); ++r) {
    // The place the next kept record will get is in kept. With records 0 to 4, 1 and 2 doomed and
    // 2 current, it is 1 here, where old record 3 arrives.
    if (static_cast<int>(r) == current) currentAfter = static_cast<int>(kept);
    if (r < doomed.size() && doomed[r]) {
      if (journaling) {
        // Space for the history is taken at the first deleted record, for as many as can still
        // follow, so a run that deletes nothing takes none.
        if (removed.empty()) {
          removedAt.reserve(records_.size() - r);
          removed.reserve(records_.size() - r);
        }
        removedAt.push_back(static_cast<int>(r));
        removed.push_back(std::move(records_[r]));
      }
      continue;
    }
    if (kept != r) records_[kept] = std::move(records_[r]);  // never move onto itself
    ++kept;
  }
  if (kept != records_.size()) {
    records_.resize(kept);
    if (journaling) {
      history_.Note(RecordChange::RemovedMany(std::move(removedAt), std::move(removed)));
    }
    NoteChange();
    if (current >= 0) SetCurrentRecord(currentAfter);
    SetModified(true);
  }
}

// ---- Values as text -------------------------------------------------------------------

int CorvellaPDB::GetFieldText(int recordIndex, int slot, std::string& out, int maxChars,
                              bool showLinkNumber, bool linkedShowsText) const {
  out.clear();
  auto record = GetRecordData(recordIndex);
  // A result of 0 tells that there is no record, slot or stored value; 1 tells that the field was
  // handled, even if out stays empty.
  if (record.empty() || slot < 0 || slot >= kFieldSlots) return 0;
  const FieldType type = master_.fields[slot].type;
  if (type == FieldType::NotUsed || type == FieldType::Image || type == FieldType::Heading ||
      static_cast<int>(type) >= kFieldTypeCount) {
    return 1;
  }
  if (GetValueOffset(slot, record) < 0) return 0;
  FormatValue(slot, GetValueBytes(record, slot), record, out, showLinkNumber, linkedShowsText);
  // The limit counts bytes, and a negative one means no limit.
  if (maxChars >= 0 && out.size() > static_cast<std::size_t>(maxChars)) out.resize(maxChars);
  return 1;
}

void CorvellaPDB::FormatValue(int slot, std::span<const std::uint8_t> value,
                              std::span<const std::uint8_t> record, std::string& out,
                              bool showLinkNumber, bool linkedShowsText) const {
  out.clear();
  if (slot < 0 || slot >= kFieldSlots) return;
  switch (master_.fields[slot].type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
    case FieldType::Float:
      out = ValueText(value);
      break;
    case FieldType::Integer:
      out = std::to_string(static_cast<std::int32_t>(ValueNumber32(value)));
      break;
    case FieldType::PopUp:
      out = GetPopupItemText(slot, value.empty() ? 255 : value[0]);
      break;
    case FieldType::CheckBox:
      out = !value.empty() && value[0] != 0 ? "1" : "0";
      break;
    case FieldType::Unique:
      out = std::to_string(ValueNumber32(value));
      break;
    case FieldType::Date:
      out = context_.Formats().FormatDayNumber(ValueNumber32(value));
      break;
    case FieldType::Time:
      out = context_.Formats().FormatTime(ValueTime(value));
      break;
    case FieldType::Link:
      if (showLinkNumber) out = std::to_string(ValueNumber32(value));
      break;
    case FieldType::Linked:
      if (linkedShowsText) {
        if (value.size() > kLinkedPrefixSize) out = ValueText(value.subspan(kLinkedPrefixSize));
      } else {
        out = std::to_string(ValueNumber32(value));
      }
      break;
    case FieldType::Calculated:
      FormatCalculatedValue(slot, out, record);
      break;
    default:  // no text: Not Used, Image, Heading and unknown codes
      break;
  }
}

// The stored result is text, and the result format decides how it is read. A missing value or an
// unknown format gives Error! instead of an empty text.
void CorvellaPDB::FormatCalculatedValue(int slot, std::string& out,
                                        std::span<const std::uint8_t> recordBytes) const {
  auto value = GetValueBytes(recordBytes, slot);
  if (slot < 0 || slot >= kFieldSlots || value.empty()) {
    out = "Error!";
    return;
  }
  std::string text = ValueText(value);
  switch (master_.fields[slot].ResultFormat()) {
    case CalcResultFormat::Time:
      out = FormatDuration(ReadWholeNumber(text));
      break;
    case CalcResultFormat::Date:
      out = context_.Formats().FormatDayNumber(static_cast<DayNumber>(ReadWholeNumber(text)));
      break;
    case CalcResultFormat::FourDecimals:
    case CalcResultFormat::Integer:
    case CalcResultFormat::ThreeDecimals:
    case CalcResultFormat::TwoDecimals:
    case CalcResultFormat::OneDecimal:
      out = text;
      break;
    default:
      out = "Error!";
      break;
  }
}

// ---- Preparing records ----------------------------------------------------------------

void CorvellaPDB::AssignUniqueNumbers(EditBuffer& buffer) {
  if (buffer.IsEmpty()) return;
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    FieldType type = master_.fields[slot].type;
    if (type != FieldType::Unique && type != FieldType::Link) continue;
    // A number already in the buffer is replaced, so a copied record does not carry over that of
    // its source.
    buffer.SetNumber(slot, NextUniqueNumber());
    MarkSlotChanged(slot);
  }
}

// Works in field order, so a calculated field sees the values that earlier places have just
// received. Numbers, time stamps and popup defaults are for new records; pending links, popup
// values and calculations apply to existing ones as well.
void CorvellaPDB::PrepareEditBuffer(bool isNew, EditBuffer& buffer, const EditContext& edit,
                                    bool applyPopupDefaults, int recordIndex) {
  if (buffer.IsEmpty()) return;
  if (isNew && buffer.HasRecordTag()) buffer.SetTagText("Corvella Desktop");
  const LinkRestriction* restriction = edit.restriction;
  // Read once, so that all date fields set here get the same day even around midnight.
  const DayNumber today = Today();

  for (int place = 0; place < kFieldSlots; ++place) {
    const int slot = master_.fieldOrder[place];
    if (slot >= kFieldSlots) continue;
    const FieldDefinition& field = master_.fields[slot];
    switch (field.type) {
      case FieldType::PopUp:
        if (isNew && applyPopupDefaults) {
          buffer.SetByte(slot, field.operand1);
          MarkSlotChanged(slot);
        }
        break;
      case FieldType::Unique:
      case FieldType::Link:
        if (isNew) {
          buffer.SetNumber(slot, NextUniqueNumber());
          MarkSlotChanged(slot);
        }
        break;
      case FieldType::Date: {
        // On an existing record CurrentDate alone is renewed here, and just when the day differs,
        // so that opening it twice on one day marks no change. DateRecordModified waits for
        // ApplyModificationStamps.
        const DateBehaviour stamp = field.DateStamp();
        if (isNew && (stamp == DateBehaviour::DateRecordAdded ||
                      stamp == DateBehaviour::DateRecordModified)) {
          buffer.SetNumber(slot, today);
          MarkSlotChanged(slot);
        } else if (stamp == DateBehaviour::CurrentDate && buffer.Number(slot) != today) {
          buffer.SetNumber(slot, today);
          MarkSlotChanged(slot);
        }
        break;
      }
      case FieldType::Time:
        if (isNew) {
          const TimeBehaviour behaviour = field.TimeStamp();
          bool stamp = behaviour == TimeBehaviour::TimeRecordAdded ||
                       behaviour == TimeBehaviour::TimeRecordModified;
          buffer.SetNumber(slot, stamp ? CurrentTimeBytes() : 0x00FF0000u);
          MarkSlotChanged(slot);
        }
        break;
      case FieldType::Linked: {
        // A pending link wins over the restriction. It must start with A, the form that
        // GetLinkInfo builds, and the first one for this slot is taken.
        PendingLinkRequest* request = nullptr;
        if (edit.linkRequests) {
          for (auto& pending : *edit.linkRequests) {
            if (pending.slot == slot && !pending.linkInfo.empty() && pending.linkInfo[0] == 'A') {
              request = &pending;
              break;
            }
          }
        }
        if (request) {
          const auto* info = reinterpret_cast<const std::uint8_t*>(request->linkInfo.data());
          auto target = buffer.Slot(slot);
          std::fill(target.begin(), target.end(), 0);
          // The leading A is dropped; the number, the tag and the text behind it go into the slot
          // as they are.
          CopyInto(target, std::span(info + 1, request->linkInfo.size() - 1));
          if (!target.empty()) target.back() = 0;
          request->linkInfo.clear();
          MarkSlotChanged(slot);
          break;
        }
        if (!restriction || !restriction->HasSlot()) break;
        const bool namesThisSlot = restriction->slot == slot;
        // On an existing record the restriction reaches its own slot alone; a new one also gets
        // its other Linked slots set, to 0xFFFFFFFF and no text.
        if (!isNew && !namesThisSlot) break;
        // Kept for comparison, so that writing the same link again to an existing record marks no
        // change.
        EditBuffer before = buffer;
        auto target = buffer.Slot(slot);
        std::fill(target.begin(), target.end(), 0);
        buffer.SetNumber(slot, namesThisSlot ? restriction->linkValue : 0xFFFFFFFFu);
        // The tag goes behind the four number bytes, and just in a slot that can hold the whole
        // prefix.
        if (target.size() >= kLinkedPrefixSize) {
          std::memcpy(target.data() + 4, restriction->tag.data(), kRecordTagSize);
        }
        buffer.SetLinkedText(slot, namesThisSlot ? restriction->parentText : std::string());
        if (isNew || !(before == buffer)) MarkSlotChanged(slot);
        break;
      }
      case FieldType::DBPopup:
        if (edit.popupValues) {
          for (auto& pending : *edit.popupValues) {
            // Several texts for one slot are taken in turn. With A in the slot and B and C
            // pending, popupsAppend 1 gives ABC, otherwise C is left. Used texts are cleared so
            // they do not apply twice.
            if (pending.slot != slot || pending.text.empty()) continue;
            std::string value =
                field.popupsAppend == 1 ? buffer.Text(slot) + pending.text : pending.text;
            buffer.SetText(slot, value);  // cut to slot size - 1
            pending.text.clear();
            MarkSlotChanged(slot);
          }
        }
        break;
      case FieldType::Calculated:
        CalculateField(slot, buffer, recordIndex);
        break;
      default:
        break;
    }
  }
}

// Sets the stamps without comparing, so it belongs to a record that has really been edited. Dates
// and times of adding keep their value.
void CorvellaPDB::ApplyModificationStamps(EditBuffer& buffer) {
  if (buffer.IsEmpty()) return;
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const FieldDefinition& field = master_.fields[slot];
    if (field.type == FieldType::Date && (field.DateStamp() == DateBehaviour::DateRecordModified ||
                                          field.DateStamp() == DateBehaviour::CurrentDate)) {
      buffer.SetNumber(slot, Today());
      MarkSlotChanged(slot);
    } else if (field.type == FieldType::Time &&
               field.TimeStamp() == TimeBehaviour::TimeRecordModified) {
      buffer.SetNumber(slot, CurrentTimeBytes());
      MarkSlotChanged(slot);
    }
  }
}

// ---- Between records and databases ----------------------------------------------------

bool CorvellaPDB::CopyRecordTo(int recordIndex, CorvellaPDB& target, const AddAccessCheck& mayAdd) {
  // The buffer has the slot sizes of this database but is packed by the field types of the target.
  auto buffer = CreateEditBuffer(recordIndex);
  if (!buffer) return false;
  // Asked before numbers are drawn, so a refusal uses up none of the target's unique numbers.
  if (mayAdd && !mayAdd(target)) return false;
  target.AssignUniqueNumbers(*buffer);
  return target.AddRecord(*buffer);
}

// Scans the records from the first, whether or not the filters show them, and the first match
// wins. The answer is also 0 when nothing matches.
int CorvellaPDB::FindRecordByFieldValue(std::uint32_t value, int slot) const {
  for (int r = 0; r < GetRecordCount(); ++r) {
    if (ValueNumber32(GetValueBytes(GetRecordData(r), slot)) == value) return r;
  }
  return 0;
}

std::string CorvellaPDB::GetLinkInfo(int recordIndex, int slot) const {
  auto record = GetRecordData(recordIndex);
  if (GetValueOffset(slot, record) < 0) return {};
  // The form is A, four number bytes, the tag and the text of the shown field; PrepareEditBuffer
  // reads it back for a Linked slot.
  std::string info = "A";
  std::uint8_t number[4];
  WriteLE32(number, ValueNumber32(GetValueBytes(record, slot)));
  info.append(reinterpret_cast<const char*>(number), 4);
  if (record[0] != 0 && record.size() > kRecordTagSize) {
    info.append(reinterpret_cast<const char*>(record.data() + 1), kRecordTagSize);
  } else {
    // Zero bytes stand in for a missing tag, so that the text starts at the same place either way.
    info.append(kRecordTagSize, '\0');
  }
  // The field whose text goes along is named by operand1; a number outside the slots adds none,
  // and longer texts are cut to 254 bytes.
  int showSlot = master_.fields[slot].operand1;
  if (showSlot < kFieldSlots) {
    std::string text;
    GetFieldText(recordIndex, showSlot, text, 254);
    info += text;
  }
  return info;
}

}  // namespace corvella
