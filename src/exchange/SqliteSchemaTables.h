#pragma once
// The tables an SQLite export keeps beside the records' table, so that the file comes back
// as the database it was: what SQL cannot say about the fields and the database.
//
//   corvella_fields    one row per field slot (0..29): the column that holds its values,
//                      its name, type, length, place in the field order, visible and
//                      export flags, place among the sort keys, pop-up items, and its whole
//                      definition as stored
//   corvella_database  one row per setting: the records' table, the database's name, the
//                      access level of each guarded operation, and the stored settings
//                      (the master record without the password, the file header)
//
// The readable columns win over the stored definition when someone changed them in the
// file.  doc/sqlite_export.md describes the tables.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "exchange/SqliteConnection.h"

namespace corvella {

class SqliteSchemaTables {
 public:
  // Creates and fills both tables for the database, whose records lie in table with the
  // given columns (empty for slots without one).  False on an error of the library.
  static bool Write(SqliteConnection& connection, const CorvellaPDB& database,
                    const std::string& table, const std::array<std::string, kFieldSlots>& columns);

  // The records' table corvella_database names; nothing when the file has no such table of
  // settings (it was not written by this program).
  static std::optional<std::string> RecordsTable(const SqliteConnection& connection);

  // What Read found out.
  struct Description {
    std::array<std::string, kFieldSlots> columns;  // the column of each slot, "" for none
    std::vector<std::string> cutNames;             // names longer than a field's, cut
  };
  // Gives database the settings and fields both tables describe.  Nothing when they cannot
  // be read (then the database is as it was).
  static std::optional<Description> Read(const SqliteConnection& connection, CorvellaPDB& database);
};

}  // namespace corvella
