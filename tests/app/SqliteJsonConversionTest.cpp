// CONVERT:TOSQLITE, CONVERT:SQLITETOPDB and CONVERT:TOJSON run as a person runs them from a
// shell, and what they write read by the programs people read it with: sqlite3, jq and
// python3's json.tool.
#include <gtest/gtest.h>

#include "support/EveryFieldType.h"
#include "support/ExternalTools.h"
#include "support/ProgramRun.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::ShellQuoted;

// Each test gets a fixture, and with it a folder, of its own. The helpers prepare a database
// there, run the program on it by command line and ask outside tools about the result, so writing
// and reading are not judged by the same code alone.
class SqliteJsonConversionTest : public ::testing::Test {
 protected:
  // The database of every field type saved as a file.
  std::string SaveEveryType(const std::string& name) {
    const auto database = test::MakeEveryFieldTypeDatabase();
    // Opened without a password on the command line.
    database->SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::FullAccess);
    database->SetFileName(folder.File(name));
    EXPECT_TRUE(database->SaveToFile());
    return folder.File(name);
  }

  // A failed load is recorded but does not stop the test; the pointer returned is never null.
  std::unique_ptr<CorvellaPDB> Load(const std::string& path) {
    auto database = std::make_unique<CorvellaPDB>();
    EXPECT_TRUE(database->LoadFromFile(path));
    return database;
  }

  // Gives back the program's exit status: 0 for success, 1 for a conversion that failed or was
  // declined. What it wrote as errors goes to the string, if one is passed.
  int Run(const std::string& arguments, std::string* errors = nullptr,
          const std::string& environment = "") {
    return test::RunProgram(folder, arguments, errors, environment);
  }

  // The statement passes through a shell, so it is quoted whole; the double quotes around SQL
  // names would be lost otherwise. A failing statement is named in the test's output.
  std::string Sqlite(const std::string& file, const std::string& sql) {
    const test::ToolRun run =
        test::RunTool("sqlite3", "sqlite3", ShellQuoted(file) + " " + ShellQuoted(sql));
    EXPECT_EQ(run.status, 0) << sql;
    return run.output;
  }

  test::TempFolder folder;
};

TEST_F(SqliteJsonConversionTest, TheSampleGoesToSqliteAndBackAsANewUserTriesIt) {
  // The program works on a copy in the test's folder, not on the sample itself.
  const std::string sample = folder.Write("Sample.PDB", test::ReadFileBytes(CORVELLA_SAMPLE_PDB));
  const std::string sqlite = folder.File("s.sqlite");
  ASSERT_EQ(Run("CONVERT:TOSQLITE " + ShellQuoted("INFILE:{" + sample + "}") + " " +
                ShellQuoted("OUTFILE:{" + sqlite + "}")),
            0);
  EXPECT_EQ(Sqlite(sqlite, "PRAGMA integrity_check"), "ok\n");
  // The dates are stored as year-month-day text, so comparing them as strings orders them by time.
  // The bar is the column separator sqlite3 uses by default.
  EXPECT_EQ(Sqlite(sqlite, "SELECT Item, \"In stock\", Price, \"Last counted\" FROM \"Hardware "
                           "Stock\" WHERE \"Last counted\" < '2024-02-13' ORDER BY Item LIMIT 2"),
            "Cabinet handle, brushed|290|6.09|2024-02-12\nCable tie 200 mm|295|23.44|2024-01-08\n");
  // typeof tells how a value is really stored, whatever type the column was declared with: numbers
  // must not arrive as text, nor pictures as anything but a blob.
  EXPECT_EQ(Sqlite(sqlite, "SELECT typeof(Item), typeof(Category), typeof(\"In stock\"), "
                           "typeof(Price), typeof(\"Last counted\"), typeof(Reorder), "
                           "typeof(\"Counted at\"), typeof(Picture) FROM \"Hardware Stock\" "
                           "WHERE rowid = 1"),
            "text|text|integer|real|text|integer|text|blob\n");

  const std::string back = folder.File("back.PDB");
  ASSERT_EQ(Run("CONVERT:SQLITETOPDB " + ShellQuoted("INFILE:{" + sqlite + "}") + " " +
                ShellQuoted("OUTFILE:{" + back + "}")),
            0);
  test::ExpectSameDatabase(*Load(sample), *Load(back));
}

TEST_F(SqliteJsonConversionTest, EveryFieldTypeGoesThroughTheSqliteProgramAndBack) {
  const std::string original = SaveEveryType("Every.PDB");
  const std::string sqlite = folder.File("every.sqlite");
  // Single quotes keep the shell from touching the braces and any spaces in the paths.
  ASSERT_EQ(Run("CONVERT:TOSQLITE 'INFILE:{" + original + "}' 'OUTFILE:{" + sqlite + "}'"), 0);
  EXPECT_EQ(Sqlite(sqlite, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(Sqlite(sqlite, "SELECT typeof(Count), typeof(Price), typeof(Done), typeof(Seen), "
                           "typeof(At), typeof(Picture), typeof(Total) FROM \"Every Type\" "
                           "WHERE rowid = 1"),
            "integer|real|integer|text|text|blob|real\n");
  // A change made with sqlite3 itself comes back; the rest byte for byte.
  Sqlite(sqlite, "UPDATE \"Every Type\" SET Count = Count + 1 WHERE rowid = 1");
  const std::string back = folder.File("Back.PDB");
  // The same conversion under its other spelling, COMMAND: in place of CONVERT:.
  ASSERT_EQ(Run("COMMAND:SQLITETOPDB 'INFILE:{" + sqlite + "}' 'OUTFILE:{" + back + "}'"), 0);
  const auto before = Load(original);
  const auto after = Load(back);
  EXPECT_EQ(after->GetDatabaseName(), "Every Type");
  std::string count;
  after->GetFieldText(0, test::kCountSlot, count);
  // Rowid 1 is record 0, whose count was -42 before the update added 1.
  EXPECT_EQ(count, "-41");
  // Starts at 1 because record 0 was changed on purpose. The others must match to the byte.
  for (int record = 1; record < before->GetRecordCount(); ++record) {
    EXPECT_TRUE(std::ranges::equal(before->GetRecordData(record), after->GetRecordData(record)))
        << "record " << record;
  }
  // DBNAME names the new database.
  ASSERT_EQ(Run("CONVERT:SQLITETOPDB 'INFILE:{" + sqlite + "}' 'OUTFILE:{" + back +
                "}' OVERWRITE 'DBNAME:{Zurück}'"),
            0);
  // The name was given in UTF-8, where the umlaut takes two bytes, and is held in the database as
  // the single byte FC. The literal is split because c is a hex digit and would be read as part of
  // the escape.
  EXPECT_EQ(Load(back)->GetDatabaseName(), "Zur\xFC" "ck");
}

TEST_F(SqliteJsonConversionTest, AFileThatCannotBeImportedEndsWithExitStatusOne) {
  const std::string original = SaveEveryType("Every.PDB");
  const std::string sqlite = folder.File("every.sqlite");
  ASSERT_EQ(Run("CONVERT:TOSQLITE 'INFILE:{" + original + "}' 'OUTFILE:{" + sqlite + "}'"), 0);
  const std::string two = folder.File("two.db");
  // With two tables and no TABLE there is no way to tell which one is meant; the message has to
  // list both.
  Sqlite(two, "CREATE TABLE a (x); CREATE TABLE b (y)");
  struct Case {
    std::string name;
    std::string arguments;
    std::string message;
  };
  // Each message contains the path or name concerned, so a person can see which argument to
  // change.
  const std::vector<Case> cases = {
      {"not SQLite", "'INFILE:{" + original + "}'", original + " is not an SQLite database."},
      {"missing", "'INFILE:{" + folder.File("none.db") + "}'",
       "Cannot read " + folder.File("none.db") + ": No such file or directory"},
      {"no such table", "'INFILE:{" + sqlite + "}' 'TABLE:{Birds}'",
       "The SQLite database " + sqlite + " has no table named Birds."},
      {"several tables", "'INFILE:{" + two + "}'",
       "The SQLite database " + two +
           " holds several tables; name the one to import with TABLE:{name}: a, b"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(Run("CONVERT:SQLITETOPDB " + c.arguments + " 'OUTFILE:{" + folder.File("x.PDB") + "}'",
                  &errors),
              1)
        << c.name;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << ": " << errors;
    // A failed conversion must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder.File("x.PDB"))) << c.name;
  }
  // A named table of several: done.
  EXPECT_EQ(Run("CONVERT:SQLITETOPDB 'INFILE:{" + two + "}' TABLE:{b} 'OUTFILE:{" +
                folder.File("b.PDB") + "}'"),
            0);
}

TEST_F(SqliteJsonConversionTest, AnExistingOutputIsReplacedOnlyWithOverwrite) {
  const std::string original = SaveEveryType("Every.PDB");
  const std::string sqlite = folder.Write("every.sqlite", "the old file");
  // Without OVERWRITE and without a terminal the question is answered No.
  EXPECT_EQ(Run("CONVERT:TOSQLITE 'INFILE:{" + original + "}' 'OUTFILE:{" + sqlite + "}'"), 1);
  // Compared inside EXPECT_TRUE, so a failure does not print a whole binary database.
  EXPECT_TRUE(folder.Read("every.sqlite") == "the old file");
  EXPECT_EQ(Run("CONVERT:TOSQLITE 'INFILE:{" + original + "}' 'OUTFILE:{" + sqlite + "}' OVERWRITE"),
            0);
  // One row for each of the six records; that sqlite3 can count them also shows the old text was
  // replaced by a real database.
  EXPECT_EQ(Sqlite(sqlite, "SELECT count(*) FROM \"Every Type\""), "6\n");
}

TEST_F(SqliteJsonConversionTest, JsonIsReadByJqAndPython) {
  const std::string original = SaveEveryType("Every.PDB");
  const std::string json = folder.File("every.json");
  ASSERT_EQ(Run("CONVERT:TOJSON 'INFILE:{" + original + "}' 'OUTFILE:{" + json + "}'"), 0);
  // Replaces each value of the first record by the name of its JSON type, which checks the field
  // names, their order and their types in one line.
  const test::ToolRun types = test::RunTool(
      "jq", "jq", "-c " + ShellQuoted(".[0] | map_values(type)") + " " + ShellQuoted(json));
  EXPECT_EQ(types.status, 0);
  // Picture is absent from this list: pictures are left out unless WITHPICTURES asks for them.
  EXPECT_EQ(types.output,
            "{\"Colour\":\"string\",\"Count\":\"number\",\"Price\":\"number\",\"Name\":\"string\","
            "\"Done\":\"boolean\",\"Number\":\"number\",\"Remarks\":\"string\",\"At\":\"string\","
            "\"Children\":\"number\",\"Parent\":\"number\",\"Seen\":\"string\",\"Supplier\":"
            "\"string\",\"Total\":\"number\",\"Due\":\"string\"}\n");
  // Dates are year-month-day text here too, so a plain string comparison selects by date.
  const test::ToolRun names = test::RunTool(
      "jq", "jq", "-r " + ShellQuoted(".[] | select(.Seen != null and .Seen >= \"2001-01-01\") | .Name") +
                      " " + ShellQuoted(json));
  // The text comes out in UTF-8. Here as well a literal is split, since the e after the last byte
  // of the accented letter would extend its escape.
  EXPECT_EQ(names.output, "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC \"quoted\", with comma\n");
  EXPECT_EQ(test::RunTool("jq", "jq", "length " + ShellQuoted(json)).output, "6\n");
  // json.tool ends with a status other than 0 if the text is not valid JSON; its output is of no
  // interest.
  EXPECT_EQ(test::RunTool("python3", "python3", "-m json.tool " + ShellQuoted(json) + " >/dev/null")
                .status,
            0);
  // With WITHPICTURES the pictures are there, as PNG.
  ASSERT_EQ(Run("CONVERT:TOJSON 'INFILE:{" + original + "}' 'OUTFILE:{" + json +
                "}' OVERWRITE WITHPICTURES"),
            0);
  // Decodes the text from base64 and shows the first four bytes. A PNG file begins with the byte
  // 0x89, which od -c prints in octal as 211, followed by the letters PNG.
  EXPECT_EQ(test::RunTool("jq", "jq", "-r " + ShellQuoted(".[0].Picture") + " " + ShellQuoted(json) +
                                          " | base64 -d | head -c 4 | od -An -c")
                .output,
            " 211   P   N   G\n");
}

}  // namespace
}  // namespace corvella
