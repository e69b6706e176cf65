/*
 * Checks how running the preferences command treats the live settings and their file. Each fixture
 * test hands Run a lambda in place of the dialog; it edits the objects it is given and returns 1
 * to confirm or 2 to cancel. The tests then compare the outcome, the fixture's prefs_ and
 * formats_, and the file on disk. The parameterized suite after them covers the mapping between a
 * separator character and the choice shown for it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/PreferencesChoices.h"
#include "app/PreferencesCommand.h"
#include "app/PreferencesFile.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

class PreferencesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and the removal below clears what a crashed run
    // with the same id left behind.
    folder_ = fs::temp_directory_path() / ("corvella-prefs-command-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Only the path is set here, so a test starts with no file unless it creates one.
    file_ = folder_ / "CV.INI";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  fs::path file_;
  Preferences prefs_;
  FormatSettings formats_;
};

TEST_F(PreferencesCommandTest, ConfirmedChangesAreWrittenAndInUse) {
  const auto outcome = PreferencesCommand::Run(
      prefs_, formats_, file_, [](Preferences& copy, FormatSettings& formats) {
        copy.csvSeparator = ';';
        copy.minimizeToTray = true;
        formats.dateFormat = 2;
        return 1;
      });
  EXPECT_EQ(outcome, PreferencesCommand::Outcome::Confirmed);
  EXPECT_EQ(prefs_.csvSeparator, ';');
  EXPECT_TRUE(prefs_.minimizeToTray);
  EXPECT_EQ(formats_.dateFormat, 2);

  Preferences reread;
  FormatSettings rereadFormats;
  // Skip matters for the comparison below: the written file has a window line, and applying it
  // would set hasGeometry in reread but not in prefs_.
  PreferencesFile::ReadPreferences(reread, rereadFormats, ScreenSettings::Skip, file_);
  EXPECT_EQ(reread, prefs_);
  EXPECT_EQ(rereadFormats.dateFormat, 2);
}

// The lambda edits a plain flag, a nested font field and a format setting, so a cancel that let
// any of the three through would show.
TEST_F(PreferencesCommandTest, CancelAfterCheckingTrayLeavesItUnchecked) {
  const auto outcome = PreferencesCommand::Run(prefs_, formats_, file_,
                                               [](Preferences& copy, FormatSettings& formats) {
                                                 copy.minimizeToTray = true;
                                                 copy.gridFont.bold = true;
                                                 formats.decimalComma = true;
                                                 return 2;
                                               });
  EXPECT_EQ(outcome, PreferencesCommand::Outcome::Cancelled);
  EXPECT_FALSE(prefs_.minimizeToTray);
  EXPECT_FALSE(prefs_.gridFont.bold);
  EXPECT_FALSE(formats_.decimalComma);
  // Cancelling must not even create the file with the old values.
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PreferencesCommandTest, UnwritableFileKeepsTheConfirmedValues) {
  fs::create_directory(file_);  // a folder where the file should be
  const auto outcome = PreferencesCommand::Run(prefs_, formats_, file_,
                                               [](Preferences& copy, FormatSettings&) {
                                                 copy.autoSaveFiles = true;
                                                 return 1;
                                               });
  // A failed save is reported apart from a cancel, because the confirmed values stay in use for
  // this session although they are not on disk.
  EXPECT_EQ(outcome, PreferencesCommand::Outcome::ConfirmedNotSaved);
  EXPECT_TRUE(prefs_.autoSaveFiles);
}

TEST_F(PreferencesCommandTest, OpeningReloadsTheStoredValues) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before Run
  // reads it.
  std::ofstream(file_) << "CSV SEPARATOR=|\nAUTO SAVE FILES\n";
  // Both values differ from the file, so the checks in the lambda pass only if the file was read
  // before the dialog opened.
  prefs_.csvSeparator = 'x';
  prefs_.autoSaveFiles = false;
  PreferencesCommand::Run(prefs_, formats_, file_, [](Preferences& copy, FormatSettings&) {
    EXPECT_EQ(copy.csvSeparator, '|');
    EXPECT_TRUE(copy.autoSaveFiles);
    return 2;
  });
  // The reload reaches prefs_ itself, not just the dialog's copy: cancelling drops the dialog's
  // edits but keeps '|' from the file.
  EXPECT_EQ(prefs_.csvSeparator, '|');
}

struct SeparatorChoiceCase {
  char separator;
  PreferencesChoices::Separator choice;
};

class SeparatorChoiceTest : public ::testing::TestWithParam<SeparatorChoiceCase> {};

TEST_P(SeparatorChoiceTest, NamedChoicesAndOther) {
  const auto& c = GetParam();
  EXPECT_EQ(PreferencesChoices::SeparatorChoice(c.separator), c.choice);
  // The second argument supplies the character for Other: '#' maps to Other, which names no
  // character, and comes back as '#' only through this argument.
  EXPECT_EQ(PreferencesChoices::SeparatorOfChoice(c.choice, c.separator), c.separator);
  EXPECT_EQ(PreferencesChoices::SeparatorEditVisible(c.choice),
            c.choice == PreferencesChoices::Other);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeparatorChoiceTest,
                         ::testing::Values(SeparatorChoiceCase{',', PreferencesChoices::Comma},
                                           SeparatorChoiceCase{';', PreferencesChoices::Semicolon},
                                           SeparatorChoiceCase{'|', PreferencesChoices::Pipe},
                                           SeparatorChoiceCase{'\t', PreferencesChoices::Tab},
                                           SeparatorChoiceCase{'#', PreferencesChoices::Other}));

}  // namespace
}  // namespace corvella
