#pragma once
// corvella_values: the stored bytes of the values an SQLite export could not give back
// through their typed form (a Float kept as "1.50", the tag and shown text of a Linked
// value, a record's tag, a damaged record).  A row holds a record (the rowid of its row in
// the records' table), a slot, and the bytes (NULL: the slot had no value); slot -1 holds
// a record's head (byte 0 and its tag), slot -2 the whole record.  An import takes the bytes
// only where the typed value in the records' table is still the one they give, so that a
// value someone changed in the file is taken as changed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/SqliteConnection.h"
#include "exchange/SqliteStatement.h"

namespace corvella {

class SqliteValueTable {
 public:
  static constexpr int kHeadSlot = -1;
  static constexpr int kRecordSlot = -2;
  // The tag of a record made from a row in a database with record tags.
  static constexpr const char* kNewTag = "FromSQLite";

  // Makes the table in an export; nothing on an error of the library.
  static std::unique_ptr<SqliteValueTable> Create(SqliteConnection& connection);
  // Reads the table of a file in record order; nothing when the file has none.
  static std::unique_ptr<SqliteValueTable> Open(const SqliteConnection& connection);

  bool Put(std::int64_t row, int slot, bool present, std::string_view bytes);

  // The rows of one record, read in turn: call Seek with rows in rising order, then Next
  // until it gives false.
  struct Entry {
    int slot = 0;
    bool present = false;
    std::string bytes;
  };
  void Seek(std::int64_t row);
  bool Next(Entry& entry);

 private:
  explicit SqliteValueTable(std::unique_ptr<SqliteStatement> statement)
      : statement_(std::move(statement)) {}
  void Advance();

  std::unique_ptr<SqliteStatement> statement_;
  bool atRow_ = false;        // the statement stands on a row
  std::int64_t rowOfEntry_ = 0;
  std::int64_t row_ = 0;      // the record Seek asked for
};

}  // namespace corvella
