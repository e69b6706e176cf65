/*
 * Tests the export to a Word document, which is written as RTF. The escaping of single texts is
 * checked first, then a whole exported file by searching its source, and last a document in memory
 * by parsing it back into a table. The parsing finds cells that moved, which a search for pieces
 * of text would miss.
 */
#include <gtest/gtest.h>

#include "OfficeTestDatabase.h"
#include "RtfTableReader.h"
#include "engine/Windows1252.h"
#include "exchange/DocExport.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

struct RtfCase {
  const char* text;
  const char* expected;
};

class RtfTextTest : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfTextTest, EscapesForRtf) {
  std::string out;
  AppendRtfText(out, GetParam().text);
  EXPECT_EQ(out, GetParam().expected);
}

// Bytes above 127 become \' and two hex digits. CR LF, a lone LF and a lone CR each give one
// \line, and the space after it ends the control word instead of being text. Other control bytes
// such as 0x01 and 0x7F are dropped. The literal before "c" is split because \x01c would be read
// as one hex number.
INSTANTIATE_TEST_SUITE_P(
    Texts, RtfTextTest,
    ::testing::Values(RtfCase{"plain", "plain"}, RtfCase{"a\\b{c}", "a\\\\b\\{c\\}"},
                      RtfCase{"caf\xe9 \x80 \xff", "caf\\'e9 \\'80 \\'ff"},
                      RtfCase{"one\r\ntwo\nthree", "one\\line two\\line three"},
                      RtfCase{"a\tb\x01" "c", "a\\tab bc"}, RtfCase{"", ""},
                      RtfCase{"x\x7fy\r", "xy\\line "}, RtfCase{"}}\xe9", "\\}\\}\\'e9"}));

TEST(DocExport, WritesOneTableWithHeaderAndCellsAsTheyAre) {
  ScriptedPrompts prompts;
  EngineContext context;
  context.prompts = &prompts;
  // The false on the last field keeps it out of the output; its name must not appear in the
  // document.
  auto database = MakeExportDatabase("Doc", {{FieldType::Text, "Na{me}"},
                                             {FieldType::CheckBox, "Paid"},
                                             {FieldType::Image, "Photo"},
                                             {FieldType::Text, "Skipped", false}},
                                     context);
  AddExportRecord(*database, [](EditBuffer& b) {
    b.SetText(0, "<&> \xe9t\xe9");
    b.SetByte(1, 1);
    SetCornerPixel(b, 2);
  });
  TemporaryFolder folder;
  const std::string path = folder / "out.doc";
  ASSERT_EQ(ExportToDoc(OutputTable::ForRecordsInView(*database, OutputMode::Document, false), path), 1);
  const std::string rtf = ReadWholeFile(path);
  // rfind with position 0 matches only at the very start of the text.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  // Escaped braces are counted too. The check holds because the braces in the field name come as a
  // pair.
  EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));
  EXPECT_EQ(std::count_if(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }),
            0);
  EXPECT_NE(rtf.find("\\b Na\\{me\\}\\b0\\cell"), std::string::npos);
  EXPECT_NE(rtf.find("\\pard\\intbl <&> \\'e9t\\'e9\\cell"), std::string::npos);
  // 9746 is U+2612, the ticked box, and X is the fallback for readers without Unicode.
  EXPECT_NE(rtf.find("\\u9746X\\cell"), std::string::npos);
  EXPECT_NE(rtf.find("{\\pict\\pngblip\\picw160\\pich100"), std::string::npos);
  EXPECT_NE(rtf.find("89504e47"), std::string::npos);  // the PNG signature
  EXPECT_EQ(rtf.find("Skipped"), std::string::npos);
  size_t rows = 0;
  // "\row" is also the start of "\rowd", which opens a row, so hits followed by d are left out.
  // The header and one record give 2.
  for (std::size_t at = rtf.find("\\row"); at != std::string::npos; at = rtf.find("\\row", at + 1)) {
    if (rtf.compare(at, 5, "\\rowd") != 0) ++rows;
  }
  EXPECT_EQ(rows, 2u);
  ASSERT_EQ(prompts.Of(PromptRecord::Kind::ProgressStart).size(), 1u);
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::ProgressStart)[0].text,
            "Exporting to Microsoft Word Document File...");
}

// Read back as a word processor reads it: a check box in the last column must not take the
// \cell after it as its fallback character, which shifted every later cell by one.
TEST(DocExport, ReadsBackAsTheSameTableWhenTheLastColumnIsACheckBox) {
  auto database = MakeExportDatabase(
      "Doc", {{FieldType::Text, "Item"}, {FieldType::Note, "Note"}, {FieldType::CheckBox, "Paid"}});
  struct Row {
    const char* item;
    const char* note;
    bool paid;
  };
  // Ticked and unticked boxes are mixed with an empty note and one of two lines, so a cell lost or
  // added in one row shows up in the comparison.
  const std::vector<Row> rows = {
      {"Ladder", "caf\xe9", false}, {"Bolt", "two\nlines", true}, {"Nut", "", false}};
  for (const Row& row : rows) {
    AddExportRecord(*database, [&row](EditBuffer& b) {
      b.SetText(0, row.item);
      b.SetText(1, row.note);
      b.SetByte(2, row.paid ? 1 : 0);
    });
  }
  const std::string rtf =
      MakeRtfDocument(OutputTable::ForRecordsInView(*database, OutputMode::Document, false));

  for (const bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "reader with Unicode" : "reader without Unicode");
    const std::u32string ticked = unicode ? U"\u2612" : U"X";
    const std::u32string unticked = unicode ? U"\u2610" : U"-";
    const RtfTable table = ReadRtfTable(rtf, unicode);
    // One row more than the records, for the header; record i is therefore row i + 1.
    ASSERT_EQ(table.rows.size(), rows.size() + 1);
    EXPECT_EQ(table.rows[0], (std::vector<std::u32string>{U"Item", U"Note", U"Paid"}));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].item);
      EXPECT_EQ(table.rows[i + 1],
                (std::vector<std::u32string>{Windows1252::ToUtf32(rows[i].item),
                                             Windows1252::ToUtf32(rows[i].note),
                                             rows[i].paid ? ticked : unticked}));
    }
  }
}

}  // namespace
}  // namespace corvella::test
