#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "app/CommandLine.h"
#include "app/Conversion.h"
#include "support/ConversionFixture.h"
#include "support/FileSizeLimit.h"
#include "support/PdfTools.h"
#include "support/PipeFeeder.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::AddTestRecord;
using test::DefineFields;

// The rows hold what makes CSV hard: a comma inside quotes, a line break inside a field, doubled
// quotes and empty fields at the end. There are five line breaks but only three records after the
// names, because one break belongs to Pear's note.
const char kSampleCsv[] =
    "Name,Qty,Note\r\n"
    "Apple,3,\"red, sweet\"\r\n"
    "Pear,12,\"two\r\nlines\"\r\n"
    "\"say \"\"hi\"\"\",,\r\n";

class ConversionTest : public test::ConversionFixture {
 protected:
  // A database file with one Text slot and two records.
  std::string SaveDatabase(const std::string& name, AccessLevel open = AccessLevel::FullAccess) {
    CorvellaPDB database;
    database.InitDefaultHeader("Stock");
    DefineFields(database, {{0, FieldType::Text, "Item"}, {1, FieldType::Unique, "Id"}});
    AddTestRecord(database, {{0, "bolt"}, {1, "100000001"}});
    AddTestRecord(database, {{0, "nut"}, {1, "100000002"}});
    database.Master().uniqueCounter = 3;
    database.SetAccessLevel(AccessAction::OpenDatabase, open);
    database.Master().SetPassword("Secret");
    database.SetFileName(folder_.File(name));
    EXPECT_TRUE(database.SaveToFile());
    return folder_.File(name);
  }
  std::unique_ptr<CorvellaPDB> Load(const std::string& name) {
    auto database = std::make_unique<CorvellaPDB>();
    EXPECT_TRUE(database->LoadFromFile(folder_.File(name)));
    return database;
  }
};

TEST_F(ConversionTest, CsvToDatabaseAndBackGivesTheSameFile) {
  folder_.Write("in.csv", kSampleCsv);
  // FIELDNAMES must be given in both directions. The import then takes the first line as names,
  // which leaves three records and not four, and the export writes that line again.
  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("in.csv"), Out("out.pdb"), "FIELDNAMES", "DBNAME:{Fruit}"}));
  auto database = Load("out.pdb");
  EXPECT_EQ(database->GetDatabaseName(), "Fruit");
  EXPECT_EQ(database->GetRecordCount(), 3);
  ASSERT_TRUE(Run({"COMMAND:TOCSV", In("out.pdb"), Out("back.csv"), "FIELDNAMES"}));
  // The comparison is byte for byte, so the export may quote only the fields that need it and must
  // end lines with CR and LF.
  EXPECT_EQ(folder_.Read("back.csv"), kSampleCsv);
  EXPECT_TRUE(prompts_.Messages().empty());
}

// A database of more records than the program keeps converts its first 65,000, says how many
// it left out, and does not report the conversion done.
TEST_F(ConversionTest, RecordsLeftOutOfALargeFileAreSaidAndTheRunFails) {
  test::WriteDatabaseOfRecords(folder_.File("many.pdb"), 65504);
  EXPECT_FALSE(Run({"CONVERT:TOCSV", In("many.pdb"), Out("many.csv")}));
  const std::string csv = folder_.Read("many.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), CorvellaPDB::kMaxRecords);
  EXPECT_NE(csv.find("Record 64999"), std::string::npos);
  EXPECT_EQ(csv.find("Record 65000"), std::string::npos);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].find("holds 65504 records; the program keeps at most 65,000 "
                                        "and leaves out the last 504."),
            std::string::npos)
      << prompts_.Messages()[0];
  // Appending to it would save it without its last records: done, but not whole.
  folder_.Write("more.csv", "x\r\n");
  EXPECT_FALSE(Run({"CONVERT:TOPDB", In("more.csv"), Out("out.pdb"), "PDB:APPEND",
                    "USEEXISTING:{" + folder_.File("many.pdb") + "}"}));
  // Replacing its records loses nothing of it.
  EXPECT_TRUE(Run({"CONVERT:TOPDB", In("more.csv"), Out("new.pdb"), "OVERWRITE",
                   "USEEXISTING:{" + folder_.File("many.pdb") + "}"}));
}

TEST_F(ConversionTest, DatabaseNameDefaultsToUntitled) {
  folder_.Write("in.csv", "a\r\n");
  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("in.csv"), Out("out.pdb")}));
  EXPECT_EQ(Load("out.pdb")->GetDatabaseName(), "Untitled");
}

TEST_F(ConversionTest, MissingCsvWritesNothing) {
  EXPECT_FALSE(Run({"CONVERT:TOPDB", In("absent.csv"), Out("out.pdb")}));
  // A failed import must not leave an output behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("out.pdb")));
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"ERROR:Opening CSV File for Reading"});
}

TEST_F(ConversionTest, InputThatIsNoDatabaseIsRefused) {
  folder_.Write("text.pdb",
                "just some text, longer than a header would be ........................");
  EXPECT_FALSE(Run({"CONVERT:TOCSV", In("text.pdb"), Out("out.csv")}));
  // With no INFILE the path is empty, which shows as the two blanks before "for reading" in the
  // expected message.
  EXPECT_FALSE(Run({"CONVERT:TOCSV", Out("out.csv")}));  // no INFILE at all
  // A file that is there but not ours, and no file at all, are told apart.
  EXPECT_EQ(prompts_.Messages(),
            (std::vector<std::string>{"ERROR: File selected is not a Corvella Database!",
                                      "ERROR: Cannot Open File:  for reading\n"
                                      "No such file or directory"}));
  EXPECT_EQ(prompts_.shown[0].title, "Update");
  EXPECT_FALSE(std::filesystem::exists(folder_.File("out.csv")));
}

TEST_F(ConversionTest, ExistingOutputNeedsOverwrite) {
  SaveDatabase("stock.pdb");
  folder_.Write("out.csv", "old");
  // Nobody to say Yes (the scripted prompts answer No and cancel the file dialog).
  EXPECT_FALSE(Run({"CONVERT:TOCSV", In("stock.pdb"), Out("out.csv")}));
  EXPECT_EQ(folder_.Read("out.csv"), "old");
  ASSERT_EQ(prompts_.Questions().size(), 1u);
  EXPECT_TRUE(Run({"CONVERT:TOCSV", In("stock.pdb"), Out("out.csv"), "OVERWRITE"}));
  EXPECT_EQ(folder_.Read("out.csv"), "bolt,100000001\r\nnut,100000002\r\n");
  // The count is still one: OVERWRITE gives consent in advance, so the second run asks nothing.
  EXPECT_EQ(prompts_.Questions().size(), 1u);
}

TEST_F(ConversionTest, PasswordFromTheCommandLine) {
  SaveDatabase("locked.pdb", AccessLevel::PasswordRequired);
  EXPECT_TRUE(Run({"CONVERT:TOCSV", In("locked.pdb"), Out("a.csv"), "PASSWORD:{Secret}"}));
  // A password that fits is used silently. The form comes up only when the command line gives none
  // or a wrong one.
  EXPECT_TRUE(prompts_.Of(test::PromptRecord::Kind::Password).empty());
  // Wrong letter case: the password form is shown; cancelling it refuses the file.
  EXPECT_FALSE(Run({"CONVERT:TOCSV", In("locked.pdb"), Out("b.csv"), "PASSWORD:{secret}"}));
  EXPECT_EQ(prompts_.Of(test::PromptRecord::Kind::Password).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("b.csv")));
  // A right password typed into the form after a wrong one opens it.
  prompts_.passwords = {std::string("nope"), std::string("Secret")};
  EXPECT_TRUE(Run({"CONVERT:TOCSV", In("locked.pdb"), Out("c.csv")}));
}

// NoAccess is stronger than the password: the file carries Secret and Secret is given, yet it
// stays closed.
TEST_F(ConversionTest, NoAccessIsRefused) {
  SaveDatabase("closed.pdb", AccessLevel::NoAccess);
  EXPECT_FALSE(Run({"CONVERT:TOCSV", In("closed.pdb"), Out("a.csv"), "PASSWORD:{Secret}"}));
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"Action Not Allowed for this Database!"});
}

TEST_F(ConversionTest, ExistingDatabaseReplacedOrAppended) {
  SaveDatabase("stock.pdb");
  folder_.Write("more.csv", "washer,7\r\n");
  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("more.csv"), Out("replaced.pdb"),
                   "USEEXISTING:{" + folder_.File("stock.pdb") + "}"}));
  auto replaced = Load("replaced.pdb");
  EXPECT_EQ(replaced->GetRecordCount(), 1);
  EXPECT_EQ(replaced->GetDatabaseName(), "Untitled");
  EXPECT_EQ(replaced->Master().uniqueCounter, 8u);  // past the imported 7 (it was 3)

  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("more.csv"), Out("appended.pdb"), "PDB:APPEND",
                   "USEEXISTING:{" + folder_.File("stock.pdb") + "}", "DBNAME:{Stock}"}));
  auto appended = Load("appended.pdb");
  EXPECT_EQ(appended->GetRecordCount(), 3);
  EXPECT_EQ(appended->GetDatabaseName(), "Stock");
  // The existing file itself is untouched.
  EXPECT_EQ(Load("stock.pdb")->GetRecordCount(), 2);
}

TEST_F(ConversionTest, UnwritableOutputKeepsNothingHalfWritten) {
  folder_.Write("in.csv", "a\r\n");
  EXPECT_FALSE(
      Run({"CONVERT:TOPDB", In("in.csv"), "OUTFILE:{" + folder_.File("none/x.pdb") + "}"}));
  // The message says which file and why.
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::string>{"Unable to Save Database.\n\n" + folder_.File("none/x.pdb") +
                                     ": No such file or directory"});
  EXPECT_FALSE(Run({"CONVERT:TOCSV", In("in.csv"), "OUTFILE:{}"}));
}

TEST_F(ConversionTest, FailedSaveLeavesTheOldOutputAndNoTemporaryFile) {
  folder_.Write("in.csv", "a\r\n");
  // A folder where the output should go: the save cannot replace it.
  std::filesystem::create_directories(folder_.File("out.pdb"));
  folder_.Write("out.pdb/keep", "kept");
  EXPECT_FALSE(Run({"CONVERT:TOPDB", In("in.csv"), Out("out.pdb"), "OVERWRITE"}));
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::string>{"Unable to Save Database.\n\n" + folder_.File("out.pdb") +
                                     ": Is a directory"});
  EXPECT_EQ(folder_.Read("out.pdb/keep"), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // in.csv and the folder: no temporary file left behind
}

// The text kind keeps the rules of every kind: an existing file needs OVERWRITE (the old
// file stays when the answer is No), a missing input and an unwritable output fail.
TEST_F(ConversionTest, TextConversionWritesEveryRecordUnderTheCommonRules) {
  SaveDatabase("stock.pdb");
  // The line of dashes follows each record, including the last one.
  const std::string separator(47, '-');
  ASSERT_TRUE(Run({"CONVERT:TOTXT", In("stock.pdb"), Out("out.txt")}));
  EXPECT_EQ(folder_.Read("out.txt"), "Item: bolt\nId: 100000001\n" + separator +
                                         "\nItem: nut\nId: 100000002\n" + separator + "\n");

  folder_.Write("old.txt", "old");
  EXPECT_FALSE(Run({"COMMAND:TOTXT", In("stock.pdb"), Out("old.txt")}));
  EXPECT_EQ(folder_.Read("old.txt"), "old");
  // One question in total: the first run wrote to a new name and had nothing to ask.
  EXPECT_EQ(prompts_.Questions().size(), 1u);

  EXPECT_FALSE(Run({"CONVERT:TOTXT", In("absent.pdb"), Out("absent.txt")}));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("absent.txt")));

  std::filesystem::create_directories(folder_.File("taken.txt"));
  // With OVERWRITE given, the folder in the output's place is what stops the run. It must be
  // neither removed nor replaced.
  EXPECT_FALSE(Run({"CONVERT:TOTXT", In("stock.pdb"), Out("taken.txt"), "OVERWRITE"}));
  EXPECT_TRUE(std::filesystem::is_directory(folder_.File("taken.txt")));
  EXPECT_EQ(prompts_.Messages().back(), "Error Creating Text File!");
}

// WORDS:{...} narrows every export of records as a window's filter bar narrows it: to the
// records whose shown fields hold each word, letter case and accents ignored, whatever
// filters the database was saved with.
TEST_F(ConversionTest, WordsNarrowTheRecordsEveryExportTakes) {
  CorvellaPDB database;
  database.InitDefaultHeader("People");
  DefineFields(database, {{0, FieldType::Text, "Name", 60}, {1, FieldType::Text, "Town", 60}});
  AddTestRecord(database, {{0, "Anna M\xFCller"}, {1, "Berlin"}});
  AddTestRecord(database, {{0, "Bernd Muller"}, {1, "Hamburg"}});
  AddTestRecord(database, {{0, "Carla Schmidt"}, {1, "Berlin"}});
  database.Master().filters[0].active = 1;  // saved with a filter no record meets
  database.Master().filters[0].field = 0;
  database.Master().filters[0].SetLowerText("nobody");
  database.SetFileName(folder_.File("people.pdb"));
  ASSERT_TRUE(database.SaveToFile());

  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("people.pdb"), Out("all.csv")}));
  EXPECT_NE(folder_.Read("all.csv").find("Schmidt"), std::string::npos);
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("people.pdb"), Out("muller.csv"), "WORDS:{MULLER}"}));
  const std::string csv = folder_.Read("muller.csv");
  EXPECT_NE(csv.find("Anna"), std::string::npos) << csv;
  EXPECT_NE(csv.find("Bernd"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("Schmidt"), std::string::npos) << csv;
  ASSERT_TRUE(Run(
      {"CONVERT:TOTXT", In("people.pdb"), Out("berlin.txt"), "WORDS:{berlin", "m\xC3\xBCller}"}));
  const std::string text = folder_.Read("berlin.txt");
  EXPECT_NE(text.find("Name: Anna"), std::string::npos) << text;
  EXPECT_EQ(text.find("Bernd"), std::string::npos) << text;
  EXPECT_EQ(text.find("Carla"), std::string::npos) << text;
  ASSERT_TRUE(Run({"CONVERT:TOXML", In("people.pdb"), Out("none.xml"), "WORDS:{zurich}"}));
  EXPECT_EQ(folder_.Read("none.xml").find("<Record>"), std::string::npos);
}

// The PDF kind hands the records to the program's printer, which writes through the file
// writer; the file replaces the output only when the printer finished it.
TEST_F(ConversionTest, PdfConversionPrintsEveryRecordIntoAFileThatReplacesTheOutput) {
  SaveDatabase("stock.pdb");
  bool printerWorks = true;
  setup_.printToPdf = [&](CorvellaPDB& database, std::span<const int> records, LinkedDatabases&,
                          ByteSink& output) {
    std::string text = database.GetDatabaseName();
    for (int record : records) text += " " + std::to_string(record);
    if (!printerWorks) text = "half";
    output.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return printerWorks;
  };
  auto entries = [&] {
    return std::distance(std::filesystem::directory_iterator(folder_.Path()),
                         std::filesystem::directory_iterator());
  };

  ASSERT_TRUE(Run({"CONVERT:TOPDF", In("stock.pdb"), Out("out.pdf")}));
  EXPECT_EQ(folder_.Read("out.pdf"), "Stock 0 1");
  EXPECT_EQ(entries(), 2);  // stock.pdb and out.pdf: the printer's file became the output

  folder_.Write("old.pdf", "old");
  EXPECT_FALSE(Run({"COMMAND:TOPDF", In("stock.pdb"), Out("old.pdf")}));
  EXPECT_EQ(folder_.Read("old.pdf"), "old");
  EXPECT_EQ(prompts_.Questions().size(), 1u);

  printerWorks = false;
  EXPECT_FALSE(Run({"CONVERT:TOPDF", In("stock.pdb"), Out("old.pdf"), "OVERWRITE"}));
  EXPECT_EQ(folder_.Read("old.pdf"), "old");
  EXPECT_EQ(prompts_.Messages().back(), "Error Creating PDF File!");
  EXPECT_EQ(entries(), 3);  // no half-written file left beside the old one

  setup_.printToPdf = nullptr;
  EXPECT_FALSE(Run({"CONVERT:TOPDF", In("stock.pdb"), Out("none.pdf")}));
  EXPECT_EQ(prompts_.Messages().back(), "PDF output is not available in this build.");
  EXPECT_FALSE(std::filesystem::exists(folder_.File("none.pdf")));
}

TEST_F(ConversionTest, SeparatorComesFromThePreferences) {
  SaveDatabase("stock.pdb");
  setup_.preferences.csvSeparator = ';';
  ASSERT_TRUE(
      Run({"CONVERT:TOCSV", In("stock.pdb"), Out("semi.csv"), "FIELDNAMES", "PLACEQUOTES"}));
  // PLACEQUOTES puts quotes around the values of the records, while the line of field names stays
  // bare.
  EXPECT_EQ(folder_.Read("semi.csv"),
            "Item;Id\r\n\"bolt\";\"100000001\"\r\n\"nut\";\"100000002\"\r\n");
}

TEST_F(ConversionTest, ShowValueFromOverridesTheLinkedPreference) {
  CorvellaPDB database;
  DefineFields(database, {{0, FieldType::Linked, "Part"}});
  // A Linked field carries two things, the number of the linked record and a text to show for it.
  // The two exports below pick one or the other.
  EditBuffer buffer = database.NewEditBuffer();
  buffer.SetNumber(0, 100000005);
  buffer.SetLinkedText(0, "Bolt");
  int index = CorvellaPDB::kNewRecord;
  ASSERT_TRUE(database.StoreRecord(index, buffer, false));
  database.SetFileName(folder_.File("orders.pdb"));
  ASSERT_TRUE(database.SaveToFile());
  // The preference asks for the number and the command line for the text, so "Bolt" can appear
  // only if the command line wins.
  setup_.preferences.exportLinkedAs = 0;
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("orders.pdb"), Out("shown.csv"), "SHOWVALUEFROM:{1}"}));
  EXPECT_EQ(folder_.Read("shown.csv"), "Bolt\r\n");
  // {x} parses to 0, and 0 exports the stored number in place of the linked text.
  ASSERT_TRUE(Run({"CONVERT:TOCSV", In("orders.pdb"), Out("number.csv"), "SHOWVALUEFROM:{x}"}));
  EXPECT_EQ(folder_.Read("number.csv"), "100000005\r\n");
}

TEST_F(ConversionTest, InstallAfterSaveWhenAsked) {
  folder_.Write("in.csv", "a\r\n");
  std::string installedPath, installedUser;
  setup_.install = [&](const std::string& path, const std::string& user) {
    installedPath = path;
    installedUser = user;
    return true;
  };
  // The user name arrives split over two arguments and must reach the installer joined as "ALL
  // USERS", together with the path of the saved file.
  ASSERT_TRUE(Run({"CONVERT:TOPDB", In("in.csv"), Out("out.pdb"), "AUTOINSTALL:{ALL", "USERS}"}));
  EXPECT_EQ(installedPath, folder_.File("out.pdb"));
  EXPECT_EQ(installedUser, "ALL USERS");
}

// The program itself: exit status and messages on stderr, with no terminal.
class ProgramTest : public ::testing::Test {
 protected:
  // input: the file the program reads as its standard input.
  int RunProgram(const std::string& arguments, std::string* errors = nullptr,
                 const std::string& environment = "", const std::string& input = "/dev/null") {
    return test::RunProgram(folder_, arguments, errors, environment, input);
  }
  test::TempFolder folder_;
};

// A protected database whose password has an accent opens with it typed in UTF-8 wherever it
// is given; a wrong one is reported as wrong.
TEST_F(ProgramTest, APasswordWithAccentsOpensWhereverItIsGiven) {
  {
    CorvellaPDB database;
    database.InitDefaultHeader("Birds");
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    AddTestRecord(database, {{0, "Robin"}});
    database.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
    database.Master().SetPassword("s\xF6" "cret");  // stored as Windows-1252
    database.SetFileName(folder_.File("V\xC3\xB6gel.PDB"));
    ASSERT_TRUE(database.SaveToFile());
  }
  folder_.Write("password.txt", "s\xC3\xB6" "cret\n");
  folder_.Write("input.txt", "s\xC3\xB6" "cret\n");
  const std::string convert = "CONVERT:TOCSV OVERWRITE 'INFILE:{" + folder_.File("V\xC3\xB6gel.PDB") +
                              "}' 'OUTFILE:{" + folder_.File("V\xC3\xB6gel.csv") + "}' ";
  struct Case {
    std::string password;
    std::string input;
    int status;
    const char* said;  // on the error stream
  };
  const Case cases[] = {
      {"'PASSWORD:{s\xC3\xB6" "cret}'", "/dev/null", 0, ""},
      {"'PASSWORDFILE:{" + folder_.File("password.txt") + "}'", "/dev/null", 0, ""},
      {"PASSWORD:-", folder_.File("input.txt"), 0, ""},
      {"'PASSWORD:{secret}'", "/dev/null", 1, "ACCESS DENIED: Password Incorrect!"},
      {"'PASSWORDFILE:{" + folder_.File("none.txt") + "}'", "/dev/null", 1,
       "ERROR: Cannot read the password file"},
      {"", "/dev/null", 1, "no terminal to ask on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    std::filesystem::remove(folder_.File("V\xC3\xB6gel.csv"));
    std::string errors;
    EXPECT_EQ(RunProgram(convert + c.password, &errors, "", c.input), c.status) << errors;
    EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    EXPECT_EQ(errors.find("a password is needed"), std::string::npos) << errors;
    EXPECT_EQ(std::filesystem::exists(folder_.File("V\xC3\xB6gel.csv")), c.status == 0);
  }
}

TEST_F(ProgramTest, HelpAndVersion) {
  EXPECT_EQ(RunProgram("--help"), 0);
  for (const char* kind : {"CONVERT:TOPDB", "CONVERT:TOTXT", "CONVERT:TOPDF"}) {
    EXPECT_NE(folder_.Read("stdout.txt").find(kind), std::string::npos) << kind;
  }
  for (const char* password : {"PASSWORDFILE:{path}", "PASSWORD:-"}) {
    EXPECT_NE(folder_.Read("stdout.txt").find(password), std::string::npos) << password;
  }
  EXPECT_EQ(RunProgram("--version"), 0);
  EXPECT_EQ(folder_.Read("stdout.txt").rfind("corvella ", 0), 0u);
}

TEST_F(ProgramTest, ExitStatusTellsWhetherTheOutputWasWritten) {
  folder_.Write("in.csv", kSampleCsv);
  const std::string in = "'INFILE:{" + folder_.File("in.csv") + "}'";
  const std::string out = "'OUTFILE:{" + folder_.File("out.pdb") + "}'";
  EXPECT_EQ(RunProgram("CONVERT:TOPDB " + in + " " + out + " FIELDNAMES"), 0);
  std::string errors;
  // The same command succeeds once and then fails, because out.pdb now exists and input from
  // /dev/null leaves nobody to ask. The third run passes again through OVERWRITE.
  EXPECT_EQ(RunProgram("CONVERT:TOPDB " + in + " " + out + " FIELDNAMES", &errors), 1);
  EXPECT_EQ(errors, "QUESTION: File " + folder_.File("out.pdb") +
                        " already exists.  Overwrite? No (no terminal to ask)\n");
  EXPECT_EQ(RunProgram("CONVERT:TOPDB " + in + " " + out + " FIELDNAMES OVERWRITE"), 0);
  // The braces may stand unquoted here: even a shell with brace expansion leaves a single word
  // without a comma or range alone.
  EXPECT_EQ(RunProgram("CONVERT:TOCSV INFILE:{/nonexistent.pdb} OUTFILE:{x.csv}", &errors), 1);
  EXPECT_EQ(errors,
            "ERROR!: ERROR: Cannot Open File: /nonexistent.pdb for reading\n"
            "No such file or directory\n");
}

// CONVERT:TOPDF is run by the window program, which the plain program starts for it; it
// needs no display and keeps the rules of every kind.
// A pipe or a device as the input ends the conversion at once with the reason: nothing
// waits for a writer, nothing is read from it, no output is written.
TEST_F(ProgramTest, AnInputThatIsNoRegularFileIsRefusedAtOnce) {
  folder_.Write("in.csv", kSampleCsv);
  ASSERT_EQ(RunProgram("CONVERT:TOPDB 'INFILE:{" + folder_.File("in.csv") + "}' 'OUTFILE:{" +
                       folder_.File("stock.pdb") + "}' FIELDNAMES"),
            0);
  const std::string pipe = folder_.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string notRegular = "It is not a regular file (a pipe, a device or a socket).\n";
  const struct {
    std::string arguments;
    std::string fed;  // what a reader of the pipe would get
    std::string error;
  } cases[] = {
      {"CONVERT:TOCSV 'INFILE:{" + pipe + "}'", folder_.Read("stock.pdb"),
       "ERROR!: ERROR: Cannot Open File: " + pipe + " for reading\n" + notRegular},
      {"CONVERT:TOCSV 'INFILE:{/dev/zero}'", "",
       "ERROR!: ERROR: Cannot Open File: /dev/zero for reading\n" + notRegular},
      {"CONVERT:TOPDB FIELDNAMES 'INFILE:{" + pipe + "}'", kSampleCsv,
       "Error: ERROR:Opening CSV File for Reading\n"},
      {"CONVERT:TOPDB FIELDNAMES 'INFILE:{" + folder_.File("in.csv") + "}' 'USEEXISTING:{" +
           pipe + "}'",
       folder_.Read("stock.pdb"),
       "ERROR!: ERROR: Cannot Open File: " + pipe + " for reading\n" + notRegular},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string out = folder_.File("out");
    std::filesystem::remove(out);
    std::string errors;
    {
      test::PipeFeeder feeder(pipe, c.fed);
      EXPECT_EQ(RunProgram(c.arguments + " 'OUTFILE:{" + out + "}'", &errors), 1);
    }
    EXPECT_EQ(errors, c.error);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// An output that is no regular file is never replaced: a pipe or /dev/stdout gets the bytes
// as cp would give them (without a question about overwriting), a folder or a loop of links
// is refused and stays.
TEST_F(ProgramTest, AnOutputThatIsNoRegularFileIsWrittenIntoOrRefused) {
  folder_.Write("in.csv", kSampleCsv);
  const std::string database = folder_.File("stock.pdb");
  ASSERT_EQ(RunProgram("CONVERT:TOPDB FIELDNAMES 'INFILE:{" + folder_.File("in.csv") +
                       "}' 'OUTFILE:{" + database + "}'"),
            0);
  ASSERT_EQ(RunProgram("CONVERT:TOCSV FIELDNAMES 'INFILE:{" + database + "}' 'OUTFILE:{" +
                       folder_.File("plain.csv") + "}'"),
            0);
  const std::string csv = folder_.Read("plain.csv");
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

  // Into a pipe read by another program, through /dev/stdout.
  const std::string piped = folder_.File("piped.csv");
  const std::string command = "(CORVELLA_HOME='" + folder_.File("home") + "' '" +
                              CORVELLA_BINARY + "' CONVERT:TOCSV FIELDNAMES 'INFILE:{" + database +
                              "}' 'OUTFILE:{/dev/stdout}' </dev/null; echo $? >'" +
                              folder_.File("status") + "') | cat >'" + piped + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(folder_.Read("status"), "0\n");
  EXPECT_EQ(folder_.Read("piped.csv"), csv);

  // Into a named pipe, the CSV and the printout.
  const std::string pipe = folder_.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string kind : {"CONVERT:TOCSV FIELDNAMES", "CONVERT:TOPDF"}) {
    SCOPED_TRACE(kind);
    std::future<std::string> read = std::async(std::launch::async, [&] {
      return test::ReadFileBytes(pipe);
    });
    std::string errors;
    EXPECT_EQ(RunProgram(kind + " 'INFILE:{" + database + "}' 'OUTFILE:{" + pipe + "}'", &errors,
                         noDisplay),
              0)
        << errors;
    const std::string got = read.get();
    EXPECT_EQ(kind == "CONVERT:TOPDF" ? got.substr(0, 5) : got,
              kind == "CONVERT:TOPDF" ? "%PDF-" : csv);
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
  }

  std::filesystem::create_directory(folder_.File("folder.csv"));
  std::filesystem::create_symlink("loop.csv", folder_.File("loop.csv"));
  for (const std::string name : {"folder.csv", "loop.csv"}) {
    SCOPED_TRACE(name);
    std::string errors;
    EXPECT_EQ(RunProgram("CONVERT:TOCSV OVERWRITE 'INFILE:{" + database + "}' 'OUTFILE:{" +
                             folder_.File(name) + "}'",
                         &errors),
              1);
    EXPECT_NE(errors.find("Error Creating CSV Document File!"), std::string::npos) << errors;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_.File("folder.csv")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.File("loop.csv")));
}

TEST_F(ProgramTest, PdfConversionPrintsEveryRecordWithoutADisplay) {
  CorvellaPDB database;
  database.InitDefaultHeader("Stock");
  DefineFields(database, {{0, FieldType::Text, "Item"}, {1, FieldType::Integer, "Count"}});
  AddTestRecord(database, {{0, "bolt"}, {1, "12"}});
  AddTestRecord(database, {{0, "nut"}, {1, "7"}});
  // A filter saved with the database (names holding an "o") is switched off, as in every
  // conversion: "nut" is printed too.
  database.Master().filters[0].active = 1;
  database.Master().filters[0].field = 0;
  database.Master().filters[0].SetLowerText("o");
  database.SetFileName(folder_.File("stock.pdb"));
  ASSERT_TRUE(database.SaveToFile());
  const std::string in = "'INFILE:{" + folder_.File("stock.pdb") + "}'";
  const std::string pdf = folder_.File("stock.pdf");
  const std::string out = "'OUTFILE:{" + pdf + "}'";
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
  std::string errors;

  ASSERT_EQ(RunProgram("CONVERT:TOPDF " + in + " " + out, &errors, noDisplay), 0) << errors;
  const std::string text = test::PdfText(pdf);
  std::size_t at = 0;
  for (const char* line :
       {"Corvella Database: Stock", "Item: bolt", "Count: 12",
        "----------------------------------------------------", "Item: nut", "Count: 7"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in order in\n" << text;
  }
  const std::string printed = folder_.Read("stock.pdf");

  // An existing file is kept when nobody answers Yes.
  EXPECT_EQ(RunProgram("COMMAND:TOPDF " + in + " " + out, &errors, noDisplay), 1);
  EXPECT_EQ(errors,
            "QUESTION: File " + pdf + " already exists.  Overwrite? No (no terminal to ask)\n");
  EXPECT_EQ(folder_.Read("stock.pdf"), printed);

  EXPECT_EQ(RunProgram(
                "CONVERT:TOPDF 'INFILE:{" + folder_.File("absent.pdb") + "}' " + out + " OVERWRITE",
                &errors, noDisplay),
            1);
  EXPECT_NE(errors.find("Cannot Open File: " + folder_.File("absent.pdb")), std::string::npos)
      << errors;
  EXPECT_EQ(folder_.Read("stock.pdf"), printed);

  // A folder in the output's place, and a disk that fills up while the pages are written:
  // the old output stays and nothing half-written is left beside it.
  std::filesystem::create_directories(folder_.File("taken.pdf"));
  EXPECT_EQ(
      RunProgram("CONVERT:TOPDF " + in + " 'OUTFILE:{" + folder_.File("taken.pdf") + "}' OVERWRITE",
                 &errors, noDisplay),
      1);
  EXPECT_NE(errors.find("Error Creating PDF File!"), std::string::npos) << errors;
  EXPECT_TRUE(std::filesystem::is_directory(folder_.File("taken.pdf")));
  {
    test::FileSizeLimit full(2048);
    EXPECT_EQ(RunProgram("CONVERT:TOPDF " + in + " " + out + " OVERWRITE", &errors, noDisplay), 1);
  }
  EXPECT_NE(errors.find("Error Creating PDF File!"), std::string::npos) << errors;
  EXPECT_EQ(folder_.Read("stock.pdf"), printed);
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST_F(ProgramTest, MistypedConversionEndsWithTheKnownKinds) {
  std::string errors;
  // An unknown kind must end the program with status 1 and a list of valid kinds, not fall through
  // to opening the window.
  EXPECT_EQ(RunProgram("CONVERT:TOXSL 'INFILE:{in.pdb}' 'OUTFILE:{out.xls}'", &errors), 1);
  EXPECT_NE(errors.find("CONVERT:TOXSL names no known conversion"), std::string::npos) << errors;
  for (const char* known : {"CONVERT:TOPDB", "CONVERT:TOXLS", "COMMAND:TOXML"}) {
    EXPECT_NE(errors.find(known), std::string::npos) << known;
  }
  // Letter case and the COMMAND: form too; a known kind still runs.
  EXPECT_EQ(RunProgram("command:toxsl INFILE:{a} OUTFILE:{b}", &errors), 1);
  // The message repeats the argument as it was typed, in lower case here.
  EXPECT_NE(errors.find("command:toxsl names no known conversion"), std::string::npos) << errors;
}

TEST_F(ProgramTest, NoDisplayEndsWithAMessageInsteadOfAnAbort) {
  std::string errors;
  // Without arguments the program goes for its window. An abort would show as -1 or a status above
  // 128, so 1 proves an orderly end.
  EXPECT_EQ(RunProgram("", &errors, "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"), 1);
  EXPECT_EQ(errors,
            "corvella: no display was found for the window; conversions run without one (see "
            "corvella --help)\n");
  // Conversions still run without a display.
  EXPECT_EQ(RunProgram("--version", &errors, "-u DISPLAY -u WAYLAND_DISPLAY"), 0);
}

}  // namespace
}  // namespace corvella
