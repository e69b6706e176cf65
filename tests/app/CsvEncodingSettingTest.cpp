/*
 * Checks how the character encoding of exported text is chosen and applied, from the stored
 * preference through to the bytes in the output file. The first test works in memory, passing
 * preference text through the reader and writer. The fixture tests run whole conversion commands
 * on files in a folder and compare the results byte for byte, so line ends and byte order marks
 * count too. The last test starts the built program through the shell and checks its exit status
 * and error output when a CSV file has too many columns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Conversion.h"
#include "app/PreferencesFile.h"
#include "app/PreferencesReader.h"
#include "app/PreferencesWriter.h"
#include "support/ConversionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

// Resets the preferences before reading, so when the text lacks the key or gives an unknown value,
// the result is the reset default and not leftover state.
CsvEncoding EncodingRead(const std::string& file) {
  Preferences prefs;
  FormatSettings formats;
  PreferencesFile::ResetPreferences(prefs, formats);
  std::istringstream in(file);
  PreferencesReader::Read(in, prefs, formats, ScreenSettings::Apply);
  return prefs.exportDialog.csvEncoding;
}

TEST(CsvEncodingSettingTest, PreferencesFileWithAndWithoutTheKey) {
  struct Case {
    const char* file;
    CsvEncoding expected;
  };
  const Case cases[] = {
      {"[To .CSV Settings]\nUSE QUOTES=TRUE\n", CsvEncoding::Windows1252},  // older file
      {"CSV ENCODING=UTF-8\n", CsvEncoding::Utf8},
      {"csv encoding=utf-8 with bom\r\n", CsvEncoding::Utf8WithBom},
      {"CSV ENCODING=Windows-1252\n", CsvEncoding::Windows1252},
      {"CSV ENCODING=EBCDIC\n", CsvEncoding::Windows1252},  // unknown: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(EncodingRead(c.file), c.expected);
  }
  // Round trip: what the writer formats for each encoding must be read back as the same value.
  for (CsvEncoding encoding :
       {CsvEncoding::Windows1252, CsvEncoding::Utf8, CsvEncoding::Utf8WithBom}) {
    Preferences prefs;
    prefs.exportDialog.csvEncoding = encoding;
    const std::string file = PreferencesWriter::Format(prefs, FormatSettings{}, "\n");
    EXPECT_EQ(EncodingRead(file), encoding) << file;
  }
}

using CsvEncodingConversionTest = test::ConversionFixture;

TEST_F(CsvEncodingConversionTest, KeywordChoosesBothDirections) {
  // The é is the two bytes C3 A9 in UTF-8 and the single byte E9 in Windows-1252, so a comparison
  // of bytes tells the two outputs apart.
  const std::string utf8 = "Name\r\nCaf\xC3\xA9\r\n";
  const std::string windows = "Name\r\nCaf\xE9\r\n";
  folder_.Write("in.csv", utf8);
  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("in.csv"), Out("a.pdb"), "FIELDNAMES"}));
  // Read as UTF-8 by itself; written back as the preference says (Windows-1252).
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("a.pdb"), Out("plain.csv"), "FIELDNAMES"}));
  EXPECT_EQ(folder_.Read("plain.csv"), windows);
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("a.pdb"), Out("utf8.csv"), "FIELDNAMES", "encoding:{UTF-8}"}));
  EXPECT_EQ(folder_.Read("utf8.csv"), utf8);
  // The value contains spaces and arrives as three arguments, as a shell would split it, so the
  // words up to the closing brace have to be joined again.
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("a.pdb"), Out("bom.csv"), "FIELDNAMES", "ENCODING:{UTF-8",
                   "with", "BOM}"}));
  EXPECT_EQ(folder_.Read("bom.csv"), "\xEF\xBB\xBF" + utf8);
  // This stays set for the rest of the test, which is why the last export below names Windows-1252
  // itself.
  setup_.preferences.exportDialog.csvEncoding = CsvEncoding::Utf8;
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("a.pdb"), Out("pref.csv"), "FIELDNAMES"}));
  EXPECT_EQ(folder_.Read("pref.csv"), utf8);

  // Told to read Windows-1252, the UTF-8 bytes stay as they are.
  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("in.csv"), Out("b.pdb"), "FIELDNAMES",
                   "ENCODING:{Windows-1252}"}));
  // Here C3 and A9 are stored as two separate characters. Exporting them as UTF-8 would encode
  // each again, giving C3 83 C2 A9 in place of the original bytes.
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("b.pdb"), Out("b.csv"), "FIELDNAMES",
                   "ENCODING:{Windows-1252}"}));
  EXPECT_EQ(folder_.Read("b.csv"), utf8);
  EXPECT_TRUE(prompts_.Messages().empty());
}

// The text conversion writes the encoding chosen for CSV files: the keyword, else the
// preference, else Windows-1252 bytes as stored.
TEST_F(CsvEncodingConversionTest, TextConversionFollowsTheSameChoice) {
  // "Größe" in UTF-8 and in Windows-1252 (octal escapes end after three digits).
  const std::string utf8Word = "Gr\303\266\303\237e";
  // A hex escape would take the following "e" as another digit.
  const std::string storedWord = "Gr\366\337e";
  folder_.Write("in.csv", "Name\r\n" + utf8Word + "\r\n");
  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("in.csv"), Out("a.pdb"), "FIELDNAMES"}));
  const std::string separator = std::string(47, '-') + "\n";
  const std::string utf8 = "Name: " + utf8Word + "\n" + separator;
  const std::string stored = "Name: " + storedWord + "\n" + separator;
  struct Case {
    std::vector<std::string> words;
    CsvEncoding preference;
    std::string expected;
  };
  const Case cases[] = {
      {{}, CsvEncoding::Windows1252, stored},
      {{"ENCODING:{UTF-8}"}, CsvEncoding::Windows1252, utf8},
      {{}, CsvEncoding::Utf8WithBom, "\xEF\xBB\xBF" + utf8},
      {{"ENCODING:{Windows-1252}"}, CsvEncoding::Utf8, stored},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so no case inherits the preference of the one before.
    setup_.preferences.exportDialog.csvEncoding = c.preference;
    // All cases write the same a.txt, which exists from the second one on, hence OVERWRITE.
    std::vector<std::string> words = {"CONVERT:TOTXT", In("a.pdb"), Out("a.txt"), "OVERWRITE"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    ASSERT_TRUE(Run(words));
    EXPECT_EQ(folder_.Read("a.txt"), c.expected) << static_cast<int>(c.preference);
  }
  EXPECT_TRUE(prompts_.Messages().empty());
}

TEST(CsvEncodingProgramTest, FortyColumnsNameTheLeftOutOnes) {
  test::TempFolder folder;
  std::string csv;
  for (int line = 0; line < 2; ++line) {
    for (int column = 1; column <= 40; ++column) csv += (column > 1 ? "," : "") + std::to_string(column);
    csv += "\r\n";
  }
  folder.Write("wide.csv", csv);
  // Single quotes keep the shell from interpreting the braces. The home folder lies inside the
  // temporary one, and input from /dev/null means a read gets end of file instead of waiting for a
  // key.
  const std::string command = "CORVELLA_HOME='" + folder.File("home") + "' '" + CORVELLA_BINARY +
                              "' CONVERT:TOPDB 'INFILE:{" + folder.File("wide.csv") +
                              "}' 'OUTFILE:{" + folder.File("wide.pdb") + "}' </dev/null 2>'" +
                              folder.File("stderr.txt") + "'";
  const int status = std::system(command.c_str());
  // The exit code has meaning only if the process ended normally, so this comes first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string errors = folder.Read("stderr.txt");
  // With 40 columns and 30 kept, columns 31 to 40 are dropped, which is reported but still exits
  // with 0.
  EXPECT_NE(errors.find("10 columns of the CSV file were left out, from column 31 on"),
            std::string::npos)
      << errors;
}

}  // namespace
}  // namespace corvella
