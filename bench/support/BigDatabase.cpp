/*
 * Builds databases in memory and saves each to one file. Both writers define the same nine fields,
 * then take every record through the same steps: fill an edit buffer, assign the unique number,
 * store. The values set in the loops are worked out from the record number rather than drawn at
 * random, so a repeated run fills in the same contents. The slot numbers in those loops are
 * literals that rely on the order of the column table.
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

// A column's index here is its field's slot. Reordering the rows would send the writers' values to
// fields of another type.
const Column kColumns[] = {
    {FieldType::Text, "Name", 60},    {FieldType::Integer, "Count", 30},
    {FieldType::Float, "Price", 40},  {FieldType::Date, "Bought", 40},
    {FieldType::Time, "At", 30},      {FieldType::PopUp, "Colour", 30},
    {FieldType::CheckBox, "Paid", 15}, {FieldType::Note, "Notes", 80},
    {FieldType::Unique, "Number", 40},
};
// The index of Colour in kColumns; the two must change together.
constexpr int kPopupSlot = 5;

}  // namespace

namespace {

void DefineBigFields(CorvellaPDB& db) {
  db.InitMasterRecord();
  for (int slot = 0; slot < static_cast<int>(std::size(kColumns)); ++slot) {
    FieldDefinition& field = db.Field(slot);
    field.type = kColumns[slot].type;
    field.SetName(kColumns[slot].name);
    field.pixelsShown = kColumns[slot].pixelsShown;
  }
  for (const char* item : {"red", "green", "blue"}) {
    // The current count is the index after the last item, so each call appends.
    db.SetPopupItemText(item, kPopupSlot, db.GetPopupItemCount(kPopupSlot));
  }
}

}  // namespace

// More records than kMaxRecords are cut to that number without an error. If a record can't be
// stored, the result is false and no file is saved.
bool WriteRealisticDatabase(const std::string& path, int records) {
  CorvellaPDB db;
  DefineBigFields(db);
  db.SetDatabaseName("Customers");
  db.Field(2).maxChars = 2;
  constexpr int kImageSlot = static_cast<int>(std::size(kColumns));
  db.Field(kImageSlot).type = FieldType::Image;
  db.Field(kImageSlot).SetName("Photo");
  // Windows-1252 texts: "Müller", "Ångström", "Crème brûlée", the euro sign.
  const char* const names[] = {"M\xFCller, Hans", "\xC5ngstr\xF6m & S\xF6hne",
                               "Cr\xE8me br\xFBl\xE9" "e Caf\xE9", "O'Brien \"Bob\"",
                               "Jos\xE9 N\xFA\xF1" "ez", "Stra\xDF" "enbau GmbH"};
  // The names above are split where a letter such as e follows an escape, because C++ would read
  // it as a further hex digit. Here no escape is followed by one.
  const char* const notes[] = {"Pays in \x80, asks for \"the usual\"",
                               "Two lines:\nfirst, then second",
                               "Call before 10, not after 18; gate code 4711",
                               "S\xE9verine's order\nneeds a van\nand two people"};
  EditBuffer buffer = db.NewEditBuffer();
  for (int r = 0; r < records && r < CorvellaPDB::kMaxRecords; ++r) {
    // A new buffer for each record: only every tenth one sets the picture, and a reused buffer
    // would carry it into the next nine.
    buffer = db.NewEditBuffer();
    buffer.SetText(0, std::string(names[r % 6]) + " " + std::to_string(r));
    buffer.SetText(1, std::to_string(r * 7 - 1000));
    // Adding 10 keeps two digits after the point: record 5095 gives 95.65.
    buffer.SetText(2, std::to_string(r % 5000) + "." + std::to_string(10 + r % 90));
    buffer.SetNumber(3, 35064 + static_cast<std::uint32_t>(r % 3000));
    // The hour goes in from bit 16 and the minute from bit 8: record 75 gives 3:15, or 0x030F00.
    buffer.SetNumber(4, (static_cast<std::uint32_t>(r % 24) << 16) |
                            (static_cast<std::uint32_t>(r % 60) << 8));
    buffer.SetByte(5, static_cast<std::uint8_t>(r % 3));
    buffer.SetByte(6, static_cast<std::uint8_t>(r % 2));
    buffer.SetText(7, std::string(notes[r % 4]) + " (" + std::to_string(r) + ")");
    if (r % 10 == 0) {
      auto picture = buffer.Slot(kImageSlot);
      picture[0] = 1;
      // Starts past the first byte, which is already set. As r is a multiple of ten here, the
      // start is 1 or 11, which gives two alternating patterns.
      for (std::size_t i = 1 + static_cast<std::size_t>(r % 20); i < picture.size(); i += 37)
        picture[i] = 0xF0;
    }
    db.AssignUniqueNumbers(buffer);
    int index = CorvellaPDB::kNewRecord;
    if (!db.StoreRecord(index, buffer, false)) return false;
  }
  db.SetFileName(path);
  return db.SaveToFile();
}

bool WriteBigDatabase(const std::string& path, int records) {
  CorvellaPDB db;
  DefineBigFields(db);
  db.SetDatabaseName("Big");
  // One buffer serves all records, since slots 0 to 7 are overwritten each time.
  EditBuffer buffer = db.NewEditBuffer();
  for (int r = 0; r < records && r < CorvellaPDB::kMaxRecords; ++r) {
    buffer.SetText(0, "Customer name " + std::to_string(r));
    buffer.SetText(1, std::to_string(r * 7 - 1000));
    buffer.SetText(2, std::to_string(r) + ".25");
    buffer.SetNumber(3, 35064 + static_cast<std::uint32_t>(r % 3000));
    buffer.SetNumber(4, static_cast<std::uint32_t>(r % 24) << 16);
    buffer.SetByte(5, static_cast<std::uint8_t>(r % 3));
    buffer.SetByte(6, static_cast<std::uint8_t>(r % 2));
    buffer.SetText(7, "A note of a few words that stands for a typical remark\nline two " +
                          std::to_string(r));
    db.AssignUniqueNumbers(buffer);
    int index = CorvellaPDB::kNewRecord;
    if (!db.StoreRecord(index, buffer, false)) return false;
  }
  db.SetFileName(path);
  return db.SaveToFile();
}

}  // namespace corvella::bench
