#pragma once
// Names in SQL text: quoted as SQL requires, and the names a database's table and columns
// take in an SQLite file (and its keys in a JSON file).

#include <array>
#include <string>
#include <string_view>

#include "engine/CorvellaPDB.h"

namespace corvella {

class SqlNames {
 public:
  // The tables the program adds beside the records' table.
  static constexpr const char* kFieldsTable = "corvella_fields";
  static constexpr const char* kDatabaseTable = "corvella_database";
  static constexpr const char* kValuesTable = "corvella_values";

  // The longest stored names a field and a database take, in bytes.
  static constexpr std::size_t kFieldNameLength = 19;
  static constexpr std::size_t kDatabaseNameLength = 31;

  // name between double quotes, each double quote in it doubled: always one name in SQL
  // text, whatever it holds.
  static std::string Quote(std::string_view name);

  // The records' table of a database: its name in UTF-8 ("Untitled" when it has none); a
  // name SQLite keeps for itself (sqlite_...) or the program for its own tables
  // (corvella_...) gets " records" added.
  static std::string TableName(const CorvellaPDB& database);

  // For each slot with a column (TypedFieldValue::HasColumn), its name in UTF-8: the
  // field's name, "Field N" when it has none; a name that an earlier slot in the field
  // order took (letter case aside, as SQL compares names) or that SQL keeps for the row
  // number gets " (2)", " (3)" ... added.  Empty for slots without a column.
  static std::array<std::string, kFieldSlots> ColumnNames(const CorvellaPDB& database);

  // A name read from an SQLite file (UTF-8) as the database stores it: Windows-1252, cut
  // to limit bytes; cut (when given) tells whether it was.
  static std::string StoredName(std::string_view utf8, std::size_t limit, bool* cut = nullptr);

  // The slots with a column, in the field order.
  static std::vector<int> ColumnSlots(const CorvellaPDB& database);
};

}  // namespace corvella
