#include "exchange/CsvExport.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/ValueBytes.h"
#include "exchange/ExportFileWriter.h"
#include "exchange/PictureFile.h"

namespace corvella {
namespace {

constexpr std::size_t kMaximumValueLength = 4095;

bool IsExportedSlot(const CorvellaPDB& database, int slot) {
  const FieldDefinition& field = database.Field(slot);
  if (field.type == FieldType::NotUsed) return false;
  return field.exportFlag != 0 || field.type == FieldType::Image;
}

std::uint32_t Number32(std::span<const std::uint8_t> value) {
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < 4 && i < value.size(); ++i) number |= std::uint32_t{value[i]} << (8 * i);
  return number;
}

// Points text at the text of one value (inside the record for stored texts, else in
// scratch); false when the value cannot be obtained.  Plain types are formatted here from
// the record's bytes; the others go through the database's own text forms.
bool ValueText(const CorvellaPDB& database, int recordIndex, int slot, const RecordValues& values,
               const CsvExportOptions& options, const std::string& csvPath, std::string& scratch,
               std::string_view& text) {
  std::string& out = scratch;
  out.clear();
  text = {};
  const FieldType type = database.Field(slot).type;
  if (type == FieldType::Heading) return true;
  if (!values.present[slot]) return false;
  const auto value = values.values[slot];
  if (value.empty()) return true;  // an empty stored value
  switch (type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
    case FieldType::Float: {
      const auto* stored = reinterpret_cast<const char*>(value.data());
      const void* end = std::memchr(stored, 0, value.size());
      text = std::string_view(stored, end ? static_cast<const char*>(end) - stored : value.size());
      return true;
    }
    case FieldType::Integer:
      out = std::to_string(static_cast<std::int32_t>(Number32(value)));
      break;
    case FieldType::Unique:
    case FieldType::Link:
      out = std::to_string(Number32(value));
      break;
    case FieldType::CheckBox:
      out = value[0] != 0 ? "1" : "0";
      break;
    case FieldType::Image: {
      if (value.size() < static_cast<std::size_t>(kImageValueSize) || value[0] == 0) return true;
      const std::string picture = CsvPictureFileName(csvPath, slot, recordIndex);
      if (!PictureFile::SaveAsBitmap(value, picture)) return false;
      out = picture;
      break;
    }
    default:
      if (database.GetFieldText(recordIndex, slot, out, static_cast<int>(kMaximumValueLength),
                                /*showLinkNumber=*/true, options.linkedAsShownValue) != 1) {
        return false;
      }
      break;
  }
  text = out;
  return true;
}

}  // namespace

std::vector<int> CsvExportedSlots(const CorvellaPDB& database, bool physicalOrder) {
  std::vector<int> slots;
  for (int i = 0; i < kFieldSlots; ++i) {
    const int slot = physicalOrder ? i : database.Master().fieldOrder[static_cast<std::size_t>(i)];
    if (slot < kFieldSlots && IsExportedSlot(database, slot)) slots.push_back(slot);
  }
  return slots;
}

std::string CsvPictureFileName(const std::string& csvPath, int slot, int recordIndex) {
  namespace fs = std::filesystem;
  const fs::path csv(csvPath);
  std::string base = csv.filename().string();
  base.erase(0, base.find_first_not_of('.') == std::string::npos ? base.size()
                                                                 : base.find_first_not_of('.'));
  base = base.substr(0, base.find('.'));
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "_%02d%05u.BMP", slot + 1,
                static_cast<unsigned>(recordIndex + 1));
  std::error_code error;
  const fs::path folder = fs::absolute(csv, error).parent_path();
  return (folder / (base + suffix)).string();
}

int ExportToCSV(const CorvellaPDB& database, const std::string& path,
                const CsvExportOptions& options) {
  UserPrompts& prompts = database.Context().Prompts();
  const int recordCount = database.GetRecordCount();
  prompts.ProgressStart("Exporting to .CSV File...", 0, recordCount);
  ExportFileWriter out(path);
  if (!out.Open()) {
    prompts.ProgressEnd();
    return 0;
  }
  const std::vector<int> slots = CsvExportedSlots(database, options.physicalOrder);
  const char separator = options.separator;
  std::string& buffer = out.Buffer();

  if (options.fieldNamesFirst) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) buffer.push_back(separator);
      AppendCSVValue(buffer, database.Field(slots[i]).Name(), false, separator);
    }
    buffer.append("\r\n");
  }

  bool failed = false;
  std::string value;
  std::string status;
  for (int index = 0; index < recordCount; ++index) {
    status = "Reading and Writing Record " + std::to_string(index) + "...";
    prompts.ProgressText(status);
    prompts.ProgressPosition(index);
    if (options.withinFilters && !database.IsRecordVisible(index)) continue;
    const auto record = database.GetRecordData(index);
    if (record.empty()) {
      prompts.ProgressText("ERROR:Reading Record: " + std::to_string(index));
      failed = true;
      continue;
    }
    status += "OK";
    const RecordValues values(record);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) buffer.push_back(separator);
      std::string_view text;
      if (ValueText(database, index, slots[i], values, options, path, value, text)) {
        AppendCSVValue(buffer, text.substr(0, kMaximumValueLength), options.placeQuotes, separator);
        status += '.';
      } else {
        status += "ERROR:" + std::to_string(index) + "!\n";
        failed = true;
      }
    }
    buffer.append("\r\n");
    prompts.ProgressText(status);
    out.FlushIfFull();
  }
  const bool written = out.Commit();
  prompts.ProgressEnd();
  return written && !failed ? 1 : 0;
}

}  // namespace corvella
