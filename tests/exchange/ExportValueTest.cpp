#include <gtest/gtest.h>

#include "OfficeTestDatabase.h"
#include "exchange/ExportValue.h"

namespace corvella::test {
namespace {

// One slot per type whose text the exports write; texts cut or kept whole.
std::unique_ptr<CorvellaPDB> TypedDatabase() {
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

struct ValueCase {
  int slot;
  int maxChars;
  const char* text;
};

class ExportValueTextTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExportValueTextTest, IsTheDatabasesTextFormCut) {
  const auto database = TypedDatabase();
  std::string out = "left over";
  ASSERT_TRUE(GetExportValueText(*database, 0, GetParam().slot, GetParam().maxChars, false, out));
  EXPECT_EQ(out, GetParam().text);
  std::string form;
  ASSERT_EQ(database->GetFieldText(0, GetParam().slot, form, GetParam().maxChars, true, false), 1);
  EXPECT_EQ(out, form);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ExportValueTextTest,
    ::testing::Values(ValueCase{0, -1, "caf\xe9 & <tea>"}, ValueCase{0, 4, "caf\xe9"},
                      ValueCase{0, 0, ""}, ValueCase{1, 2000, "first line\r\nsecond line"},
                      ValueCase{2, 2000, "12.50"}, ValueCase{3, 6, "chosen"},
                      ValueCase{4, 2000, "-42"}, ValueCase{4, 2, "-4"}, ValueCase{5, 2000, "1"},
                      ValueCase{6, 2000, "100000007"}, ValueCase{8, 2000, ""}));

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
  auto& bytes = database->Records()[0].bytes;
  const int second = CorvellaPDB::GetValueOffset(1, bytes);
  ASSERT_GT(second, 0);
  bytes.resize(static_cast<std::size_t>(second) + 3);
  std::string out = "left over";
  EXPECT_TRUE(GetExportValueText(*database, 0, 0, 2000, false, out));
  EXPECT_EQ(out, "caf\xe9 & <tea>");
  EXPECT_FALSE(GetExportValueText(*database, 0, 1, 2000, false, out));
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace corvella::test
