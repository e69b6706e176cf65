#pragma once
// One prepared SQLite statement.  Every value from outside (a record's value, a name
// compared with) is bound as a parameter, never written into the SQL text; names of tables
// and columns go into the text only through QuoteSqlName.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/SqlValue.h"

namespace corvella {

class SqliteConnection;

class SqliteStatement {
 public:
  SqliteStatement(const SqliteConnection& connection, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // False when the SQL could not be prepared (no such table, a damaged schema).
  bool IsValid() const { return statement_ != nullptr; }

  // Parameters count from 1.  Texts and blobs are copied only when transient is true: the
  // caller otherwise keeps them alive and unchanged until the statement has been stepped.
  void BindNull(int index);
  void BindInteger(int index, std::int64_t value);
  void BindReal(int index, double value);
  void BindText(int index, std::string_view utf8, bool transient = true);
  void BindBlob(int index, std::string_view bytes, bool transient = true);
  void Bind(int index, const SqlValue& value, bool transient = true);

  // True when a row is ready; false when the statement is done or failed (Failed says).
  bool Step();
  // Steps to the end and resets for the next use; false when it failed.
  bool Run();
  void Reset();
  bool Failed() const { return failed_; }
  int ErrorCode() const { return errorCode_; }

  int ColumnCount() const;
  // The column's declared type as the table states it ("" when none).
  std::string DeclaredType(int column) const;
  std::string ColumnName(int column) const;
  bool IsNull(int column) const;
  std::int64_t Integer(int column) const;
  // The value as text, as SQLite writes numbers; empty for NULL.  Valid until the next
  // Step or a call for another kind of the same column.
  std::string_view Text(int column) const;
  std::string_view Blob(int column) const;
  void Read(int column, SqlValue& value) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  bool failed_ = false;
  int errorCode_ = SQLITE_OK;
};

}  // namespace corvella
