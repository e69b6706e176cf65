#include "engine/ShownTextIndex.h"

#include <unordered_set>

#include "engine/CorvellaPDB.h"
#include "engine/ListColumns.h"
#include "engine/RecordFraming.h"
#include "engine/TextFolding.h"

namespace corvella {

namespace {

std::vector<int> SearchedSlots(const CorvellaPDB& database) {
  std::vector<int> slots;
  for (int slot : ListColumnSlots(database)) {
    const FieldType type = database.Field(slot).type;
    if (type != FieldType::Image && type != FieldType::CheckBox) slots.push_back(slot);
  }
  return slots;
}

// The settings every shown text depends on, whatever the fields: the head of the signature.
std::string FormatsPart(const FormatSettings& formats) {
  return {static_cast<char>(formats.dateFormat), static_cast<char>(formats.timeFormat),
          static_cast<char>(formats.decimalComma)};
}

}  // namespace

std::string ShownTextIndex::Signature(const CorvellaPDB& database) const {
  std::string signature = FormatsPart(database.Context().Formats());
  for (int slot : slots_) {
    std::uint8_t definition[FieldDefinition::kSize];
    database.Field(slot).Encode(definition);
    signature += static_cast<char>(slot);
    signature.append(reinterpret_cast<const char*>(definition), sizeof definition);
    if (database.Field(slot).type != FieldType::PopUp) continue;
    for (const std::string& item : database.Popups(slot).items) {
      signature += item;
      signature += '\0';
    }
    signature += '\x01';
  }
  return signature;
}

void ShownTextIndex::Prepare(const CorvellaPDB& database) {
  // Within one revision nothing but the records' bytes can have changed the texts (a step
  // that changes settings ends with a new revision before a view searches again).
  const std::string formatsNow = FormatsPart(database.Context().Formats());
  if (database.Revision() == checkedRevision_ &&
      signature_.compare(0, formatsNow.size(), formatsNow) == 0) {
    return;
  }
  checkedRevision_ = database.Revision();
  slots_ = SearchedSlots(database);
  std::string signature = Signature(database);
  if (signature != signature_) {
    entries_.clear();
    signature_ = std::move(signature);
  }
  DropGoneRecords(database);
}

void ShownTextIndex::DropGoneRecords(const CorvellaPDB& database) {
  const std::size_t count = database.Records().size();
  if (entries_.size() <= count + count / 2 + 64) return;
  std::unordered_set<std::uint32_t> keys;
  keys.reserve(count);
  for (const RecordEntry& record : database.Records()) keys.insert(record.key);
  std::erase_if(entries_, [&keys](const auto& entry) { return !keys.contains(entry.first); });
}

std::string_view ShownTextIndex::TextOf(const CorvellaPDB& database, int recordIndex) {
  if (!database.HasRecord(recordIndex)) return {};
  const RecordEntry& record = database.Records()[static_cast<std::size_t>(recordIndex)];
  if (record.key == 0) {
    MakeText(database, slots_, record.bytes, scratch_);
    return scratch_;
  }
  Entry& entry = entries_[record.key];
  // Stored bytes never change in place: the same bytes at the same place are the same
  // record, and holding them keeps any other record from taking their place.
  if (entry.bytes.data() != record.bytes.data() || entry.bytes.size() != record.bytes.size() ||
      (entry.text.empty() && !slots_.empty())) {
    entry.bytes = record.bytes;
    MakeText(database, slots_, record.bytes, entry.text);
  }
  return entry.text;
}

void ShownTextIndex::MakeText(const CorvellaPDB& database, const std::vector<int>& slots,
                              std::span<const std::uint8_t> record, std::string& out) {
  out.clear();
  std::string value;
  for (int slot : slots) {
    if (!record.empty() && GetValueOffset(slot, record) >= 0) {
      database.FormatValue(slot, GetValueBytes(record, slot), record, value);
      if (value.size() > kMaxCellText) value.resize(kMaxCellText);
      AppendPlainFolded(value, out);
    }
    out += '\n';
  }
}

}  // namespace corvella
