// The SQLite export and import: a database goes out and comes back byte for byte, a value
// changed in the file comes back changed, a table another program made comes in typed by
// its columns, and a file that cannot be used says so.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/ByteOrder.h"
#include "engine/ValueBytes.h"
#include "exchange/SqliteExport.h"
#include "exchange/SqliteImport.h"
#include "support/EveryFieldType.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

// Puts SQLite files through the export and import and looks at both ends: the file by plain SQL,
// the database by its fields and raw record bytes. A test gets its file from Export or builds one
// with Change, may alter it with Change or look into it with Query, then imports it and compares.
// Change and Query call SQLite directly, so the exporter and importer are not checked against
// themselves. Databases and progress share one prompts object, so messages pile up through a test
// until it clears them; googletest makes a new fixture, and so a new list, for every test.
class SqliteExchangeTest : public ::testing::Test {
 protected:
  // The context holds a pointer to the fixture's prompts, so a database made from it has to be
  // gone before the fixture is. The tests keep theirs in local variables, which end first.
  EngineContext Context() { return {.prompts = &prompts}; }

  // Checks the export without stopping the test, so the path comes back even after a failure,
  // whose text is then in the test output. A second export in one test needs another name if the
  // first file is still wanted.
  std::string Export(const CorvellaPDB& database, const std::string& name = "out.sqlite") {
    const std::string path = folder.File(name);
    PromptsProgress progress(prompts);
    TextPattern failure;
    EXPECT_TRUE(ExportToSQLite(database, path, {}, progress, &failure)) << failure.ToUtf8();
    return path;
  }

  // Starts from a new database each time and hands it back whatever the result, so that a refused
  // import can be checked for having left no records. Tests that import into a database with
  // records, or want the list of tables, call ImportFromSQLite themselves.
  std::unique_ptr<CorvellaPDB> Import(const std::string& path, SqliteImportOptions options = {},
                                      SqliteImportResult expected = SqliteImportResult::Imported) {
    auto database = std::make_unique<CorvellaPDB>(Context());
    PromptsProgress progress(prompts);
    EXPECT_EQ(ImportFromSQLite(*database, path, options, progress), expected);
    return database;
  }

  // Runs SQL of the test's own on the file, as another program would change it.
  void Change(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a file that is not there, which is how the tests build their own
    // databases. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs the statements in order and stops at the first that fails; outside a
    // transaction the earlier ones stay done. The error text is SQLite's memory, hence
    // sqlite3_free, which accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // Gives the rows as text, columns parted by "|" and each row ended by a line feed: two rows of
  // two columns read "a|b\nc|d\n". An SQL NULL becomes the word NULL, so a test that must tell it
  // from that text asks for typeof. The file is opened read-only, so a wrong path is an error and
  // not a new empty database.
  std::string Query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string out;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* text, int columns, char** values, char**) {
          // The lambda captures nothing, since SQLite takes a plain C function pointer; the string
          // to fill arrives through the void pointer instead.
          auto& result = *static_cast<std::string*>(text);
          for (int i = 0; i < columns; ++i) {
            result += i > 0 ? "|" : "";
            result += values[i] ? values[i] : "NULL";
          }
          result += "\n";
          // Zero tells sqlite3_exec to go on with the next row; any other value would end the
          // query.
          return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out;
  }

  std::vector<std::string> Messages() const { return prompts.Messages(); }

  test::ScriptedPrompts prompts;
  test::TempFolder folder;
};

TEST_F(SqliteExchangeTest, EveryFieldTypeComesBackByteForByte) {
  const auto original = test::MakeEveryFieldTypeDatabase(Context());
  const std::string path = Export(*original);
  const auto back = Import(path);
  test::ExpectSameDatabase(*original, *back);
  EXPECT_EQ(back->Master().Password(), "");  // never written into the file
  // The streamed text is evaluated only when the check fails. That makes front() allowed here:
  // there is then at least one message.
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  // Saved and read again, the file holds the same records.
  back->SetFileName(folder.File("back.PDB"));
  ASSERT_TRUE(back->SaveToFile());
  CorvellaPDB reloaded(Context());
  ASSERT_TRUE(reloaded.LoadFromFile(folder.File("back.PDB")));
  test::ExpectSameDatabase(*original, reloaded);
}

// The checks go from the declared types to the stored ones and then to the values. In the picture
// check substr counts from 1, so bytes 17 to 24 are the PNG's big-endian width and height: A0 is
// 160, 64 is 100. The date question works as a text comparison because YYYY-MM-DD sorts in date
// order.
TEST_F(SqliteExchangeTest, TheTableHoldsTypedColumnsNamedAfterTheFieldsInFieldOrder) {
  const auto original = test::MakeEveryFieldTypeDatabase(Context());
  const std::string path = Export(*original);
  EXPECT_EQ(Query(path, "PRAGMA integrity_check"), "ok\n");
  // Columns stand in display order, not slot order: Colour is slot 3 but at position 0, so it
  // comes first, while Name, slot 0, is at position 3 and comes fourth.
  EXPECT_EQ(Query(path, "SELECT name, type FROM pragma_table_info('Every Type')"),
            "Colour|TEXT\nCount|INTEGER\nPrice|REAL\nName|TEXT\nDone|INTEGER\nNumber|INTEGER\n"
            "Picture|BLOB\nRemarks|TEXT\nAt|TEXT\nChildren|INTEGER\nParent|INTEGER\n"
            "Seen|TEXT\nSupplier|TEXT\nTotal|REAL\nDue|TEXT\n");
  // SQLite lets a value differ from its column's declared type, so typeof looks at what was really
  // stored in the first record.
  EXPECT_EQ(Query(path, "SELECT typeof(Colour), typeof(Count), typeof(Price), typeof(Name), "
                        "typeof(Done), typeof(Number), typeof(Picture), typeof(Remarks), "
                        "typeof(At), typeof(Children), typeof(Parent), typeof(Seen), "
                        "typeof(Supplier), typeof(Total), typeof(Due) FROM \"Every Type\" "
                        "WHERE rowid = 1"),
            "text|integer|real|text|integer|integer|blob|text|text|integer|integer|text|text|"
            "real|text\n");
  // Text in the file is UTF-8. The literal is split after \xA9 because the following "e" is a hex
  // digit and would be taken into the escape. Total reads -525.0, with its point, because it is
  // stored as REAL.
  EXPECT_EQ(Query(path, "SELECT Colour, Count, Price, Name, Done, Number, Seen, At, Children, "
                        "Parent, Supplier, Total, Due FROM \"Every Type\" WHERE rowid = 1"),
            "Gr\xC3\xBCn|-42|12.5|Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC \"quoted\", "
            "with comma|1|100000007|2024-07-21|09:15:05|100000003|100000001|Hardware \"A\" & "
            "Co|-525.0|2024-08-20\n");
  // No value, no date, no time and a Pop-Up past its list are NULL; a Check-Box is 0 or 1.
  EXPECT_EQ(Query(path, "SELECT Colour, Done, Seen, At, Number, typeof(Price), Price FROM "
                        "\"Every Type\" WHERE rowid = 2"),
            "NULL|1|NULL|NULL|0|real|3.5\n");
  // The picture is a PNG of 160 x 100.
  EXPECT_EQ(Query(path, "SELECT hex(substr(Picture, 1, 8)), hex(substr(Picture, 17, 8)) FROM "
                        "\"Every Type\" WHERE rowid = 1"),
            "89504E470D0A1A0A|000000A000000064\n");
  // A question on a date, as people ask one.
  EXPECT_EQ(Query(path, "SELECT Name FROM \"Every Type\" WHERE Seen >= '2024-01-01'"),
            "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC \"quoted\", with comma\n");
}

TEST_F(SqliteExchangeTest, TheFieldsTableSaysWhatSqlCannot) {
  const auto original = test::MakeEveryFieldTypeDatabase(Context());
  const std::string path = Export(*original);
  // A Heading and a Not Used field keep a row here but have no column, hence the NULL column_name.
  // At is not visible and Remarks is not marked as exported, yet both have columns in the records
  // table. Count sorts first, descending, and Name second. The Pop-Up items are one text parted by
  // line feeds, with both duplicates kept.
  EXPECT_EQ(Query(path, "SELECT slot, column_name, name, type, length, display_position, visible, "
                        "exported, sort_position, sort_ascending, popup_items FROM "
                        "corvella_fields WHERE slot IN (0, 1, 3, 8, 11, 12, 15)"),
            "0|Name|Name|Text|40|3|1|1|2|1|NULL\n"
            "1|Count|Count|Integer|40|1|1|1|1|0|NULL\n"
            "3|Colour|Colour|Pop-Up|40|0|1|1|NULL|NULL|Red\nGr\xC3\xBCn\nBlue, dark\nDuplicate\n"
            "Duplicate\n"
            "8|At|At|Time|40|8|0|1|NULL|NULL|NULL\n"
            "11|Remarks|Remarks|Note|40|7|1|0|NULL|NULL|NULL\n"
            "12|NULL|Section|Heading|40|12|1|1|NULL|NULL|NULL\n"
            "15|NULL|Old field|Not Used|40|15|1|1|NULL|NULL|NULL\n");
  // The answers follow the sorted setting names, not the IN list: add records, delete records,
  // edit pop-ups, database name, records table.
  EXPECT_EQ(Query(path, "SELECT value FROM corvella_database WHERE setting IN "
                        "('records table', 'database name', 'access: delete records', "
                        "'access: edit pop-ups', 'access: add records') ORDER BY setting"),
            "full access\npassword required\nno access\nEvery Type\nEvery Type\n");
  // The password is in none of the file's bytes.
  const std::string bytes = test::ReadFileBytes(path);
  EXPECT_EQ(bytes.find("secret"), std::string::npos);
}

TEST_F(SqliteExchangeTest, ValuesChangedInTheFileComeBackChangedAndTheOthersExact) {
  const auto original = test::MakeEveryFieldTypeDatabase(Context());
  const std::string path = Export(*original);
  // Rowid 1 is record 0 and rowid 3 is record 2 after the import. Renaming slot 0 in
  // corvella_fields leaves the column itself called Name, so the INSERT after it can still use
  // that name.
  Change(path,
         "UPDATE \"Every Type\" SET Price = 7.25, Parent = 9, Name = 'Neu: Grüße' WHERE rowid = 1;"
         "UPDATE \"Every Type\" SET Seen = '2023-12-31', At = '23:05' WHERE rowid = 3;"
         "UPDATE corvella_fields SET name = 'Nom' WHERE slot = 0;"
         "INSERT INTO \"Every Type\" (Name, Count, Colour, Done) VALUES ('Added', 3, 'Purple', 'no')");
  const auto back = Import(path);
  ASSERT_EQ(back->GetRecordCount(), original->GetRecordCount() + 1);
  EXPECT_EQ(back->Field(test::kNameSlot).Name(), "Nom");
  std::string text;
  back->GetFieldText(0, test::kPriceSlot, text);
  EXPECT_EQ(text, "7.25");
  back->GetFieldText(0, test::kNameSlot, text);
  // The database gives text in Windows-1252, one byte for each letter: FC and DF stand for what
  // took two bytes each in the file. The literal is split so that "e" is not read as part of the
  // escape.
  EXPECT_EQ(text, "Neu: Gr\xFC\xDF" "e");
  // The changed link number has no shown text from the other file (there is none); the
  // record's tag stays.
  const auto first = back->GetRecordData(0);
  EXPECT_EQ(ValueNumber32(GetValueBytes(first, test::kParentSlot)), 9u);
  EXPECT_TRUE(std::ranges::equal(first.subspan(0, 21), original->GetRecordData(0).subspan(0, 21)));
  // What was not changed is exact: the Note with its CR LF, the picture, the Total.
  for (int slot : {test::kRemarksSlot, test::kPictureSlot, test::kTotalSlot, test::kAtSlot}) {
    // Bytes are compared, not shown text, which could hide a small difference. Total has to keep
    // its old value although Price in the same record went from 12.5 to 7.25.
    EXPECT_TRUE(std::ranges::equal(GetValueBytes(first, slot),
                                   GetValueBytes(original->GetRecordData(0), slot)))
        << "slot " << slot;
  }
  const auto third = back->GetRecordData(2);
  // DateToDayNumber takes month, day, year, unlike the order in the file.
  EXPECT_EQ(ValueNumber32(GetValueBytes(third, test::kSeenSlot)), DateToDayNumber(12, 31, 2023));
  // TimeValue is filled seconds first, so 23:05 is {0, 5, 23}; a time without seconds is read as
  // having zero.
  EXPECT_EQ(ValueTime(GetValueBytes(third, test::kAtSlot)).ToBytes(), (TimeValue{0, 5, 23}.ToBytes()));
  // The new row: the Pop-Up text is added to the list, "no" clears the check box.
  const int added = back->GetRecordCount() - 1;
  back->GetFieldText(added, test::kColourSlot, text);
  EXPECT_EQ(text, "Purple");
  // The list had five items, the duplicate included, and Purple makes six.
  EXPECT_EQ(back->GetPopupItemCount(test::kColourSlot), 6);
  EXPECT_EQ(ValueByte(GetValueBytes(back->GetRecordData(added), test::kDoneSlot)), 0);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(SqliteExchangeTest, ATableOfAnotherProgramIsTypedByItsColumns) {
  const std::string path = folder.File("other.db");
  // Row 2 holds the misfits: a thirteenth month, a word for a time and a single byte for a
  // picture. SQLite stores them all, as it does not enforce DATE, TIME or BLOB. The NULLs in photo
  // and notes are there to show that a missing value is not reported.
  Change(path,
         "CREATE TABLE birds (id INTEGER PRIMARY KEY, name VARCHAR(30), weight REAL, "
         "seen DATE, at TIME, ringed BOOLEAN, photo BLOB, notes, price NUMERIC);"
         "INSERT INTO birds VALUES (1, 'Rotkehlchen', 17.5, '2024-05-01', '06:30:00', 1, NULL, "
         "'likes worms', 3);"
         "INSERT INTO birds VALUES (2, 'Wren', 9, '2024-13-01', 'noon', 0, x'00', NULL, 2.75);");
  const auto database = Import(path);
  EXPECT_EQ(database->GetDatabaseName(), "birds");
  // The primary key comes in as an ordinary Integer, the column without a type as Text and NUMERIC
  // as Float. The 30 of VARCHAR(30) is not used for the length: the longest name, Rotkehlchen, has
  // 11 letters, and 11 + 10 gives the 21 checked below.
  const std::vector<std::pair<FieldType, std::string>> expected = {
      {FieldType::Integer, "id"},  {FieldType::Text, "name"},     {FieldType::Float, "weight"},
      {FieldType::Date, "seen"},   {FieldType::Time, "at"},       {FieldType::CheckBox, "ringed"},
      {FieldType::Image, "photo"}, {FieldType::Text, "notes"},    {FieldType::Float, "price"}};
  for (std::size_t slot = 0; slot < expected.size(); ++slot) {
    EXPECT_EQ(database->Field(static_cast<int>(slot)).type, expected[slot].first) << slot;
    EXPECT_EQ(database->Field(static_cast<int>(slot)).Name(), expected[slot].second);
  }
  // Text fields sized as the CSV import sizes them: the longest value and 10.
  EXPECT_EQ(database->Field(1).maxChars, 21);
  ASSERT_EQ(database->GetRecordCount(), 2);
  // Float fields show two decimals whatever the file holds, so the 9 put into weight reads 9.00.
  EXPECT_EQ(test::TextsOf(*database, 2), (std::vector<std::string>{"17.50", "9.00"}));
  EXPECT_EQ(test::TextsOf(*database, 8), (std::vector<std::string>{"3.00", "2.75"}));
  EXPECT_EQ(ValueNumber32(GetValueBytes(database->GetRecordData(0), 3)),
            DateToDayNumber(5, 1, 2024));
  // What did not fit is said, row by row.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "3 values of the table did not fit their fields as they were and were changed on "
            "the way in:\n\nRow 2, column seen: not a date (YYYY-MM-DD), stored as no date\n\n"
            "Row 2, column at: not a time (HH:MM:SS), stored as no time\n\n"
            "Row 2, column photo: not a picture (PNG or BMP)");
}

TEST_F(SqliteExchangeTest, RowsGoIntoTheOpenDatabaseByColumnName) {
  auto database = test::MakeEveryFieldTypeDatabase(Context());
  const int before = database->GetRecordCount();
  const std::string path = folder.File("rows.db");
  // COUNT finds the field Count despite its letter case. SQLite keeps 'n/a' as text in the INTEGER
  // column, so the importer is the one to meet it; the row still comes in.
  Change(path, "CREATE TABLE t (COUNT INTEGER, Name TEXT, Unknown TEXT);"
               "INSERT INTO t VALUES (12, 'From SQL', 'x'), ('n/a', 'Second', 'y');");
  SqliteImportOptions options;
  options.mode = CsvImportMode::AppendRecords;
  PromptsProgress progress(prompts);
  EXPECT_EQ(ImportFromSQLite(*database, path, options, progress), SqliteImportResult::Imported);
  EXPECT_EQ(database->GetRecordCount(), before + 2);
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "These columns of the table name no field of the database and were left out: Unknown");
  EXPECT_EQ(messages[1],
            "1 values of the table did not fit their fields as they were and were changed on the "
            "way in:\n\nRow 2, column COUNT: not a number");
}

// The replaced records' numbers were handed out (children in other files may hold them):
// the next unique number goes on from where it was, and past the largest value read.
TEST_F(SqliteExchangeTest, ReplacingTheRecordsKeepsTheNextUniqueNumber) {
  // The counter starts at 20. An id of 4 is below it and leaves it at 20; an id of 30 is past it
  // and moves it to 30 + 1.
  for (const auto& [id, after] : {std::pair{4, 20u}, std::pair{30, 31u}}) {
    SCOPED_TRACE(id);
    CorvellaPDB database(Context());
    test::DefineFields(database, {{0, FieldType::Text, "Name"}, {1, FieldType::Unique, "Id"}});
    test::AddTestRecord(database, {{0, "old"}, {1, "100000019"}});
    database.Master().uniqueCounter = 20;
    // Both rounds share one folder, so each needs its own file: a second CREATE TABLE t in the
    // same one would fail.
    const std::string path = folder.File("ids" + std::to_string(id) + ".db");
    Change(path, "CREATE TABLE t (Name TEXT, Id INTEGER);"
                 "INSERT INTO t VALUES ('new', " + std::to_string(id) + ");");
    SqliteImportOptions options;
    options.mode = CsvImportMode::ReplaceRecords;
    PromptsProgress progress(prompts);
    EXPECT_EQ(ImportFromSQLite(database, path, options, progress), SqliteImportResult::Imported);
    EXPECT_EQ(test::NamesIn(database), std::vector<std::string>{"new"});
    EXPECT_EQ(database.Master().uniqueCounter, after);
  }
}

TEST_F(SqliteExchangeTest, AFileThatCannotBeUsedSaysWhyAndChangesNothing) {
  const auto original = test::MakeEveryFieldTypeDatabase(Context());
  const std::string good = Export(*original);
  // The damage is done to a copy in memory, because the case with the unknown table still needs
  // the good file.
  std::string damaged = test::ReadFileBytes(good);
  // Page 2 onwards overwritten: the header is still SQLite's.
  for (std::size_t i = 4096; i < damaged.size(); i += 3) damaged[i] = static_cast<char>(i * 7);
  struct Case {
    std::string name;
    std::string path;
    std::string table;
    std::string message;
  };
  // Each message is only the beginning of what must be shown, so the system's own reason for the
  // folder is left open.
  const std::vector<Case> cases = {
      {"not SQLite", folder.Write("text.db", "just some text, no database\n"), "",
       folder.File("text.db") + " is not an SQLite database."},
      {"missing", folder.File("none.db"), "",
       "Cannot read " + folder.File("none.db") + ": No such file or directory"},
      {"no such table", good, "Birds",
       "The SQLite database " + good + " has no table named Birds."},
      {"a folder", folder.Path().string(), "",
       "Cannot read " + folder.Path().string() + ": "},
  };
  for (const Case& c : cases) {
    // Without this the messages of the case before would still be counted, and the check for
    // exactly one would fail.
    prompts.shown.clear();
    SqliteImportOptions options;
    options.table = c.table;
    const auto database = Import(c.path, options, SqliteImportResult::CannotRead);
    EXPECT_EQ(database->GetRecordCount(), 0) << c.name;
    ASSERT_EQ(Messages().size(), 1u) << c.name;
    EXPECT_TRUE(Messages()[0].starts_with(c.message)) << c.name << ": " << Messages()[0];
    EXPECT_EQ(prompts.shown.back().title, "ERROR");
  }
  prompts.shown.clear();
  const auto database = Import(folder.Write("damaged.db", damaged), {}, SqliteImportResult::CannotRead);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with("The SQLite database " + folder.File("damaged.db") +
                                        " is damaged: "))
      << Messages()[0];
}

TEST_F(SqliteExchangeTest, SeveralTablesWithoutANameLeaveTheChoiceToTheCaller) {
  const std::string path = folder.File("two.db");
  // A quote inside a quoted SQL name is written twice, so the second table is really called b
  // "quoted".
  Change(path, "CREATE TABLE a (x); CREATE TABLE \"b \"\"quoted\"\"\" (y);"
               "INSERT INTO \"b \"\"quoted\"\"\" VALUES ('from b')");
  auto database = std::make_unique<CorvellaPDB>(Context());
  PromptsProgress progress(prompts);
  std::vector<std::string> tables;
  // With two tables and none named, the names go out through the last argument and nothing is
  // shown, leaving the question to the caller.
  EXPECT_EQ(ImportFromSQLite(*database, path, {}, progress, &tables), SqliteImportResult::ChooseTable);
  EXPECT_EQ(tables, (std::vector<std::string>{"a", "b \"quoted\""}));
  EXPECT_TRUE(Messages().empty());
  SqliteImportOptions options;
  options.table = "B \"QUOTED\"";  // letter case aside
  database = Import(path, options);
  EXPECT_EQ(test::NamesIn(*database), std::vector<std::string>{"from b"});
}

}  // namespace
}  // namespace corvella
