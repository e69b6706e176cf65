/*
 * Checks the bytes, result codes and progress texts that ExportToCSV produces from small databases
 * built inside the tests. A typical test defines fields, stores records, sets export options and
 * compares the whole output file with an expected string, so separators, quotes and line ends are
 * all pinned. The fixture owns the scripted prompts, a temporary folder and the database, and the
 * prompts keep a record of the progress calls for some tests to read afterwards. The failure tests
 * use a missing folder or a file size limit and then look at what is left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ImageValue.h"
#include "exchange/CsvExport.h"
#include "exchange/PictureFile.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::AddTestRecord;
using test::DefineFields;

class CsvExportTest : public ::testing::Test {
 protected:
  CsvExportTest() : database_(Context()) {}
  EngineContext Context() { return {.prompts = &prompts_}; }
  // Returns the file's full text. The result is checked with EXPECT, so a wrong code still lets
  // the caller compare the text. 1 stands for a complete export; a test that expects a skipped
  // record passes 0.
  std::string Export(const CsvExportOptions& options, int expectedResult = 1) {
    const std::string path = folder_.File("out.csv");
    EXPECT_EQ(ExportToCSV(database_, path, options), expectedResult);
    return folder_.Read("out.csv");
  }

  // The order of these members matters: the database is built with a pointer to prompts_, so
  // prompts_ has to be constructed before it and destroyed after it.
  test::ScriptedPrompts prompts_;
  test::TempFolder folder_;
  CorvellaPDB database_;
};

// Records stored before a field was defined hold no value for it: empty cells, and the
// export is complete.
TEST_F(CsvExportTest, FieldsDefinedAfterTheRecordsExportAsEmptyCells) {
  DefineFields(database_, {{0, FieldType::Text, "Name"}});
  AddTestRecord(database_, {{0, "Robin"}});
  test::DefineField(database_, {1, FieldType::Integer, "Count"});
  test::DefineField(database_, {2, FieldType::Image, "Photo"});
  // Three columns need two separators, so the line keeps its shape although the record holds a
  // value for the first field only.
  EXPECT_EQ(Export(CsvExportOptions{}), "Robin,,\r\n");
}

TEST_F(CsvExportTest, QuotesOnlyWhatNeedsIt) {
  DefineFields(database_, {{0, FieldType::Text, "Name"}, {1, FieldType::Note, "Note"}});
  AddTestRecord(database_, {{0, "plain"}, {1, "a,b"}});
  AddTestRecord(database_, {{0, "\"word\""}, {1, "two\nlines"}});
  // A word between quotes: a quote, two quotes, the word, three quotes.  The LF inside the
  // Note is written as CR LF inside the quoted value.
  EXPECT_EQ(Export({}), "plain,\"a,b\"\r\n\"\"\"word\"\"\",\"two\r\nlines\"\r\n");
}

TEST_F(CsvExportTest, ForcedQuotesNeverTouchTheNameLine) {
  DefineFields(database_, {{0, FieldType::Text, "Name"},
                           {1, FieldType::Text, "Qty, each"},
                           {2, FieldType::Text, "Empty"}});
  // With placeQuotes even the empty value becomes a pair of quotes. In the name line "Name" and
  // "Empty" stay bare, and "Qty, each" is quoted only because it holds the separator.
  AddTestRecord(database_, {{0, "x"}, {1, "3"}, {2, ""}});
  CsvExportOptions options;
  options.placeQuotes = true;
  options.fieldNamesFirst = true;
  EXPECT_EQ(Export(options), "Name,\"Qty, each\",Empty\r\n\"x\",\"3\",\"\"\r\n");
}

TEST_F(CsvExportTest, OtherSeparatorDecidesQuoting) {
  DefineFields(database_, {{0, FieldType::Text, "A"}, {1, FieldType::Text, "B"}});
  AddTestRecord(database_, {{0, "1,5"}, {1, "x;y"}});
  CsvExportOptions options;
  // With a semicolon as separator the comma is an ordinary character: 1,5 goes out bare and x;y
  // needs the quotes.
  options.separator = ';';
  EXPECT_EQ(Export(options), "1,5;\"x;y\"\r\n");
}

TEST_F(CsvExportTest, ValuesByType) {
  DefineFields(database_, {{0, FieldType::CheckBox, "Done"},
                           {1, FieldType::PopUp, "Colour"},
                           {2, FieldType::Integer, "Qty"},
                           {3, FieldType::Unique, "Id"},
                           {4, FieldType::Heading, "Section"},
                           {5, FieldType::Float, "Price"}});
  // Item 0 of the pop-up in slot 1. The stored value is an item number: 0 exports as "Red", and
  // 255 exports as "No Value".
  database_.SetPopupItemText("Red", 1, 0);
  AddTestRecord(database_, {{0, "1"}, {1, "0"}, {2, "-12"}, {3, "100000001"}, {5, "1.50"}});
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so this value shows that a
  // Unique field is written unsigned.
  AddTestRecord(database_, {{0, "0"}, {1, "255"}, {2, "0"}, {3, "4000000000"}, {5, ""}});
  // The Heading in slot 4 has no value in either record but still takes a column, hence the two
  // commas in a row before 1.50.
  EXPECT_EQ(Export({}), "1,Red,-12,100000001,,1.50\r\n0,No Value,0,4000000000,,\r\n");
}

TEST_F(CsvExportTest, FieldOrderOrPhysicalOrder) {
  DefineFields(database_,
               {{0, FieldType::Text, "A"}, {1, FieldType::Text, "B"}, {2, FieldType::Text, "C"}});
  auto& order = database_.Master().fieldOrder;
  // The index is the position and the value is the slot shown there: position 0 holds slot 2, so
  // the columns come out as C, A, B.
  order[0] = 2;
  order[1] = 0;
  order[2] = 1;
  AddTestRecord(database_, {{0, "a"}, {1, "b"}, {2, "c"}});
  CsvExportOptions options;
  options.fieldNamesFirst = true;
  EXPECT_EQ(Export(options), "C,A,B\r\nc,a,b\r\n");
  // The same options are used again and only this flag changes, so the slot order in the second
  // file comes from the flag alone, while fieldOrder still holds 2, 0, 1.
  options.physicalOrder = true;
  EXPECT_EQ(Export(options), "A,B,C\r\na,b,c\r\n");
}

TEST_F(CsvExportTest, ExportFlagChoosesColumnsButImagesAlwaysGo) {
  DefineFields(database_, {{0, FieldType::Text, "Hidden"},
                           {1, FieldType::Image, "Picture"},
                           {2, FieldType::Heading, "Head"}});
  database_.Field(0).exportFlag = 0;
  // Clearing the flag drops the Text column but not the Image column, so "Picture" stays in the
  // name line.
  database_.Field(1).exportFlag = 0;
  AddTestRecord(database_, {{0, "secret"}});
  CsvExportOptions options;
  options.fieldNamesFirst = true;
  // Two columns remain and the record has a value for neither, so its line is a single comma. The
  // text "secret" must not appear.
  EXPECT_EQ(Export(options), "Picture,Head\r\n,\r\n");
}

TEST_F(CsvExportTest, NoExportedSlotsGivesEmptyLines) {
  DefineFields(database_, {{0, FieldType::Text, "A"}});
  database_.Field(0).exportFlag = 0;
  AddTestRecord(database_, {{0, "a"}});
  AddTestRecord(database_, {{0, "b"}});
  CsvExportOptions options;
  options.fieldNamesFirst = true;
  // One line end for the name line and one for each of the two records: lines are still written
  // when they have no columns.
  EXPECT_EQ(Export(options), "\r\n\r\n\r\n");
}

TEST_F(CsvExportTest, LinkedAsNumberOrShownText) {
  DefineFields(database_, {{0, FieldType::Linked, "Parent"}});
  EditBuffer buffer = database_.NewEditBuffer();
  // A linked value carries both a number and the text shown for it. The test stores the two
  // together so that one record can serve both exports.
  buffer.SetNumber(0, 100000007);
  buffer.SetLinkedText(0, "Acme Ltd");
  int index = CorvellaPDB::kNewRecord;
  ASSERT_TRUE(database_.StoreRecord(index, buffer, false));
  EXPECT_EQ(Export({}), "100000007\r\n");
  CsvExportOptions shown;
  shown.linkedAsShownValue = true;
  EXPECT_EQ(Export(shown), "Acme Ltd\r\n");
}

TEST_F(CsvExportTest, ImagesBecomeBitmapsBesideTheFile) {
  DefineFields(database_, {{0, FieldType::Text, "Name"}, {2, FieldType::Image, "Picture"}});
  // The first byte is 1 when there is a picture. The pixels follow with one bit each, the highest
  // bit leftmost and a set bit black, so 0x80 is the left pixel of its byte and 0x01 the right
  // one.
  ImageValueBytes picture{};
  picture[0] = 1;
  picture[1] = 0x80;     // top left pixel black
  picture[2000] = 0x01;  // bottom right pixel black
  EditBuffer buffer = database_.NewEditBuffer();
  buffer.SetText(0, "with picture");
  std::copy(picture.begin(), picture.end(), buffer.Slot(2).begin());
  int index = CorvellaPDB::kNewRecord;
  ASSERT_TRUE(database_.StoreRecord(index, buffer, false));
  AddTestRecord(database_, {{0, "without"}});

  const std::string csv = folder_.File("data.first.csv");
  ASSERT_EQ(ExportToCSV(database_, csv, {}), 1);
  // The name is built from the part of the CSV name before its first dot, the slot plus one in two
  // digits and the record plus one in five: slot 2 and record 0 give 03 and 00001.
  const std::string bitmap = folder_.File("data_0300001.BMP");
  EXPECT_EQ(folder_.Read("data.first.csv"), "with picture," + bitmap + "\r\nwithout,\r\n");
  // The second record has no picture, so its cell is empty and no bitmap is written for it.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("data_0300002.BMP")));

  ImageValueBytes back{};
  // Loading the bitmap again must give the same bytes, which proves that neither the two corner
  // pixels nor the white between them changed on the way.
  ASSERT_EQ(PictureFile::Load(bitmap, back), PictureFile::LoadResult::Loaded);
  EXPECT_EQ(back, picture);
}

TEST_F(CsvExportTest, PictureNameSkipsLeadingDots) {
  // If the leading dots were not skipped, the part before the first dot would be empty. Slot 0 and
  // record 41 give 01 and 00042.
  EXPECT_EQ(std::filesystem::path(CsvPictureFileName("/f/..hidden.csv", 0, 41)).filename(),
            "hidden_0100042.BMP");
  EXPECT_EQ(CsvPictureFileName("/f/data.first.csv", 29, 64999), "/f/data_3065000.BMP");
}

TEST_F(CsvExportTest, UnreadableRecordIsSkippedAndReported) {
  DefineFields(database_, {{0, FieldType::Text, "A"}});
  AddTestRecord(database_, {{0, "a"}});
  database_.RawRecords().emplace_back();  // a record that failed to load: no bytes
  AddTestRecord(database_, {{0, "c"}});
  // The empty record gets no line of its own, and the result is 0 although the records around it
  // were written.
  EXPECT_EQ(Export({}, 0), "a\r\nc\r\n");
  bool reported = false;
  for (const auto& shown : prompts_.Of(test::PromptRecord::Kind::ProgressText)) {
    // The text counts records from zero, so the second record is number 1. The loop searches all
    // progress texts because others are shown as well.
    reported = reported || shown.text == "ERROR:Reading Record: 1";
  }
  EXPECT_TRUE(reported);
}

TEST_F(CsvExportTest, OutputThatCannotBeCreatedFails) {
  DefineFields(database_, {{0, FieldType::Text, "A"}});
  AddTestRecord(database_, {{0, "a"}});
  EXPECT_EQ(ExportToCSV(database_, folder_.File("no/such/folder/out.csv"), {}), 0);
  // The progress display has to be closed on the failing path too.
  ASSERT_FALSE(prompts_.Of(test::PromptRecord::Kind::ProgressEnd).empty());
}

// A full disk part-way through: the export fails and the file of that name stays as it was.
TEST_F(CsvExportTest, WriteErrorKeepsTheOldFile) {
  DefineFields(database_, {{0, FieldType::Note, "A"}});
  // 40 notes of 1999 characters with their line ends make 80040 bytes, well over the limit of
  // 20000, so the write fails part-way.
  for (int i = 0; i < 40; ++i) AddTestRecord(database_, {{0, std::string(1999, 'n')}});
  const std::string path = folder_.Write("out.csv", "old contents\r\n");
  int result;
  {
    // The limit lives in its own block so that it ends before the test reads the folder again.
    test::FileSizeLimit limit(20000);
    result = ExportToCSV(database_, path, {});
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(folder_.Read("out.csv"), "old contents\r\n");
  // One entry is left, the old out.csv, so no temporary file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The disk fills up while the file is written, after the pictures of its records were: the
// export fails and takes away the bitmaps it wrote, which no file names any more.
TEST_F(CsvExportTest, AFailedExportRemovesThePicturesItWrote) {
  DefineFields(database_, {{0, FieldType::Note, "A"}, {2, FieldType::Image, "Picture"}});
  for (int i = 0; i < 40; ++i) {
    EditBuffer buffer = database_.NewEditBuffer();
    buffer.SetText(0, std::string(1999, 'n'));
    // Every record gets a picture, so up to 40 bitmaps may exist by the time the write fails.
    buffer.Slot(2)[0] = 1;
    buffer.Slot(2)[1] = 0x80;  // one black pixel
    int index = CorvellaPDB::kNewRecord;
    ASSERT_TRUE(database_.StoreRecord(index, buffer, false));
  }
  const std::string path = folder_.Write("out.csv", "old contents\r\n");
  int result;
  {
    test::FileSizeLimit limit(60000);  // room for each bitmap, not for the whole file
    result = ExportToCSV(database_, path, {});
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(folder_.Read("out.csv"), "old contents\r\n");
  // The names are collected instead of counted, so a failing test shows which files were left.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    left.push_back(entry.path().filename());
  }
  EXPECT_EQ(left, std::vector<std::string>{"out.csv"});
}

TEST_F(CsvExportTest, ProgressTexts) {
  DefineFields(database_, {{0, FieldType::Text, "A"}, {1, FieldType::Text, "B"}});
  AddTestRecord(database_, {{0, "a"}, {1, "b"}});
  Export({});
  const auto start = prompts_.Of(test::PromptRecord::Kind::ProgressStart);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].text, "Exporting to .CSV File...");
  // The number passed at the start is the count of records to export, here one, whereas the text
  // below numbers that record 0.
  EXPECT_EQ(start[0].number, 1);
  EXPECT_EQ(prompts_.Of(test::PromptRecord::Kind::ProgressText).back().text,
            "Reading and Writing Record 0...OK..");
}

// An export to a symbolic link writes the link's target (its temporary file beside it) and
// leaves the link in place.
TEST_F(CsvExportTest, ExportThroughASymbolicLinkKeepsTheLink) {
  namespace fs = std::filesystem;
  DefineFields(database_, {{0, FieldType::Text, "Name"}});
  AddTestRecord(database_, {{0, "Robin"}});
  fs::create_directory(folder_.Path() / "kept");
  const fs::path target = folder_.Path() / "kept" / "out.csv";
  folder_.Write("kept/out.csv", "old\r\n");
  // The link's target is relative, so it is resolved from the folder that holds the link.
  fs::create_symlink("kept/out.csv", folder_.Path() / "out.csv");
  // Export reads out.csv back through the link, so finding "Robin" there means the new text
  // reached the target.
  const std::string exported = Export({});
  EXPECT_TRUE(fs::is_symlink(folder_.Path() / "out.csv"));
  EXPECT_NE(exported, "old\r\n");
  EXPECT_NE(exported.find("Robin"), std::string::npos);
  EXPECT_EQ(
      std::distance(fs::directory_iterator(folder_.Path() / "kept"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace corvella
