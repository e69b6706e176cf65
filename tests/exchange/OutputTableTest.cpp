/*
 * Checks the table that printing, HTML and document output read from: which fields become columns,
 * how wide they are, and what each cell holds. Most tests share MixedDatabase, whose display order
 * differs from its slot order, so cell coordinates count displayed columns and not slots. The last
 * part compares line-end conversion and escaping in one pass with the same work in two steps, and
 * then reads a damaged record.
 */
#include <gtest/gtest.h>

#include "OfficeTestDatabase.h"
#include "exchange/MarkupText.h"
#include "exchange/OutputTable.h"

namespace corvella::test {
namespace {

std::unique_ptr<CorvellaPDB> MixedDatabase() {
  auto database = MakeExportDatabase("Mixed", {{FieldType::Text, "Name", true, 37},
                                               {FieldType::Image, "Shown photo", true},
                                               {FieldType::Image, "Other photo", false},
                                               {FieldType::CheckBox, "Paid", true, 0},
                                               {FieldType::Text, "Private", false},
                                               {FieldType::Link, "Key"},
                                               {FieldType::Heading, "Part two"}});
  // Display order differs from the slots: Paid first.
  auto& order = database->Master().fieldOrder;
  // Moves the entry at position 3 to the front and shifts the first three back by one: 0 1 2 3 4 5
  // 6 becomes 3 0 1 2 4 5 6.
  std::rotate(order.begin(), order.begin() + 3, order.begin() + 4);
  AddExportRecord(*database, [](EditBuffer& b) {
    b.SetText(0, "<&> \"one\"\ntwo");
    SetCornerPixel(b, 1);
    SetCornerPixel(b, 2);
    b.SetByte(3, 1);
    b.SetNumber(5, 100000007);
  });
  // Sets just the name, which leaves the check box, pictures and number blank for the tests of
  // empty cells. The text is itself an entity, to show whether it gets escaped again.
  AddExportRecord(*database, [](EditBuffer& b) { b.SetText(0, "&lt;"); });
  return database;
}

struct ColumnCase {
  OutputMode mode;
  std::vector<std::string> names;
  std::vector<int> widths;
};

class OutputColumnsTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(OutputColumnsTest, TakeExportedFieldsInDisplayOrder) {
  auto database = MixedDatabase();
  const OutputTable table = OutputTable::ForRecordsInView(*database, GetParam().mode, false);
  std::vector<std::string> names;
  std::vector<int> widths;
  for (const OutputColumn& column : table.Columns()) {
    names.push_back(column.name);
    widths.push_back(column.width);
  }
  EXPECT_EQ(names, GetParam().names);
  EXPECT_EQ(widths, GetParam().widths);
  EXPECT_EQ(table.RowCount(), 2);
}

// Widths are twice the field's pixelsShown: 37 gives 74 and the default 58 gives 116. Paid, stored
// with 0, comes out at 150. "Private" is missing in each mode, because the exception for fields
// that are not exported covers pictures alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, OutputColumnsTest,
    ::testing::Values(
        // Printing adds the Image fields that are not exported (161 pixels wide).
        ColumnCase{OutputMode::Print,
                   {"Paid", "Name", "Shown photo", "Other photo", "Key", "Part two"},
                   {150, 74, 116, 161, 116, 116}},
        ColumnCase{OutputMode::Html,
                   {"Paid", "Name", "Shown photo", "Key", "Part two"},
                   {150, 74, 116, 116, 116}},
        ColumnCase{OutputMode::Document,
                   {"Paid", "Name", "Shown photo", "Key", "Part two"},
                   {150, 74, 116, 116, 116}}));

TEST(OutputTable, HtmlModeEscapesEveryTextAndDocumentModeKeepsIt) {
  auto database = MixedDatabase();
  const OutputTable html = OutputTable::ForRecordsInView(*database, OutputMode::Html, false);
  const OutputTable document =
      OutputTable::ForRecordsInView(*database, OutputMode::Document, false);
  OutputCell cell;
  // Column 1 is the name, as Paid takes column 0.
  ASSERT_TRUE(html.GetCell(0, 1, cell));
  EXPECT_EQ(cell.text, "&lt;&amp;&gt; \"one\"\r\ntwo");
  ASSERT_TRUE(html.GetCell(1, 1, cell));
  EXPECT_EQ(cell.text, "&amp;lt;");  // an entity in the text is escaped again
  ASSERT_TRUE(document.GetCell(0, 1, cell));
  EXPECT_EQ(cell.text, "<&> \"one\"\r\ntwo");
}

TEST(OutputTable, CheckBoxesPicturesAndLinkNumbers) {
  auto database = MixedDatabase();
  const OutputTable table = OutputTable::ForRecordsInView(*database, OutputMode::Print, false);
  // One cell object serves all the calls, so GetCell must also clear what the previous call left:
  // the check mark, the picture and, for the heading in column 5, the number text from column 4.
  OutputCell cell;
  table.GetCell(0, 0, cell);
  EXPECT_TRUE(cell.checked);
  table.GetCell(1, 0, cell);
  EXPECT_FALSE(cell.checked);
  table.GetCell(0, 2, cell);
  ASSERT_EQ(cell.picture.size(), static_cast<std::size_t>(kImageValueSize));
  // This is the byte in which SetCornerPixel set the top left pixel, so the picture arrives with
  // its content and not just its size.
  EXPECT_EQ(cell.picture[1], 0x80);
  table.GetCell(0, 3, cell);
  EXPECT_EQ(cell.picture.size(), static_cast<std::size_t>(kImageValueSize));
  table.GetCell(1, 2, cell);
  EXPECT_TRUE(cell.picture.empty());  // a blank picture shows nothing
  table.GetCell(0, 4, cell);
  EXPECT_EQ(cell.text, "100000007");
  table.GetCell(0, 5, cell);
  EXPECT_EQ(cell.text, "");
}

TEST(OutputTable, RowsAreTheRecordsGiven) {
  auto database = MixedDatabase();
  // The list names record 1, so row 0 of the table is the second record: rows count within the
  // list, not within the database.
  const OutputTable table(*database, OutputMode::Document, false, {1});
  ASSERT_EQ(table.RowCount(), 1);
  OutputCell cell;
  table.GetCell(0, 1, cell);
  EXPECT_EQ(cell.text, "&lt;");
}

struct MarkupCase {
  const char* text;
  const char* withCrLf;
  const char* escapedWithCrLf;
};

class MarkupTextTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTextTest, LineEndsAndEntitiesAloneOrTogether) {
  std::string lines = "kept ";
  AppendWithCrLf(lines, GetParam().text);
  EXPECT_EQ(lines, std::string("kept ") + GetParam().withCrLf);
  std::string escaped = "kept ";
  kHtmlLinesMarkup.Append(escaped, GetParam().text);
  EXPECT_EQ(escaped, std::string("kept ") + GetParam().escapedWithCrLf);
  // Escaping the already converted text must equal the single pass of kHtmlLinesMarkup, so the two
  // routes cannot drift apart.
  std::string twoSteps;
  kHtmlMarkup.Append(twoSteps, GetParam().withCrLf);
  EXPECT_EQ(escaped, "kept " + twoSteps);
}

// Just a \n without a \r before it gains one: in "a\r\nb\nc\r" the first pair and the final lone
// \r stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkupTextTest,
    ::testing::Values(MarkupCase{"", "", ""}, MarkupCase{"plain", "plain", "plain"},
                      MarkupCase{"\n", "\r\n", "\r\n"},
                      MarkupCase{"a\r\nb\nc\r", "a\r\nb\r\nc\r", "a\r\nb\r\nc\r"},
                      MarkupCase{"\n\n&", "\r\n\r\n&", "\r\n\r\n&amp;"},
                      MarkupCase{"&amp; <b>", "&amp; <b>", "&amp;amp; &lt;b&gt;"},
                      MarkupCase{"x>\ny<", "x>\r\ny<", "x&gt;\r\ny&lt;"}));

TEST(OutputTable, ADamagedRecordGivesEmptyCellsNotObtained) {
  auto database = MakeExportDatabase("Damaged", {{FieldType::Text, "A"}, {FieldType::Text, "B"}});
  AddExportRecord(*database, [](EditBuffer& b) { b.SetText(1, "kept"); });
  // Cut the record inside the first value's length word.
  auto& bytes = database->RawRecords()[0].bytes;
  bytes = SharedBytes(std::span<const std::uint8_t>(bytes).first(2));
  const OutputTable table = OutputTable::ForRecordsInView(*database, OutputMode::Html, false);
  OutputCell cell;
  // Column 1 held "kept" before the cut. GetCell now returns false and leaves the text empty, so a
  // caller can tell a damaged record from a blank value.
  EXPECT_FALSE(table.GetCell(0, 1, cell));
  EXPECT_EQ(cell.text, "");
}

}  // namespace
}  // namespace corvella::test
