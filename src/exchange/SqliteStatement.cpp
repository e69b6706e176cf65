/*
 * Wraps one prepared statement from compiling through binding, stepping and reading to its
 * release. Parameters are bound first, counted from 1; Step then moves to a row, whose columns,
 * counted from 0, can be read until the next Step or Reset. A failure is remembered in failed_ and
 * errorCode_, and Reset clears neither, so a statement that failed once gives no more rows.
 */
#include "exchange/SqliteStatement.h"

#include "exchange/SqliteConnection.h"

namespace corvella {

SqliteStatement::SqliteStatement(const SqliteConnection& connection, std::string_view sql) {
  // The length is passed, so sql need not end in a zero byte. The null tail pointer means that
  // text after the first statement is ignored.
  if (sqlite3_prepare_v2(connection.Handle(), sql.data(), static_cast<int>(sql.size()),
                         &statement_, nullptr) != SQLITE_OK) {
    // Finalizing a null pointer does nothing. The null left in statement_ is what IsValid and Step
    // test.
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

void SqliteStatement::BindNull(int index) {
  sqlite3_bind_null(statement_, index);
}

void SqliteStatement::BindInteger(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindReal(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
}

// With transient false the library keeps only the pointer, which saves a copy but ties the text's
// lifetime to the statement's use.
void SqliteStatement::BindText(int index, std::string_view utf8, bool transient) {
  sqlite3_bind_text64(statement_, index, utf8.data(), utf8.size(),
                      transient ? SQLITE_TRANSIENT : SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindBlob(int index, std::string_view bytes, bool transient) {
  // An empty blob is still a blob, not NULL: the library takes a null pointer for NULL.
  static const char kNothing = 0;
  sqlite3_bind_blob64(statement_, index, bytes.empty() ? &kNothing : bytes.data(), bytes.size(),
                      transient ? SQLITE_TRANSIENT : SQLITE_STATIC);
}

void SqliteStatement::Bind(int index, const SqlValue& value, bool transient) {
  switch (value.kind) {
    case SqlValue::Kind::Null:
      BindNull(index);
      break;
    case SqlValue::Kind::Integer:
      BindInteger(index, value.integer);
      break;
    case SqlValue::Kind::Real:
      BindReal(index, value.real);
      break;
    case SqlValue::Kind::Text:
      BindText(index, value.bytes, transient);
      break;
    case SqlValue::Kind::Blob:
      BindBlob(index, value.bytes, transient);
      break;
  }
}

// A finished statement and a failed one both give false, so a caller that must tell them apart
// asks Failed after its loop.
bool SqliteStatement::Step() {
  if (!statement_ || failed_) return false;
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) {
    failed_ = true;
    errorCode_ = result;
  }
  return false;
}

bool SqliteStatement::Run() {
  while (Step()) {
  }
  const bool done = statement_ && !failed_;
  // The library refuses new bindings on a statement that has been stepped and not reset, so this
  // lets the next round bind again. Bound values survive it.
  Reset();
  return done;
}

void SqliteStatement::Reset() {
  if (statement_) sqlite3_reset(statement_);
}

int SqliteStatement::ColumnCount() const {
  return statement_ ? sqlite3_column_count(statement_) : 0;
}

// The library gives a null pointer for a column that is an expression and not a plain table
// column, which becomes "".
std::string SqliteStatement::DeclaredType(int column) const {
  const char* type = statement_ ? sqlite3_column_decltype(statement_, column) : nullptr;
  return type ? type : "";
}

std::string SqliteStatement::ColumnName(int column) const {
  const char* name = statement_ ? sqlite3_column_name(statement_, column) : nullptr;
  return name ? name : "";
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::Integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

// The text is fetched before its length, because fetching may convert the value: an integer 1234
// becomes "1234", 4 bytes.
std::string_view SqliteStatement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

// An empty blob and NULL both give an empty view; IsNull tells them apart.
std::string_view SqliteStatement::Blob(int column) const {
  const void* blob = sqlite3_column_blob(statement_, column);
  if (!blob) return {};
  return {static_cast<const char*>(blob),
          static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

// The kind is asked before a getter runs, since a conversion would make the reported kind
// unreliable. Texts and blobs are copied, so value outlives the next Step.
void SqliteStatement::Read(int column, SqlValue& value) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      value.SetInteger(Integer(column));
      break;
    case SQLITE_FLOAT:
      value.SetReal(sqlite3_column_double(statement_, column));
      break;
    case SQLITE_TEXT:
      value.SetText().assign(Text(column));
      break;
    case SQLITE_BLOB:
      value.SetBlob().assign(Blob(column));
      break;
    default:
      value.SetNull();
      break;
  }
}

}  // namespace corvella
