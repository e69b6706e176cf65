/*
 * Opens an SQLite file for reading and lists the tables that can be imported. A file on disk is
 * mapped into memory and its bytes go to the connection, the same path that bytes already in
 * memory take. A source is handed out only after SQLite's own check of the database has passed;
 * otherwise the caller gets null and a message in problem.
 */
#include "exchange/SqliteSource.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/RegularFile.h"
#include "engine/TranslatableText.h"
#include "exchange/MappedFile.h"
#include "exchange/SqliteStatement.h"

namespace corvella {
namespace {

// Whether the write-ahead log beside path holds anything.
bool LogHoldsChanges(const std::string& path) {
  struct stat info {};
  const std::string log = path + "-wal";
  return ::stat(log.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

}  // namespace

// Looks only at the first 16 bytes; a file shorter than that is not accepted.
bool SqliteSource::IsSqliteFile(const std::string& path) {
  RegularFile file(path);
  std::uint8_t start[16];
  return file.IsOpen() && file.ReadAt(0, start, sizeof start) == sizeof start &&
         SqliteConnection::HasSqliteSignature(start);
}

std::unique_ptr<SqliteSource> SqliteSource::Open(const std::string& path, TextPattern& problem) {
  int error = 0;
  const std::shared_ptr<MappedFile> file = MappedFile::OpenRegular(path, &error);
  if (!file) {
    problem = TextPattern::Fill(CORVELLA_TEXT("Core", "Cannot read %1: %2"),
                                {TextPattern::Path(path), TextPattern::Path(RegularFile::Reason(error))});
    return nullptr;
  }
  // Only the main file's bytes are read, so changes still in the log would be missing from the
  // import. The signature is tested first so that another kind of file with a "-wal" neighbour is
  // reported as no SQLite database.
  if (SqliteConnection::HasSqliteSignature(file->Bytes()) && LogHoldsChanges(path)) {
    problem = TextPattern::Fill(
        CORVELLA_TEXT("Core",
                      "The SQLite database %1 keeps changes in its write-ahead log %2 that are "
                      "not yet in the file itself. Open it once with the sqlite3 program to "
                      "write them in, then import it again."),
        {TextPattern::Path(path), TextPattern::Path(path + "-wal")});
    return nullptr;
  }
  // The mapping goes along as owner, because the connection reads from its bytes after this
  // function has returned.
  return FromBytes(file->Bytes(), path, problem, file);
}

std::unique_ptr<SqliteSource> SqliteSource::FromBytes(std::span<const std::uint8_t> bytes,
                                                      const std::string& path,
                                                      TextPattern& problem,
                                                      std::shared_ptr<const void> owner) {
  std::unique_ptr<SqliteConnection> connection =
      SqliteConnection::FromFileBytes(bytes, std::move(owner));
  if (!connection) {
    problem = TextPattern::Fill(CORVELLA_TEXT("Core", "%1 is not an SQLite database."),
                                {TextPattern::Path(path)});
    return nullptr;
  }
  std::unique_ptr<SqliteSource> source(new SqliteSource(std::move(connection), path));
  // The whole file is checked once, before anything is taken from it.
  SqliteStatement check(source->Connection(), "PRAGMA quick_check");
  std::string words;
  // quick_check answers with a single row "ok" or with rows naming problems, of which the first is
  // shown.
  while (check.Step()) {
    if (check.Text(0) != "ok") {
      words = std::string(check.Text(0));
      break;
    }
  }
  // A check that could not be prepared or broke off has no usable rows, so the library's error is
  // reported instead.
  if (!check.IsValid() || check.Failed()) words = source->Connection().ErrorMessage();
  if (!words.empty()) {
    problem = source->DamagedMessage(words);
    return nullptr;
  }
  return source;
}

TextPattern SqliteSource::DamagedMessage(const std::string& libraryWords) const {
  return TextPattern::Fill(CORVELLA_TEXT("Core", "The SQLite database %1 is damaged: %2"),
                           {TextPattern::Path(path_), TextPattern::Path(libraryWords)});
}

// Leaves out SQLite's own tables, the corvella_ tables and virtual tables. In LIKE a bare
// underscore matches any character, so without the escape a table named "corvellabooks" would be
// hidden too.
std::vector<std::string> SqliteSource::Tables() const {
  std::vector<std::string> tables;
  SqliteStatement select(*connection_,
                         "SELECT name FROM sqlite_schema WHERE type = 'table' "
                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                         "AND name NOT LIKE 'corvella\\_%' ESCAPE '\\' "
                         "AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY name");
  while (select.Step()) tables.emplace_back(select.Text(0));
  return tables;
}

// Compares exactly, including case, and finds only tables that Tables lists.
bool SqliteSource::HasTable(const std::string& name) const {
  const std::vector<std::string> tables = Tables();
  return std::find(tables.begin(), tables.end(), name) != tables.end();
}

}  // namespace corvella
