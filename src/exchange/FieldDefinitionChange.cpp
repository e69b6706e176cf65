#include "exchange/FieldDefinitionChange.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/ChangeStep.h"
#include "exchange/FieldTypeConversion.h"

namespace corvella {

namespace {

constexpr std::uint8_t kNone = 255;

// A list position as a stored byte: "No Field" (position 0) is 255, slot s is s + 1.
std::uint8_t SlotOfPosition(int position) {
  return position >= 1 && position <= kFieldSlots ? static_cast<std::uint8_t>(position - 1) : kNone;
}

std::uint8_t Byte(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The database takes the edited settings; nothing to copy when they are its own.
void CopyInto(CorvellaPDB& database, const MasterRecord& settings) {
  if (&settings != &database.Master()) database.Master() = settings;
}

}  // namespace

int FieldDefinitionChange::EntryNumber(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  if (begin == end) return 0;
  long long value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL + INT_MAX);
  }
  return static_cast<int>(std::clamp<long long>(negative ? -value : value, INT_MIN, INT_MAX));
}

int FieldDefinitionChange::MaxCharactersOf(const FieldEntries& entries) {
  // A negative entry has no meaning for a length: it is stored as 0.
  return std::clamp(EntryNumber(entries.maxCharacters), 0, kMaxCharacters);
}

void FieldDefinitionChange::WriteDefinition(const FieldEntries& entries, FieldType newType,
                                            FieldDefinition& field) {
  field.type = newType;
  field.SetName(entries.name);
  if (newType == FieldType::Float) {
    const int places = entries.decimalPlaces;
    field.maxChars = static_cast<std::uint16_t>(places >= 0 && places <= 4 ? places : 4);
  } else {
    field.maxChars = static_cast<std::uint16_t>(MaxCharactersOf(entries));
  }
  field.pixelsShown =
      static_cast<std::uint16_t>(std::clamp(EntryNumber(entries.pixelsShown), 0, kMaxPixelsShown));
  field.visible = entries.visible ? 1 : 0;
  field.exportFlag = entries.exportField ? 1 : 0;
  field.popupsAppend = entries.popupsAppend ? 1 : 0;

  switch (newType) {
    case FieldType::PopUp: {
      const bool noValue =
          entries.defaultValue < 0 || entries.defaultValue >= entries.defaultValueCount - 1;
      field.operand1 = noValue ? kNone : Byte(entries.defaultValue);
      break;
    }
    case FieldType::Date:
      field.behaviour = Byte(entries.dateBehaviour);
      break;
    case FieldType::Time:
      field.behaviour = Byte(entries.timeBehaviour);
      break;
    case FieldType::Link:
    case FieldType::Linked:
    case FieldType::DBPopup: {
      field.otherDatabase.fill(0);
      field.SetOtherDatabaseName(entries.otherDatabase);
      const int other = EntryNumber(entries.otherFieldNumber);
      field.otherField =
          static_cast<std::uint8_t>(other >= 1 && other <= kFieldSlots ? other - 1 : 0);
      // The group is one byte: a larger entry is the largest group.
      if (newType == FieldType::DBPopup) field.dbPopupGroup = Byte(EntryNumber(entries.group));
      if (newType == FieldType::Link) field.operand1 = SlotOfPosition(entries.showValueFrom);
      break;
    }
    case FieldType::Calculated: {
      field.previousRecordBits = 0;
      field.operand1 = SlotOfPosition(entries.value1);
      field.operand2 = SlotOfPosition(entries.value2);
      // Both constants share the 20-byte area: it is cleared once, before either is set.
      if (field.operand1 == kNone || field.operand2 == kNone) field.otherDatabase.fill(0);
      if (field.operand1 == kNone) {
        field.SetConstant1(entries.operand1);
      } else if (entries.previousRecord1) {
        field.previousRecordBits |= 1;
      }
      if (field.operand2 == kNone) {
        field.SetConstant2(entries.operand2);
      } else if (entries.previousRecord2) {
        field.previousRecordBits |= 2;
      }
      field.operation = Byte(entries.operation);
      field.SetResultFormat(static_cast<CalcResultFormat>(Byte(entries.resultFormat)));
      break;
    }
    default:
      break;
  }
}

FieldApplied FieldDefinitionChange::ApplyField(const FieldEntries& entries, FieldType newType,
                                               MasterRecord& settings, int slot,
                                               CorvellaPDB& database) {
  if (slot < 0 || slot >= kFieldSlots) return FieldApplied::Unchanged;
  const FieldType oldType = settings.fields[slot].type;
  const TypeChange change = ClassifyTypeChange(oldType, newType, database.GetRecordCount());
  FieldApplied applied = FieldApplied::Written;
  // A cancelled conversion or recalculation takes the whole change back.
  ChangeStep step(database, CORVELLA_TEXT("Core", "Field Properties"));
  step.AllowCancel();
  if (change == TypeChange::Keep) {
    WriteDefinition(entries, newType, settings.fields[slot]);
    CopyInto(database, settings);
  } else {
    if (change == TypeChange::Lose && !ConfirmDataLoss(database.Context().Prompts())) {
      return FieldApplied::Unchanged;
    }
    // The records are converted under the settings edited so far, and every earlier
    // change of the working copy reaches the database with this one.
    CopyInto(database, settings);
    if (!ConvertFieldType(database, slot, newType, MaxCharactersOf(entries))) {
      step.Cancel();
      return FieldApplied::Cancelled;
    }
    if (&settings != &database.Master()) settings = database.Master();
    WriteDefinition(entries, newType, settings.fields[slot]);
    CopyInto(database, settings);
    applied = FieldApplied::Converted;
  }
  // A changed definition is a change to save, also when the dialog around it is cancelled.
  database.SetModified(true);
  if (database.HasDependentCalculations(slot) || newType == FieldType::Calculated) {
    if (database.Recalculate(0) == 1) {
      step.Cancel();
      return FieldApplied::Cancelled;
    }
  } else if (database.IsSortField(slot)) {
    database.SortAndRecalculate();
  }
  // A recalculation may have moved the unique counter or the current record.
  if (&settings != &database.Master()) settings = database.Master();
  return applied;
}

}  // namespace corvella
