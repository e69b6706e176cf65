#pragma once
// One SQLite database held in memory, through the SQLite library itself.  A database is
// never opened where it lies: an export is built in memory and its bytes are written by the
// program's own file writer (a temporary file renamed over the target), and an import reads
// the file's bytes first (only a regular file, MappedFile) and looks at a private copy, so
// that SQLite never writes, locks or journals a file of the user's.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace corvella {

class SqliteConnection {
 public:
  // A new, empty database, with room for about expectedSize bytes before it grows (each
  // growth copies it).  Nothing when the library cannot make one (out of memory).
  static std::unique_ptr<SqliteConnection> CreateEmpty(std::size_t expectedSize = 0);
  // A read-only database made of bytes: the whole of a database file.  Nothing when the
  // bytes do not begin as an SQLite database does.  The schema is not read yet: a damaged
  // file shows when it is first queried.  Given an owner (what keeps bytes alive, unchanged),
  // the database reads the bytes where they lie; without one it reads a copy.
  static std::unique_ptr<SqliteConnection> FromFileBytes(std::span<const std::uint8_t> bytes,
                                                         std::shared_ptr<const void> owner = {});
  // Whether bytes begin with the 16 bytes that open every SQLite database file.
  static bool HasSqliteSignature(std::span<const std::uint8_t> bytes);

  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements of the program's own, which take no values from outside.  False on an
  // error (ErrorMessage says which).
  bool Execute(const char* sql);
  // The database as the bytes of a database file, valid until it changes or goes away;
  // empty when they cannot be had.
  std::string_view FileBytes();

  // The library's words for the last error, and its code.
  std::string ErrorMessage() const;
  int ErrorCode() const;

  sqlite3* Handle() const { return db_; }

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  // Settings for a database of outside content: no triggers, no functions with side effects
  // in its schema, no extensions, no changes to its schema by writing.
  void Defend();

  sqlite3* db_;
  std::shared_ptr<const void> owner_;  // the bytes the database reads, when not a copy
  std::string copied_;  // FileBytes when the library could not give its own
};

}  // namespace corvella
