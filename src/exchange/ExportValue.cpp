#include "exchange/ExportValue.h"

#include <algorithm>
#include <cstring>

namespace corvella {

bool GetExportValueText(const CorvellaPDB& database, int recordIndex, int slot, int maxChars,
                        bool linkedAsShownValue, std::string& out) {
  out.clear();
  const auto record = database.GetRecordData(recordIndex);
  if (record.empty()) return false;
  const FieldType type = database.Field(slot).type;
  if (type == FieldType::NotUsed || type == FieldType::Heading || type == FieldType::Image) {
    return true;
  }
  const int offset = CorvellaPDB::GetValueOffset(slot, record);
  if (offset < 0) return false;
  // The offset is that of the value, after its length word; both lie inside the record.
  const auto at = static_cast<std::size_t>(offset);
  const std::size_t length = record[at - 2] | (std::size_t{record[at - 1]} << 8);
  if (length == 0) return true;  // an empty stored value
  switch (type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
    case FieldType::Float: {
      // Stored texts are their own text form: copied up to the terminator, without the
      // database looking the value up again.
      const auto* stored = reinterpret_cast<const char*>(record.data() + at);
      const void* end = std::memchr(stored, 0, length);
      std::size_t size = end ? static_cast<std::size_t>(static_cast<const char*>(end) - stored) : length;
      if (maxChars >= 0) size = std::min(size, static_cast<std::size_t>(maxChars));
      out.assign(stored, size);
      return true;
    }
    default:
      return database.GetFieldText(recordIndex, slot, out, maxChars, /*showLinkNumber=*/true,
                                   linkedAsShownValue) == 1;
  }
}

std::span<const std::uint8_t> GetExportPicture(const CorvellaPDB& database, int recordIndex,
                                               int slot) {
  const auto record = database.GetRecordData(recordIndex);
  if (record.empty() || database.Field(slot).type != FieldType::Image) return {};
  const int offset = CorvellaPDB::GetValueOffset(slot, record);
  const int length = CorvellaPDB::GetValueLength(record, slot);
  // Both come from the record itself; keep the picture inside the bytes present.
  if (offset < 0 || length < kImageValueSize) return {};
  if (static_cast<std::size_t>(offset) > record.size() ||
      record.size() - static_cast<std::size_t>(offset) < static_cast<std::size_t>(kImageValueSize)) {
    return {};
  }
  const auto picture = record.subspan(static_cast<std::size_t>(offset), kImageValueSize);
  return picture[0] != 0 ? picture : std::span<const std::uint8_t>{};
}

}  // namespace corvella
