// The file dialogs: the desktop's own where the platform offers one, filters that match
// either letter case, and a default extension that never replaces a file unasked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <fstream>

#include "DatabaseFiles.h"
#include "support/ScriptedPrompts.h"
#include "views/FileChooser.h"
#include "views/QtPrompts.h"

namespace corvella {
namespace {

FileDialogRequest OpenDatabaseRequest() {
  FileDialogRequest request;
  request.title = "Open Database";
  request.filter = "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*";
  return request;
}

std::string Text(const QStringList& list) {
  return list.join('|').toStdString();
}

// The program's file question asks for the platform's dialog (Qt shows its own only where
// the platform has none, as on this test's screen) with each pattern in both cases.
TEST(FileChooser, AsksForThePlatformsDialogWithPatternsInBothCases) {
  QtPrompts prompts;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(Text(dialog->nameFilters()), "PDB Files (*.PDB *.pdb)|All Files (*)");
    EXPECT_EQ(dialog->selectedNameFilter().toStdString(), "PDB Files (*.PDB *.pdb)");
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Open Database");
    dialog->reject();
  });
  EXPECT_EQ(prompts.ChooseFile(OpenDatabaseRequest()), std::nullopt);
  EXPECT_TRUE(seen);
}

// Every file question of the program goes through the one chooser: the runner QtPrompts is
// given sees the prepared dialog.
TEST(FileChooser, QtPromptsRunTheirDialogsThroughTheChooser) {
  QtPrompts prompts;
  int runs = 0;
  prompts.SetFileDialogRunner([&](QFileDialog& dialog) {
    ++runs;
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_EQ(prompts.ChooseFile(OpenDatabaseRequest()), std::nullopt);
  EXPECT_EQ(runs, 1);
}

struct FilterCase {
  const char* filter;
  int index;
  const char* qtFilters;
  const char* selected;
};

class FileChooserFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileChooserFilters, GiveEachPatternInBothCases) {
  const FilterCase& c = GetParam();
  FileDialogRequest request;
  request.filter = c.filter;
  request.filterIndex = c.index;
  QFileDialog dialog;
  FileChooser::Prepare(dialog, request);
  EXPECT_EQ(Text(dialog.nameFilters()), c.qtFilters);
  EXPECT_EQ(dialog.selectedNameFilter().toStdString(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileChooserFilters,
    ::testing::Values(FilterCase{"Text files (*.TXT)|*.TXT|All files (*.*)|*.*", 2,
                                 "Text files (*.TXT *.txt)|All files (*)", "All files (*)"},
                      FilterCase{"CSV (*.csv)|*.csv;*.Txt", 1,
                                 "CSV (*.csv *.CSV *.Txt *.txt *.TXT)",
                                 "CSV (*.csv *.CSV *.Txt *.txt *.TXT)"},
                      FilterCase{"Bitmaps (*.bmp)|*.bmp|Anything|*;*.*", 9,
                                 "Bitmaps (*.bmp *.BMP)|Anything (*)", "Bitmaps (*.bmp *.BMP)"}));

class FileChooserSave : public ::testing::Test {
 protected:
  FileChooserSave() {
    std::ofstream(files.PathOf("birds.PDB")) << "old";
    request.mode = FileDialogRequest::Mode::Save;
    request.filter = "PDB Files (*.PDB)|*.PDB";
    request.defaultExtension = "PDB";
    request.promptOverwrite = true;
    request.initialFolder = files.PathOf("");
  }
  // A runner that types each name in turn (empty: Cancel) and keeps what it was preset with.
  FileChooser::Runner Typing(std::vector<std::string> names) {
    return [this, names, next = std::size_t{0}](QFileDialog& dialog) mutable {
      presets.push_back(Text(dialog.selectedFiles()));
      EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
      if (next >= names.size() || names[next].empty()) return static_cast<int>(QDialog::Rejected);
      dialog.selectFile(QString::fromStdString(files.PathOf(names[next++])));
      return static_cast<int>(QDialog::Accepted);
    };
  }

  test::DatabaseFiles files;
  test::ScriptedPrompts prompts;
  FileDialogRequest request;
  std::vector<std::string> presets;
};

// The dialog asked about the name typed; "birds" becomes "birds.PDB", which exists, and is
// asked about before it is replaced.  No shows the dialog again on the completed name.
TEST_F(FileChooserSave, AnExtensionAddedToTheTypedNameIsAskedAboutBeforeAFileIsReplaced) {
  prompts.answers = {Answer::No};
  FileChooser chooser(nullptr, prompts, Typing({"birds", ""}));
  EXPECT_EQ(chooser.Choose(request), std::nullopt);
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions()[0],
            "File " + files.PathOf("birds.PDB") + " already exists.  Overwrite?");
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[1],
            QDir::cleanPath(QString::fromStdString(files.PathOf("birds.PDB"))).toStdString());

  prompts.answers = {Answer::Yes};
  FileChooser again(nullptr, prompts, Typing({"birds"}));
  EXPECT_EQ(again.Choose(request), files.PathOf("birds.PDB"));
}

TEST_F(FileChooserSave, ANewNameOrOneWithItsExtensionIsTakenAsItIs) {
  FileChooser chooser(nullptr, prompts, Typing({"robins", "birds.PDB", "notes.txt"}));
  EXPECT_EQ(chooser.Choose(request), files.PathOf("robins.PDB"));
  EXPECT_EQ(chooser.Choose(request), files.PathOf("birds.PDB"));  // the dialog asked
  EXPECT_EQ(chooser.Choose(request), files.PathOf("notes.txt"));
  EXPECT_TRUE(prompts.Questions().empty());

  // Without the overwrite question the file is the caller's to ask about.
  request.promptOverwrite = false;
  FileChooser quiet(nullptr, prompts, Typing({"birds"}));
  EXPECT_EQ(quiet.Choose(request), files.PathOf("birds.PDB"));
  EXPECT_TRUE(prompts.Questions().empty());
}

}  // namespace
}  // namespace corvella
