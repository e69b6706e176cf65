#pragma once
// Reading a table of an SQLite database file into a database: into a new one, whose fields
// are those the file's corvella_fields describes (a file this program wrote) or are defined
// from the columns' declared types, or into the open database, replacing or appending to
// its records, the columns matched to its fields by name.  Values are converted by the
// rules of TypedFieldValue (those of the CSV import); what does not fit is reported, never
// cut or changed without a word.  A file this program wrote comes back byte for byte: the
// stored bytes it keeps in corvella_values are taken wherever the row still holds the
// value they were written for.  Values from the file are bound as parameters and names are
// quoted: nothing of the file becomes SQL text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "exchange/ConversionProgress.h"
#include "exchange/CsvImportMode.h"
#include "exchange/LinkedValueLookup.h"

namespace corvella {

class SqliteSource;

struct SqliteImportOptions {
  CsvImportMode mode = CsvImportMode::NewDatabase;
  // The table to read; empty: the records' table the file names, else its only table.
  std::string table;
  // NewDatabase: the new database's name (stored text); empty takes the name the file
  // keeps, else the table's.
  std::string databaseName;
  // ReplaceRecords: called before the records are deleted (record editors store first).
  std::function<void()> commitEditors;
  // Looks up the shown text of Linked values; a lookup of its own is used when null.
  LinkedValueLookup* linked = nullptr;
};

enum class SqliteImportResult {
  Imported,     // every row became a record
  CannotRead,   // not read, no SQLite database, damaged, no such table: said, nothing done
  ChooseTable,  // no table was named and the file has several or none: nothing said or done
  Incomplete,   // rows were left out (the database is full, a row could not be read): said
};

// The tables of a file a person may choose from, and the one to offer first (the records'
// table the file names, else the first).  Nothing when the file cannot be read (the reason
// has been shown).
struct SqliteTableChoice {
  std::vector<std::string> tables;
  std::string offered;
};
std::optional<SqliteTableChoice> SqliteImportTables(const std::string& path, UserPrompts& prompts);

// Imports the table into database (for NewDatabase a new, empty database).  Shows its
// messages through the database's prompts.  ChooseTable leaves the tables in tables when
// given.
SqliteImportResult ImportFromSQLite(CorvellaPDB& database, const std::string& path,
                                    const SqliteImportOptions& options,
                                    ConversionProgress& progress,
                                    std::vector<std::string>* tables = nullptr);
// The same from a file already opened (the fuzz target reads bytes in memory).
SqliteImportResult ImportFromSqliteSource(CorvellaPDB& database, const SqliteSource& source,
                                          const SqliteImportOptions& options,
                                          ConversionProgress& progress,
                                          std::vector<std::string>* tables = nullptr);

}  // namespace corvella
