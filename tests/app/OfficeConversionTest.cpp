/*
 * Each test runs once for every output kind listed at the end: a small database is saved to disk,
 * converted through the command line path, and the output file and the recorded prompts are
 * examined. The fixture builds the input anew for each test, and GetParam supplies the keyword,
 * the output name and the expected behaviour.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/Conversion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::AddTestRecord;
using test::DefineFields;

struct OfficeCase {
  const char* keyword;
  const char* output;
  const char* beginning;  // the first bytes of the file written
  bool asksBeforeReplacing;
};

class OfficeConversionTest : public ::testing::TestWithParam<OfficeCase> {
 protected:
  OfficeConversionTest() {
    setup_.context.prompts = &prompts_;
    setup_.context.formats = &formats_;
    CorvellaPDB database;
    database.InitDefaultHeader("Stock");
    DefineFields(database, {{0, FieldType::Text, "Item"}, {1, FieldType::Integer, "Qty"}});
    AddTestRecord(database, {{0, "bolt & nut"}, {1, "12"}});
    database.SetFileName(folder_.File("stock.pdb"));
    // An ASSERT cannot be used in a constructor, because it returns a value-less result from the
    // function; EXPECT records the failure and goes on.
    EXPECT_TRUE(database.SaveToFile());
  }

  // The extra words follow the keyword and the two file arguments.
  bool Run(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {GetParam().keyword, "INFILE:{" + folder_.File("stock.pdb") + "}",
                                          "OUTFILE:{" + Output() + "}"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunConversion(ProcessCommandLine(arguments), setup_);
  }
  std::string Output() const { return folder_.File(GetParam().output); }

  test::ScriptedPrompts prompts_;
  FormatSettings formats_;
  ConversionSetup setup_;
  test::TempFolder folder_;
};

TEST_P(OfficeConversionTest, WritesTheOutputFile) {
  ASSERT_TRUE(Run());
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix without scanning the whole file.
  EXPECT_EQ(test::ReadFileBytes(Output()).rfind(GetParam().beginning, 0), 0u);
  EXPECT_TRUE(prompts_.Questions().empty());
  EXPECT_TRUE(prompts_.Messages().empty());
  EXPECT_FALSE(prompts_.Of(test::PromptRecord::Kind::ProgressStart).empty());
}

TEST_P(OfficeConversionTest, AnExistingOutputIsAskedAboutExceptAWorkbook) {
  ASSERT_TRUE(Run());
  const std::string first = test::ReadFileBytes(Output());
  // Forgets the prompts of the first run, so the counts below concern the second run alone.
  prompts_.shown.clear();
  // No, then the save dialog is cancelled: nothing is written.
  const bool written = Run();
  if (GetParam().asksBeforeReplacing) {
    EXPECT_FALSE(written);
    ASSERT_EQ(prompts_.Questions().size(), 1u);
    EXPECT_EQ(prompts_.Questions()[0], "File " + Output() + " already exists.  Overwrite?");
    EXPECT_EQ(test::ReadFileBytes(Output()), first);
  } else {
    EXPECT_TRUE(written);
    EXPECT_TRUE(prompts_.Questions().empty());
  }
  prompts_.shown.clear();
  // With OVERWRITE no kind asks, including those that asked a moment ago.
  EXPECT_TRUE(Run({"OVERWRITE"}));
  EXPECT_TRUE(prompts_.Questions().empty());
}

TEST_P(OfficeConversionTest, AnInputThatIsNoDatabaseWritesNothing) {
  // This replaces the database saved by the constructor: the input exists but cannot be read as
  // one, and no output file may be left behind.
  folder_.Write("stock.pdb", "not a database at all");
  EXPECT_FALSE(Run());
  EXPECT_FALSE(std::filesystem::exists(Output()));
  EXPECT_FALSE(prompts_.Messages().empty());
}

TEST_P(OfficeConversionTest, AnOutputThatCannotBeWrittenIsReported) {
  // The folder does not exist, so the file cannot be created. One message is expected, not a
  // series.
  const std::string missing = folder_.File("no-such-folder/out");
  EXPECT_FALSE(RunConversion(
      ProcessCommandLine({GetParam().keyword, "INFILE:{" + folder_.File("stock.pdb") + "}",
                          "OUTFILE:{" + missing + "}"}),
      setup_));
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// The lower case keyword shows that case does not matter. The last argument names the tests:
// substr(4) drops "out.", so "out.xlsx" becomes "xlsx". A test name may not contain a dot, and a
// new output name must keep that four character start.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OfficeConversionTest,
    ::testing::Values(OfficeCase{"CONVERT:TOXLS", "out.xlsx", "PK\x03\x04", false},
                      OfficeCase{"COMMAND:TOHTML", "out.htm", "<!DOCTYPE html>", true},
                      OfficeCase{"CONVERT:TODOC", "out.doc", "{\\rtf1\\ansi", true},
                      OfficeCase{"convert:toxml", "out.xml", "<?xml version=\"1.0\"?>\r\n<Stock>", true}),
    [](const auto& info) { return std::string(info.param.output).substr(4); });

}  // namespace
}  // namespace corvella
