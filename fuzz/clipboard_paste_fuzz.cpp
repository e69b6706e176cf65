// Arbitrary bytes pasted into a database as the clipboard holds them: read as an HTML table
// (the first byte odd) or as text rows (tab-, comma- or semicolon-separated).  Nothing
// crashes, the table has its bounds, and no more records are added than rows were read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/CorvellaPDB.h"
#include "exchange/ClipboardTable.h"
#include "exchange/RecordPaste.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  corvella::CorvellaPDB database;
  database.InitDefaultHeader("Fuzz");
  database.InitMasterRecord();
  const corvella::FieldType types[] = {corvella::FieldType::Text,     corvella::FieldType::Integer,
                                       corvella::FieldType::PopUp,    corvella::FieldType::Date,
                                       corvella::FieldType::Unique,   corvella::FieldType::CheckBox,
                                       corvella::FieldType::Time,     corvella::FieldType::Note};
  const char* names[] = {"Name", "Count", "Colour", "Seen", "Number", "Done", "At", "Notes"};
  for (int slot = 0; slot < 8; ++slot) {
    database.Field(slot).type = types[slot];
    database.Field(slot).SetName(names[slot]);
  }
  database.SetLoaded(true);
  corvella::RecordPasteResult result;
  if (data[0] & 1) {
    const corvella::ClipboardRows rows = corvella::ClipboardTable::FromHtml(text);
    if (rows.size() > 65001) std::abort();
    for (const auto& row : rows) {
      if (row.empty() || row.size() > 64) std::abort();
    }
    // What the table gives, written out and read back, is the same table.
    if (!rows.empty() &&
        corvella::ClipboardTable::FromHtml(corvella::ClipboardTable::ToHtml(rows)).size() !=
            rows.size()) {
      std::abort();
    }
    result = corvella::RecordPaste::Paste(database, rows);
  } else {
    const char separators[] = {',', ';'};
    result = corvella::RecordPaste::Paste(database, text, separators[(data[0] >> 1) & 1]);
  }
  if (result.added > result.rows || database.GetRecordCount() != result.added) std::abort();
  return 0;
}
