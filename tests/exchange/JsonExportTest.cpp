// The JSON export: one object per record, typed values, texts escaped as JSON requires.
#include <gtest/gtest.h>

#include "exchange/JsonExport.h"
#include "support/EveryFieldType.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

// Prompts and folder are made anew for each test, so neither messages nor files pass from one test
// to the next.
class JsonExportTest : public ::testing::Test {
 protected:
  // Returns the raw bytes, so that escapes and line ends can be compared exactly. A second call in
  // the same test overwrites the first file. A failed export is reported with its message, but the
  // read still follows.
  std::string Export(const CorvellaPDB& database, JsonExportOptions options = {}) {
    const std::string path = folder.File("out.json");
    PromptsProgress progress(prompts);
    TextPattern failure;
    EXPECT_TRUE(ExportToJSON(database, path, options, progress, &failure)) << failure.ToUtf8();
    return test::ReadFileBytes(path);
  }

  test::ScriptedPrompts prompts;
  test::TempFolder folder;
};

TEST_F(JsonExportTest, EveryTypeIsWrittenAsJsonTypesIt) {
  const auto database = test::MakeEveryFieldTypeDatabase({.prompts = &prompts});
  const std::string json = Export(*database);
  // The expected bytes are UTF-8. The literal is split after \xA9 because a hex escape takes in
  // every hex digit that follows, and the next letter, e, is one.
  const std::string first =
      "  {\"Colour\": \"Gr\xC3\xBCn\", \"Count\": -42, \"Price\": 12.5, \"Name\": \"Cr\xC3\xA8me "
      "br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC \\\"quoted\\\", with comma\", \"Done\": true, "
      "\"Number\": 100000007, \"Remarks\": \"First line\\nsecond line\\n\\nafter a blank "
      "line\\r\\nand a CR LF\", \"At\": \"09:15:05\", \"Children\": 100000003, \"Parent\": "
      "100000001, \"Seen\": \"2024-07-21\", \"Supplier\": \"Hardware \\\"A\\\" & Co\", "
      "\"Total\": -525, \"Due\": \"2024-08-20\"},\n";
  // Pins the opening bracket, the field order and the first record together; a failure prints only
  // the first 600 bytes.
  ASSERT_TRUE(json.starts_with("[\n" + first)) << json.substr(0, 600);
  // No value, no date, no time are null; a text that is no number stays a text.
  EXPECT_NE(json.find("  {\"Colour\": null, \"Count\": 0, \"Price\": 3.5, \"Name\": \"\", "
                      "\"Done\": true, \"Number\": 0, \"Remarks\": \"\", \"At\": null, "
                      "\"Children\": 0, \"Parent\": 0, \"Seen\": null, \"Supplier\": \"\", "
                      "\"Total\": \"Error!\", \"Due\": null},\n"),
            std::string::npos)
      << json;
  // Tab, line break and backslash are escaped, while comma and percent sign stay as they are.
  EXPECT_NE(json.find("\"Name\": \"Tab\\there, line\\nbreak, 100% \\\\ backslash\""),
            std::string::npos);
  EXPECT_NE(json.find("\"Price\": \"not a number\""), std::string::npos);
  // A record without bytes has no values.
  EXPECT_NE(json.find("  {\"Colour\": null, \"Count\": null, \"Price\": null, \"Name\": null,"),
            std::string::npos);
  // The last record has no comma after it, as JSON allows none before the closing bracket.
  EXPECT_TRUE(json.ends_with("}\n]\n"));
  EXPECT_EQ(json.find("Picture"), std::string::npos);  // pictures left out unless asked for
}

TEST_F(JsonExportTest, PicturesAreBase64PngWhenAskedFor) {
  const auto database = test::MakeEveryFieldTypeDatabase({.prompts = &prompts});
  const std::string json = Export(*database, {.withPictures = true});
  // "\x89PNG\r\n" in Base64.
  EXPECT_NE(json.find("\"Picture\": \"iVBORw0KGgo"), std::string::npos);
  // A blank picture becomes null, so a reader need not decode it to see that it is blank.
  EXPECT_NE(json.find("\"Picture\": null"), std::string::npos);
}

TEST_F(JsonExportTest, AnEmptyDatabaseIsAnEmptyArray) {
  CorvellaPDB database({.prompts = &prompts});
  database.InitDefaultHeader("Empty");
  database.InitMasterRecord();
  test::DefineFields(database, {{0, FieldType::Text, "Name"}});
  // With no records both brackets share one line, unlike the filled array, which opens with a line
  // break.
  EXPECT_EQ(Export(database), "[]\n");
}

}  // namespace
}  // namespace corvella
