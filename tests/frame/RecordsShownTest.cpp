// While the filter bar narrows a window, the commands on the records in view take the records
// it shows and ask about them by their count; No does nothing, and without words they work as
// they always did.
#include <QAction>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <cstdlib>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FilterBar.h"
#include "views/TPrintOutputFormat.h"

namespace corvella::test {
namespace {

// Every test starts from the same window: five records, narrowed by the words "ro" to three. A
// test that needs another state changes the words in the bar itself.
class RecordsShownTest : public FrameFixture {
 protected:
  void SetUp() override {
    view = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron", "Swift", "Rook"}));
    ASSERT_NE(view, nullptr);
    // Robin, Heron and Rook hold "ro"; Wren and Swift are hidden.
    view->WordsBar()->Edit()->setText("ro");
    // RowRecords holds record indexes, not names: 0 is Robin, 2 is Heron, 4 is Rook. A fatal
    // failure here keeps the test body from running on an unfiltered window.
    ASSERT_EQ(view->RowRecords, (std::vector<int>{0, 2, 4}));
  }
  std::vector<std::string> Questions() const { return prompts.Questions(); }

  TDBListView* view = nullptr;
};

// Runs the command twice on the same window: No must leave all five records, then Yes must take
// just the three.
TEST_F(RecordsShownTest, DeleteRecordsDeletesOnlyTheRecordsShown) {
  prompts.answers = {Answer::No};
  frame->Actions().ActionsDeleteRecords->trigger();
  EXPECT_EQ(Questions(), std::vector<std::string>{"Delete the 3 records shown?"});
  EXPECT_EQ(NamesIn(*view->Database).size(), 5u);
  // The choice of the filter range is not offered: its other choices reach hidden records.
  EXPECT_TRUE(dialogs.shown.empty());

  prompts.answers = {Answer::Yes};
  frame->Actions().ActionsDeleteRecords->trigger();
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Wren", "Swift"}));
  EXPECT_EQ(view->Database->UndoStepName(), "Delete Records");
  // The words "ro" still apply after the deletion and neither Wren nor Swift holds them, so the
  // window is empty although two records remain: 0 shown of 2.
  EXPECT_TRUE(view->RowRecords.empty());
  EXPECT_EQ(view->StatusText(3), "0 / 2");
}

TEST_F(RecordsShownTest, MoveAndCopyNameTheCountAndTheTarget) {
  const std::string other = files.Write("Other.PDB", "Other", {"Kite"});
  // The question names the target file, so the file has to be chosen before the question can be
  // asked.
  prompts.files = {other};
  prompts.answers = {Answer::No};
  frame->Actions().ActionsCopyRecordsTo->trigger();
  EXPECT_EQ(Questions(), std::vector<std::string>{"Copy the 3 records shown to Other.PDB?"});
  EXPECT_EQ(NamesIn(other), (std::vector<std::string>{"Kite"}));

  prompts.files = {other};
  prompts.answers = {Answer::Yes};
  frame->Actions().ActionsMoveRecordsTo->trigger();
  // The list still holds the question of the refused copy, so only the last entry belongs to the
  // move.
  EXPECT_EQ(Questions().back(), "Move the 3 records shown to Other.PDB?");
  // The moved records follow Kite in the reverse of the window's order: indexes 4, 2, 0.
  EXPECT_EQ(NamesIn(other), (std::vector<std::string>{"Kite", "Rook", "Heron", "Robin"}));
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Wren", "Swift"}));
  EXPECT_EQ(view->StatusText(0), "Moved 3 records to Other.PDB");
}

TEST_F(RecordsShownTest, OneRecordShownIsNamedAsOne) {
  // Replaces "ro", leaving only Heron; lower case words match the capitalised name. For a single
  // record the question drops the number.
  view->WordsBar()->Edit()->setText("heron");
  prompts.answers = {Answer::No};
  frame->Actions().ActionsDeleteRecords->trigger();
  EXPECT_EQ(Questions(), std::vector<std::string>{"Delete the record shown?"});
}

TEST_F(RecordsShownTest, ExportRecordsToTextWritesTheRecordsShown) {
  const std::string text = files.PathOf("Birds.TXT");
  prompts.answers = {Answer::Yes};
  prompts.files = {text};
  frame->Actions().ActionsExportRecords->trigger();
  EXPECT_EQ(Questions(), std::vector<std::string>{"Export the 3 records shown to a text file?"});
  const std::string written = ReadFileBytes(text);
  for (const char* name : {"Robin", "Heron", "Rook"}) {
    EXPECT_NE(written.find(name), std::string::npos) << name;
  }
  // The hidden records must be absent from the whole file, so a plain search of its bytes is
  // enough.
  for (const char* name : {"Wren", "Swift"}) {
    EXPECT_EQ(written.find(name), std::string::npos) << name;
  }
}

TEST_F(RecordsShownTest, PrintAsksAndPrintsTheRecordsShown) {
  const std::string pdf = files.PathOf("birds.pdf");
  const auto format = DialogScript::For<TPrintOutputFormat>([](TPrintOutputFormat& dialog) {
    dialog.SetChoice(TPrintOutputFormat::RecordView);
    return static_cast<int>(QDialog::Accepted);
  });
  // Turns the print job into a PDF file, so the test needs no printer and can read back what was
  // printed.
  const auto printTo = DialogScript::For<QPrintDialog>([pdf](QPrintDialog& dialog) {
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(QString::fromStdString(pdf));
    return static_cast<int>(QDialog::Accepted);
  });
  // Only the format dialog is scripted, because No must end the command before the print dialog
  // opens.
  dialogs.steps = {format};
  prompts.answers = {Answer::No};
  frame->Actions().FilePrint->trigger();
  EXPECT_EQ(Questions(), std::vector<std::string>{"Print the 3 records shown?"});
  EXPECT_EQ(dialogs.shown.size(), 1u);  // no printer was asked for

  dialogs.steps = {format, printTo};
  prompts.answers = {Answer::Yes};
  frame->Actions().FilePrint->trigger();
  // Needs pdftotext on the PATH; the quotes keep a path with spaces in one piece.
  const std::string command = "pdftotext '" + pdf + "' '" + pdf + ".txt'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string printed = ReadFileBytes(pdf + ".txt");
  EXPECT_NE(printed.find("Name: Rook"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Name: Wren"), std::string::npos) << printed;
}

// Clearing the words brings back the dialog with the filter range choices, which takes the place
// of the question by count.
TEST_F(RecordsShownTest, WithoutWordsNothingIsAsked) {
  view->WordsBar()->Edit()->clear();
  dialogs.steps = {};  // the filter range dialog, cancelled
  frame->Actions().ActionsDeleteRecords->trigger();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TDeleteRecords"});
  EXPECT_TRUE(Questions().empty());
}

}  // namespace
}  // namespace corvella::test
