/*
 * Checks how CSV text passes between file encodings and the database, whose values are compared as
 * Windows-1252 bytes. Imports read files written to a temporary folder, and scripted prompts
 * record the messages shown on the way. The round trip exports in each encoding but imports with
 * default options, so it also depends on the import recognizing the encoding by itself. Other
 * tests cover that guess on bare text, the encoding names and files with too many columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/CsvEncoding.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::AddTestRecord;
using test::DefineFields;

class CsvEncodingTest : public ::testing::Test {
 protected:
  // Context() runs before database_ exists; this works because it only takes the address of
  // prompts_, which is declared earlier.
  CsvEncodingTest() : database_(Context()) {}
  EngineContext Context() { return {.prompts = &prompts_}; }
  std::string Text(const CorvellaPDB& database, int record, int slot) {
    std::string out;
    database.GetFieldText(record, slot, out, -1, true, true);
    return out;
  }

  test::ScriptedPrompts prompts_;
  test::TempFolder folder_;
  CorvellaPDB database_;
};

TEST_F(CsvEncodingTest, ImportReadsUtf8AndWindows1252Files) {
  struct Case {
    const char* name;
    std::string file;
    std::string stored;      // the value's Windows-1252 bytes
    std::size_t replaced;    // characters that became "?"
  };
  // The 5 stands in a literal of its own because it is a hex digit and would otherwise extend the
  // escape before it. The arrow U+2192 has no Windows-1252 byte, so it is stored as a question
  // mark and counted.
  const std::vector<Case> cases = {
      {"UTF-8 with BOM", "\xEF\xBB\xBFName\r\nCaf\xC3\xA9 \xE2\x82\xAC" "5\r\n",
       "Caf\xE9 \x80" "5", 0},
      {"UTF-8 without BOM", "Name\r\nna\xC3\xAFve \xE2\x86\x92 x\r\n", "na\xEFve ? x", 1},
      {"BOM, plain ASCII", "\xEF\xBB\xBFName\r\nplain\r\n", "plain", 0},
      {"two characters outside", "Name\r\n\xE2\x86\x92\xE2\x86\x90\r\n", "??", 2},
      // Accents in Windows-1252 are not valid UTF-8: the bytes are taken as they are.
      {"Windows-1252", "Name\r\nCaf\xE9 \x80" "5\r\n", "Caf\xE9 \x80" "5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Prompts and database are new for each case, so the messages and the record count belong to
    // that case alone.
    test::ScriptedPrompts prompts;
    CorvellaPDB database(EngineContext{.prompts = &prompts});
    CsvImportOptions options;
    ASSERT_EQ(ImportFromCSV(database, folder_.Write("in.csv", c.file), options),
              CsvImportResult::Imported);
    EXPECT_EQ(database.Field(0).Name(), "Name");
    ASSERT_EQ(database.GetRecordCount(), 1);
    EXPECT_EQ(Text(database, 0, 0), c.stored);
    const std::vector<std::string> messages = prompts.Messages();
    if (c.replaced == 0) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with the count.
      EXPECT_EQ(messages[0].rfind(std::to_string(c.replaced) + " characters of the CSV file", 0),
                0u)
          << messages[0];
      // Values were changed on the way in: a warning, not a plain piece of news.
      EXPECT_EQ(prompts.Of(test::PromptRecord::Kind::Message)[0].icon, MessageIcon::Warning);
    }
  }
}

TEST_F(CsvEncodingTest, ChosenEncodingOverridesTheGuess) {
  CsvImportOptions options;
  // The file has a single line, which must become a record and not the field names.
  options.hasFieldNames = false;
  // \xC3\xA9 is valid UTF-8 for an accented e, which the guess would store as the one byte \xE9.
  // With the encoding chosen, both bytes are kept as two characters.
  options.encoding = CsvEncoding::Windows1252;
  ASSERT_EQ(ImportFromCSV(database_, folder_.Write("in.csv", "Caf\xC3\xA9\r\n"), options),
            CsvImportResult::Imported);
  EXPECT_EQ(Text(database_, 0, 0), "Caf\xC3\xA9");
}

TEST_F(CsvEncodingTest, EveryEncodingRoundTrips) {
  DefineFields(database_, {{0, FieldType::Text, "Nom\xE9"}, {1, FieldType::Note, "Note"}});
  // \x80 and \x93 lie in the range where a Windows-1252 byte and its code point differ, so copying
  // numbers across would not pass. The note's line feed makes a value that spans two lines of the
  // file.
  AddTestRecord(database_, {{0, "Caf\xE9 \x80 \x93"}, {1, "two\nlines \xFC"}});
  AddTestRecord(database_, {{0, "plain"}, {1, ""}});
  struct Case {
    CsvEncoding encoding;
    // Compared with the very start of the file, so the plain UTF-8 case also shows that no byte
    // order mark is written.
    std::string firstBytes;
  };
  for (const Case& c : {Case{CsvEncoding::Windows1252, "Nom\xE9,"},
                        Case{CsvEncoding::Utf8, "Nom\xC3\xA9,"},
                        Case{CsvEncoding::Utf8WithBom, "\xEF\xBB\xBFNom\xC3\xA9,"}}) {
    SCOPED_TRACE(std::string(CsvEncodingName(c.encoding)));
    CsvExportOptions exportOptions;
    exportOptions.fieldNamesFirst = true;
    exportOptions.encoding = c.encoding;
    const std::string path = folder_.File("out.csv");
    ASSERT_EQ(ExportToCSV(database_, path, exportOptions), 1);
    EXPECT_EQ(folder_.Read("out.csv").rfind(c.firstBytes, 0), 0u);

    CorvellaPDB back(Context());
    // No encoding is given here: the Windows-1252 file must be recognized because \xE9 followed by
    // a comma is not valid UTF-8.
    ASSERT_EQ(ImportFromCSV(back, path, CsvImportOptions{}), CsvImportResult::Imported);
    EXPECT_EQ(back.Field(0).Name(), "Nom\xE9");
    ASSERT_EQ(back.GetRecordCount(), 2);
    for (int record = 0; record < 2; ++record) {
      for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(Text(back, record, slot), Text(database_, record, slot));
      }
    }
  }
  // The databases read back share these prompts, so this covers the imports too: no character was
  // replaced in any encoding.
  EXPECT_TRUE(prompts_.Messages().empty());
}

// The guess reads the file in blocks: a UTF-8 character is found wherever it lies.
TEST_F(CsvEncodingTest, Utf8IsFoundAtEveryPositionOfTheFile) {
  const std::string euro = "\xE2\x82\xAC";
  // The character takes three bytes, so at 62, 63, 127 and 190 it lies across a multiple of 64, at
  // 64 it starts on one, and at 197 it ends exactly with the text of 200.
  for (std::size_t at : {std::size_t{0}, std::size_t{62}, std::size_t{63}, std::size_t{64},
                         std::size_t{127}, std::size_t{190}, std::size_t{197}}) {
    SCOPED_TRACE(at);
    std::string text(200, 'a');
    text.replace(at, euro.size(), euro);
    EXPECT_TRUE(CsvTextIsUtf8(text));
    text.replace(at, euro.size(), "\x80" "ab");  // a Windows-1252 euro sign
    EXPECT_FALSE(CsvTextIsUtf8(text));
  }
  // Plain ASCII is valid UTF-8 too, yet the answer is false: it takes at least one multi-byte
  // character to say yes.
  EXPECT_FALSE(CsvTextIsUtf8(std::string(200, 'a')));
  EXPECT_FALSE(CsvTextIsUtf8(""));
}

TEST_F(CsvEncodingTest, NamesReadBackAndUnknownNamesAreNone) {
  for (CsvEncoding encoding :
       {CsvEncoding::Windows1252, CsvEncoding::Utf8, CsvEncoding::Utf8WithBom}) {
    EXPECT_EQ(CsvEncodingFromName(CsvEncodingName(encoding)), encoding);
  }
  EXPECT_EQ(CsvEncodingFromName(" utf-8 "), CsvEncoding::Utf8);
  // An unknown or empty name gives no value instead of a default encoding, so the caller can tell
  // it apart.
  EXPECT_EQ(CsvEncodingFromName("UTF-16"), std::nullopt);
  EXPECT_EQ(CsvEncodingFromName(""), std::nullopt);
}

TEST_F(CsvEncodingTest, ColumnsPastTheThirtiethAreNamedOnce) {
  // Three lines of 40 columns: the first supplies the field names, which leaves two records.
  std::string csv;
  for (int line = 0; line < 3; ++line) {
    for (int column = 1; column <= 40; ++column) {
      csv += (column > 1 ? "," : "") + std::to_string(column);
    }
    csv += "\r\n";
  }
  ASSERT_EQ(ImportFromCSV(database_, folder_.Write("in.csv", csv), CsvImportOptions{}),
            CsvImportResult::Imported);
  EXPECT_EQ(database_.GetRecordCount(), 2);
  const std::vector<std::string> messages = prompts_.Messages();
  // One message covers the whole file, not one per line: 40 columns less the 30 that fit leaves
  // 10, the first of them column 31.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("10 columns"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("column 31"), std::string::npos) << messages[0];
  EXPECT_EQ(prompts_.Of(test::PromptRecord::Kind::Message)[0].icon, MessageIcon::Warning);
}

}  // namespace
}  // namespace corvella
