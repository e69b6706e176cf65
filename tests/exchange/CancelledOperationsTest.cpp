// Long operations stopped halfway through their progress window's Cancel: an export writes
// no file (an old one of the name stays as it was, the pictures written beside a CSV file
// go), a type conversion and a recalculation leave the database as it was with nothing to
// undo, a report gives no lines and no chart.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/ImageValue.h"
#include "engine/PdbWriter.h"
#include "exchange/CsvExport.h"
#include "exchange/DocExport.h"
#include "exchange/FieldDefinitionChange.h"
#include "exchange/FieldReport.h"
#include "exchange/FieldTypeConversion.h"
#include "exchange/HtmlExport.h"
#include "exchange/OutputTable.h"
#include "exchange/WorkbookExport.h"
#include "exchange/XmlExport.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::AddTestRecord;
using test::DefineFields;

// Cancel comes at position 100, half of this, so there is work both behind and ahead of the stop.
// The last record's Qty is 199, which the recalculation test relies on.
constexpr int kRecords = 200;

// Gives the database in its written form, so comparing two results finds a leftover change in any
// saved part without checking fields one by one.
std::vector<std::uint8_t> Saved(const CorvellaPDB& database) {
  VectorSink sink;
  database.TakeSnapshot().Write(sink);
  return sink.bytes;
}

class CancelledOperationsTest : public ::testing::Test {
 protected:
  CancelledOperationsTest() : database_(EngineContext{.prompts = &prompts_}) {
    DefineFields(database_, {{0, FieldType::Text, "Name"},
                             {1, FieldType::Integer, "Qty"},
                             {2, FieldType::Image, "Picture"},
                             {3, FieldType::Calculated, "Twice"}});
    // Twice multiplies field 1, Qty, by the constant 2, so record 199 should come to 398.
    FieldDefinition& twice = database_.Field(3);
    twice.operation = static_cast<std::uint8_t>(CalcOperation::Multiply);
    twice.operand1 = 1;
    twice.operand2 = 255;
    twice.SetConstant2("2");
    ImagePixels picture;
    picture.Set(3, 4, ImagePixels::kBlack);
    for (int r = 0; r < kRecords; ++r) {
      AddTestRecord(database_, {{0, "record " + std::to_string(r)}, {1, std::to_string(r)}});
      // Pictures sit in records 0 to 2, well ahead of the cancel position, so that an export going
      // through the records in order meets them before it is stopped.
      if (r < 3) {
        EditBuffer buffer = *database_.CreateEditBuffer(r);
        ImageToBits(picture, buffer.Slot(2));
        // A copy is passed so that StoreRecord cannot change the loop counter.
        int index = r;
        database_.StoreRecord(index, buffer, false);
      }
    }
    // These come after the records are added: the flag is cleared and the history begun here so
    // that IsModified and CanUndo later speak only of the operation under test. The cancel
    // position is set last, so it cannot interrupt the setup.
    database_.SetModified(false);
    database_.KeepHistory(ChangeHistory::kDefaultMemoryLimit);
    prompts_.cancelAtPosition = kRecords / 2;
  }

  std::string Output(const std::string& name) { return folder_.File(name); }

  // Declared before database_, which is given a pointer to it: members are built in this order and
  // destroyed in reverse, so the prompts outlive the database.
  test::ScriptedPrompts prompts_;
  test::TempFolder folder_;
  CorvellaPDB database_;
};

// Brings the exports under one signature, since HTML and DOC take an OutputTable built from the
// database while the others take the database itself. The result is 1 for a written file and 0 for
// a cancelled export.
struct ExportCase {
  const char* file;
  std::function<int(const CorvellaPDB&, const std::string&)> run;
};

TEST_F(CancelledOperationsTest, ACancelledExportWritesNoFileAndKeepsTheOldOne) {
  const ExportCase cases[] = {
      {"out.csv",
       [](const CorvellaPDB& db, const std::string& path) { return ExportToCSV(db, path, {}); }},
      {"out.xml",
       [](const CorvellaPDB& db, const std::string& path) { return ExportToXML(db, path, {}); }},
      {"out.html",
       [](const CorvellaPDB& db, const std::string& path) {
         return ExportToHTML(OutputTable::ForRecordsInView(db, OutputMode::Html, false), path,
                             HtmlSettings{});
       }},
      {"out.doc",
       [](const CorvellaPDB& db, const std::string& path) {
         return ExportToDoc(OutputTable::ForRecordsInView(db, OutputMode::Document, false), path);
       }},
      {"out.xlsx",
       [](const CorvellaPDB& db, const std::string& path) { return ExportToExcel(db, path, {}); }},
  };
  for (const ExportCase& c : cases) {
    std::string path = folder_.Write(c.file, "the old file");
    // The placeholder text is no workbook, so a real one is exported first with cancelling
    // switched off, then the cancel position is set again. Comparing with std::string compares the
    // text, not the pointers.
    if (c.file == std::string("out.xlsx")) {  // a workbook is updated: the old one is whole
      std::filesystem::remove(path);
      prompts_.cancelAtPosition.reset();
      ASSERT_EQ(c.run(database_, path), 1);
      prompts_.cancelAtPosition = kRecords / 2;
    }
    // Read only now, because for the workbook the old content is the file just exported.
    const std::string old = folder_.Read(c.file);
    EXPECT_EQ(c.run(database_, path), 0) << c.file;
    // A result of 0 alone would not say why nothing was written, so the prompts are asked as well.
    EXPECT_TRUE(prompts_.ProgressCancelled()) << c.file;
    EXPECT_EQ(folder_.Read(c.file), old) << c.file;
    // The second run starts without a file: the first showed that an old one survives, this one
    // that no new one appears.
    std::filesystem::remove(path);
    EXPECT_EQ(c.run(database_, path), 0) << c.file;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.file << ": no part of an export is left";
  }
  // Not even the pictures a CSV file would have named.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    // Each case has removed its own file by now, so the folder must be empty and any entry is a
    // leftover.
    ADD_FAILURE() << entry.path() << " was left";
  }
  prompts_.cancelAtPosition.reset();
  EXPECT_EQ(ExportToCSV(database_, Output("whole.csv"), {}), 1) << "a new operation goes on";
}

TEST_F(CancelledOperationsTest, ACancelledTypeConversionLeavesTheDatabaseAsItWas) {
  const std::vector<std::uint8_t> before = Saved(database_);
  EXPECT_FALSE(ConvertFieldType(database_, 0, FieldType::Integer, 0));
  EXPECT_EQ(Saved(database_), before);
  EXPECT_FALSE(database_.IsModified());
  EXPECT_FALSE(database_.CanUndo());

  // The field editor's apply takes back the definition it wrote first as well.
  FieldEntries entries;
  entries.name = "Renamed";
  MasterRecord& settings = database_.Master();
  EXPECT_EQ(FieldDefinitionChange::ApplyField(entries, FieldType::Integer, settings, 0, database_),
            FieldApplied::Cancelled);
  EXPECT_EQ(Saved(database_), before);
  // The bytes cover the saved form; the name is also read from the live definition, where the
  // rename would show.
  EXPECT_EQ(database_.Field(0).Name(), "Name");
  EXPECT_FALSE(database_.CanUndo());
}

TEST_F(CancelledOperationsTest, ACancelledRecalculationLeavesTheDatabaseAsItWas) {
  const std::vector<std::uint8_t> before = Saved(database_);
  // The result runs opposite to that of the exports: 1 means cancelled, and 0, as below, means the
  // recalculation finished.
  EXPECT_EQ(database_.Recalculate(0), 1);
  EXPECT_EQ(Saved(database_), before);
  EXPECT_FALSE(database_.IsModified());
  EXPECT_FALSE(database_.CanUndo());
  prompts_.cancelAtPosition.reset();
  EXPECT_EQ(database_.Recalculate(0), 0);
  std::string twice;
  // Record 199 lies past the cancel position and should hold 2 * 199 = 398. The number is searched
  // for within the text, so formatting around it does not matter.
  database_.GetFieldText(kRecords - 1, 3, twice);
  EXPECT_NE(twice.find(std::to_string(2 * (kRecords - 1))), std::string::npos) << twice;
}

TEST_F(CancelledOperationsTest, ACancelledReportGivesNoLinesAndNoChart) {
  EXPECT_TRUE(FieldReport::Run(database_, 1).empty());
  for (const int slot : {1, 0}) {  // a histogram, the counts of a Text field
    const FieldReportResult cancelled = FieldReport::RunWithChart(database_, slot);
    EXPECT_TRUE(cancelled.lines.empty());
    EXPECT_EQ(cancelled.chart.shape, ChartShape::None);
  }
  // The same report without a cancel has lines and a chart, which shows that the empty results
  // above come from the cancel and not from the data.
  prompts_.cancelAtPosition.reset();
  EXPECT_FALSE(FieldReport::Run(database_, 1).empty());
  EXPECT_NE(FieldReport::RunWithChart(database_, 0).chart.shape, ChartShape::None);
}

}  // namespace
}  // namespace corvella
