#include "exchange/CsvExport.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "exchange/PictureFile.h"

namespace corvella {
namespace {

constexpr std::size_t kMaximumValueLength = 4095;
constexpr std::size_t kFlushSize = 1 << 16;

// Buffered writes to a C file that remember whether any write failed.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb"), &std::fclose) {}
  bool IsOpen() const { return file_ != nullptr; }
  std::string& Buffer() { return buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushSize) Flush();
  }
  // False when anything failed to reach the file.
  bool Close() {
    Flush();
    std::FILE* file = file_.release();
    if (std::fclose(file) != 0) failed_ = true;
    return !failed_;
  }

 private:
  void Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
      failed_ = true;
    }
    buffer_.clear();
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::string buffer_;
  bool failed_ = false;
};

bool IsExportedSlot(const CorvellaPDB& database, int slot) {
  const FieldDefinition& field = database.Field(slot);
  if (field.type == FieldType::NotUsed) return false;
  return field.exportFlag != 0 || field.type == FieldType::Image;
}

// The text of one value; false when the value cannot be obtained.
bool ValueText(const CorvellaPDB& database, int recordIndex, int slot,
               const CsvExportOptions& options, const std::string& csvPath, std::string& out) {
  out.clear();
  const auto record = database.GetRecordData(recordIndex);
  const FieldType type = database.Field(slot).type;
  if (type == FieldType::Heading) return true;
  if (CorvellaPDB::GetValueOffset(slot, record) < 0) return false;
  if (CorvellaPDB::GetValueLength(record, slot) == 0) return true;  // an empty stored value
  if (type == FieldType::Image) {
    const int offset = CorvellaPDB::GetValueOffset(slot, record);
    const auto value = record.subspan(static_cast<std::size_t>(offset),
                                      static_cast<std::size_t>(CorvellaPDB::GetValueLength(record, slot)));
    if (value.size() < static_cast<std::size_t>(kImageValueSize) || value[0] == 0) return true;
    const std::string picture = CsvPictureFileName(csvPath, slot, recordIndex);
    if (!PictureFile::SaveAsBitmap(value, picture)) return false;
    out = picture;
    return true;
  }
  return database.GetFieldText(recordIndex, slot, out, static_cast<int>(kMaximumValueLength),
                               /*showLinkNumber=*/true, options.linkedAsShownValue) == 1;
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
  OutputFile out(path);
  if (!out.IsOpen()) {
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
    if (database.GetRecordData(index).empty()) {
      prompts.ProgressText("ERROR:Reading Record: " + std::to_string(index));
      failed = true;
      continue;
    }
    status += "OK";
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) buffer.push_back(separator);
      if (ValueText(database, index, slots[i], options, path, value)) {
        if (value.size() > kMaximumValueLength) value.resize(kMaximumValueLength);
        AppendCSVValue(buffer, value, options.placeQuotes, separator);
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
  const bool written = out.Close();
  prompts.ProgressEnd();
  return written && !failed ? 1 : 0;
}

}  // namespace corvella
