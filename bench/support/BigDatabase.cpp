/*
 * Fills a new database in memory from a fixed column table and saves it to the given path. Columns
 * and pop-up items are set up first, then one edit buffer is refilled and stored for each record.
 * Values depend only on the record number, apart from the unique numbers, which the database
 * assigns.
 */
#include "BigDatabase.h"

#include <cstdint>
#include <iterator>

#include "engine/CorvellaPDB.h"

namespace corvella::bench {

namespace {

struct Column {
  FieldType type;
  const char* name;
  std::uint16_t pixelsShown;
};

const Column kColumns[] = {
    {FieldType::Text, "Name", 60},    {FieldType::Integer, "Count", 30},
    {FieldType::Float, "Price", 40},  {FieldType::Date, "Bought", 40},
    {FieldType::Time, "At", 30},      {FieldType::PopUp, "Colour", 30},
    {FieldType::CheckBox, "Paid", 15}, {FieldType::Note, "Notes", 80},
    {FieldType::Unique, "Number", 40},
};
// Must stay the position of the PopUp column in kColumns, counted from 0.
constexpr int kPopupSlot = 5;

}  // namespace

bool WriteBigDatabase(const std::string& path, int records) {
  CorvellaPDB db;
  db.InitMasterRecord();
  db.SetDatabaseName("Big");
  for (int slot = 0; slot < static_cast<int>(std::size(kColumns)); ++slot) {
    FieldDefinition& field = db.Field(slot);
    field.type = kColumns[slot].type;
    field.SetName(kColumns[slot].name);
    field.pixelsShown = kColumns[slot].pixelsShown;
  }
  for (const char* item : {"red", "green", "blue"}) {
    // The current item count serves as the index, so each colour goes after the last.
    db.SetPopupItemText(item, kPopupSlot, db.GetPopupItemCount(kPopupSlot));
  }
  EditBuffer buffer = db.NewEditBuffer();
  for (int r = 0; r < records && r < CorvellaPDB::kMaxRecords; ++r) {
    buffer.SetText(0, "Customer name " + std::to_string(r));
    buffer.SetText(1, std::to_string(r * 7 - 1000));
    buffer.SetText(2, std::to_string(r) + ".25");
    buffer.SetNumber(3, 35064 + static_cast<std::uint32_t>(r % 3000));
    // The hour sits above the low 16 bits: record 25 gives 1 shifted to 65536, one o'clock.
    buffer.SetNumber(4, static_cast<std::uint32_t>(r % 24) << 16);
    // Must stay below the number of colours added above.
    buffer.SetByte(5, static_cast<std::uint8_t>(r % 3));
    buffer.SetByte(6, static_cast<std::uint8_t>(r % 2));
    buffer.SetText(7, "A note of a few words that stands for a typical remark\nline two " +
                          std::to_string(r));
    // Slot 8 is filled here, before the record is stored.
    db.AssignUniqueNumbers(buffer);
    int index = CorvellaPDB::kNewRecord;
    if (!db.StoreRecord(index, buffer, false)) return false;
  }
  db.SetFileName(path);
  return db.SaveToFile();
}

}  // namespace corvella::bench
