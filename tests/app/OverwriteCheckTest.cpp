/*
 * These tests drive the question asked before a file is replaced, with scripted answers in place
 * of a user. CheckOverwrite returns 0 to write nothing, 1 to write to the path given and 2 when
 * the path was changed to one picked in the save dialog. The path is passed by reference, so
 * callers must use its value after the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/OverwriteCheck.h"
#include "app/TerminalPrompts.h"
#include "support/ScriptedPrompts.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

class OverwriteCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("corvella_overwrite_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Makes an empty file, since only its existence matters to the check, and returns its full path.
  std::string Touch(const char* name) {
    const std::string path = (folder_ / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fclose(f);
    return path;
  }
  fs::path folder_;
  test::ScriptedPrompts prompts_;
  OverwriteCheck check_;
};

TEST_F(OverwriteCheckTest, MissingFileIsWrittenWithoutAsking) {
  std::string path = (folder_ / "new.csv").string();
  EXPECT_EQ(check_.CheckOverwrite(path, ConversionKind::ToCsv, prompts_), 1);
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(OverwriteCheckTest, OverwriteFlagSkipsTheQuestion) {
  // The file exists, so the flag alone is what prevents the question.
  std::string path = Touch("old.csv");
  check_.overwriteWithoutAsking = true;
  EXPECT_EQ(check_.CheckOverwrite(path, ConversionKind::ToCsv, prompts_), 1);
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(OverwriteCheckTest, YesWritesTheExistingFile) {
  std::string path = Touch("old.csv");
  prompts_.answers = {Answer::Yes};
  EXPECT_EQ(check_.CheckOverwrite(path, ConversionKind::ToCsv, prompts_), 1);
  ASSERT_EQ(prompts_.Questions().size(), 1u);
  EXPECT_EQ(prompts_.Questions()[0], "File " + path + " already exists.  Overwrite?");
  EXPECT_EQ(prompts_.shown[0].title, "QUESTION");
}

TEST_F(OverwriteCheckTest, NoThenCancelWritesNothing) {
  std::string path = Touch("old.csv");
  // With no answers or files scripted, the question gets No and the dialog is cancelled. The
  // earlier name is offered with the extension of the new kind: previous.txt becomes previous.CSV.
  check_.lastDialogName = "/x/previous.txt";
  EXPECT_EQ(check_.CheckOverwrite(path, ConversionKind::ToCsv, prompts_), 0);
  const auto files = prompts_.Of(test::PromptRecord::Kind::File);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].file.defaultExtension, "CSV");
  EXPECT_EQ(files[0].file.filter, "Comma Separated files (*.CSV)|*.CSV|All files (*.*)|*.*");
  EXPECT_EQ(files[0].file.presetName, "/x/previous.CSV");
}

TEST_F(OverwriteCheckTest, NoThenExistingFileAsksAgainThenNewFile) {
  std::string path = Touch("old.pdb");
  const std::string other = Touch("other.pdb");
  const std::string fresh = (folder_ / "fresh.pdb").string();
  // No to old.pdb opens the dialog, which gives other.pdb. That exists too, so it is asked about
  // in turn. The second No leads to fresh.pdb, which is missing and needs no question: the result
  // is 2 and the path is now fresh.pdb.
  prompts_.answers = {Answer::No, Answer::No};
  prompts_.files = {other, fresh};
  EXPECT_EQ(check_.CheckOverwrite(path, ConversionKind::ToDatabase, prompts_), 2);
  EXPECT_EQ(path, fresh);
  ASSERT_EQ(prompts_.Questions().size(), 2u);
  EXPECT_EQ(prompts_.Questions()[1], "File " + other + " already exists.  Overwrite?");
  EXPECT_EQ(check_.lastDialogName, fresh);
}

TEST_F(OverwriteCheckTest, KindWithoutDialogStopsAtNo) {
  std::string path = Touch("old.bin");
  // This kind has no save dialog to offer, so No ends the check at once.
  EXPECT_EQ(check_.CheckOverwrite(path, ConversionKind::None, prompts_), 0);
  EXPECT_EQ(prompts_.Of(test::PromptRecord::Kind::File).size(), 0u);
}

TEST_F(OverwriteCheckTest, ExistingFileWithNoTerminalIsNotOverwritten) {
  std::string path = Touch("old.csv");
  // A "y" is waiting in the input, but without a terminal it is not taken as an answer.
  std::istringstream in("y\n");
  std::ostringstream err;
  TerminalPrompts terminal(in, err, /*inputIsTerminal=*/false, /*errorsIsTerminal=*/false);
  EXPECT_EQ(check_.CheckOverwrite(path, ConversionKind::ToCsv, terminal), 0);
  EXPECT_EQ(err.str(), "QUESTION: File " + path + " already exists.  Overwrite? No (no terminal to ask)\n");
}

}  // namespace
}  // namespace corvella
