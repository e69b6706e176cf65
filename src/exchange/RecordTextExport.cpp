/*
 * Writes records as lines of text, following links from one database into another. Export runs
 * WriteRecordText once per requested record and hands the bytes to the file writer, converted
 * first unless Windows-1252 is chosen. WriteRecordText calls itself for linked records, and all
 * levels append to the same string.
 */
#include "exchange/RecordTextExport.h"

#include "engine/Windows1252.h"
#include "exchange/ExportFileWriter.h"

namespace corvella {

void RecordTextExport::WriteRecordText(CorvellaPDB& database, int record, int depth,
                                       std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 3, ' ');
  std::string text;
  for (int i = 0; i < kFieldSlots; ++i) {
    const int slot = database.Master().fieldOrder[static_cast<std::size_t>(i)];
    if (slot >= kFieldSlots) continue;
    const FieldDefinition& field = database.Field(slot);
    if (field.type == FieldType::NotUsed || !database.IsExported(slot)) continue;
    if (field.type == FieldType::Link) {
      // A link gets no line of its own name. Its records land here, between the fields around it,
      // at depth + 1.
      links_.WalkLinkedRecords(database, slot, record, AccessAction::OpenDatabase, false,
                               [&](CorvellaPDB& child, int childRecord) {
                                 WriteRecordText(child, childRecord, depth + 1, out);
                               });
      continue;
    }
    // The string is shared by all fields, so an unread value must not repeat the previous one.
    text.clear();
    // A value that cannot be read is written as an empty text.
    database.GetFieldText(record, slot, text, kMaxValueCharacters, false, linkedAsShownValue_);
    out.append(indent).append(field.Name()).append(": ").append(text).push_back('\n');
  }
  out.append(kSeparator);
}

bool RecordTextExport::Export(CorvellaPDB& database, std::span<const int> records,
                              const std::string& path) {
  ExportFileWriter file(path);
  if (!file.Open()) return false;
  if (encoding_ == CsvEncoding::Utf8WithBom) file.Append(kUtf8ByteOrderMark);
  std::string stored;
  for (int record : records) {
    if (encoding_ == CsvEncoding::Windows1252) {
      WriteRecordText(database, record, 0, file.Buffer());
    } else {
      // The record is gathered with its linked records as stored bytes, then converted once.
      stored.clear();
      WriteRecordText(database, record, 0, stored);
      Windows1252::AppendUtf8(file.Buffer(), stored);
    }
    file.FlushIfFull();
  }
  return file.Commit();
}

}  // namespace corvella
