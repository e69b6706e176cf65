/*
 * Writes and reads the side table of stored bytes through one statement, an insert after Create or
 * an ordered select after Open. Reading is a merge: the select always stands one entry ahead, and
 * Seek and Next move it forward only.
 */
#include "exchange/SqliteValueTable.h"

namespace corvella {

std::unique_ptr<SqliteValueTable> SqliteValueTable::Create(SqliteConnection& connection) {
  if (!connection.Execute("CREATE TABLE corvella_values (record INTEGER, slot INTEGER, "
                          "stored BLOB, PRIMARY KEY (record, slot)) WITHOUT ROWID")) {
    return nullptr;
  }
  auto insert = std::make_unique<SqliteStatement>(connection,
                                                  "INSERT INTO corvella_values VALUES (?,?,?)");
  if (!insert->IsValid()) return nullptr;
  return std::unique_ptr<SqliteValueTable>(new SqliteValueTable(std::move(insert)));
}

std::unique_ptr<SqliteValueTable> SqliteValueTable::Open(const SqliteConnection& connection) {
  auto select = std::make_unique<SqliteStatement>(
      connection, "SELECT record, slot, stored FROM corvella_values ORDER BY record, slot");
  if (!select->IsValid()) return nullptr;
  std::unique_ptr<SqliteValueTable> table(new SqliteValueTable(std::move(select)));
  table->Advance();
  return table;
}

// A second entry with the same record and slot breaks the primary key and gives false. The bytes
// need no copy, as Run ends before Put returns.
bool SqliteValueTable::Put(std::int64_t row, int slot, bool present, std::string_view bytes) {
  statement_->BindInteger(1, row);
  statement_->BindInteger(2, slot);
  if (present) {
    statement_->BindBlob(3, bytes, /*transient=*/false);
  } else {
    statement_->BindNull(3);
  }
  return statement_->Run();
}

void SqliteValueTable::Advance() {
  atRow_ = statement_->Step();
  if (atRow_) rowOfEntry_ = statement_->Integer(0);
}

void SqliteValueTable::Seek(std::int64_t row) {
  // Entries of records that were not asked for are skipped here.
  row_ = row;
  while (atRow_ && rowOfEntry_ < row) Advance();
}

bool SqliteValueTable::Next(Entry& entry) {
  if (!atRow_ || rowOfEntry_ != row_) return false;
  const std::int64_t slot = statement_->Integer(1);
  // Checked before narrowing: 4294967296 would otherwise become slot 0. Slots outside -2 to 29
  // become -3.
  entry.slot = slot < -2 || slot >= 30 ? -3 : static_cast<int>(slot);
  entry.present = !statement_->IsNull(2);
  const std::string_view blob = statement_->Blob(2);
  // Copied before Advance, which makes the view invalid.
  entry.bytes.assign(blob);
  Advance();
  return true;
}

}  // namespace corvella
