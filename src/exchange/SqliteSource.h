#pragma once
// An SQLite database file opened for reading: its bytes read whole (a regular file only,
// MappedFile), checked to be an SQLite database, and looked at in a private copy in memory
// (SqliteConnection), so that nothing is ever written to the file or beside it.  A file
// whose write-ahead log beside it still holds changes is refused: its own bytes are not
// the whole database.

#include <memory>
#include <string>
#include <vector>

#include "engine/TextPattern.h"
#include "exchange/SqliteConnection.h"

namespace corvella {

class SqliteSource {
 public:
  // Nothing when the file cannot be used; problem then says why, as a message for a person.
  static std::unique_ptr<SqliteSource> Open(const std::string& path, TextPattern& problem);
  // The same for bytes already in memory (tests, fuzzing); path only names them.  Given an
  // owner that keeps them alive and unchanged they are read where they lie, else copied.
  static std::unique_ptr<SqliteSource> FromBytes(std::span<const std::uint8_t> bytes,
                                                 const std::string& path, TextPattern& problem,
                                                 std::shared_ptr<const void> owner = {});

  // Whether path is a regular file that begins as an SQLite database does (only its first
  // bytes are read).
  static bool IsSqliteFile(const std::string& path);

  // The tables a person may import, in name order: not SQLite's own, not the program's
  // (corvella_...), not virtual ones.
  std::vector<std::string> Tables() const;
  bool HasTable(const std::string& name) const;

  // The message for a database whose reading failed with the library's words.
  TextPattern DamagedMessage(const std::string& libraryWords) const;

  const SqliteConnection& Connection() const { return *connection_; }
  const std::string& Path() const { return path_; }

 private:
  SqliteSource(std::unique_ptr<SqliteConnection> connection, std::string path)
      : connection_(std::move(connection)), path_(std::move(path)) {}

  std::unique_ptr<SqliteConnection> connection_;
  std::string path_;
};

}  // namespace corvella
