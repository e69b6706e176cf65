#pragma once
// Turning the lines of a comma separated file into records: into a new database whose
// fields are defined from the file itself, or into an existing database, replacing or
// appending to its records.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "engine/EditBuffer.h"
#include "engine/StoredRecordWriter.h"
#include "exchange/CsvDialect.h"
#include "exchange/CsvEncoding.h"
#include "exchange/CsvImportMode.h"
#include "exchange/CsvReader.h"
#include "exchange/LinkedValueLookup.h"

namespace corvella {

struct CsvImportOptions {
  CsvImportMode mode = CsvImportMode::NewDatabase;
  bool hasFieldNames = true;
  bool physicalOrder = false;
  std::string databaseName;  // the new database's name (NewDatabase only)
  char separator = kDefaultCsvSeparator;
  // Unset: the file is read as UTF-8 when it says so (CsvTextIsUtf8), else as Windows-1252.
  std::optional<CsvEncoding> encoding;
  // ReplaceRecords: called before the records are deleted, so that record editors open on
  // the same file can store their record first.
  std::function<void()> commitEditors;
  // Looks up the shown text of Linked values; a lookup of its own is used when null.
  LinkedValueLookup* linked = nullptr;
};

enum class CsvImportResult {
  Imported,    // every line became a record
  CannotOpen,  // the CSV file could not be read; the database is unchanged
  Incomplete,  // a line could not be read or a record not stored; the earlier ones stay
  // The person stopped it: the database is as it was before (it keeps a history), or, a
  // new database, holds part of the file and is for the caller to drop.
  Cancelled,
};

// The column of each slot, -1 for Not Used slots.  Field order: the number of used slots
// before the slot in the field order; physical order: the number of used slots with a
// lower number.
std::array<int, kFieldSlots> CsvColumnsOfSlots(const CorvellaPDB& database, bool physicalOrder);

// Whether a Pop-Up value's text stands for no selection: it holds "No Value" anywhere, in
// any letter case.
bool IsNoValueText(std::string_view text);

// The next-unique counter after a Unique or Link value was imported (values compared as
// unsigned 32-bit numbers): it stays above every imported number that the program could
// also hand out.
std::uint32_t NextUniqueCounterAfter(std::uint32_t counter, std::uint32_t value);

// Tells that the columns past the 30th of a table columns wide were left out (nothing when
// it has no more than 30).
void ShowColumnsLeftOut(UserPrompts& prompts, long long columns);

// Gives database the settings of a new database and one Text slot per value of the file's
// first line (named from it when it holds names), sized by the longest value of that
// column in the rest of the file plus 10; longer than 244 characters makes a Note.  One
// pass over the file; leaves the reader at the start.
void DefineFieldsFromCSV(CorvellaPDB& database, CsvReader& reader, bool hasFieldNames);

// Builds records from parsed lines for one database.  Keeps what every line needs (the
// column of each slot, an empty record) so that a long import does not redo it per line.
class CsvRecordBuilder {
 public:
  CsvRecordBuilder(CorvellaPDB& database, bool physicalOrder, LinkedValueLookup& linked);
  // The same with the column of each slot given (-1: none, the slot gets an empty value).
  CsvRecordBuilder(CorvellaPDB& database, const std::array<int, kFieldSlots>& columns,
                   LinkedValueLookup& linked);

  // Appends one record made from line; false when it cannot be stored (the database is
  // full).  The values are written from the line straight into the record's bytes.
  bool AddRecordFromCSV(const CsvLineView& line);

 private:
  // mayHoldLineEnds: false for a text known to hold no CR or LF.
  void PutValue(StoredRecordWriter& record, int slot, std::string_view text, bool mayHoldLineEnds);
  std::uint8_t PopupItemFor(int slot, std::string_view text);

  CorvellaPDB& database_;
  LinkedValueLookup& linked_;
  std::array<int, kFieldSlots> columns_;
  int lastUsed_ = -1;
  std::vector<std::uint8_t> tag_;  // "FromCSV" when the database has record tags
  std::array<std::size_t, kFieldSlots> slotTextLimits_{};
  std::array<std::vector<std::uint8_t>, kFieldSlots> blankValues_;
  std::vector<std::uint8_t> stored_;  // the record being written, reused
  std::string scratch_;               // a text whose line ends were changed
};

// Imports path into database (which for NewDatabase is a new, empty database that the
// caller has placed in its window).  Shows its own messages and progress through the
// database's prompts.
CsvImportResult ImportFromCSV(CorvellaPDB& database, const std::string& path,
                              const CsvImportOptions& options);

}  // namespace corvella
