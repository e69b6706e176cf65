/*
 * Feeds CSV text to ImportFromCSV and checks what the database then holds: fields, records, pop-up
 * items, the next unique number and the change steps. The fixture writes the text to a file in a
 * temporary folder, runs the import with the given options and reads values back as text. Default
 * options build a new database from the file, while the options from Existing() fill fields that
 * the test has defined, either replacing the records or appending to them. Further tests cover
 * cancelling, a full database, picture files and a round trip through ExportToCSV.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/ImageValue.h"
#include "engine/PdbWriter.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/PictureFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::AddTestRecord;
using test::DefineFields;

class CsvImportTest : public ::testing::Test {
 protected:
  CsvImportTest() : database_(Context()) {}
  EngineContext Context() { return {.prompts = &prompts_}; }
  // The text always goes to in.csv, so a second import in the same test overwrites the file of the
  // first.
  CsvImportResult Import(const std::string& csv, CsvImportOptions options) {
    return ImportFromCSV(database_, folder_.Write("in.csv", csv), options);
  }
  // Gives the text form and not the stored one: a pop-up reads as its item's text, such as "Red"
  // or "No Value", and a time without a value as "No Time".
  std::string Text(int record, int slot) {
    std::string out;
    database_.GetFieldText(record, slot, out, -1, true, true);
    return out;
  }
  // Options for a database whose fields are already defined. The first line counts as a record
  // unless the test sets hasFieldNames again.
  CsvImportOptions Existing(bool append = false) {
    CsvImportOptions options;
    options.mode = append ? CsvImportMode::AppendRecords : CsvImportMode::ReplaceRecords;
    options.hasFieldNames = false;
    return options;
  }

  // Declared before database_, which is built with a pointer to it and so must not outlive it.
  test::ScriptedPrompts prompts_;
  test::TempFolder folder_;
  CorvellaPDB database_;
};

TEST_F(CsvImportTest, NewDatabaseTakesTextFieldsNamedFromTheFirstLine) {
  CsvImportOptions options;
  options.databaseName = "Stock";
  ASSERT_EQ(
      Import("Name,A very long field name indeed,Qty\r\nApple,x,3\r\nPear,,12345\r\n", options),
      CsvImportResult::Imported);
  EXPECT_EQ(database_.GetDatabaseName(), "Stock");
  EXPECT_EQ(database_.Field(0).Name(), "Name");
  EXPECT_EQ(database_.Field(1).Name(), "A very long field n");  // cut to 19
  EXPECT_EQ(database_.Field(2).type, FieldType::Text);
  // The file has three columns, so the fourth slot stays unused.
  EXPECT_EQ(database_.Field(3).type, FieldType::NotUsed);
  EXPECT_EQ(database_.Field(0).maxChars, 15);  // longest "Apple" + 10
  // The longest value is "12345", so 5 + 10 = 15.
  EXPECT_EQ(database_.Field(2).maxChars, 15);
  ASSERT_EQ(database_.GetRecordCount(), 2);
  EXPECT_EQ(Text(1, 0), "Pear");
  EXPECT_EQ(Text(1, 2), "12345");
  EXPECT_TRUE(database_.IsModified());
}

TEST_F(CsvImportTest, WithoutNamesTheFirstLineIsARecordAndNamesStay) {
  CsvImportOptions options;
  options.hasFieldNames = false;
  ASSERT_EQ(Import("a,b,c\r\n", options), CsvImportResult::Imported);
  // The default names count from one, so slot 0 is "Field 1".
  EXPECT_EQ(database_.Field(0).Name(), "Field 1");
  EXPECT_EQ(database_.Field(2).Name(), "Field 3");
  EXPECT_EQ(database_.Field(0).maxChars, 40);  // no second line
  EXPECT_EQ(database_.GetRecordCount(), 1);
  EXPECT_EQ(Text(0, 1), "b");
}

TEST_F(CsvImportTest, LongestValueDecidesTextOrNote) {
  // The two lengths sit on either side of the border. 244 + 10 = 254 still makes a Text field,
  // while one character more makes a Note.
  const std::string text244(244, 't');
  const std::string text245(245, 'n');
  CsvImportOptions options;
  ASSERT_EQ(Import("A,B\r\n" + text244 + "," + text245 + "\r\nshort,x\r\n", options),
            CsvImportResult::Imported);
  EXPECT_EQ(database_.Field(0).type, FieldType::Text);
  EXPECT_EQ(database_.Field(0).maxChars, 254);
  EXPECT_EQ(database_.Field(1).type, FieldType::Note);
  EXPECT_EQ(database_.Field(1).popupsAppend, 1);
  EXPECT_EQ(Text(0, 0), text244);
  EXPECT_EQ(Text(0, 1), text245);
}

// The single pass must give what a pass per column gives.
TEST_F(CsvImportTest, DefinedLengthsEqualTheColumnRule) {
  // The text gathers the awkward cases: a line break inside quotes, an empty value, a line with a
  // fourth column, an empty line and a last line without a line end.
  const std::string csv = "h1,h2,h3\r\n\"a\r\nb\",,xyz\r\n1,22,333,4444\r\n\r\nlast";
  CsvReader reader(csv);
  DefineFieldsFromCSV(database_, reader, true);
  for (int column = 0; column < 3; ++column) {
    CsvReader again(csv);
    CsvLine line;
    // The name line is read and dropped, because names do not count towards the length.
    again.ReadCSVLine(line);
    std::size_t longest = 0;
    while (again.ReadCSVLine(line)) longest = std::max(longest, line.values[column].size());
    // Column by column the longest values have 4, 2 and 3 characters, which gives 14, 12 and 13.
    EXPECT_EQ(database_.Field(column).maxChars, longest + 10) << column;
  }
}

TEST_F(CsvImportTest, QuotedLineBreakBecomesOneLineFeed) {
  DefineFields(database_, {{0, FieldType::Note, "Note"}, {1, FieldType::Text, "Text"}});
  ASSERT_EQ(Import("\"one\r\ntwo\",\"a\rb\"\r\n", Existing()), CsvImportResult::Imported);
  EXPECT_EQ(Text(0, 0), "one\ntwo");
  EXPECT_EQ(Text(0, 1), "a\nb");
}

TEST_F(CsvImportTest, EachRunOfLineEndsInQuotesBecomesOneLineFeed) {
  struct Case {
    std::string csvValue;
    std::string stored;
  };
  // A long value of 40 parts whose line ends take turns: "a" CR LF, "bb" CR, "ccc" LF CR LF, and
  // so on. Each of these ends must shrink to one LF.
  std::string longCsv = "\"";
  std::string longStored;
  for (int i = 0; i < 40; ++i) {
    const std::string part(static_cast<std::size_t>(1 + i % 19), static_cast<char>('a' + i % 26));
    longCsv += part + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n\r\n");
    longStored += part + "\n";
  }
  longCsv += "\"";
  const Case cases[] = {
      {"\"\r\nlead\"", "\nlead"},         {"\"trail\r\n\"", "trail\n"},
      {"\"a\r\n\r\nb\"", "a\nb"},         {"\"a\rb\nc\n\rd\"", "a\nb\nc\nd"},
      {"\"x\"\"y\r\nz\"", "x\"y\nz"},     {"\"\r\n\"", "\n"},
      {"\"no line end\"", "no line end"}, {longCsv, longStored},
  };
  for (const Case& c : cases) {
    // The fields are defined again and the records replaced on every pass, so record 0 belongs to
    // the current case.
    DefineFields(database_, {{0, FieldType::Note, "Note"}, {1, FieldType::Text, "Text"}});
    ASSERT_EQ(Import(c.csvValue + "," + c.csvValue + "\r\n", Existing()),
              CsvImportResult::Imported);
    EXPECT_EQ(Text(0, 0), c.stored) << c.csvValue;
    // The long value is stored as 423 characters, 383 letters and 40 line feeds. Only the Note
    // field is compared for it; the short values must come out the same in both field types.
    if (c.stored.size() < 40) EXPECT_EQ(Text(0, 1), c.stored) << c.csvValue;
  }
}

TEST_F(CsvImportTest, EveryLineEndVariantAndALastLineWithoutOne) {
  DefineFields(database_, {{0, FieldType::Text, "A"}});
  // Outside quotes LF CR also counts as one line end. Were it taken as two, an empty line would
  // follow "lfcr" and give a sixth record.
  ASSERT_EQ(Import("crlf\r\nlf\ncr\rlfcr\n\rlast", Existing()), CsvImportResult::Imported);
  ASSERT_EQ(database_.GetRecordCount(), 5);
  EXPECT_EQ(Text(0, 0), "crlf");
  EXPECT_EQ(Text(3, 0), "lfcr");
  EXPECT_EQ(Text(4, 0), "last");
}

TEST_F(CsvImportTest, CheckBoxValues) {
  DefineFields(database_, {{0, FieldType::CheckBox, "Done"}});
  // Only "0" clears the box. Any other text here sets it, even "no" and the empty value of the
  // last line. The final line end closes that line and starts no further record, so there are
  // five.
  ASSERT_EQ(Import("0\r\n1\r\nyes\r\nno\r\n\r\n", Existing()), CsvImportResult::Imported);
  std::vector<std::string> got;
  for (int r = 0; r < database_.GetRecordCount(); ++r) got.push_back(Text(r, 0));
  EXPECT_EQ(got, (std::vector<std::string>{"0", "1", "1", "1", "1"}));
}

TEST_F(CsvImportTest, PopUpValuesAddItemsUntilTheListIsFull) {
  DefineFields(database_, {{0, FieldType::PopUp, "Colour"}});
  database_.SetPopupItemText("Red", 0, 0);
  // "no value" is recognised in lower case and takes no place in the list. Otherwise the 60 items
  // would be used up one value earlier.
  std::string csv = "Red\r\nno value\r\nGreen\r\n\r\n";
  for (int i = 0; i < 60; ++i) csv += "v" + std::to_string(i) + "\r\n";
  ASSERT_EQ(Import(csv, Existing()), CsvImportResult::Imported);
  EXPECT_EQ(Text(0, 0), "Red");
  EXPECT_EQ(Text(1, 0), "No Value");
  EXPECT_EQ(Text(2, 0), "Green");
  EXPECT_EQ(Text(3, 0), "No Value");  // an empty value adds no (empty) item
  EXPECT_EQ(database_.GetPopupItemCount(0), 60);
  // Red and Green, then v0..v57 fill the list; v58 is the 61st distinct value.
  EXPECT_EQ(Text(4 + 57, 0), "v57");
  EXPECT_EQ(Text(4 + 58, 0), "No Value");
  // Once the list is full, later new values still make records, but without an item.
  EXPECT_EQ(Text(4 + 59, 0), "No Value");
}

TEST_F(CsvImportTest, NumbersTextsAndTheirLimits) {
  DefineFields(database_, {{0, FieldType::Integer, "I"},
                           {1, FieldType::Float, "F"},
                           {2, FieldType::Heading, "H"},
                           {3, FieldType::Text, "T"}});
  // Lowered so that the eight letters in the file are cut to five.
  database_.Field(3).maxChars = 5;
  // Integers are read from the front: blanks are skipped and reading stops at the first character
  // that is no digit, so "12abc" gives 12 and "  -7" gives -7.
  ASSERT_EQ(Import("12abc,3.14159265358,ignored,abcdefgh\r\n  -7,x,,\r\n", Existing()),
            CsvImportResult::Imported);
  EXPECT_EQ(Text(0, 0), "12");
  EXPECT_EQ(Text(0, 1), "3.1415926");  // cut to 9
  EXPECT_EQ(Text(0, 3), "abcde");
  EXPECT_EQ(Text(1, 0), "-7");
}

// One step of the counter: its state before, the number found in the file, and the next number to
// hand out afterwards.
struct UniqueCase {
  const char* name;
  std::uint32_t counter;
  std::uint32_t value;
  std::uint32_t expected;
};

class NextUniqueTest : public ::testing::TestWithParam<UniqueCase> {};

// The counter never goes down. It moves only when the imported number would otherwise be handed
// out again.
TEST_P(NextUniqueTest, KeepsTheCounterAboveImportedNumbers) {
  EXPECT_EQ(NextUniqueCounterAfter(GetParam().counter, GetParam().value), GetParam().expected);
}

// Up to 100000000 the next number is the value plus one. Above that the base is taken off first:
// 150000000 - 100000000 + 1 = 50000001. The larger of this and the old counter is the result.
const UniqueCase kUniqueCases[] = {
    {"CounterAboveValue", 10, 3, 10},
    {"CounterEqualsValue", 5, 5, 6},
    {"SmallValue", 1, 5, 6},
    {"ValueAtTheBase", 1, 100000000, 100000001},
    {"ProgramNumberFarAhead", 10, 150000000, 50000001},
    {"ProgramNumberAlreadyCovered", 60000000, 150000000, 60000000},
    {"ProgramNumberJustCovered", 50000001, 150000000, 50000001},
    // A negative number in the file is a huge unsigned one: it never winds the counter back.
    {"NegativeNumber", 10, 0xFFFFFFFBu, 0xFFFFFFFBu - 99999999u},
};

// Passes the name of each case to the test framework, so that a failure is listed under that name
// and not under an index.
INSTANTIATE_TEST_SUITE_P(Cases, NextUniqueTest, ::testing::ValuesIn(kUniqueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CsvImportTest, UniqueValuesMoveTheNextNumber) {
  DefineFields(database_, {{0, FieldType::Unique, "Id"}});
  // The numbers are not in rising order on purpose: 5 moves the counter to 6, 7 moves it to 8, and
  // 3 leaves it there.
  ASSERT_EQ(Import("5\r\n7\r\n3\r\n", Existing(true)), CsvImportResult::Imported);
  EXPECT_EQ(database_.Master().uniqueCounter, 8u);
  EXPECT_EQ(Text(2, 0), "3");
}

TEST_F(CsvImportTest, LargeUniqueValue) {
  // A Link field moves the counter by the same rule as a Unique field.
  DefineFields(database_, {{0, FieldType::Link, "Id"}});
  database_.Master().uniqueCounter = 10;
  ASSERT_EQ(Import("150000000\r\n", Existing(true)), CsvImportResult::Imported);
  EXPECT_EQ(database_.Master().uniqueCounter, 50000001u);
}

TEST_F(CsvImportTest, ReplaceLeavesOnlyImportedRecordsAndKeepsTheNextNumber) {
  // The replaced records' numbers were handed out (children in other files may hold them):
  // the next number goes on from where it was, and past the largest imported value.
  struct Case {
    const char* line;
    std::uint32_t before;
    std::uint32_t after;
  };
  DefineFields(database_, {{0, FieldType::Text, "Name"}, {1, FieldType::Unique, "Id"}});
  // In turn: 4 is past the counter and gives 5; 4 is below 20 and changes nothing; 100000007
  // counts as 7, also below 20; 30 is past it and gives 31.
  for (const Case& c : {Case{"new,4\r\n", 2, 5}, Case{"new,4\r\n", 20, 20},
                        Case{"new,100000007\r\n", 20, 20}, Case{"new,30\r\n", 20, 31}}) {
    SCOPED_TRACE(c.line);
    AddTestRecord(database_, {{0, "old"}, {1, "100000001"}});
    // Set after the old record is stored, so the import starts from exactly this number whatever
    // storing did to the counter.
    database_.Master().uniqueCounter = c.before;
    bool committed = false;
    CsvImportOptions options = Existing();
    // The import calls this hook so that open editors can store their changes first. The flag
    // shows that the call was made.
    options.commitEditors = [&] { committed = true; };
    ASSERT_EQ(Import(c.line, options), CsvImportResult::Imported);
    EXPECT_TRUE(committed);
    ASSERT_EQ(database_.GetRecordCount(), 1);
    EXPECT_EQ(Text(0, 0), "new");
    EXPECT_EQ(database_.Master().uniqueCounter, c.after);
  }
}

TEST_F(CsvImportTest, AppendKeepsRecords) {
  DefineFields(database_, {{0, FieldType::Text, "Name"}});
  AddTestRecord(database_, {{0, "old"}});
  CsvImportOptions options = Existing(true);
  // The database already has its fields, so the name line is only skipped. Without this flag
  // "Name" would become a record of its own.
  options.hasFieldNames = true;
  ASSERT_EQ(Import("Name\r\nnew\r\n", options), CsvImportResult::Imported);
  ASSERT_EQ(database_.GetRecordCount(), 2);
  EXPECT_EQ(Text(1, 0), "new");
}

TEST_F(CsvImportTest, AnImportIsOneChangeStepAfterTheEditorsStoredTheirs) {
  DefineFields(database_, {{0, FieldType::Text, "Name"}});
  AddTestRecord(database_, {{0, "old"}});
  std::vector<std::string> heard;
  // Notes the step name at each notification, so the list shows both the order and the number of
  // the steps. It is added after the set-up, whose own changes are therefore not in it.
  database_.AddChangeListener([&] { heard.push_back(database_.ChangeStepName()); });
  CsvImportOptions options = Existing();
  // Storing a record here is a change of its own. It must be heard as "New Record" before the
  // import's step, and the three imported lines must be heard as one.
  options.commitEditors = [&] { AddTestRecord(database_, {{0, "edited"}}); };
  ASSERT_EQ(Import("a\r\nb\r\nc\r\n", options), CsvImportResult::Imported);
  EXPECT_EQ(heard, (std::vector<std::string>{"New Record", "Import"}));
  heard.clear();
  ASSERT_EQ(Import("d\r\ne\r\n", Existing(true)), CsvImportResult::Imported);
  EXPECT_EQ(heard, std::vector<std::string>{"Import"});
}

// What the database would save, without touching its dates.
std::vector<std::uint8_t> Saved(const CorvellaPDB& database) {
  VectorSink sink;
  database.TakeSnapshot().Write(sink);
  return sink.bytes;
}

TEST_F(CsvImportTest, AnImportCancelledHalfwayLeavesTheDatabaseAsItWas) {
  // Each line brings a new name, a unique number and a new pop-up word, so a half-finished import
  // would leave traces in the records, the counter and the item list.
  std::string csv;
  for (int line = 0; line < 100; ++line) {
    csv += "name " + std::to_string(line) + "," + std::to_string(500 + line) + ",word" +
           std::to_string(line) + "\r\n";
  }
  for (const bool append : {false, true}) {
    // Assigning keeps the object at its address, so the pointer that Context() hands out stays
    // valid. It also clears the shown prompts and the cancel position of the previous pass.
    prompts_ = {};
    database_ = CorvellaPDB(Context());
    DefineFields(database_, {{0, FieldType::Text, "Name"},
                             {1, FieldType::Unique, "Id"},
                             {2, FieldType::PopUp, "Kind"}});
    database_.SetPopupItemText("old", 2, 0);
    AddTestRecord(database_, {{0, "kept"}, {1, "100000001"}, {2, "0"}});
    database_.Master().uniqueCounter = 2;
    // The set-up itself changed the database. The flag is cleared and the history started only
    // now, so that a change flag or an undo step found later can come only from the import.
    database_.SetModified(false);
    database_.KeepHistory(ChangeHistory::kDefaultMemoryLimit);
    // Comparing the saved bytes covers records, items and counter at once.
    const std::vector<std::uint8_t> before = Saved(database_);

    // The file has 100 lines, so the cancel comes when about half of them have been handled.
    prompts_.cancelAtPosition = 50;
    EXPECT_EQ(Import(csv, Existing(append)), CsvImportResult::Cancelled);
    EXPECT_EQ(Saved(database_), before) << append;
    EXPECT_EQ(database_.Master().uniqueCounter, 2u);
    EXPECT_FALSE(database_.IsModified());
    EXPECT_FALSE(database_.CanUndo()) << "a cancelled command leaves no step";
    EXPECT_FALSE(database_.CanRedo());
    // Cancelling closes the progress display exactly once and shows no message.
    EXPECT_EQ(prompts_.Of(test::PromptRecord::Kind::ProgressEnd).size(), 1u);
    EXPECT_TRUE(prompts_.Messages().empty());
  }
  // A new database has nothing to go back to: its caller drops it.
  prompts_ = {};
  database_ = CorvellaPDB(Context());
  // Needed again, because resetting the prompts cleared it.
  prompts_.cancelAtPosition = 50;
  CsvImportOptions options;
  options.hasFieldNames = false;
  EXPECT_EQ(Import(csv, options), CsvImportResult::Cancelled);
}

TEST_F(CsvImportTest, ColumnsFollowFieldOrderOrPhysicalOrder) {
  DefineFields(database_,
               {{0, FieldType::Text, "A"}, {2, FieldType::Text, "C"}, {5, FieldType::Text, "F"}});
  auto& order = database_.Master().fieldOrder;
  // Slots 0, 2 and 5 are in use, so in field order slot 5 takes column 0, slot 2 column 1 and slot
  // 0 column 2.
  std::swap(order[0], order[5]);  // field order 5, 1, 2, 3, 4, 0, ...
  // The result is indexed by slot and holds the column for it, or -1 for a slot that is not in
  // use.
  EXPECT_EQ(CsvColumnsOfSlots(database_, false)[5], 0);
  EXPECT_EQ(CsvColumnsOfSlots(database_, false)[0], 2);
  EXPECT_EQ(CsvColumnsOfSlots(database_, true)[5], 2);
  EXPECT_EQ(CsvColumnsOfSlots(database_, true)[1], -1);

  ASSERT_EQ(Import("x,y,z\r\n", Existing()), CsvImportResult::Imported);
  EXPECT_EQ(Text(0, 5), "x");
  EXPECT_EQ(Text(0, 2), "y");
  EXPECT_EQ(Text(0, 0), "z");
  CsvImportOptions physical = Existing();
  // In physical order the slots take the columns as they are numbered: 0, 2, 5. The records are
  // replaced, so record 0 is again the line just imported.
  physical.physicalOrder = true;
  ASSERT_EQ(Import("x,y,z\r\n", physical), CsvImportResult::Imported);
  EXPECT_EQ(Text(0, 0), "x");
  EXPECT_EQ(Text(0, 5), "z");
}

TEST_F(CsvImportTest, ShortLinesLeaveFieldsEmptyAndRecordTagsAreMarked) {
  DefineFields(database_, {{0, FieldType::Text, "A"}, {1, FieldType::Text, "B"}});
  database_.Master().recordTagFlag = 1;
  ASSERT_EQ(Import("only\r\n", Existing()), CsvImportResult::Imported);
  // The line has one value for two fields; the field without a column is stored empty.
  EXPECT_EQ(Text(0, 1), "");
  const auto record = database_.GetRecordData(0);
  // Checked first because the next lines read bytes 0 to 7: the flag byte and the seven letters of
  // the tag.
  ASSERT_GT(record.size(), 8u);
  EXPECT_EQ(record[0], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 1, 7), "FromCSV");
}

TEST_F(CsvImportTest, DatesAndTimesUseTheTextForms) {
  DefineFields(database_, {{0, FieldType::Date, "D"}, {1, FieldType::Time, "T"}});
  const FormatSettings& formats = database_.Context().Formats();
  // The text is made with the database's own format settings, so the test holds for any date
  // format they are set to.
  const std::string date = formats.FormatDayNumber(DateToDayNumber(12, 25, 2020));
  ASSERT_EQ(Import(date + ",No Time\r\n", Existing()), CsvImportResult::Imported);
  EXPECT_EQ(Text(0, 0), date);
  EXPECT_EQ(Text(0, 1), "No Time");
}

TEST_F(CsvImportTest, MissingFileIsReported) {
  EXPECT_EQ(ImportFromCSV(database_, folder_.File("absent.csv"), {}), CsvImportResult::CannotOpen);
  // An ASSERT, because the lines below read the first prompt and need it to exist.
  ASSERT_EQ(prompts_.Messages(), std::vector<std::string>{"ERROR:Opening CSV File for Reading"});
  EXPECT_EQ(prompts_.shown[0].title, "Error");
  EXPECT_EQ(prompts_.shown[0].icon, MessageIcon::Error);
}

TEST_F(CsvImportTest, FullDatabaseStopsTheImport) {
  DefineFields(database_, {{0, FieldType::CheckBox, "A"}});
  EditBuffer buffer = database_.NewEditBuffer();
  // Leaves room for one more record. The first line of the file fits and stays in the database,
  // the second does not, and the result is Incomplete.
  for (int i = 0; i < CorvellaPDB::kMaxRecords - 1; ++i) {
    // Set anew on every pass so that each call adds a record.
    int index = CorvellaPDB::kNewRecord;
    ASSERT_TRUE(database_.StoreRecord(index, buffer, false));
  }
  EXPECT_EQ(Import("1\r\n1\r\n", Existing(true)), CsvImportResult::Incomplete);
  EXPECT_EQ(database_.GetRecordCount(), CorvellaPDB::kMaxRecords);
  EXPECT_EQ(prompts_.Messages().size(), 1u);
}

TEST_F(CsvImportTest, ImagesLoadFromBitmapPngOrNothing) {
  DefineFields(database_, {{0, FieldType::Image, "Picture"}});
  // A 2 x 1 PNG: a dark pixel, then a bright one with a blue part of 128.
  const unsigned char pixels[] = {10, 10, 10, 0, 0, 128};
  const std::string png = folder_.File("small.png");
  ASSERT_NE(stbi_write_png(png.c_str(), 2, 1, 3, pixels, 6), 0);
  const std::string junk = folder_.Write("junk.bmp", "not a picture");
  // Four lines in all: the PNG, the junk file, a path that does not exist and an empty value. None
  // of the bad ones stops the import, and each still makes a record.
  ASSERT_EQ(
      Import(png + "\r\n" + junk + "\r\n" + folder_.File("absent.bmp") + "\r\n\r\n", Existing()),
      CsvImportResult::Imported);
  ASSERT_EQ(database_.GetRecordCount(), 4);

  // Cuts the picture's value out of the record's bytes. The result is a view and not a copy, so it
  // is used only while the database stays unchanged.
  auto imageOf = [&](int record) {
    const auto bytes = database_.GetRecordData(record);
    return bytes.subspan(static_cast<std::size_t>(CorvellaPDB::GetValueOffset(0, bytes)),
                         static_cast<std::size_t>(CorvellaPDB::GetValueLength(bytes, 0)));
  };
  // Smaller picture: black beyond it, so only pixel (1, 0) is white.
  const auto small = imageOf(0);
  ASSERT_EQ(small.size(), static_cast<std::size_t>(kImageValueSize));
  EXPECT_EQ(small[0], 1);
  // 0xBF is 1011 1111 in bits: the dark pixel is set, the bright one beside it is clear, and the
  // six places to the right of the picture are black.
  EXPECT_EQ(small[1], 0xBF);
  EXPECT_EQ(small[2000], 0xFF);
  // Unreadable file: all white, stored as "no picture"; missing file and empty text: nothing.
  EXPECT_EQ(imageOf(1).size(), 1u);
  EXPECT_EQ(imageOf(2).size(), 1u);
  EXPECT_EQ(imageOf(3).size(), 1u);
}

// Picture files are decoded only as Windows bitmaps and PNG pictures; files of any other
// kind (a JPEG photo, a Targa or GIF file, a bitmap whose header is no bitmap header) give
// an all-white picture, which is stored as no picture.
TEST_F(CsvImportTest, OnlyBitmapAndPngPicturesAreDecoded) {
  DefineFields(database_, {{0, FieldType::Image, "Picture"}});
  // Black on purpose. An all-white picture is stored as no picture, so a decoded white one could
  // not be told from a file that was refused.
  std::vector<unsigned char> black(40 * 20 * 3, 0);
  const std::string bmp = folder_.File("black.bmp");
  const std::string jpeg = folder_.File("photo.jpg");
  const std::string tga = folder_.File("black.tga");
  ASSERT_NE(stbi_write_bmp(bmp.c_str(), 40, 20, 3, black.data()), 0);
  ASSERT_NE(stbi_write_jpg(jpeg.c_str(), 40, 20, 3, black.data(), 95), 0);
  ASSERT_NE(stbi_write_tga(tga.c_str(), 40, 20, 3, black.data()), 0);
  // The length is given because the text holds zero bytes. Without it the string would end at the
  // first of them.
  const std::string gif =
      folder_.Write("tiny.gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
  std::string badHeader = std::string(folder_.Read("black.bmp"));
  // A bitmap starts with a file header of 14 bytes, and the size of the next header begins right
  // after it. The rest of the file stays as in the bitmap that loads.
  badHeader[14] = 99;  // no bitmap header has this size
  const std::string bad = folder_.Write("bad.bmp", badHeader);
  ASSERT_EQ(
      Import(bmp + "\r\n" + jpeg + "\r\n" + tga + "\r\n" + gif + "\r\n" + bad + "\r\n", Existing()),
      CsvImportResult::Imported);
  ASSERT_EQ(database_.GetRecordCount(), 5);
  auto imageSize = [&](int record) {
    return CorvellaPDB::GetValueLength(database_.GetRecordData(record), 0);
  };
  // The full size means a picture was stored; a single byte means there is none.
  EXPECT_EQ(imageSize(0), kImageValueSize);  // black: a picture
  for (int record = 1; record < 5; ++record) EXPECT_EQ(imageSize(record), 1) << record;
}

// A picture path that names a pipe or a folder is an unreadable picture: the import goes
// on at once instead of waiting for someone to write into the pipe.
TEST_F(CsvImportTest, APicturePathThatIsNoRegularFileIsNeverOpened) {
  DefineFields(database_, {{0, FieldType::Image, "Picture"}});
  const std::string pipe = folder_.File("pipe.bmp");
  // Nobody writes to this pipe, so an ordinary open for reading would block.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = folder_.File("folder.bmp");
  std::filesystem::create_directory(folder);
  // Runs on a thread of its own, so that the test can give up waiting and report a failure instead
  // of hanging.
  auto import = std::async(std::launch::async,
                           [&] { return Import(pipe + "\r\n" + folder + "\r\n", Existing()); });
  if (import.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // A writer that comes and goes lets the reader finish, so that the test ends.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when no reader is waiting at the pipe, and then there
    // is nothing to close.
    if (writer >= 0) ::close(writer);
    ADD_FAILURE() << "the import waited for the pipe";
  }
  // get() waits for the import to finish, so the database is not read while the other thread still
  // works on it.
  EXPECT_EQ(import.get(), CsvImportResult::Imported);
  ASSERT_EQ(database_.GetRecordCount(), 2);
  EXPECT_EQ(CorvellaPDB::GetValueLength(database_.GetRecordData(0), 0), 1);
  EXPECT_EQ(CorvellaPDB::GetValueLength(database_.GetRecordData(1), 0), 1);
}

TEST_F(CsvImportTest, ExportedFileReadsBackTheSame) {
  DefineFields(database_, {{0, FieldType::Text, "Name"},
                           {1, FieldType::Note, "Note"},
                           {2, FieldType::Integer, "Qty"},
                           {3, FieldType::CheckBox, "Done"}});
  // The values need quoting for different reasons: quotes and a comma in the name, a line feed in
  // the note. The second record covers empty texts and zeros.
  AddTestRecord(database_, {{0, "say \"hi\", twice"}, {1, "one\ntwo"}, {2, "-4"}, {3, "1"}});
  AddTestRecord(database_, {{0, ""}, {1, ""}, {2, "0"}, {3, "0"}});
  CsvExportOptions out;
  out.fieldNamesFirst = true;
  const std::string csv = folder_.File("round.csv");
  ASSERT_EQ(ExportToCSV(database_, csv, out), 1);

  // A second database with the same fields, so the imported values can be compared slot by slot
  // with those they came from.
  CorvellaPDB copy(Context());
  DefineFields(copy, {{0, FieldType::Text, "Name"},
                      {1, FieldType::Note, "Note"},
                      {2, FieldType::Integer, "Qty"},
                      {3, FieldType::CheckBox, "Done"}});
  CsvImportOptions in = Existing();
  // Has to match fieldNamesFirst of the export. Otherwise the name line would come in as a third
  // record.
  in.hasFieldNames = true;
  ASSERT_EQ(ImportFromCSV(copy, csv, in), CsvImportResult::Imported);
  ASSERT_EQ(copy.GetRecordCount(), 2);
  for (int r = 0; r < 2; ++r) {
    for (int slot = 0; slot < 4; ++slot) {
      std::string a, b;
      database_.GetFieldText(r, slot, a);
      copy.GetFieldText(r, slot, b);
      EXPECT_EQ(a, b) << r << "," << slot;
    }
  }
}

}  // namespace
}  // namespace corvella
