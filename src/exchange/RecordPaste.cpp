/*
 * Turns pasted text into new records with the reader and record builder of the CSV import. The
 * text is converted to Windows-1252, its first line settles the separator, and that line either
 * maps columns to fields or is read again as data. Rows are added at the end of the database;
 * sorting and rebuilding the visible list wait until all are read.
 */
#include "exchange/RecordPaste.h"

#include <algorithm>

#include "engine/CaseInsensitive.h"
#include "engine/ChangeStep.h"
#include "engine/TranslatableText.h"
#include "engine/Windows1252.h"
#include "exchange/CsvImport.h"
#include "exchange/CsvReader.h"
#include "exchange/LinkedValueLookup.h"

namespace corvella {
namespace {

// The slot each value of a line of names names (letter case aside), each field once; empty
// when one of them names no field.
std::optional<std::array<int, kFieldSlots>> ColumnsOfNames(const CorvellaPDB& database,
                                                         const CsvLineView& line) {
  // Indexed by slot and holding the column: with Phone in slot 1 and Name in slot 3, a line naming
  // Name, then Phone gives columns[3] = 0, columns[1] = 1 and -1 elsewhere. A slot already taken
  // is passed over, so a repeated name matches only if a second field bears it.
  std::array<int, kFieldSlots> columns;
  columns.fill(-1);
  const int count = std::min(line.count, kFieldSlots);
  if (count == 0) return std::nullopt;
  for (int column = 0; column < count; ++column) {
    const std::string_view name = line.Value(static_cast<std::size_t>(column));
    int found = -1;
    for (int slot = 0; slot < kFieldSlots && found < 0; ++slot) {
      if (database.Field(slot).IsUsed() && columns[static_cast<std::size_t>(slot)] < 0 &&
          !name.empty() && CaseInsensitive::Equal(database.Field(slot).Name(), name)) {
        found = slot;
      }
    }
    if (found < 0) return std::nullopt;
    columns[static_cast<std::size_t>(found)] = column;
  }
  return columns;
}

bool IsBlankLine(const CsvLineView& line) {
  for (int column = 0; column < std::min(line.count, kFieldSlots); ++column) {
    if (!line.Value(static_cast<std::size_t>(column)).empty()) return false;
  }
  return true;
}

bool HasNumberedFields(const CorvellaPDB& database) {
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const FieldType type = database.Field(slot).type;
    if (type == FieldType::Unique || type == FieldType::Link) return true;
  }
  return false;
}

}  // namespace

RecordPasteResult RecordPaste::Paste(CorvellaPDB& database, std::string_view text, char separator) {
  RecordPasteResult result;
  Windows1252::Encoded stored = Windows1252::FromUtf8(text);
  result.replaced = stored.unmappable.size();
  const std::string_view firstLine = std::string_view(stored.bytes).substr(
      0, std::min(stored.bytes.find_first_of("\r\n"), stored.bytes.size()));
  // A tab wins over the separator passed in, so "Smith, John", a tab and "42" are two values even
  // if that is a comma. firstLine views stored.bytes and must be read before the move below.
  if (firstLine.find('\t') != std::string_view::npos) separator = '\t';
  CsvReader reader(std::move(stored.bytes), separator);
  CsvLineView line;
  std::optional<std::array<int, kFieldSlots>> columns;
  if (reader.ReadCSVLine(line)) columns = ColumnsOfNames(database, line);
  result.namesLine = columns.has_value();
  if (!columns) {
    columns = CsvColumnsOfSlots(database, /*physicalOrder=*/false);
    reader.Rewind();
  }

  const ChangeStep step(database, CORVELLA_TEXT("Core", "Paste"), AccessAction::AddRecords);
  LinkedValueLookup linked(database.Context());
  CsvRecordBuilder builder(database, *columns, linked);
  const bool numbered = HasNumberedFields(database);
  bool full = false;
  while (reader.ReadCSVLine(line)) {
    if (IsBlankLine(line)) continue;
    ++result.rows;
    // After a refusal the remaining rows are only counted: five rows with room for three give rows
    // 5 and added 3.
    if (full) continue;
    if (!builder.AddRecordFromCSV(line)) {
      full = true;
      continue;
    }
    ++result.added;
    if (!numbered) continue;
    // A new record's numbers, as a new record typed in gets them.
    int index = database.GetRecordCount() - 1;
    // Stored without repositioning, so the new record stays last and the record count still finds
    // the next one.
    if (std::optional<EditBuffer> buffer = database.CreateEditBuffer(index)) {
      database.AssignUniqueNumbers(*buffer);
      database.StoreRecord(index, *buffer, /*reposition=*/false);
    }
  }
  if (result.added > 0) {
    database.Sort();
    database.RequestRecalculation(0, 1);
  }
  database.RebuildVisibleList();
  return result;
}

RecordPasteResult RecordPaste::Paste(CorvellaPDB& database, const ClipboardRows& rows) {
  // The tab is passed for a first row of a single cell, where the search for one would find
  // nothing.
  return Paste(database, ClipboardTable::ToTabSeparated(rows), '\t');
}

}  // namespace corvella
