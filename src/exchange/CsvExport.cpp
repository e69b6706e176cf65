#include "exchange/CsvExport.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/RecordFraming.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/Windows1252.h"
#include "exchange/ExportFileWriter.h"
#include "exchange/ExportValue.h"
#include "exchange/PictureFile.h"

namespace corvella {
namespace {

constexpr std::size_t kMaximumValueLength = 4095;

bool IsExportedSlot(const CorvellaPDB& database, int slot) {
  const FieldDefinition& field = database.Field(slot);
  if (field.type == FieldType::NotUsed) return false;
  return field.exportFlag != 0 || field.type == FieldType::Image;
}

// Points text at the text of one value (inside the record for stored texts, else in
// scratch); false when the value cannot be obtained (its picture cannot be written).  An Image
// value becomes the path of the bitmap written for it beside the CSV file.
bool ValueText(const CorvellaPDB& database, int recordIndex, int slot,
               std::span<const std::uint8_t> record, const RecordValues& values,
               const CsvExportOptions& options, const std::string& csvPath, std::string& scratch,
               std::string_view& text) {
  if (database.Field(slot).type != FieldType::Image) {
    return GetExportValueText(database, record, values, slot, options.linkedAsShownValue, scratch,
                              text);
  }
  text = {};
  // A record stored before the field was defined holds no picture: an empty cell.
  if (!values.present[static_cast<std::size_t>(slot)]) return RecordEndsBefore(record, slot);
  const auto picture = ExportPictureOf(values.values[static_cast<std::size_t>(slot)]);
  if (picture.empty()) return true;
  scratch = CsvPictureFileName(csvPath, slot, recordIndex);
  if (!PictureFile::SaveAsBitmap(picture, scratch)) return false;
  text = scratch;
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
  prompts.ProgressStart(CORVELLA_TEXT("Core", "Exporting to .CSV File..."), 0, recordCount);
  ExportFileWriter out(path);
  if (!out.Open()) {
    prompts.ProgressEnd();
    return 0;
  }
  const std::vector<int> slots = CsvExportedSlots(database, options.physicalOrder);
  const char separator = options.separator;
  std::string& buffer = out.Buffer();
  // A line is made of stored bytes; for UTF-8 it is converted once it is complete.
  const bool utf8 = options.encoding != CsvEncoding::Windows1252;
  std::string line;
  auto finishLine = [&](std::size_t lineStart) {
    buffer.append("\r\n");
    if (!utf8) return;
    line.assign(buffer, lineStart);
    buffer.resize(lineStart);
    Windows1252::AppendUtf8(buffer, line);
  };
  if (options.encoding == CsvEncoding::Utf8WithBom) buffer.append(kUtf8ByteOrderMark);

  if (options.fieldNamesFirst) {
    const std::size_t lineStart = buffer.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) buffer.push_back(separator);
      AppendCSVValue(buffer, database.Field(slots[i]).Name(), false, separator);
    }
    finishLine(lineStart);
  }

  bool failed = false;
  std::string value;
  std::string status;
  TextPattern::Remember(CORVELLA_TEXT("Core", "Reading and Writing Record %1..."));
  for (int index = 0; index < recordCount; ++index) {
    status = "Reading and Writing Record " + std::to_string(index) + "...";
    prompts.ProgressText(status);
    prompts.ProgressPosition(index);
    if (options.withinFilters && !database.IsRecordVisible(index)) continue;
    const auto record = database.GetRecordData(index);
    if (record.empty()) {
      prompts.ProgressText(TextPattern::Fill(CORVELLA_TEXT("Core", "ERROR:Reading Record: %1"),
                                             {std::to_string(index)}));
      failed = true;
      continue;
    }
    status += "OK";
    const RecordValues values(record);
    const std::size_t lineStart = buffer.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) buffer.push_back(separator);
      std::string_view text;
      if (ValueText(database, index, slots[i], record, values, options, path, value, text)) {
        AppendCSVValue(buffer, text.substr(0, kMaximumValueLength), options.placeQuotes, separator);
        status += '.';
      } else {
        status += "ERROR:" + std::to_string(index) + "!\n";
        failed = true;
      }
    }
    finishLine(lineStart);
    prompts.ProgressText(status);
    out.FlushIfFull();
  }
  const bool written = out.Commit();
  prompts.ProgressEnd();
  return written && !failed ? 1 : 0;
}

}  // namespace corvella
