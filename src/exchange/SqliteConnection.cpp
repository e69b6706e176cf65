#include "exchange/SqliteConnection.h"

#include <algorithm>
#include <cstring>

namespace corvella {
namespace {

constexpr char kSignature[] = "SQLite format 3";  // and its zero byte: 16 bytes
constexpr std::size_t kSignatureSize = sizeof kSignature;
// Bytes 18 and 19 of the file header: 1 for a rollback journal, 2 for a write-ahead log.
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kHeaderSize = 100;

sqlite3* OpenMemory() {
  sqlite3* db = nullptr;
  // One thread uses a connection: the library's locks would only cost time.
  if (sqlite3_open_v2(":memory:", &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

bool SqliteConnection::HasSqliteSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kSignatureSize && std::memcmp(bytes.data(), kSignature, kSignatureSize) == 0;
}

std::unique_ptr<SqliteConnection> SqliteConnection::CreateEmpty(std::size_t expectedSize) {
  sqlite3* db = OpenMemory();
  if (!db) return nullptr;
  // Made as a database of bytes in memory, so that its bytes can be written out without a
  // copy of them.  The room is the library's from here on.
  auto* room = expectedSize > 0 ? static_cast<unsigned char*>(sqlite3_malloc64(expectedSize))
                                : nullptr;
  const auto roomSize = room ? static_cast<sqlite3_int64>(expectedSize) : 0;
  if (sqlite3_deserialize(db, "main", room, 0, roomSize,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
  connection->Defend();
  return connection;
}

std::unique_ptr<SqliteConnection> SqliteConnection::FromFileBytes(
    std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner) {
  if (!HasSqliteSignature(bytes) || bytes.size() < kHeaderSize) return nullptr;
  sqlite3* db = OpenMemory();
  if (!db) return nullptr;
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  // A file in write-ahead-log mode is read as the journal mode a database in memory has
  // (its log, if it holds anything, was refused by the caller): its copy says so.
  const bool logMode = bytes[kWriteVersionAt] > 1 || bytes[kWriteVersionAt + 1] > 1;
  int result = SQLITE_OK;
  if (owner && !logMode) {
    // Read-only: the library never writes into the bytes.
    result = sqlite3_deserialize(db, "main", const_cast<unsigned char*>(bytes.data()), size, size,
                                 SQLITE_DESERIALIZE_READONLY);
  } else {
    owner.reset();
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!copy) {
      sqlite3_close(db);
      return nullptr;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[kWriteVersionAt] = std::min<unsigned char>(copy[kWriteVersionAt], 1);
    copy[kWriteVersionAt + 1] = std::min<unsigned char>(copy[kWriteVersionAt + 1], 1);
    // The copy is the library's from here on, whatever the outcome.
    result = sqlite3_deserialize(db, "main", copy, size, size,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  }
  if (result != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
  connection->owner_ = std::move(owner);
  connection->Defend();
  return connection;
}

SqliteConnection::~SqliteConnection() {
  sqlite3_close(db_);
}

void SqliteConnection::Defend() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

bool SqliteConnection::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string_view SqliteConnection::FileBytes() {
  sqlite3_int64 size = 0;
  // The bytes where the database keeps them, when it can give them so; else a copy.
  if (const unsigned char* held = sqlite3_serialize(db_, "main", &size, SQLITE_SERIALIZE_NOCOPY)) {
    return {reinterpret_cast<const char*>(held), static_cast<std::size_t>(size)};
  }
  unsigned char* copy = sqlite3_serialize(db_, "main", &size, 0);
  if (!copy) return {};
  copied_.assign(reinterpret_cast<const char*>(copy), static_cast<std::size_t>(size));
  sqlite3_free(copy);
  return copied_;
}

std::string SqliteConnection::ErrorMessage() const {
  return sqlite3_errmsg(db_);
}

int SqliteConnection::ErrorCode() const {
  return sqlite3_errcode(db_);
}

}  // namespace corvella
