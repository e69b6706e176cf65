#include "exchange/ExportValue.h"

#include <algorithm>

#include "engine/RecordFraming.h"

namespace corvella {
namespace {

// The rule itself, for a value found in its record (present false: the record holds no
// bytes for the slot).  A whole record that ends before the slot was stored before the
// field was defined: an empty value, not a failure.
bool TextOfValue(const CorvellaPDB& database, std::span<const std::uint8_t> record, int slot,
                 bool present, ValueSpan value, bool linkedAsShownValue, std::string& scratch,
                 std::string_view& text) {
  scratch.clear();
  text = {};
  const FieldType type = database.Field(slot).type;
  if (type == FieldType::NotUsed || type == FieldType::Heading || type == FieldType::Image) {
    return true;
  }
  if (!present) return RecordEndsBefore(record, slot);
  if (value.empty()) return true;  // an empty stored value
  if (IsTextAsStored(type)) {
    text = ValueTextView(value);  // read where it lies
    return true;
  }
  database.FormatValue(slot, value, record, scratch, /*showLinkNumber=*/true, linkedAsShownValue);
  text = scratch;
  return true;
}

}  // namespace

bool IsTextAsStored(FieldType type) {
  return type == FieldType::Text || type == FieldType::Note || type == FieldType::DBPopup ||
         type == FieldType::Float;
}

bool GetExportValueText(const CorvellaPDB& database, int recordIndex, int slot, int maxChars,
                        bool linkedAsShownValue, std::string& out) {
  const auto record = database.GetRecordData(recordIndex);
  if (record.empty()) {
    out.clear();
    return false;
  }
  const bool present = CorvellaPDB::GetValueOffset(slot, record) >= 0;
  std::string_view text;
  const bool obtained = TextOfValue(database, record, slot, present, GetValueBytes(record, slot),
                                    linkedAsShownValue, out, text);
  if (maxChars >= 0) text = text.substr(0, static_cast<std::size_t>(maxChars));
  if (text.data() != out.data()) {
    out.assign(text);
  } else {
    out.resize(text.size());
  }
  return obtained;
}

bool GetExportValueText(const CorvellaPDB& database, std::span<const std::uint8_t> record,
                        const RecordValues& values, int slot, bool linkedAsShownValue,
                        std::string& scratch, std::string_view& text) {
  const auto at = static_cast<std::size_t>(slot);
  return TextOfValue(database, record, slot, values.present[at], values.values[at],
                     linkedAsShownValue, scratch, text);
}

std::span<const std::uint8_t> ExportPictureOf(std::span<const std::uint8_t> value) {
  if (value.size() < static_cast<std::size_t>(kImageValueSize)) return {};
  const auto picture = value.first(static_cast<std::size_t>(kImageValueSize));
  return picture[0] != 0 ? picture : std::span<const std::uint8_t>{};
}

std::span<const std::uint8_t> GetExportPicture(const CorvellaPDB& database, int recordIndex,
                                               int slot) {
  if (database.Field(slot).type != FieldType::Image) return {};
  // GetValueBytes keeps the value inside the record's bytes.
  return ExportPictureOf(GetValueBytes(database.GetRecordData(recordIndex), slot));
}

}  // namespace corvella
