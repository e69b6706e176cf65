#pragma once
// Writing a database as an SQLite database file: one table named after the database with
// one row per record (in the database's order) and one column per field (in the field
// order, typed as TypedFieldValue says), and beside it the tables that keep what SQL cannot
// say (SqliteSchemaTables) and corvella_values, which holds the stored bytes of each value
// whose typed form would not give them back, so that the file imports as the very records
// it was made of.  The file is made in memory in one transaction and replaces the target
// only once it is whole (AtomicFileWriter).  The layout is in doc/sqlite_export.md.

#include <string>

#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "exchange/ConversionProgress.h"

namespace corvella {

struct SqliteExportOptions {
  // The tables that let the file come back as this database; without them the file holds
  // the records' table alone.
  bool withSchemaTables = true;
  // Only the records inside the current filter range (IsRecordVisible), else every one.
  bool withinFilters = false;
};

// True when every record was written and the file is in place.  False when the file could
// not be made or written (failure then says why; an existing file is left as it was) or the
// progress asked to stop (nothing written).  Asking before an existing file is replaced is
// the caller's business.
bool ExportToSQLite(const CorvellaPDB& database, const std::string& path,
                    const SqliteExportOptions& options, ConversionProgress& progress,
                    TextPattern* failure = nullptr);

}  // namespace corvella
