/*
 * Turns records into rows of typed cells and writes the finished database to the target path in
 * one piece. ExportToSQLite opens a connection in memory, begins a transaction and hands over to
 * WriteRecords, which creates the tables and inserts one row per chosen record. The cells of a row
 * serve twice: they are bound to the INSERT, then ExactRecords checks them for what an import
 * could not rebuild. The connection must outlive the view of its bytes, which is read after the
 * commit.
 */
#include "exchange/SqliteExport.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/AtomicFileWriter.h"
#include "engine/TranslatableText.h"
#include "engine/ValueBytes.h"
#include "exchange/RecordAssembler.h"
#include "exchange/SqlNames.h"
#include "exchange/SqlValue.h"
#include "exchange/SqliteConnection.h"
#include "exchange/SqliteSchemaTables.h"
#include "exchange/SqliteStatement.h"
#include "exchange/SqliteValueTable.h"
#include "exchange/TypedFieldValue.h"

namespace corvella {
namespace {

std::string CreateTableSql(const std::string& table, const CorvellaPDB& database,
                           const std::vector<int>& slots,
                           const std::array<std::string, kFieldSlots>& columns) {
  std::string sql = "CREATE TABLE " + SqlNames::Quote(table) + " (";
  // SQLite accepts no table without columns, so a database with no field to show gets this one,
  // which WriteRecords fills with the row number.
  if (slots.empty()) sql += "\"Record\" INTEGER";
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i > 0) sql += ", ";
    const int slot = slots[i];
    sql += SqlNames::Quote(columns[static_cast<std::size_t>(slot)]);
    sql += ' ';
    sql += TypedFieldValue::DeclaredType(database.Field(slot));
  }
  return sql + ")";
}

// Three columns give VALUES (?,?,?); none still gives VALUES (?), for the "Record" column
// CreateTableSql makes then.
std::string InsertSql(const std::string& table, std::size_t columns) {
  std::string sql = "INSERT INTO " + SqlNames::Quote(table) + " VALUES (";
  for (std::size_t i = 0; i < std::max<std::size_t>(columns, 1); ++i) sql += i == 0 ? "?" : ",?";
  return sql + ")";
}

// Notes in corvella_values what of one record its typed values would not give back.
class ExactRecords {
 public:
  // The assembler gets the same tag as the one in the import's RowImporter, so both start a record
  // alike.
  ExactRecords(const CorvellaPDB& database, SqliteValueTable& table)
      : database_(database), table_(table), assembler_(database, SqliteValueTable::kNewTag) {}

  // Plays the import through for one record and keeps what would be lost, from the smallest piece
  // to the largest: single values, the head, the whole record. cells[i] must be the typed form of
  // slots[i] of this same record. False means that a row could not be stored.
  bool Note(std::int64_t row, std::span<const std::uint8_t> record, const RecordValues& values,
            const std::vector<int>& slots, const std::vector<SqlValue>& cells) {
    assembler_.Clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const int slot = slots[i];
      const auto at = static_cast<std::size_t>(slot);
      const bool present = values.present[at];
      const ValueSpan value = values.values[at];
      if (!TypedFieldValue::ComesBack(database_, slot, present, value, cells[i], stored_) &&
          !table_.Put(row, slot, present, SqlValue::AsText(value))) {
        return false;
      }
      // Either way an import ends up with the original bytes, from the cell or from the kept
      // value, so the assembler is given those.
      assembler_.present[at] = present;
      assembler_.values[at] = SqlValue::AsText(value);
    }
    const auto head = RecordAssembler::HeadOf(record);
    if (!std::ranges::equal(head, assembler_.NewHead())) {
      // When SetHead returns false no head is stored, and the comparison of whole records below
      // decides.
      if (assembler_.SetHead(head) && !table_.Put(row, SqliteValueTable::kHeadSlot, true, SqlValue::AsText(head)))
        return false;
    }
    // Catches any difference that the values and the head do not account for.
    if (!std::ranges::equal(assembler_.Assemble(), record)) {
      return table_.Put(row, SqliteValueTable::kRecordSlot, true, SqlValue::AsText(record));
    }
    return true;
  }

 private:
  const CorvellaPDB& database_;
  SqliteValueTable& table_;
  RecordAssembler assembler_;
  TypedFieldValue::Stored stored_;
};

// Cancelled is apart from Failed because the library has no error message to quote for it.
enum class Outcome { Written, Failed, Cancelled };

Outcome WriteRecords(SqliteConnection& connection, const CorvellaPDB& database,
                  const std::string& table, const SqliteExportOptions& options,
                  ConversionProgress& progress) {
  const std::vector<int> slots = SqlNames::ColumnSlots(database);
  const std::array<std::string, kFieldSlots> columns = SqlNames::ColumnNames(database);
  if (!connection.Execute(CreateTableSql(table, database, slots, columns).c_str())) return Outcome::Failed;
  std::unique_ptr<SqliteValueTable> values;
  std::unique_ptr<ExactRecords> exact;
  if (options.withSchemaTables) {
    if (!SqliteSchemaTables::Write(connection, database, table, columns)) return Outcome::Failed;
    values = SqliteValueTable::Create(connection);
    if (!values) return Outcome::Failed;
    exact = std::make_unique<ExactRecords>(database, *values);
  }
  SqliteStatement insert(connection, InsertSql(table, slots.size()));
  if (!insert.IsValid()) return Outcome::Failed;
  std::vector<SqlValue> cells(slots.size());
  const int count = database.GetRecordCount();
  // Counts rows written, not records seen: with the filter on, records 0, 2 and 5 become rows 1, 2
  // and 3. SQLite numbers the rows of a new table the same way, so an import finds the kept values
  // by rowid.
  std::int64_t row = 0;
  for (int index = 0; index < count; ++index) {
    if (!progress.Step(index)) return Outcome::Cancelled;
    if (options.withinFilters && !database.IsRecordVisible(index)) continue;
    const auto record = database.GetRecordData(index);
    const RecordValues recordValues(record);
    ++row;
    if (slots.empty()) insert.BindInteger(1, row);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const auto at = static_cast<std::size_t>(slots[i]);
      TypedFieldValue::FromStored(database, slots[i], recordValues.present[at],
                                  recordValues.values[at], cells[i]);
      // Parameters count from 1. The cells stay in place and unchanged until Run, so the binding
      // needs no copy of them.
      insert.Bind(static_cast<int>(i) + 1, cells[i], /*transient=*/false);
    }
    if (!insert.Run()) return Outcome::Failed;
    if (exact && !exact->Note(row, record, recordValues, slots, cells)) return Outcome::Failed;
  }
  return Outcome::Written;
}

}  // namespace

bool ExportToSQLite(const CorvellaPDB& database, const std::string& path,
                    const SqliteExportOptions& options, ConversionProgress& progress,
                    TextPattern* failure) {
  auto fail = [failure](TextPattern reason) {
    if (failure) *failure = std::move(reason);
    return false;
  };
  // About the size of the records: pictures shrink as PNG, the rest grows a little.
  std::size_t recordBytes = 0;
  for (const RecordEntry& entry : database.Records()) recordBytes += entry.bytes.size();
  std::unique_ptr<SqliteConnection> connection =
      SqliteConnection::CreateEmpty(recordBytes + (std::size_t{1} << 16));
  if (!connection) return fail(CORVELLA_TEXT("Core", "Not enough memory."));
  progress.Start(CORVELLA_TEXT("Core", "Exporting to SQLite Database..."), database.GetRecordCount());
  Outcome outcome = Outcome::Failed;
  // A failed export drops the whole database, so a rollback journal would gain nothing.
  if (connection->Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN")) {
    outcome = WriteRecords(*connection, database, SqlNames::TableName(database), options, progress);
    if (outcome == Outcome::Written && !connection->Execute("COMMIT")) outcome = Outcome::Failed;
  }
  progress.End();
  if (outcome == Outcome::Cancelled) return fail(CORVELLA_TEXT("Core", "Cancelled"));
  // The message is read before another call on the connection can replace it.
  if (outcome == Outcome::Failed) return fail(TextPattern::Path(connection->ErrorMessage()));
  const std::string_view bytes = connection->FileBytes();
  if (bytes.empty()) return fail(CORVELLA_TEXT("Core", "Not enough memory."));
  // Like every export it reaches the disk before it replaces the old file.
  AtomicFileWriter file(path);
  // The chain stops at the first step that fails, so Commit is reached only after a complete
  // Write.
  if (!(file.Open() && file.Write(bytes) && file.Commit())) {
    return fail(TextPattern::Path(file.FailureReason()));
  }
  return true;
}

}  // namespace corvella
