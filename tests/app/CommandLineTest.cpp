/*
 * Pins down how ProcessCommandLine turns an argument list into CommandLineOptions and how
 * ReadBracedValue puts together a braced value that was split over several arguments. Each test
 * passes literal arguments and compares the resulting fields, so the tests share no state and can
 * run in any order. Several cases fix the order of the scan itself: what is taken out first, which
 * keyword wins, and where reading goes on after a braced value. Changing that order in the parser
 * shows up here even when each keyword still works alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace corvella {
namespace {

using Args = std::vector<std::string>;

// The defaults a caller may count on. exportLinkedAs stays without a value instead of being 0,
// which keeps "not given" apart from SHOWVALUEFROM:{0}.
TEST(CommandLine, NoArgumentsIsNoConversion) {
  const CommandLineOptions options = ProcessCommandLine({});
  EXPECT_EQ(options.conversion, ConversionKind::None);
  EXPECT_EQ(options.databaseToOpen, "");
  EXPECT_EQ(options.databaseName, "Untitled");
  EXPECT_EQ(options.importMode, CsvImportMode::ReplaceRecords);
  EXPECT_FALSE(options.exportLinkedAs.has_value());
}

// The option must not count as an argument. If it did, "--new-instance" with one file would be two
// arguments, and the file would be scanned for keywords instead of opened.
TEST(CommandLine, NewInstanceIsTakenOutBeforeReading) {
  const CommandLineOptions alone = ProcessCommandLine({"--new-instance"});
  EXPECT_TRUE(alone.newInstance);
  EXPECT_EQ(alone.conversion, ConversionKind::None);
  const CommandLineOptions withFile = ProcessCommandLine({"--new-instance", "/data/Stock.PDB"});
  EXPECT_TRUE(withFile.newInstance);
  EXPECT_EQ(withFile.databaseToOpen, "/data/Stock.PDB");
  // The position of the option does not matter: behind the file it is removed just the same.
  const CommandLineOptions after = ProcessCommandLine({"/data/Stock.PDB", "--new-instance"});
  EXPECT_EQ(after.databaseToOpen, "/data/Stock.PDB");
  EXPECT_FALSE(ProcessCommandLine({"/data/Stock.PDB"}).newInstance);
  // Only the exact option: a file that merely contains the words is a file.
  const CommandLineOptions file = ProcessCommandLine({"/tmp/--new-instance.pdb"});
  EXPECT_FALSE(file.newInstance);
  EXPECT_EQ(file.databaseToOpen, "/tmp/--new-instance.pdb");
  const CommandLineOptions conversion = ProcessCommandLine(
      {"--new-instance", "CONVERT:TOCSV", "INFILE:{/a.pdb}", "OUTFILE:{/a.csv}"});
  EXPECT_EQ(conversion.conversion, ConversionKind::ToCsv);
  EXPECT_EQ(conversion.inputFile, "/a.pdb");
}

// A file is opened only when it is the sole argument. The two names also show that the letter case
// of ".pdb" is ignored.
TEST(CommandLine, SingleDatabaseArgumentIsOpenedNotScanned) {
  EXPECT_EQ(ProcessCommandLine({"/data/Stock.PDB"}).databaseToOpen, "/data/Stock.PDB");
  // ".pdb" anywhere counts, and the argument is not read for keywords.
  const CommandLineOptions odd = ProcessCommandLine({"CONVERT:TOCSV.pdb.bak"});
  EXPECT_EQ(odd.databaseToOpen, "CONVERT:TOCSV.pdb.bak");
  EXPECT_EQ(odd.conversion, ConversionKind::None);
  // With a second argument the file is not opened but scanned.
  const CommandLineOptions two = ProcessCommandLine({"/data/Stock.PDB", "PLACEQUOTES"});
  EXPECT_EQ(two.databaseToOpen, "");
  EXPECT_TRUE(two.placeQuotes);
}

// One row of the keyword table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct KindCase {
  const char* name;
  Args args;
  ConversionKind kind;
};

class ConversionKeywordTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ConversionKeywordTest, FindsTheKind) {
  EXPECT_EQ(ProcessCommandLine(GetParam().args).conversion, GetParam().kind);
}

// Keywords are found anywhere in an argument, in any letter case. Between arguments the last one
// wins, but inside one argument the parser's own table order decides: "CONVERT:TOXMLCONVERT:TOCSV"
// gives ToCsv although XML stands first in the text. The "x" is filler that matches nothing.
const KindCase kKindCases[] = {
    {"ConvertToPdb", {"CONVERT:TOPDB", "x"}, ConversionKind::ToDatabase},
    {"CommandToPdb", {"COMMAND:TOPDB", "x"}, ConversionKind::ToDatabase},
    {"ConvertToCsv", {"CONVERT:TOCSV", "x"}, ConversionKind::ToCsv},
    {"CommandToXls", {"COMMAND:TOXLS", "x"}, ConversionKind::ToSpreadsheet},
    {"ConvertToHtml", {"CONVERT:TOHTML", "x"}, ConversionKind::ToHtml},
    {"CommandToDoc", {"COMMAND:TODOC", "x"}, ConversionKind::ToDocument},
    {"ConvertToXml", {"CONVERT:TOXML", "x"}, ConversionKind::ToXml},
    {"ConvertToTxt", {"CONVERT:TOTXT", "x"}, ConversionKind::ToText},
    {"CommandToPdf", {"command:topdf", "x"}, ConversionKind::ToPdf},
    {"LowerCase", {"convert:tocsv", "x"}, ConversionKind::ToCsv},
    {"InsideOtherText", {"--CoNvErT:ToCsV!", "x"}, ConversionKind::ToCsv},
    {"LaterKeywordWins", {"CONVERT:TOCSV", "COMMAND:TOXML"}, ConversionKind::ToXml},
    {"LaterKeywordWinsBackwards", {"CONVERT:TOXML", "CONVERT:TOPDB"}, ConversionKind::ToDatabase},
    // In one argument the first keyword of the table decides.
    {"TableOrderInsideOneArgument", {"CONVERT:TOXMLCONVERT:TOCSV", "x"}, ConversionKind::ToCsv},
    {"UnknownArgumentsIgnored", {"hello", "world"}, ConversionKind::None},
};

INSTANTIATE_TEST_SUITE_P(Cases, ConversionKeywordTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// unknownConversion holds the first unknown conversion argument exactly as typed, lower case
// included, and is empty when there is none. Unlike a known keyword, it has to stand at the start
// of its argument.
TEST(CommandLine, ConversionArgumentOfNoKnownKindIsKept) {
  struct Case {
    Args args;
    const char* unknown;
  };
  const Case cases[] = {
      {{"CONVERT:TOXSL", "INFILE:{a}"}, "CONVERT:TOXSL"},
      {{"command:topng", "CONVERT:TOXSL"}, "command:topng"},  // the first one is named
      {{"CONVERT:TOCSV", "OUTFILE:{b}"}, ""},
      {{"CONVERT:TOCSVX"}, ""},  // holds a known keyword, as the scan reads it
      {{"x", "--CONVERT:TOXSL"}, ""},  // only an argument that starts with it
      {{"INFILE:{CONVERT:TOXSL}"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(ProcessCommandLine(c.args).unknownConversion, c.unknown);
  }
  // The rest of the scan is unchanged.
  EXPECT_TRUE(ProcessCommandLine({"CONVERT:TOXSL", "FIELDNAMES"}).fieldNames);
}

// Tested as a prefix in any letter case: "PDB:APPENDING" passes, while a leading "-" or a missing
// last letter leaves the mode at ReplaceRecords.
TEST(CommandLine, AppendOnlyAtTheStart) {
  EXPECT_EQ(ProcessCommandLine({"pdb:append", "x"}).importMode, CsvImportMode::AppendRecords);
  EXPECT_EQ(ProcessCommandLine({"PDB:APPENDING", "x"}).importMode, CsvImportMode::AppendRecords);
  EXPECT_EQ(ProcessCommandLine({"-PDB:APPEND", "x"}).importMode, CsvImportMode::ReplaceRecords);
  EXPECT_EQ(ProcessCommandLine({"PDB:APPEN", "x"}).importMode, CsvImportMode::ReplaceRecords);
}

TEST(CommandLine, FlagsSwitchOn) {
  const CommandLineOptions options = ProcessCommandLine(
      {"CONVERT:TOCSV", "placequotes", "FieldNames", "OVERWRITE", "PHYSICALORDER"});
  EXPECT_TRUE(options.placeQuotes);
  EXPECT_TRUE(options.fieldNames);
  EXPECT_TRUE(options.overwrite);
  EXPECT_TRUE(options.physicalOrder);
}

// The two pieces are joined with one blank, and the scan goes on behind the argument that holds
// the closing brace, so OUTFILE is still read.
TEST(CommandLine, InputFileSplitOverTwoArguments) {
  const CommandLineOptions options =
      ProcessCommandLine({"CONVERT:TOCSV", "INFILE:{C:\\My", "Documents\\Stock.pdb}", "OUTFILE:{o.csv}"});
  EXPECT_EQ(options.inputFile, "C:\\My Documents\\Stock.pdb");
  EXPECT_EQ(options.outputFile, "o.csv");
}

// The value takes up arguments 1 to 3, and the scan resumes behind them. PLACEQUOTES and
// FIELDNAMES are therefore never looked at as arguments of their own.
TEST(CommandLine, WordsOfAValueAreNotKeywords) {
  const CommandLineOptions options =
      ProcessCommandLine({"CONVERT:TOCSV", "INFILE:{/tmp/a", "PLACEQUOTES", "FIELDNAMES/a.pdb}"});
  EXPECT_EQ(options.inputFile, "/tmp/a PLACEQUOTES FIELDNAMES/a.pdb");
  EXPECT_FALSE(options.placeQuotes);
  EXPECT_FALSE(options.fieldNames);
}

TEST(CommandLine, FieldNamesTrap) {
  // "FIELDNAMES" is tested before "INFILE:{", so this argument only switches field names on.
  const CommandLineOptions options =
      ProcessCommandLine({"CONVERT:TOCSV", "INFILE:{C:\\FIELDNAMES\\Stock.pdb}"});
  EXPECT_TRUE(options.fieldNames);
  EXPECT_EQ(options.inputFile, "");
}

// The search for "}" runs through to the last argument, index 3, so nothing is left to scan: the
// value is empty and both later flags stay off.
TEST(CommandLine, MissingClosingBraceEndsTheWalk) {
  const CommandLineOptions options =
      ProcessCommandLine({"CONVERT:TOCSV", "OUTFILE:{C:\\out.csv", "PLACEQUOTES", "FIELDNAMES"});
  EXPECT_EQ(options.outputFile, "");
  EXPECT_FALSE(options.placeQuotes);
  EXPECT_FALSE(options.fieldNames);
}

TEST(CommandLine, BracedSettings) {
  const CommandLineOptions options = ProcessCommandLine(
      {"COMMAND:TOPDB", "DBNAME:{My", "Parts}", "AUTOINSTALL:{all users}", "USEEXISTING:{/a/b.pdb}",
       "PASSWORD:{Se", "cret}", "SHOWVALUEFROM:{1}"});
  EXPECT_EQ(options.databaseName, "My Parts");
  EXPECT_EQ(options.installUser, "all users");
  EXPECT_EQ(options.existingDatabase, "/a/b.pdb");
  EXPECT_EQ(options.password, "Se cret");
  EXPECT_EQ(options.exportLinkedAs, 1);
  // Text that is no number counts as 0, yet the option then has a value, unlike when SHOWVALUEFROM
  // is absent.
  EXPECT_EQ(ProcessCommandLine({"SHOWVALUEFROM:{x}", "y"}).exportLinkedAs, 0);
  EXPECT_EQ(ProcessCommandLine({"SHOWVALUEFROM:{0}", "y"}).exportLinkedAs, 0);
}

// start is the index where reading begins. last is the index of the argument with the closing
// brace, or of the final argument when there is none; a caller goes on at last + 1.
struct BracedCase {
  const char* name;
  Args args;
  std::size_t start;
  std::string value;
  std::size_t last;
};

class ReadBracedValueTest : public ::testing::TestWithParam<BracedCase> {};

TEST_P(ReadBracedValueTest, JoinsArguments) {
  // Starts as "old" to show that the function always replaces it: the case without a closing brace
  // expects "", not the earlier text.
  std::string value = "old";
  EXPECT_EQ(ReadBracedValue(GetParam().args, GetParam().start, value), GetParam().last);
  EXPECT_EQ(value, GetParam().value);
}

// In ThreeArguments, reading starts at index 1, joins "a", "b" and "c" with single blanks, drops
// the "d" behind the brace and returns 3. In BraceInALaterArgument the first argument has no "{",
// so the search moves on and the value is just "v".
const BracedCase kBracedCases[] = {
    {"OneArgument", {"INFILE:{a b}"}, 0, "a b", 0},
    {"TextAfterBraceIgnored", {"INFILE:{a}tail", "x"}, 0, "a", 0},
    {"ThreeArguments", {"k", "INFILE:{a", "b", "c}d"}, 1, "a b c", 3},
    // Two blanks given unquoted arrive as two arguments and join with one blank.
    {"BlankRunBecomesOneBlank", {"INFILE:{a", "b}"}, 0, "a b", 1},
    {"QuotedArgumentKeepsBlanks", {"INFILE:{a  b}"}, 0, "a  b", 0},
    {"BraceInALaterArgument", {"INFILE:", "x{v}"}, 0, "v", 1},
    {"FirstBraceStartsTheValue", {"x{INFILE:{v}"}, 0, "INFILE:{v", 0},
    {"NoClosingBrace", {"INFILE:{a", "b", "c"}, 0, "", 2},
    {"EmptyValue", {"INFILE:{}"}, 0, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadBracedValueTest, ::testing::ValuesIn(kBracedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Typed texts are the system's UTF-8 and are stored as Windows-1252; bytes that are no UTF-8
// are taken as they are.  Paths stay the system's bytes.  The password's source is the last
// of PASSWORD:{...}, PASSWORDFILE:{...} and PASSWORD:- given.
TEST(CommandLine, TypedTextsAreConvertedAndPathsAreNot) {
  // The two bytes C3 B6 become the single byte F6 and the three bytes E2 82 AC become 80, but only
  // in the name, the password and the words. The password literals are split before "cret" because
  // "c" is a hex digit and would be read as part of the escape.
  const CommandLineOptions typed = ProcessCommandLine(
      {"CONVERT:TOPDB", "INFILE:{/tmp/V\xC3\xB6gel \xE2\x82\xAC.csv}", "DBNAME:{V\xC3\xB6gel \xE2\x82\xAC}",
       "PASSWORD:{s\xC3\xB6" "cret}", "OUTFILE:{/tmp/\xFF.PDB}"});
  EXPECT_EQ(typed.databaseName, "V\xF6gel \x80");
  // The words are joined first, as with any braced value, and come out converted on both sides of
  // the blank.
  const CommandLineOptions words =
      ProcessCommandLine({"CONVERT:TOCSV", "WORDS:{M\xC3\xBCller", "Z\xC3\xBCrich}"});
  EXPECT_EQ(words.words, "M\xFCller Z\xFCrich");
  EXPECT_EQ(typed.password,
            "s\xF6"
            "cret");
  EXPECT_EQ(typed.passwordSource, PasswordSource::Argument);
  EXPECT_EQ(typed.inputFile, "/tmp/V\xC3\xB6gel \xE2\x82\xAC.csv");
  EXPECT_EQ(typed.outputFile, "/tmp/\xFF.PDB");

  // F6 followed by "c" is not valid UTF-8, so the byte is kept instead of being replaced or
  // dropped.
  const CommandLineOptions raw = ProcessCommandLine({"CONVERT:TOCSV", "PASSWORD:{s\xF6" "cret}"});
  EXPECT_EQ(raw.password, "s\xF6" "cret");

  // Both forms are given and the later one decides the source. The file's path keeps its UTF-8
  // bytes.
  const CommandLineOptions file =
      ProcessCommandLine({"CONVERT:TOCSV", "PASSWORD:{old}", "PASSWORDFILE:{/run/G\xC3\xB6.txt}"});
  EXPECT_EQ(file.passwordSource, PasswordSource::File);
  EXPECT_EQ(file.passwordFile, "/run/G\xC3\xB6.txt");

  // Without braces, "-" selects the standard input; the keyword works in lower case too.
  const CommandLineOptions input = ProcessCommandLine({"CONVERT:TOCSV", "password:-"});
  EXPECT_EQ(input.passwordSource, PasswordSource::StandardInput);
  // A braced "-" is a password like any other.
  const CommandLineOptions dash = ProcessCommandLine({"CONVERT:TOCSV", "PASSWORD:{-}"});
  EXPECT_EQ(dash.passwordSource, PasswordSource::Argument);
  EXPECT_EQ(dash.password, "-");
}

}  // namespace
}  // namespace corvella
