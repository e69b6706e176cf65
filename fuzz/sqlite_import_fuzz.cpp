// Arbitrary bytes read as an SQLite database file and imported, table by table (at most
// three), into a new database: nothing crashes, every record fits a database, and a value
// converted back into a field and out again changes no more the second time than the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/CorvellaPDB.h"
#include "engine/ValueBytes.h"
#include "exchange/SqliteImport.h"
#include "exchange/SqliteSource.h"
#include "exchange/TypedFieldValue.h"

namespace {

// Each stored value goes out to an SqlValue, back into a field and out again, twice over. The
// first conversion may still normalise a value, so once is not compared; from then on the value
// must be settled, so twice and thrice must be equal.
void CheckValues(const corvella::CorvellaPDB& database) {
  corvella::SqlValue once, twice, thrice;
  corvella::TypedFieldValue::Stored stored;
  for (int record = 0; record < database.GetRecordCount(); ++record) {
    const auto bytes = database.GetRecordData(record);
    if (bytes.size() > static_cast<std::size_t>(corvella::CorvellaPDB::kMaxStoredRecordSize))
      std::abort();
    const corvella::RecordValues values(bytes);
    for (int slot = 0; slot < corvella::kFieldSlots; ++slot) {
      const auto at = static_cast<std::size_t>(slot);
      const corvella::FieldType type = database.Field(slot).type;
      // Fields without a column have no SqlValue form to convert, and pictures are left out of the
      // round trip.
      if (!corvella::TypedFieldValue::HasColumn(type) || type == corvella::FieldType::Image)
        continue;
      corvella::TypedFieldValue::FromStored(database, slot, values.present[at], values.values[at],
                                            once);
      corvella::TypedFieldValue::ToStored(database, slot, once, stored);
      // This views the buffer of stored, which the next ToStored refills, so it may be read only
      // until then; second is taken afresh afterwards for the same reason.
      const auto first = std::span(reinterpret_cast<const std::uint8_t*>(stored.bytes.data()),
                                   stored.bytes.size());
      corvella::TypedFieldValue::FromStored(database, slot, stored.present, first, twice);
      corvella::TypedFieldValue::ToStored(database, slot, twice, stored);
      const auto second = std::span(reinterpret_cast<const std::uint8_t*>(stored.bytes.data()),
                                    stored.bytes.size());
      corvella::TypedFieldValue::FromStored(database, slot, stored.present, second, thrice);
      if (!(twice == thrice)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvella::TextPattern problem;
  const std::unique_ptr<corvella::SqliteSource> source =
      corvella::SqliteSource::FromBytes({data, size}, "fuzz.sqlite", problem);
  if (!source) return 0;
  int tried = 0;
  for (const std::string& table : source->Tables()) {
    // The fourth table ends the loop before anything is built for it, which bounds the time one
    // input takes.
    if (++tried > 3) break;
    corvella::CorvellaPDB database;
    corvella::SqliteImportOptions options;
    options.table = table;
    corvella::PromptsProgress progress(corvella::SilentPrompts::Instance());
    // The outcome is not looked at: whatever records an import leaves behind, even one that
    // stopped early, must pass the checks below.
    corvella::ImportFromSqliteSource(database, *source, options, progress);
    if (database.GetRecordCount() > corvella::CorvellaPDB::kMaxRecords) std::abort();
    CheckValues(database);
  }
  return 0;
}
