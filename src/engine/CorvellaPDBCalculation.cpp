// Calculated slots: one slot of an edit buffer, whole records, and the recalculation
// passes with the rules that decide when one is needed.
#include <algorithm>
#include <new>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/RecordFilter.h"
#include "engine/TranslatableText.h"
#include "engine/ValueBytes.h"

namespace corvella {

namespace {

// Evaluates calculated fields, each a two-operand operation whose result is kept as text. Operands
// become doubles, read either from the edit buffer being filled or from the stored bytes of the
// previous visible record; the result is formatted and put back in the buffer. Work nests from one
// slot to a whole buffer, a stored record and a pass over the records, which also sorts when a
// resort is pending. Because calculations read each other's text, field order within a record and
// record order within a pass both decide the results. The dependency checks at the end spare a
// pass when no result could differ.
double Operate(CalcOperation operation, double a, double b) {
  switch (operation) {
    case CalcOperation::Add:
      return a + b;
    case CalcOperation::Subtract:
      return a - b;
    case CalcOperation::Multiply:
      return a * b;
    case CalcOperation::Divide:
      return b == 0 ? 0 : a / b;  // division by zero gives 0, never an error
    case CalcOperation::Min:
      return std::min(a, b);
    case CalcOperation::Max:
      return std::max(a, b);
    case CalcOperation::Average:
      return (a + b) * 0.5;
  }
  return 0;
}

// "-0.00" and the like come from results that round to zero; they read as zero.
void DropMinusOfZero(std::string& text) {
  if (text.empty() || text[0] != '-') return;
  // A digit from 1 to 9 anywhere keeps the sign: "-0.05" stays as it is, "-0.00" becomes "0.00".
  // Looking only at digits makes the decimal separator irrelevant.
  if (std::none_of(text.begin() + 1, text.end(), [](char c) { return c >= '1' && c <= '9'; })) {
    text.erase(0, 1);
  }
}

}  // namespace

// The slot must be in range, as it indexes the fields unchecked. A calculated operand is parsed
// from its formatted text, so rounding carries on: 2 / 3 kept as 0.67 and then multiplied by 3
// gives 2.01.
double CorvellaPDB::OperandFromBuffer(int slot, const EditBuffer& buffer) const {
  const FormatSettings& formats = context_.Formats();
  switch (master_.fields[slot].type) {
    case FieldType::Text:
    case FieldType::Float:
    case FieldType::Note:
    case FieldType::DBPopup:
    case FieldType::Calculated:
      return formats.ParseNumber(buffer.Text(slot));
    case FieldType::Integer:
      return ReadWholeNumber(buffer.Text(slot));
    case FieldType::Unique:
    case FieldType::Date:
      return buffer.Number(slot);
    case FieldType::PopUp:
      return buffer.Byte(slot);
    case FieldType::CheckBox:
      return buffer.Byte(slot) != 0 ? 1 : 0;
    case FieldType::Time:
      // Seconds let times be added and compared as plain numbers: 01:30:00 counts as 5400.
      return static_cast<double>(TimeValue::FromBytes(buffer.Number(slot)).SecondsSinceMidnight());
    case FieldType::Linked:
      return formats.ParseNumber(buffer.LinkedText(slot));
    default:  // Link, Image, Heading, Not Used
      return 0;
  }
}

// Must treat each field type as OperandFromBuffer does, or a field would count differently as a
// previous-record operand than as a current one.
double CorvellaPDB::OperandFromRecord(int slot, std::span<const std::uint8_t> record) const {
  if (GetValueOffset(slot, record) < 0) return 0;
  const auto value = GetValueBytes(record, slot);
  const FormatSettings& formats = context_.Formats();
  switch (master_.fields[slot].type) {
    case FieldType::Text:
    case FieldType::Float:
    case FieldType::Note:
    case FieldType::DBPopup:
    case FieldType::Calculated:
      return formats.ParseNumber(std::string(ValueTextView(value)));
    case FieldType::Integer:
      // The cast keeps negative numbers: 0xFFFFFFFF reads as -1.
      return static_cast<std::int32_t>(ValueNumber32(value));
    case FieldType::Unique:
    case FieldType::Date:
      return ValueNumber32(value);
    case FieldType::PopUp:
      return ValueByte(value);
    case FieldType::CheckBox:
      return ValueByte(value) != 0 ? 1 : 0;
    case FieldType::Time:
      return static_cast<double>(ValueTime(value).SecondsSinceMidnight());
    case FieldType::Linked:
      // The text follows a fixed prefix. A value with nothing after it counts as 0, and the test
      // also keeps subspan from starting past the end.
      if (value.size() <= static_cast<std::size_t>(kLinkedPrefixSize)) return 0;
      return formats.ParseNumber(std::string(ValueTextView(value.subspan(kLinkedPrefixSize))));
    default:
      return 0;
  }
}

// Changes only the buffer; storing it is left to the caller. Returns -1 for an empty buffer, and 0
// both on success and when the slot is not a calculated field.
int CorvellaPDB::CalculateField(int slot, EditBuffer& buffer, int recordIndex) {
  if (buffer.IsEmpty()) return -1;
  if (slot < 0 || slot >= kFieldSlots) return 0;
  const FieldDefinition& field = master_.fields[slot];
  if (field.type != FieldType::Calculated) return 0;

  int previous = -2;  // looked up once, and only when an operand needs it
  auto operand = [&](int which) -> double {
    const int source = which == 0 ? field.operand1 : field.operand2;
    // 255 marks a constant typed into the field definition. It is tested before the range check,
    // which would turn it into 0.
    if (source == 255) {
      return context_.Formats().ParseNumber(which == 0 ? field.Constant1() : field.Constant2());
    }
    if (source >= kFieldSlots) return 0;
    if (field.UsesPreviousRecord(which)) {
      if (previous == -2) previous = StepVisibleRecord(recordIndex, 1, true);
      // With no previous record the operand is 0, so a running total starts by itself: amounts 5,
      // 7, 3 give 5, 12, 15. This needs the earlier record to be stored already.
      return previous < 0 ? 0 : OperandFromRecord(source, GetRecordData(previous));
    }
    return OperandFromBuffer(source, buffer);
  };
  const double a = operand(0);
  const double b = operand(1);
  const double result =
      field.operation <= 6 ? Operate(static_cast<CalcOperation>(field.operation), a, b) : 0;

  std::string text = context_.Formats().FormatNumber(result, GetDecimalPlaces(slot));
  DropMinusOfZero(text);
  // Compared before SetText replaces the old text, and after the minus is dropped, so "-0.00"
  // against a kept "0.00" is no change.
  if (text != buffer.Text(slot)) MarkFieldChanged(slot);
  buffer.SetText(slot, text);
  return 0;
}

// A single pass in field order: a calculation sees new results of slots before it in that order,
// and the old text of those after it.
void CorvellaPDB::RecalculateBuffer(EditBuffer& buffer, int recordIndex) {
  for (std::uint8_t slot : master_.fieldOrder) {
    if (slot < kFieldSlots && master_.fields[slot].type == FieldType::Calculated) {
      CalculateField(slot, buffer, recordIndex);
    }
  }
}

int CorvellaPDB::RecalculateRecord(int recordIndex, bool reposition) {
  try {
    std::optional<EditBuffer> buffer = CreateEditBuffer(recordIndex);
    if (!buffer) return -1;
    RecalculateBuffer(*buffer, recordIndex);
    return StoreRecord(recordIndex, *buffer, reposition) ? 0 : -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

bool CorvellaPDB::SortKeyIsCalculated() const {
  return std::any_of(master_.sortKeys.begin(), master_.sortKeys.end(), [this](const SortKey& key) {
    return key.field < kFieldSlots && master_.fields[key.field].type == FieldType::Calculated;
  });
}

bool CorvellaPDB::AnyPreviousRecordReference() const {
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    if (ReferencesPreviousRecord(slot)) return true;
  }
  return false;
}

// Returns 0 when done, 1 when cancelled and -1 when a record failed.
int CorvellaPDB::Recalculate(int startRecord) {
  // Every record it stores is one step (the command's, when a command runs it).
  ChangeStep step(*this, CORVELLA_TEXT("Core", "Recalculate"));
  const bool cancellable = step.AllowCancel();
  // Only what really changed marks the database: a pass that finds every result as it was
  // (the one a window runs when it is activated) leaves it as it was.
  const std::uint64_t changesBefore = changesNoted_;
  // Read before the pass clears the flags: clearing a pending flag is itself a change to be saved.
  const bool wasPending = master_.recalculationPending != 0 || master_.resortPending != 0;
  UserPrompts& prompts = context_.Prompts();
  prompts.ProgressStart(CORVELLA_TEXT("Core", "Recalculating Fields..."), 0, GetRecordCount());
  prompts.ProgressPosition(0);
  bool failed = false;
  if (HasCalculatedFields()) {
    if (SortKeyIsCalculated()) {
      master_.resortPending = 1;  // the results change the order: sort after the pass
    } else if (master_.resortPending != 0) {
      // No sort key is calculated here, so sorting first is possible, and previous-record operands
      // then see the final order.
      prompts.ProgressText(CORVELLA_TEXT("Core", "Resorting..."));
      ReorderBySortKeys();
      RebuildVisibleList();
      master_.resortPending = 0;
      // Any record may have moved, so the caller's starting point no longer holds.
      startRecord = 0;
    }
    const int start = std::clamp(startRecord, 0, GetRecordCount());
    prompts.ProgressText(CORVELLA_TEXT("Core", "Recalculating Fields..."));
    prompts.ProgressPosition(start);
    const LinkRestriction* restriction = ViewLinkRestriction();
    const RecordVisibility visibility(*this, restriction);
    const bool onlyVisible = !visibility.PassesEverything();
    for (int r = start; r < GetRecordCount(); ++r) {
      if (onlyVisible &&
          (!records_[static_cast<std::size_t>(r)].HasBytes() || !visibility.Passes(r))) {
        continue;
      }
      if (RecalculateRecord(r, false) != 0) {
        failed = true;
        break;
      }
      if (r % 10 == 0) {
        prompts.ProgressPosition(r);
        if (cancellable && prompts.ProgressCancelled()) {
          step.Cancel();
          prompts.ProgressEnd();
          return 1;
        }
      }
    }
    if (!failed && master_.resortPending != 0) {
      prompts.ProgressText(CORVELLA_TEXT("Core", "Resorting..."));
      ReorderBySortKeys();
      RebuildVisibleList();
      master_.resortPending = 0;
      // The pass ran in the old order. Sorting gives records new predecessors, so results taken
      // from a previous record are worked out again.
      if (AnyPreviousRecordReference()) {
        prompts.ProgressText(
            CORVELLA_TEXT("Core", "Recalculating Previous Record Calculations..."));
        RecalculatePreviousRecordFields();
      }
    }
  }
  master_.recalculationPending = 0;
  if (wasPending || changesNoted_ != changesBefore) SetModified(true);
  prompts.ProgressEnd();
  return failed ? -1 : 0;
}

// Goes upwards and stores each record before reading the next, so a running total builds on its
// predecessor's new result.
void CorvellaPDB::RecalculatePreviousRecordFields() {
  const ChangeStep step(*this, CORVELLA_TEXT("Core", "Recalculate"));
  const RecordVisibility visibility(*this, ViewLinkRestriction());
  const bool onlyVisible = !visibility.PassesEverything();
  try {
    for (int r = 0; r < GetRecordCount(); ++r) {
      if (onlyVisible &&
          (!records_[static_cast<std::size_t>(r)].HasBytes() || !visibility.Passes(r))) {
        continue;
      }
      std::optional<EditBuffer> buffer = CreateEditBuffer(r);
      if (!buffer) return;  // a record that cannot be read ends the pass
      for (std::uint8_t slot : master_.fieldOrder) {
        if (slot < kFieldSlots && ReferencesPreviousRecord(slot)) CalculateField(slot, *buffer, r);
      }
      // StoreRecord gets a copy, which keeps the loop counter independent of it.
      int index = r;
      if (!StoreRecord(index, *buffer, false)) return;
    }
  } catch (const std::bad_alloc&) {
    // The records before keep their new results, the rest their old ones.
  }
}

// Follows operands within the same record until one reads a changed slot of the previous record.
// If slot 3 uses slot 5, and slot 5 uses the previous record's slot 2, a change to slot 2 makes
// slot 3 depend on it.
bool CorvellaPDB::DependsOnChangedPrevious(int slot, std::array<bool, kFieldSlots>& visited) const {
  if (visited[slot]) return false;  // followed once; a cycle adds nothing
  visited[slot] = true;
  const FieldDefinition& field = master_.fields[slot];
  if (field.type != FieldType::Calculated) return false;
  for (int which = 0; which < 2; ++which) {
    const int source = which == 0 ? field.operand1 : field.operand2;
    if (source >= kFieldSlots) continue;
    if (field.UsesPreviousRecord(which)) {
      if (changedSlots_[source]) return true;
    } else if (source != slot && master_.fields[source].type == FieldType::Calculated &&
               DependsOnChangedPrevious(source, visited)) {
      return true;
    }
  }
  return false;
}

// Differing positions mean a record moved, so any previous-record reference calls for a pass;
// equal ones need a changed slot that is really used. A move from 7 to 3 recalculates from 3, as
// records before it keep their predecessors.
void CorvellaPDB::RequestRecalculation(int from, int to) {
  const int lower = std::min(from, to);
  if (from != to && AnyPreviousRecordReference()) {
    Recalculate(lower);
    return;
  }
  // Shared by all the starting slots: the loop stops at the first true, so a slot already visited
  // is known to have given false.
  std::array<bool, kFieldSlots> visited{};
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    if (DependsOnChangedPrevious(slot, visited)) {
      Recalculate(lower);
      return;
    }
  }
}

void CorvellaPDB::SortAndRecalculate() {
  Sort();
  // 0 and 1 stand for no real move: being different, they force a pass from the first record if
  // any previous-record reference exists.
  RequestRecalculation(0, 1);
  master_.resortPending = 0;
}

bool CorvellaPDB::ReferencesPreviousRecord(int slot) const {
  if (slot < 0 || slot >= kFieldSlots) return false;
  const FieldDefinition& field = master_.fields[slot];
  // Either of the two low bits is enough. The type is tested too, so bits left in another kind of
  // field do not count.
  return field.type == FieldType::Calculated && (field.previousRecordBits & 3) != 0;
}

bool CorvellaPDB::HasCalculatedFields() const {
  return std::any_of(master_.fields.begin(), master_.fields.end(),
                     [](const FieldDefinition& f) { return f.type == FieldType::Calculated; });
}

// Looks at direct operands only, whether they read the current or the previous record. The range
// check also keeps the constant marker 255 from matching.
bool CorvellaPDB::HasDependentCalculations(int slot) const {
  if (slot < 0 || slot >= kFieldSlots) return false;
  return std::any_of(
      master_.fields.begin(), master_.fields.end(), [slot](const FieldDefinition& f) {
        return f.type == FieldType::Calculated && (f.operand1 == slot || f.operand2 == slot);
      });
}

}  // namespace corvella
