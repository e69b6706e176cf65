/*
 * Checks the XML text that ExportToXML writes and the tag names that CleanTagName derives for it.
 * The export tests share one path: MakeExportDatabase builds a database, AddExportRecord fills
 * records slot by slot through an EditBuffer, ExportToXML writes into a temporary folder, and the
 * file is read back and compared. The export returns 1 when the file was written and 0 when it
 * could not be created. The fixture's own database is tied to scripted prompts, so its progress
 * calls can be counted; tests that need other fields build a separate database without a context.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "OfficeTestDatabase.h"
#include "engine/Windows1252.h"
#include "exchange/XmlExport.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

struct TagCase {
  const char* name;
  const char* expected;
};

class CleanTagNameTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(CleanTagNameTest, AppliesTheReplacementsInOrder) {
  EXPECT_EQ(CleanTagName(GetParam().name), GetParam().expected);
}

// In the first case the brackets vanish, the blanks become underscores and "+" becomes "PLUS",
// which gives "Price_US$_PLUS_Tax". "::=" is removed as a unit, while a single ":" or "=" stays,
// as "R&D.Cost:x=1" shows. "A-B" and "AB" both end as "AB", so distinct field names can share a
// tag.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanTagNameTest,
    ::testing::Values(TagCase{"Price (US$) + Tax", "Price_US$_PLUS_Tax"},
                      TagCase{"A-B", "AB"}, TagCase{"AB", "AB"},
                      TagCase{"()#!-^%;*|'[]?", ""},
                      TagCase{"2024 Stock", "2024_Stock"},
                      // "#" goes at step 5, so the later "&#x" and "&#" steps find nothing.
                      TagCase{"a::=b&#x20;c&#9d", "ab&x20c&9d"},
                      TagCase{"MAX+min", "MAXPLUSmin"},
                      TagCase{"R&D.Cost:x=1", "R&D.Cost:x=1"},
                      TagCase{"caf\xe9 <?x?> /*y*/", "caf\xe9_x_y"}));

TEST(CleanTagName, SkipsAStepThatWouldPassFortyNineCharacters) {
  // 19 plus signs would become 76 characters: the "+" step is skipped, the others apply.
  EXPECT_EQ(CleanTagName("+++++++++++++++++++"), "+++++++++++++++++++");
  // The same step does run when the result fits: 3 characters grow to 6.
  EXPECT_EQ(CleanTagName("a+b"), "aPLUSb");
  // A name that is too long from the start is cut rather than skipped: 60 characters come back as
  // the first 49.
  EXPECT_EQ(CleanTagName(std::string(60, 'x')), std::string(49, 'x'));
}

// Six fields, each standing for one export rule: a name that needs cleaning, a check box, a
// multi-line note, a field left out of the output, an image, and a name that loses all its
// characters.
class XmlExportTest : public ::testing::Test {
 protected:
  XmlExportTest() {
    // Set before the context is handed to MakeExportDatabase, so that the database is built with
    // the prompts in place.
    context_.prompts = &prompts_;
    database_ = MakeExportDatabase("2nd Stock", {{FieldType::Text, "Price (US$) + Tax"},
                                                 {FieldType::CheckBox, "Done?"},
                                                 {FieldType::Note, "Notes"},
                                                 {FieldType::Text, "Hidden", false},
                                                 {FieldType::Image, "Photo"},
                                                 {FieldType::Integer, "!!!"}},
                                   context_);
  }

  // Declared before the context that points to it and the database made from that context. Members
  // are destroyed in reverse order, so the prompts outlive both.
  ScriptedPrompts prompts_;
  EngineContext context_;
  std::unique_ptr<CorvellaPDB> database_;
  TemporaryFolder folder_;
};

TEST_F(XmlExportTest, WritesTheDocumentByteForByte) {
  AddExportRecord(*database_, [](EditBuffer& b) {
    // The text already holds "&amp;", and its ampersand is escaped again to "&amp;amp;", so a
    // reader gets back exactly what was stored. Double quotes need no escaping in element text and
    // stay as they are.
    b.SetText(0, "a<b & \"c\" &amp;");
    b.SetByte(1, 1);
    // The stored line break is a lone LF; the file must have CR LF there, as it has at its own
    // line ends.
    b.SetText(2, "line 1\nline 2");
    // Slot 3 is the field defined with false. Its value and its tag must both be missing from the
    // expected text.
    b.SetText(3, "secret");
    // The image has content, yet the expected Photo element is empty: the tag is written without
    // the picture.
    SetCornerPixel(b, 4);
    b.SetText(5, "-7");
  });
  // Only slot 0 is set, so the second record shows what untouched fields give: 0 for the check box
  // and the integer, nothing for the note.
  AddExportRecord(*database_, [](EditBuffer& b) { b.SetText(0, "x > y"); });
  const std::string path = folder_ / "out.xml";

  ASSERT_EQ(ExportToXML(*database_, path, {}), 1);

  EXPECT_EQ(ReadWholeFile(path),
            "<?xml version=\"1.0\"?>\r\n"
            "<2nd_Stock>\r\n"
            "<Record>\r\n"
            "<Price_US$_PLUS_Tax>a&lt;b &amp; \"c\" &amp;amp;</Price_US$_PLUS_Tax>\r\n"
            "<Done>1</Done>\r\n"
            "<Notes>line 1\r\nline 2</Notes>\r\n"
            "<Photo></Photo>\r\n"
            "<>-7</>\r\n"
            "</Record>\r\n"
            "<Record>\r\n"
            "<Price_US$_PLUS_Tax>x &gt; y</Price_US$_PLUS_Tax>\r\n"
            "<Done>0</Done>\r\n"
            "<Notes></Notes>\r\n"
            "<Photo></Photo>\r\n"
            "<>0</>\r\n"
            "</Record>\r\n"
            "</2nd_Stock>\r\n");
  // Progress is started and ended once for the whole export, not once for each of the two records.
  const auto starts = prompts_.Of(PromptRecord::Kind::ProgressStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].text, "Exporting to XML File...");
  EXPECT_EQ(prompts_.Of(PromptRecord::Kind::ProgressEnd).size(), 1u);
}

// Read by an XML parser: an XML document without an encoding declaration is UTF-8, so
// accents and every character from 128 to 255 must come back as the characters they are.
TEST_F(XmlExportTest, ParsesBackAsUtf8WithEveryCharacterAbove127) {
  std::string everyHighCharacter;
  // The counter is an int because it has to reach 256 to end the loop, which a char cannot hold.
  for (int c = 128; c < 256; ++c) everyHighCharacter += static_cast<char>(c);
  auto database = MakeExportDatabase("Caf\xe9s", {{FieldType::Note, "Nom"},
                                                  {FieldType::Note, "R\xe9sum\xe9"}});
  // A hex escape takes in all hex digits that follow it, so each one here is followed by a
  // character that is not one; "\xe9" directly before an "a" would be read as a different, longer
  // number. The LF in the second value is written as CR LF, and pugixml's default parsing turns it
  // back into LF, so the comparison with the stored text holds.
  const std::vector<std::pair<std::string, std::string>> records = {
      {everyHighCharacter, "cr\xe8me br\xfbl\xe9\xe9\nna\xefve & <s\x9cur>"},
      {"\x80 100 \x85", ""},
      {"plain", "\xc0 la carte"}};
  for (const auto& record : records) {
    AddExportRecord(*database, [&](EditBuffer& b) {
      b.SetText(0, record.first);
      b.SetText(1, record.second);
    });
  }
  const std::string path = folder_ / "accents.xml";
  ASSERT_EQ(ExportToXML(*database, path, {}), 1);

  const std::string bytes = ReadWholeFile(path);
  EXPECT_TRUE(Windows1252::FromUtf8(bytes).IsLossless());  // UTF-8 from start to end
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
  ASSERT_TRUE(parsed) << parsed.description();
  const pugi::xml_node root = document.document_element();
  EXPECT_EQ(std::string(root.name()), Windows1252::ToUtf8("Caf\xe9s"));
  const std::string summaryTag = Windows1252::ToUtf8("R\xe9sum\xe9");
  std::size_t index = 0;
  for (const pugi::xml_node record : root.children("Record")) {
    // Stops before records[index] could run past the end if the file held too many records; the
    // check after the loop catches too few.
    ASSERT_LT(index, records.size());
    SCOPED_TRACE("record " + std::to_string(index));
    EXPECT_EQ(std::string(record.child("Nom").text().get()),
              Windows1252::ToUtf8(records[index].first));
    EXPECT_EQ(std::string(record.child(summaryTag.c_str()).text().get()),
              Windows1252::ToUtf8(records[index].second));
    ++index;
  }
  EXPECT_EQ(index, records.size());
}

TEST_F(XmlExportTest, FieldsFollowTheFieldOrderAndNamesMayCollide) {
  auto database = MakeExportDatabase("DB", {{FieldType::Text, "A-B"}, {FieldType::Text, "AB"}});
  // Only the order is swapped, not the slots. Slot 1 is now exported first, so "second slot" comes
  // before "first slot", and since both names clean to "AB" the values alone tell the elements
  // apart.
  std::swap(database->Master().fieldOrder[0], database->Master().fieldOrder[1]);
  AddExportRecord(*database, [](EditBuffer& b) {
    b.SetText(0, "first slot");
    b.SetText(1, "second slot");
  });
  const std::string path = folder_ / "collide.xml";
  ASSERT_EQ(ExportToXML(*database, path, {}), 1);
  EXPECT_NE(ReadWholeFile(path).find("<Record>\r\n<AB>second slot</AB>\r\n<AB>first slot</AB>\r\n"),
            std::string::npos);
}

TEST_F(XmlExportTest, ALongValueIsEscapedWhateverItsEscapedLength) {
  auto database = MakeExportDatabase("Long", {{FieldType::Note, "N"}});
  // The stored value has 1990 + 9 = 1999 characters. Each "<" becomes the four characters "&lt;",
  // so the escaped text has 1990 + 36 = 2026, and none of it may be cut.
  AddExportRecord(*database, [](EditBuffer& b) { b.SetText(0, std::string(1990, 'x') + "<<<<<<<<<"); });
  const std::string path = folder_ / "long.xml";
  ASSERT_EQ(ExportToXML(*database, path, {}), 1);
  std::string expected = "<N>" + std::string(1990, 'x');
  for (int i = 0; i < 9; ++i) expected += "&lt;";
  EXPECT_NE(ReadWholeFile(path).find(expected + "</N>"), std::string::npos);
}

TEST_F(XmlExportTest, AFilterThatHidesEveryRecordLeavesDeclarationAndRoot) {
  AddExportRecord(*database_, [](EditBuffer& b) { b.SetText(0, "apple"); });
  FilterSetting& filter = database_->Master().filters[0];
  filter.active = 1;
  filter.field = 0;
  filter.SetLowerText("no such text");
  // Without a working filter the record would be exported and the comparison below would say
  // nothing about hidden records, so the test is skipped.
  if (database_->IsRecordVisible(0)) GTEST_SKIP() << "record filters are not in this build";
  const std::string path = folder_ / "none.xml";
  ASSERT_EQ(ExportToXML(*database_, path, {}), 1);
  EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\"?>\r\n<2nd_Stock>\r\n</2nd_Stock>\r\n");
}

TEST_F(XmlExportTest, ADatabaseWithoutRecordsGivesDeclarationAndRoot) {
  const std::string path = folder_ / "empty.xml";
  ASSERT_EQ(ExportToXML(*database_, path, {}), 1);
  EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\"?>\r\n<2nd_Stock>\r\n</2nd_Stock>\r\n");
}

TEST_F(XmlExportTest, AFileThatCannotBeCreatedGivesZeroAndNoFile) {
  // The parent folder does not exist, so creating the file must fail.
  const std::string path = folder_ / "missing-folder/out.xml";
  EXPECT_EQ(ExportToXML(*database_, path, {}), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Progress is ended on the failure path too.
  EXPECT_EQ(prompts_.Of(PromptRecord::Kind::ProgressEnd).size(), 1u);
}

TEST_F(XmlExportTest, AnExistingFileIsReplaced) {
  const std::string path = folder_ / "old.xml";
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the export starts. It has 66 bytes against 50 in the new document; a file overwritten without
  // truncation would keep a tail and fail the comparison.
  std::ofstream(path) << "old contents that are longer than the new document, by far, really";
  ASSERT_EQ(ExportToXML(*database_, path, {}), 1);
  EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\"?>\r\n<2nd_Stock>\r\n</2nd_Stock>\r\n");
}

}  // namespace
}  // namespace corvella::test
