/*
 * Checks the text and picture bytes that the exports read from stored records. Most tests build
 * the same one-record database, fetch values by record and slot with GetExportValueText, and hold
 * the result against fixed text, the database's own GetFieldText, or both. Damage is made by
 * shortening a stored record's raw bytes, so the record has to be added first and cut afterwards.
 * The last test covers pictures, where an empty result stands for nothing to show.
 */
#include <gtest/gtest.h>

#include "OfficeTestDatabase.h"
#include "exchange/ExportValue.h"

namespace corvella::test {
namespace {

// One slot per type whose text the exports write; texts cut or kept whole.
std::unique_ptr<CorvellaPDB> TypedDatabase() {
  // Slots are numbered in the order of this list, so the tests' slot numbers depend on it: the
  // date is slot 7, and slot 8 is a Text field the record never fills.
  auto database = MakeExportDatabase("Typed", {{FieldType::Text, "Text"},
                                               {FieldType::Note, "Note"},
                                               {FieldType::Float, "Float"},
                                               {FieldType::DBPopup, "List"},
                                               {FieldType::Integer, "Integer"},
                                               {FieldType::CheckBox, "Check"},
                                               {FieldType::Unique, "Unique"},
                                               {FieldType::Date, "Date"},
                                               {FieldType::Text, "Empty"}});
  AddExportRecord(*database, [](EditBuffer& b) {
    b.SetText(0, "caf\xe9 & <tea>");
    b.SetText(1, "first line\r\nsecond line");
    b.SetText(2, "12.50");
    b.SetText(3, "chosen item");
    b.SetText(4, "-42");
    b.SetByte(5, 1);
    b.SetNumber(6, 100000007);
    b.SetNumber(7, 40000);
  });
  return database;
}

// A maxChars of -1 keeps the whole text, 0 gives empty text, and a positive number cuts the text:
// "chosen item" with 6 becomes "chosen".
struct ValueCase {
  int slot;
  int maxChars;
  const char* text;
};

class ExportValueTextTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExportValueTextTest, IsTheDatabasesTextFormCut) {
  const auto database = TypedDatabase();
  // Filled beforehand so that a call that appends to the string, or leaves it alone for an empty
  // value, fails the comparison.
  std::string out = "left over";
  ASSERT_TRUE(GetExportValueText(*database, 0, GetParam().slot, GetParam().maxChars, false, out));
  EXPECT_EQ(out, GetParam().text);
  std::string form;
  ASSERT_EQ(database->GetFieldText(0, GetParam().slot, form, GetParam().maxChars, true, false), 1);
  EXPECT_EQ(out, form);
}

// Slot 7, the date, is left out because its text depends on the database's date form; it has a
// test of its own below.
INSTANTIATE_TEST_SUITE_P(Types, ExportValueTextTest,
                         ::testing::Values(ValueCase{0, -1, "caf\xe9 & <tea>"},
                                           ValueCase{0, 4, "caf\xe9"}, ValueCase{0, 0, ""},
                                           ValueCase{1, 2000, "first line\r\nsecond line"},
                                           ValueCase{2, 2000, "12.50"}, ValueCase{3, 6, "chosen"},
                                           ValueCase{4, 2000, "-42"}, ValueCase{4, 2, "-4"},
                                           ValueCase{5, 2000, "1"}, ValueCase{6, 2000, "100000007"},
                                           ValueCase{8, 2000, ""}));

TEST(ExportValueText, ADateUsesTheDatabasesDateForm) {
  const auto database = TypedDatabase();
  std::string out;
  std::string form;
  ASSERT_TRUE(GetExportValueText(*database, 0, 7, 2000, false, out));
  ASSERT_EQ(database->GetFieldText(0, 7, form, 2000, true, false), 1);
  EXPECT_EQ(out, form);
  EXPECT_FALSE(out.empty());
}

TEST(ExportValueText, AValueOutsideADamagedRecordIsNotObtained) {
  const auto database = TypedDatabase();
  // Cut the record inside the second value: the first is whole, the second is not.
  auto& bytes = database->RawRecords()[0].bytes;
  // The offset marks where slot 1 starts. Keeping three bytes past it leaves slot 0 complete and
  // slot 1 too short for its text.
  const int second = CorvellaPDB::GetValueOffset(1, bytes);
  ASSERT_GT(second, 0);
  bytes =
      SharedBytes(std::span<const std::uint8_t>(bytes).first(static_cast<std::size_t>(second) + 3));
  std::string out = "left over";
  EXPECT_TRUE(GetExportValueText(*database, 0, 0, 2000, false, out));
  EXPECT_EQ(out, "caf\xe9 & <tea>");
  // A value that can't be read gives false and also clears the string, so the old content can't
  // pass for the field's text.
  EXPECT_FALSE(GetExportValueText(*database, 0, 1, 2000, false, out));
  EXPECT_EQ(out, "");
}

// The one-walk form that the CSV export uses gives the same text as the per-slot form, for
// every slot of a whole record and of one cut inside its second value.
TEST(ExportValueText, TheOneWalkFormAgreesWithThePerSlotForm) {
  const auto database = TypedDatabase();
  // Record 1 starts as a copy of record 0 and is cut afterwards, so the loop meets the same values
  // once whole and once damaged.
  EditBuffer copy = database->NewEditBuffer();
  ASSERT_TRUE(database->LoadEditBuffer(0, copy));
  ASSERT_TRUE(database->AddRecord(copy));
  auto& cut = database->RawRecords()[1].bytes;
  cut = SharedBytes(std::span<const std::uint8_t>(cut).first(
      static_cast<std::size_t>(CorvellaPDB::GetValueOffset(1, cut)) + 3));
  for (int record = 0; record < 2; ++record) {
    const auto bytes = database->GetRecordData(record);
    // Built once per record and used for all its slots, while the per-slot form starts again from
    // the record number each time.
    const RecordValues values(bytes);
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      SCOPED_TRACE("record " + std::to_string(record) + ", slot " + std::to_string(slot));
      std::string perSlot;
      const bool obtained = GetExportValueText(*database, record, slot, -1, false, perSlot);
      std::string scratch = "left over";
      // The result is read from text, not from scratch. For slots lost in the cut record perSlot
      // stays empty, so text must drop its old content too.
      std::string_view text = "left over";
      EXPECT_EQ(GetExportValueText(*database, bytes, values, slot, false, scratch, text), obtained);
      EXPECT_EQ(text, perSlot);
    }
  }
}

TEST(ExportPicture, IsThePictureOnlyWhenPresentAndNotBlank) {
  auto database = MakeExportDatabase("Pictures", {{FieldType::Image, "Photo"}});
  // Record 0 has one pixel set and record 1 is left blank. The request for record 2 further down
  // goes past the last record.
  AddExportRecord(*database, [](EditBuffer& b) { SetCornerPixel(b, 0); });
  AddExportRecord(*database, [](EditBuffer&) {});
  const auto picture = GetExportPicture(*database, 0, 0);
  ASSERT_EQ(picture.size(), static_cast<std::size_t>(kImageValueSize));
  EXPECT_EQ(picture[1], 0x80);
  EXPECT_TRUE(GetExportPicture(*database, 1, 0).empty());
  EXPECT_TRUE(GetExportPicture(*database, 2, 0).empty());
  // Ten nonzero bytes are not blank, so the value is refused for its length alone.
  const std::vector<std::uint8_t> shortValue(10, 1);
  EXPECT_TRUE(ExportPictureOf(shortValue).empty());
}

}  // namespace
}  // namespace corvella::test
