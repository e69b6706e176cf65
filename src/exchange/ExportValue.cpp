#include "exchange/ExportValue.h"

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
  if (CorvellaPDB::GetValueOffset(slot, record) < 0) return false;
  if (CorvellaPDB::GetValueLength(record, slot) <= 0) return true;  // an empty stored value
  return database.GetFieldText(recordIndex, slot, out, maxChars, /*showLinkNumber=*/true,
                               linkedAsShownValue) == 1;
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
