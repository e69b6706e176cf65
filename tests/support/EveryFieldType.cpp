/*
 * Builds one database in memory, field definitions first, then settings, then records, and
 * compares two databases setting by setting and record by record. The small helpers fill single
 * slots of an EditBuffer, and Store turns a finished buffer into a new record. Two records leave
 * that path on purpose: one is packed here and cut short, the other is appended as an entry
 * without bytes.
 */
#include "support/EveryFieldType.h"

#include <gtest/gtest.h>

#include "engine/ByteOrder.h"

namespace corvella::test {
namespace {

void Define(CorvellaPDB& database, int slot, FieldType type, const std::string& name) {
  FieldDefinition& field = database.Field(slot);
  field.type = type;
  field.SetName(name);
}

// ASSERT_TRUE compiles only in a function returning void, which the maker below is not. A failure
// leaves this function alone, so the maker goes on with the next record.
void Store(CorvellaPDB& database, const EditBuffer& buffer) {
  int index = CorvellaPDB::kNewRecord;
  ASSERT_TRUE(database.StoreRecord(index, buffer, false));
}

// The link number takes the first four bytes of the slot and the tag follows from byte 4. The copy
// checks no length and adds no terminator, so the tag must fit in what is left of the slot.
void SetLinked(EditBuffer& buffer, int slot, std::uint32_t link, const std::string& tag,
               const std::string& shown) {
  buffer.SetNumber(slot, link);
  auto prefix = buffer.Slot(slot);
  std::copy(tag.begin(), tag.end(), prefix.begin() + 4);
  buffer.SetLinkedText(slot, shown);
}

// Sets every seventh byte from 1 on to a value that depends on its place and the seed, so shifted
// or swapped pictures differ. With seed 1, byte 1 becomes 32, byte 8 becomes 249 and byte 15
// becomes 466 & 0xFF = 210.
void SetPicture(EditBuffer& buffer, int slot, int seed) {
  auto picture = buffer.Slot(slot);
  picture[0] = 1;
  for (std::size_t i = 1; i < picture.size(); i += 7) {
    picture[i] = static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(seed)) & 0xFF);
  }
}

}  // namespace

std::unique_ptr<CorvellaPDB> MakeEveryFieldTypeDatabase(const EngineContext& context) {
  auto database = std::make_unique<CorvellaPDB>(context);
  database->InitDefaultHeader("Every Type");
  database->InitMasterRecord();
  CorvellaPDB& db = *database;
  Define(db, kNameSlot, FieldType::Text, "Name");
  Define(db, kCountSlot, FieldType::Integer, "Count");
  Define(db, kPriceSlot, FieldType::Float, "Price");
  // In a Float field maxChars holds the decimal places.
  db.Field(kPriceSlot).maxChars = 2;
  Define(db, kColourSlot, FieldType::PopUp, "Colour");
  Define(db, kDoneSlot, FieldType::CheckBox, "Done");
  Define(db, kNumberSlot, FieldType::Unique, "Number");
  Define(db, kPictureSlot, FieldType::Image, "Picture");
  Define(db, kSeenSlot, FieldType::Date, "Seen");
  Define(db, kAtSlot, FieldType::Time, "At");
  Define(db, kChildrenSlot, FieldType::Link, "Children");
  db.Field(kChildrenSlot).SetOtherDatabaseName("Kids");
  Define(db, kParentSlot, FieldType::Linked, "Parent");
  db.Field(kParentSlot).SetOtherDatabaseName("Parents");
  Define(db, kRemarksSlot, FieldType::Note, "Remarks");
  Define(db, kSectionSlot, FieldType::Heading, "Section");
  Define(db, kSupplierSlot, FieldType::DBPopup, "Supplier");
  db.Field(kSupplierSlot).SetOtherDatabaseName("Suppliers");
  Define(db, kTotalSlot, FieldType::Calculated, "Total");
  FieldDefinition& total = db.Field(kTotalSlot);
  total.operation = static_cast<std::uint8_t>(CalcOperation::Multiply);
  total.operand1 = kCountSlot;
  total.operand2 = kPriceSlot;
  total.SetResultFormat(CalcResultFormat::TwoDecimals);
  // Only the name is set, so the type stays as InitMasterRecord left it.
  db.Field(kUnusedSlot).SetName("Old field");
  Define(db, kDueSlot, FieldType::Calculated, "Due");
  FieldDefinition& due = db.Field(kDueSlot);
  due.operation = static_cast<std::uint8_t>(CalcOperation::Add);
  due.operand1 = kSeenSlot;
  // The second operand is the constant 30, not a field: Seen on 21 July 2024 gives Due on 20
  // August 2024.
  due.operand2 = 255;
  due.SetConstant2("30");
  due.SetResultFormat(CalcResultFormat::Date);
  db.Field(kRemarksSlot).exportFlag = 0;
  db.Field(kAtSlot).visible = 0;

  MasterRecord& master = db.Master();
  // A field order that is not the physical one.
  std::swap(master.fieldOrder[0], master.fieldOrder[3]);
  // Swapping only exchanges entries, so no slot is lost from the order or listed twice.
  std::swap(master.fieldOrder[7], master.fieldOrder[11]);
  master.sortKeys[0] = {static_cast<std::uint8_t>(kCountSlot), 0};
  master.sortKeys[1] = {static_cast<std::uint8_t>(kNameSlot), 1};
  master.filters[0].active = 1;
  master.filters[0].field = kCountSlot;
  // Of the counts stored below only 5 lies between 2 and 90; -42, 0 and 2147483647 fall outside.
  master.filters[0].lowerNumber = 2;
  master.filters[0].upperNumber = 90;
  master.recordTagFlag = 1;
  master.uniqueCounter = 40;
  master.SetPassword("secret");
  master.SetAuthor("R\xE9my");
  db.SetAccessLevel(AccessAction::DeleteRecords, AccessLevel::PasswordRequired);
  db.SetAccessLevel(AccessAction::EditPopups, AccessLevel::NoAccess);
  for (const char* item : {"Red", "Gr\xFCn", "Blue, dark"}) {
    // The count grows with each item, so the three land at 0, 1 and 2.
    db.SetPopupItemText(item, kColourSlot, db.GetPopupItemCount(kColourSlot));
  }
  // Two items with the same text at 3 and 4: a conversion that finds an item by its text alone
  // cannot tell them apart.
  db.SetPopupItemText("Duplicate", kColourSlot, 3);
  db.SetPopupItemText("Duplicate", kColourSlot, 4);

  EditBuffer a = db.NewEditBuffer();
  a.SetTagText("first record");
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
  // the next letter is an e.
  a.SetText(kNameSlot, "Cr\xE8me br\xFBl\xE9" "e \x80 \"quoted\", with comma");
  a.SetText(kCountSlot, "-42");
  a.SetText(kPriceSlot, "12.50");
  a.SetByte(kColourSlot, 1);
  a.SetByte(kDoneSlot, 1);
  a.SetNumber(kNumberSlot, 100000007);
  SetPicture(a, kPictureSlot, 1);
  a.SetNumber(kSeenSlot, DateToDayNumber(7, 21, 2024));
  a.SetNumber(kAtSlot, TimeValue{5, 15, 9}.ToBytes());
  a.SetNumber(kChildrenSlot, 100000003);
  SetLinked(a, kParentSlot, 100000001, "parent tag", "Mother, \xC9lodie");
  a.SetText(kRemarksSlot, "First line\nsecond line\n\nafter a blank line\r\nand a CR LF");
  a.SetText(kSupplierSlot, "Hardware \"A\" & Co");
  // The product of the fields above: -42 * 12.50 = -525.00.
  a.SetText(kTotalSlot, "-525.00");
  // A calculated date is given as its day number in decimal text, unlike Seen, which is set as a
  // number.
  a.SetText(kDueSlot, std::to_string(DateToDayNumber(8, 20, 2024)));
  Store(db, a);

  EditBuffer b = db.NewEditBuffer();
  b.SetText(kNameSlot, "");
  b.SetText(kPriceSlot, "3,5");  // typed with a decimal comma
  b.SetByte(kColourSlot, 200);   // past the list: "No Value"
  b.SetByte(kDoneSlot, 2);
  b.SetNumber(kAtSlot, TimeValue{0, 0, TimeValue::kNoTimeHours}.ToBytes());
  // Count is not set in this record, so the product has no first operand.
  b.SetText(kTotalSlot, "Error!");
  Store(db, b);

  EditBuffer c = db.NewEditBuffer();
  c.SetText(kNameSlot, "Tab\there, line\nbreak, 100% \\ backslash");
  // The largest signed 32-bit number.
  c.SetText(kCountSlot, "2147483647");
  c.SetText(kPriceSlot, "not a number");
  c.SetByte(kColourSlot, 4);  // the second "Duplicate"
  c.SetNumber(kNumberSlot, 100000039);
  c.SetNumber(kSeenSlot, DateToDayNumber(2, 29, 2000));
  c.SetNumber(kAtSlot, TimeValue{59, 59, 23}.ToBytes());
  // The largest unsigned 32-bit link, with neither tag nor shown text.
  SetLinked(c, kParentSlot, 4294967295u, "", "");
  c.SetText(kTotalSlot, "0.10");
  Store(db, c);

  // A record stored before the fields from the Pop-Up on were defined: it ends early.
  EditBuffer d = db.NewEditBuffer();
  d.SetText(kNameSlot, "Old record");
  d.SetText(kCountSlot, "5");
  std::vector<std::uint8_t> packed;
  db.EditBufferToStored(d, packed);
  const std::size_t start = 1 + kRecordTagSize;
  std::size_t at = start;
  // Each entry is a two-byte little-endian length and that many bytes, so a length of 10 moves at
  // by 12. Three steps pass Name, Count and Price and stop where the entry of slot 3 begins.
  for (int slot = 0; slot < 3; ++slot) at += 2 + ReadLE16(packed.data() + at);
  packed.resize(at);
  // Two 0xFF bytes end the record where the length of the next entry would stand.
  packed.push_back(0xFF);
  packed.push_back(0xFF);
  int index = CorvellaPDB::kNewRecord;
  EXPECT_TRUE(db.StoreRecordBytes(index, packed, false));

  // A record that could not be read: no bytes at all.
  RecordEntry empty;
  empty.attributes = RecordEntry::kDirtyAttribute;
  db.AppendRecordEntry(std::move(empty));

  EditBuffer e = db.NewEditBuffer();
  e.SetText(kNameSlot, std::string(40, 'x'));
  e.SetText(kRemarksSlot, std::string(1999, 'n'));
  SetPicture(e, kPictureSlot, 9);
  e.SetText(kCountSlot, "0");
  e.SetText(kPriceSlot, "0.00");
  Store(db, e);

  // Stays behind the last change, so that the database is handed over as loaded and unmodified.
  db.SetModified(false);
  db.SetLoaded(true);
  return database;
}

void ExpectSameDatabase(const CorvellaPDB& a, const CorvellaPDB& b) {
  EXPECT_EQ(a.GetDatabaseName(), b.GetDatabaseName());
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    EXPECT_EQ(a.Field(slot), b.Field(slot)) << "field definition of slot " << slot;
    EXPECT_EQ(a.Popups(slot).items, b.Popups(slot).items) << "pop-up items of slot " << slot;
  }
  // Copies, so that the passwords can be blanked on both sides without touching the databases. The
  // single comparisons name the setting that differs; the whole one catches the rest.
  MasterRecord ma = a.Master(), mb = b.Master();
  ma.password.fill(0);
  mb.password.fill(0);
  EXPECT_EQ(ma.fieldOrder, mb.fieldOrder);
  EXPECT_EQ(ma.sortKeys, mb.sortKeys);
  EXPECT_EQ(ma.filters, mb.filters);
  EXPECT_EQ(ma.uniqueCounter, mb.uniqueCounter);
  EXPECT_EQ(ma.accessLevels, mb.accessLevels);
  EXPECT_EQ(ma, mb) << "the settings";
  // Stops here when the counts differ, since the loop reads b at the indexes of a.
  ASSERT_EQ(a.GetRecordCount(), b.GetRecordCount());
  for (int record = 0; record < a.GetRecordCount(); ++record) {
    const auto x = a.GetRecordData(record), y = b.GetRecordData(record);
    EXPECT_TRUE(std::ranges::equal(x, y)) << "record " << record;
  }
}

}  // namespace corvella::test
