#include "exchange/CsvExport.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

void AppendDecimal(std::string& out, int number) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

bool IsExportedSlot(const CorvellaPDB& database, int slot) {
  const FieldDefinition& field = database.Field(slot);
  if (field.type == FieldType::NotUsed) return false;
  return field.exportFlag != 0 || field.type == FieldType::Image;
}

// Points text at the text of one value (inside the record for stored texts, else in
// scratch); false when the value cannot be obtained (its picture cannot be written).  An Image
// value becomes the path of the bitmap written for it beside the CSV file, which is added to
// pictures.
bool ValueText(const CorvellaPDB& database, int recordIndex, int slot,
               std::span<const std::uint8_t> record, const RecordValues& values,
               const CsvExportOptions& options, const std::string& csvPath, std::string& scratch,
               std::string_view& text, std::vector<std::string>& pictures) {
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
  pictures.push_back(scratch);
  text = scratch;
  return true;
}

// One line of the file, written through a pointer into a buffer that is made large enough
// before each value: a line costs one copy into the file's buffer, not one per value.
class LineBytes {
 public:
  void Start() { at_ = 0; }
  // Room for n more bytes.
  char* Room(std::size_t n) {
    if (bytes_.size() - at_ < n) bytes_.resize(std::max(bytes_.size() * 2, at_ + n));
    return bytes_.data() + at_;
  }
  void Advance(char* end) { at_ = static_cast<std::size_t>(end - bytes_.data()); }
  std::string_view Text() const { return {bytes_.data(), at_}; }

 private:
  std::vector<char> bytes_ = std::vector<char>(4096);
  std::size_t at_ = 0;
};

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
  // Stored texts are their own text form: they are written from the record's bytes.
  std::vector<char> asStored;
  for (int slot : slots) asStored.push_back(IsTextAsStored(database.Field(slot).type) ? 1 : 0);
  const CsvValueWriter writer(options.separator);
  const char separator = options.separator;
  // A line is made of stored bytes; for UTF-8 it is converted as it goes to the file.
  const bool utf8 = options.encoding != CsvEncoding::Windows1252;
  std::string& buffer = out.Buffer();
  LineBytes line;
  auto finishLine = [&]() {
    std::memcpy(line.Room(2), "\r\n", 2);
    line.Advance(line.Room(2) + 2);
    if (utf8) {
      Windows1252::AppendUtf8(buffer, line.Text());
    } else {
      buffer.append(line.Text());
    }
  };
  if (options.encoding == CsvEncoding::Utf8WithBom) buffer.append(kUtf8ByteOrderMark);

  if (options.fieldNamesFirst) {
    std::string names;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) names.push_back(separator);
      writer.Append(names, database.Field(slots[i]).Name(), false);
    }
    line.Start();
    std::memcpy(line.Room(names.size()), names.data(), names.size());
    line.Advance(line.Room(0) + names.size());
    finishLine();
  }

  bool failed = false;
  std::string value;
  std::vector<std::string> pictures;  // the bitmaps written
  // The status texts are built in place, without a new text per record or value: the
  // record's line, then what its values did ("OK", a dot per value, errors), the dot of each
  // value written added when the line is done.
  TextPattern status = TextPattern::Fill(
      "%1%2", {TextPattern::Fill(CORVELLA_TEXT("Core", "Reading and Writing Record %1..."),
                                 {TextPattern::Number(0)}),
               TextPattern::Stored("")});
  TextPattern& reading = status.Part(0);
  TextPattern& outcome = status.Part(1);
  std::string tail;
  std::size_t dots = 0;
  bool cancelled = false;
  for (int index = 0; index < recordCount; ++index) {
    reading.SetNumber(0, index);
    outcome.SetBytes("");
    prompts.ProgressText(status);
    prompts.ProgressPosition(index);
    if (prompts.ProgressCancelled()) {
      cancelled = true;
      break;
    }
    if (options.withinFilters && !database.IsRecordVisible(index)) continue;
    const auto record = database.GetRecordData(index);
    if (record.empty()) {
      prompts.ProgressText(TextPattern::Fill(CORVELLA_TEXT("Core", "ERROR:Reading Record: %1"),
                                             {TextPattern::Number(index)}));
      failed = true;
      continue;
    }
    tail.assign("OK");
    const RecordValues values(record);
    const std::uint8_t* recordEnd = record.data() + record.size();
    line.Start();
    // Room for every stored text of the record, each quoted with its quotes doubled.
    char* w = line.Room(2 * record.size() + 3 * slots.size() + CsvValueWriter::kSlack);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) *w++ = separator;
      const auto slot = static_cast<std::size_t>(slots[i]);
      const ValueSpan stored = values.values[slot];
      if (asStored[i] && !stored.empty()) {
        const auto readable = static_cast<std::size_t>(recordEnd - stored.data());
        bool needsQuotes = false;
        std::string_view text = writer.StoredText(
            {reinterpret_cast<const char*>(stored.data()), stored.size()}, readable, needsQuotes);
        if (text.size() > kMaximumValueLength) {
          text = text.substr(0, kMaximumValueLength);
          needsQuotes = writer.NeedsQuotes(text);
        }
        w = CsvValueWriter::PutFast(w, text, options.placeQuotes || needsQuotes, readable);
        ++dots;
        continue;
      }
      std::string_view text;
      if (ValueText(database, index, slots[i], record, values, options, path, value, text,
                    pictures)) {
        text = text.substr(0, kMaximumValueLength);
        line.Advance(w);
        w = line.Room(2 * text.size() + 2 + 2 * record.size() + 3 * slots.size() +
                      CsvValueWriter::kSlack);
        w = CsvValueWriter::Put(w, text, options.placeQuotes || writer.NeedsQuotes(text));
        ++dots;
      } else {
        // Nothing is written for it: the separators keep the columns in place.
        tail.append(dots, '.');
        dots = 0;
        tail += "ERROR:";
        AppendDecimal(tail, index);
        tail += "!\n";
        failed = true;
      }
    }
    line.Advance(w);
    tail.append(dots, '.');
    dots = 0;
    finishLine();
    outcome.SetBytes(tail);
    prompts.ProgressText(status);
    out.FlushIfFull();
  }
  // A cancelled export leaves no file (nor an old one replaced).
  const bool written = !cancelled && out.Commit();
  // Without the CSV file the bitmaps are of no use: a failed or cancelled export (a full
  // disk) takes away what it wrote.
  if (!written) {
    for (const std::string& picture : pictures) ::unlink(picture.c_str());
  }
  prompts.ProgressEnd();
  return written && !failed ? 1 : 0;
}

}  // namespace corvella
