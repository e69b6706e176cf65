// A database opened for reading only keeps its records where they lie in the bytes read
// from its file.
// Opened that way or with copies of its records, every file (good, protected, damaged,
// the fuzzers' collected inputs) must say the same things and export the same CSV text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/AuthorizedOpen.h"
#include "exchange/CsvExport.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  OpenOutcome open = OpenOutcome::Unreadable;
  int exported = -1;
  std::string csv;
  std::vector<std::string> messages;
  std::vector<std::string> progress;
};

Outcome OpenAndExport(const std::string& path, RecordStorage storage, const std::string& csvPath) {
  test::ScriptedPrompts prompts;
  prompts.passwords.push_back(std::string("secret"));
  Outcome outcome;
  AuthorizedOpen opened = AuthorizedOpen::Open(path, "", {.prompts = &prompts}, storage);
  outcome.open = opened.outcome;
  if (opened.database) {
    CsvExportOptions options;
    options.fieldNamesFirst = true;
    outcome.exported = ExportToCSV(*opened.database, csvPath, options);
    outcome.csv = test::ReadFileBytes(csvPath);
  }
  outcome.messages = prompts.Messages();
  for (const auto& shown : prompts.Of(test::PromptRecord::Kind::ProgressText)) {
    outcome.progress.push_back(shown.text);
  }
  return outcome;
}

void ExpectSameBothWays(const std::string& path, const test::TempFolder& folder) {
  SCOPED_TRACE(path);
  const Outcome copied = OpenAndExport(path, RecordStorage::Copied, folder.File("out.csv"));
  const Outcome inFile = OpenAndExport(path, RecordStorage::InFile, folder.File("out.csv"));
  EXPECT_EQ(copied.open, inFile.open);
  EXPECT_EQ(copied.exported, inFile.exported);
  EXPECT_EQ(copied.csv, inFile.csv);
  EXPECT_EQ(copied.messages, inFile.messages);
  EXPECT_EQ(copied.progress, inFile.progress);
}

// A database of every field type, with a few records, as a file image.
std::string EveryTypeDatabase(const test::TempFolder& folder) {
  CorvellaPDB database;
  test::DefineFields(database, {{0, FieldType::Text, "Name"},
                                {1, FieldType::Integer, "Qty"},
                                {2, FieldType::Float, "Price"},
                                {3, FieldType::PopUp, "Colour"},
                                {4, FieldType::CheckBox, "Done"},
                                {5, FieldType::Unique, "Id"},
                                {7, FieldType::Date, "Day"},
                                {8, FieldType::Time, "At"},
                                {11, FieldType::Note, "Note"},
                                {13, FieldType::DBPopup, "From"}});
  database.SetPopupItemText("Red", 3, 0);
  database.SetPopupItemCount(3, 1);
  test::AddTestRecord(database, {{0, "plain"}, {1, "-5"}, {2, "1.5"}, {3, "0"}, {4, "1"}});
  test::AddTestRecord(database, {{0, "a,\"quoted\""}, {11, "two\nlines"}, {7, "35000"}});
  test::AddTestRecord(database, {});
  const std::string path = folder.File("every.pdb");
  database.SetFileName(path);
  EXPECT_TRUE(database.SaveToFile());
  return path;
}

TEST(RecordStorage, EveryFixtureAndEveryCollectedFileExportsTheSameEitherWay) {
  test::TempFolder folder;
  std::vector<std::string> paths = {EveryTypeDatabase(folder)};
  const fs::path corpus = fs::path(CORVELLA_SOURCE_DIR) / "fuzz" / "corpus" / "pdb_load_fuzz";
  for (const auto& entry : fs::directory_iterator(corpus)) paths.push_back(entry.path().string());
  ASSERT_GT(paths.size(), 100u);
  for (const std::string& path : paths) ExpectSameBothWays(path, folder);
}

TEST(RecordStorage, DamagedFilesExportTheSameEitherWay) {
  test::TempFolder folder;
  const std::string good = test::ReadFileBytes(EveryTypeDatabase(folder));
  // Cut short at every few bytes: in the header, the record list, the master record, the
  // popup lists and the records; then records whose offsets run backwards or past the end.
  for (std::size_t size = 0; size < good.size(); size += 7) {
    ExpectSameBothWays(folder.Write("cut.pdb", good.substr(0, size)), folder);
  }
  for (std::size_t entry = 31; entry < 34; ++entry) {
    for (const std::uint8_t high : {0x00, 0x7F, 0xFF}) {
      std::string damaged = good;
      damaged[78 + 8 * entry] = static_cast<char>(high);  // the offset's top byte
      ExpectSameBothWays(folder.Write("offset.pdb", damaged), folder);
    }
  }
}

// Another program rewrites or cuts the file while a conversion reads its records: the
// records were read into the program's own memory, so the export still gives every record
// as the file held it when it was opened (and nothing dies of a vanished page).
TEST(RecordStorage, AFileRewrittenOrCutAfterTheOpenChangesNothingOfWhatWasRead) {
  test::TempFolder folder;
  const std::string path = EveryTypeDatabase(folder);
  const std::string bytes = test::ReadFileBytes(path);
  const Outcome before = OpenAndExport(path, RecordStorage::Copied, folder.File("before.csv"));
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cut" : "rewritten");
    folder.Write("every.pdb", bytes);
    test::ScriptedPrompts prompts;
    AuthorizedOpen opened = AuthorizedOpen::Open(path, "", {.prompts = &prompts}, RecordStorage::InFile);
    ASSERT_TRUE(opened.IsOpen());
    if (cut) {
      fs::resize_file(path, 0);
    } else {
      folder.Write("every.pdb", std::string(bytes.size(), '\xFF'));
    }
    CsvExportOptions options;
    options.fieldNamesFirst = true;
    EXPECT_EQ(ExportToCSV(*opened.database, folder.File("after.csv"), options), 1);
    EXPECT_EQ(test::ReadFileBytes(folder.File("after.csv")), before.csv);
  }
}

}  // namespace
}  // namespace corvella
