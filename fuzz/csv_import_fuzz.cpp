// Arbitrary bytes as a CSV file imported as a whole, the way drops, plug-ins and
// CONVERT:TOPDB import: into a new database, or replacing or appending to the records of a
// database with a field of every kind the import fills.  The first byte chooses the mode,
// the separator, the encoding and whether the first line holds names.  Nothing may crash;
// the database never holds more than 65,000 records, and what was imported saves and loads
// back whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/CorvellaPDB.h"
#include "exchange/CsvImport.h"

namespace {

using corvella::FieldType;

// An existing database with a field of each kind the import fills, and two records.
void DefineExisting(corvella::CorvellaPDB& db) {
  db.InitDefaultHeader("Existing");
  db.InitMasterRecord();
  const struct {
    int slot;
    FieldType type;
    const char* name;
  } fields[] = {
      {0, FieldType::Text, "Name"},     {1, FieldType::Integer, "Count"},
      {2, FieldType::Float, "Price"},   {3, FieldType::PopUp, "Colour"},
      {4, FieldType::CheckBox, "Done"}, {5, FieldType::Unique, "Id"},
      {6, FieldType::Image, "Photo"},   {7, FieldType::Date, "Day"},
      {8, FieldType::Time, "At"},       {9, FieldType::Link, "Link"},
      {11, FieldType::Note, "Notes"},   {12, FieldType::Heading, "Heading"},
  };
  for (const auto& f : fields) {
    db.Field(f.slot).type = f.type;
    db.Field(f.slot).SetName(f.name);
  }
  db.SetPopupItemText("red", 3, 0);
  db.SetPopupItemText("green", 3, 1);
  db.SetPopupItemCount(3, 2);
  for (const char* name : {"first", "second"}) {
    corvella::EditBuffer buffer = db.NewEditBuffer();
    buffer.SetText(0, name);
    int index = corvella::CorvellaPDB::kNewRecord;
    db.StoreRecord(index, buffer, false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string path = fuzzing::ScratchPath("import.csv");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  fuzzing::ScriptedPrompts prompts;
  prompts.answer = corvella::Answer::Yes;  // the import goes as far as it can
  corvella::EngineContext context;
  context.prompts = &prompts;
  corvella::CorvellaPDB database(context);

  corvella::CsvImportOptions options;
  options.mode = static_cast<corvella::CsvImportMode>(choice % 3);
  if (options.mode != corvella::CsvImportMode::NewDatabase) DefineExisting(database);
  options.hasFieldNames = (choice & 0x04) != 0;
  options.physicalOrder = (choice & 0x08) != 0;
  options.databaseName = "Imported";
  const char separators[] = {',', ';', '\t', '|'};
  options.separator = separators[(choice >> 4) % 4];
  switch (choice >> 6) {
    case 1:
      options.encoding = corvella::CsvEncoding::Windows1252;
      break;
    case 2:
      options.encoding = corvella::CsvEncoding::Utf8;
      break;
    default:
      break;  // as the file says
  }
  const corvella::CsvImportResult result = corvella::ImportFromCSV(database, path, options);
  std::remove(path.c_str());
  if (result == corvella::CsvImportResult::CannotOpen) __builtin_trap();
  if (database.GetRecordCount() > corvella::CorvellaPDB::kMaxRecords) __builtin_trap();

  // Every record reads, and the database saves and loads back whole.
  const int records = database.GetRecordCount();
  for (int r = 0; r < std::min(records, 64); ++r) {
    for (int slot = 0; slot < corvella::kFieldSlots; ++slot) {
      std::string text;
      database.GetFieldText(r, slot, text);
    }
  }
  const std::vector<std::uint8_t> bytes = database.SaveToBytes();
  corvella::CorvellaPDB reloaded(context);
  if (!reloaded.LoadFromBytes(bytes, "imported.pdb") || reloaded.GetRecordCount() != records) {
    __builtin_trap();
  }
  return 0;
}
