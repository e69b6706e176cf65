/*
 * Checks the HTML page made from a small four-field database: escaping of names and values, check
 * boxes, pictures, page settings, included snippet files and the result of writing to disk. The
 * fixture builds two records anew for each test, and Page() renders them in memory, so most tests
 * search one string. The export test compares the written file with that same string. A last test
 * pins down the Base64 encoding in which picture cells carry their data.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "OfficeTestDatabase.h"
#include "exchange/HtmlExport.h"
#include "exchange/PictureEncoding.h"
#include "support/PipeFeeder.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

class HtmlExportTest : public ::testing::Test {
 protected:
  HtmlExportTest() {
    context_.prompts = &prompts_;
    // The database name and the first field name hold &, < and >, so both the title and the table
    // header show whether names are escaped.
    database_ = MakeExportDatabase("Stock & <Co>", {{FieldType::Text, "Name <b>"},
                                                    {FieldType::CheckBox, "Paid"},
                                                    {FieldType::Image, "Photo"},
                                                    {FieldType::Note, "Notes"}},
                                   context_);
    AddExportRecord(*database_, [](EditBuffer& b) {
      // The text already looks like an entity: it must come out as &amp;amp;, so that the reader
      // sees the value as it was typed.
      b.SetText(0, "<script>&amp;");
      b.SetByte(1, 1);
      SetCornerPixel(b, 2);
      b.SetText(3, "one\ntwo");
    });
    // Byte E9 is é in Windows-1252, the charset the page declares, so it passes through unchanged.
    // The slots left unset give the unticked box and the blank picture.
    AddExportRecord(*database_, [](EditBuffer& b) { b.SetText(0, "caf\xe9"); });
  }

  std::string Page(const HtmlSettings& settings = {}) {
    return MakeHtmlPage(OutputTable::ForRecordsInView(*database_, OutputMode::Html, false), settings);
  }

  ScriptedPrompts prompts_;
  EngineContext context_;
  std::unique_ptr<CorvellaPDB> database_;
  TemporaryFolder folder_;
};

TEST_F(HtmlExportTest, WritesOneTableWithHeaderAndEscapedCells) {
  const std::string page = Page();
  EXPECT_NE(page.find("<meta charset=\"windows-1252\">"), std::string::npos);
  EXPECT_NE(page.find("<title>Stock &amp; &lt;Co&gt;</title>"), std::string::npos);
  EXPECT_NE(page.find("<table class=\"corvella\" width=\"100%\" border=\"1\""), std::string::npos);
  EXPECT_NE(page.find("<tr><th>Name &lt;b&gt;</th><th>Paid</th><th>Photo</th><th>Notes</th></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<td>&lt;script&gt;&amp;amp;</td>"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("<td>one<br>\r\ntwo</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>caf\xe9</td>"), std::string::npos);
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'),
            std::count(page.begin(), page.end(), '\r'));  // every line ends in CR LF
}

TEST_F(HtmlExportTest, CheckBoxesAndPicturesAreShownAsSuch) {
  const std::string page = Page();
  EXPECT_NE(page.find("<td><input type=\"checkbox\" checked disabled></td>"), std::string::npos);
  EXPECT_NE(page.find("<td><input type=\"checkbox\" disabled></td>"), std::string::npos);
  const std::string image = "<img width=\"160\" height=\"100\" alt=\"\" src=\"data:image/png;base64,";
  const std::size_t at = page.find(image);
  // Stops here on npos, since adding the length to it would wrap round to a wrong offset. Eleven
  // Base64 characters hold 66 bits: the eight signature bytes and two zero bits of the first chunk
  // length.
  ASSERT_NE(at, std::string::npos);
  // The picture is a PNG: its signature in Base64.
  EXPECT_EQ(page.substr(at + image.size(), 11), "iVBORw0KGgo");
  EXPECT_EQ(page.find(image, at + 1), std::string::npos);  // the blank picture shows nothing
}

TEST_F(HtmlExportTest, SettingsShapeThePage) {
  HtmlSettings settings;
  settings.tableWidthPercent = 60;
  settings.borderSize = 0;
  // Quotes need no escaping in element text, so the title keeps them.
  settings.title = "My \"list\"";
  settings.textBeforeTable = "<h1>Before</h1>";
  settings.textAfterTable = "<p>After</p>";
  settings.headerBackground = 0x102030;
  settings.alternateRowBackground = 0xEEEEEE;
  settings.fontFace = "Verdana\"; } body { x";
  const std::string page = Page(settings);
  EXPECT_NE(page.find("<title>My \"list\"</title>"), std::string::npos);
  EXPECT_NE(page.find("<table class=\"corvella\" width=\"60%\" border=\"0\""), std::string::npos);
  // A snippet that was left out gives npos, the largest value, and so fails this comparison.
  EXPECT_LT(page.find("<h1>Before</h1>"), page.find("<table"));
  EXPECT_GT(page.find("<p>After</p>"), page.find("</table>"));
  EXPECT_NE(page.find("background-color: #102030"), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"alternate\">"), std::string::npos);
  EXPECT_EQ(page.find("Verdana"), std::string::npos);  // a face that could break out is dropped
}

// The header and footer files are snippets of the user's: a regular file is included, a
// pipe or a device in its place is left out without waiting or reading for ever.
TEST_F(HtmlExportTest, OnlyRegularFilesAreIncluded) {
  std::ofstream(folder_ / "header.htm") << "<p>Header</p>";
  const std::string pipe = folder_ / "footer.htm";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  PipeFeeder feeder(pipe, "<p>Footer</p>");
  HtmlSettings settings;
  settings.headerFile = folder_ / "header.htm";
  settings.footerFile = pipe;
  std::string page = Page(settings);
  EXPECT_NE(page.find("<p>Header</p>"), std::string::npos);
  EXPECT_EQ(page.find("<p>Footer</p>"), std::string::npos);
  // This device never ends, so reaching the closing tag shows that it was not read to its end.
  settings.footerFile = "/dev/zero";
  page = Page(settings);
  EXPECT_NE(page.find("</html>"), std::string::npos);
}

TEST_F(HtmlExportTest, ExportWritesTheFileAndShowsProgress) {
  const std::string path = folder_ / "page.htm";
  // The result is 1 when the file was written and 0 when it could not be, as with the absent
  // folder below.
  ASSERT_EQ(ExportToHTML(OutputTable::ForRecordsInView(*database_, OutputMode::Html, false), path, {}),
            1);
  EXPECT_EQ(ReadWholeFile(path), Page());
  ASSERT_EQ(prompts_.Of(PromptRecord::Kind::ProgressStart).size(), 1u);
  EXPECT_EQ(prompts_.Of(PromptRecord::Kind::ProgressStart)[0].text, "Exporting to HTML File...");
  EXPECT_EQ(ExportToHTML(OutputTable::ForRecordsInView(*database_, OutputMode::Html, false),
                         folder_ / "no/such/folder.htm", {}),
            0);
}

TEST(PictureEncoding, Base64FollowsTheStandardAlphabetAndPadding) {
  EXPECT_EQ(PictureEncoding::ToBase64(""), "");
  EXPECT_EQ(PictureEncoding::ToBase64("f"), "Zg==");
  EXPECT_EQ(PictureEncoding::ToBase64("fo"), "Zm8=");
  EXPECT_EQ(PictureEncoding::ToBase64("foo"), "Zm9v");
  // Bits 111111 111111 111011 111101 are 63, 63, 59 and 61, giving //79; bytes above 7F must not
  // be sign-extended.
  EXPECT_EQ(PictureEncoding::ToBase64("\xff\xfe\xfd"), "//79");
}

}  // namespace
}  // namespace corvella::test
