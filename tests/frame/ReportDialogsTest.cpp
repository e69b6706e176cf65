// The field report from the Actions menu and the column menu: the field choice, the results,
// New Report going back to the choice, and the export of the results.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "frame/ReportCommands.h"
#include "support/TestDatabases.h"
#include "views/TReportResultsForm.h"
#include "views/TSelectReportFieldForm.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;
// An int, not the enum, so that a step returning it has the same return type as one returning
// result().
constexpr int kAccepted = QDialog::Accepted;

// Worked from the counts 1, 2 and 2: the sum is 5, the totals run 1, 3, 5, which gives the minimum
// and maximum total, and the average 5 / 3 = 1.67 is shown as 2.
const std::vector<std::string> kCountReport = {
    "Report for Count",      "Number of Entries:  3", "Minimum Value:      1",
    "Maximum Value:      2", "Sum:                5", "Minimum Total:      1",
    "Maximum Total:      5", "Average:            2",
};

// Empty parts are kept by split, so a stray blank line or a line break at the end would show as an
// extra entry and fail the comparison.
std::vector<std::string> MemoLines(const TReportResultsForm& results) {
  std::vector<std::string> lines;
  for (const QString& line : results.Results->toPlainText().split('\n')) {
    lines.push_back(line.toStdString());
  }
  return lines;
}

// Slots: 0 Text "Name", 1 Integer "Count" (1, 2, 2), 2 Note "Notes".
class ReportFixture : public FrameFixture {
 protected:
  void SetUp() override {
    view = Open(files.Write("Stock.PDB", "Stock", [](CorvellaPDB& database) {
      DefineField(database, {0, FieldType::Text, "Name", 40});
      DefineField(database, {1, FieldType::Integer, "Count", 20});
      DefineField(database, {2, FieldType::Note, "Notes", 40});
      AddTestRecord(database, {{0, "Nails"}, {1, "1"}});
      AddTestRecord(database, {{0, "Screws"}, {1, "2"}});
      AddTestRecord(database, {{0, "Bolts"}, {1, "2"}});
    }));
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // view without checking it again.
    ASSERT_NE(view, nullptr);
  }
  static DialogScript::Step Choose(int slot) {
    // The slot is captured by value because the step runs later, when the dialog opens, long after
    // Choose has returned.
    return DialogScript::For<TSelectReportFieldForm>([slot](TSelectReportFieldForm& chooser) {
      chooser.SelectField(slot);
      chooser.OKClick();
      return chooser.result();
    });
  }

  TDBListView* view = nullptr;
};

TEST_F(ReportFixture, TheChoiceRefusesANoteAndNewReportComesBackToIt) {
  dialogs.steps.push_back(
      DialogScript::For<TSelectReportFieldForm>([this](TSelectReportFieldForm& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Run Report");
        // Three fields are defined but the list has 30 rows: undefined slots keep their row, so a
        // row number is also the slot number, as the next check and the double click test rely on.
        EXPECT_EQ(chooser.FieldsList->count(), 30);
        EXPECT_EQ(chooser.FieldsList->item(2)->text(), "Notes");
        chooser.SelectField(2);
        chooser.OKClick();
        // Rejected is also the result of a QDialog that has not been finished, so this shows that
        // OK did not accept the Note. The same dialog then takes a second choice.
        EXPECT_EQ(chooser.result(), QDialog::Rejected);  // still open
        EXPECT_EQ(prompts.Messages(), std::vector<std::string>{
                                          "Can only run reports on the following field types:\n"
                                          "Integer, Float, Checkbox, Time, Date, and Calculated."});
        EXPECT_EQ(prompts.shown.at(0).title, "ERROR");
        chooser.SelectField(1);
        chooser.OKClick();
        return chooser.result();
      }));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(results.ResultsForFieldLabel->text(), "Report Results for Field: Count");
    EXPECT_EQ(MemoLines(results), kCountReport);
    results.NewReportClick();
    return results.result();
  }));
  // The choice again, keeping the field chosen last; Cancel ends the command.
  dialogs.steps.push_back(
      DialogScript::For<TSelectReportFieldForm>([](TSelectReportFieldForm& chooser) {
        // The field was chosen in an earlier dialog, so the command itself has to carry it over to
        // the new one.
        EXPECT_EQ(chooser.SelectedField(), 1);
        return 0;
      }));
  frame->Actions().ActionsRunReports->trigger();
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TSelectReportFieldForm", "TReportResultsForm",
                                                     "TSelectReportFieldForm"}));
  // No step is left over, so each queued dialog really came up and its checks ran.
  EXPECT_TRUE(dialogs.steps.empty());
}

TEST_F(ReportFixture, ExportWritesTheLinesOfTheResults) {
  const std::string path = files.PathOf("Report.TXT");
  // Answers the file prompt that ExportClick brings up while the results are showing.
  prompts.files = {path};
  dialogs.steps.push_back(Choose(1));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    results.ExportClick();
    return kAccepted;
  }));
  frame->Reports().ActionsRunReportsExecute();
  // at(0) throws if no file was asked for, which fails the test instead of reading past the end.
  const FileDialogRequest request = prompts.Of(Kind::File).at(0).file;
  EXPECT_EQ(request.filter, "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*");
  EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
  std::string expected;
  // Each line, the last one too, is followed by a single "\n".
  for (const std::string& line : kCountReport) expected += line + "\n";
  EXPECT_EQ(ReadFileBytes(path), expected);
  // OK ended the command: no second choice.
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ReportFixture, TheColumnMenuReportsOnItsFieldAndADoubleClickChoosesTheNext) {
  // The column menu works on SelectedField, so the first dialog is the results, with no field
  // choice before it.
  view->SelectedField = 1;
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(MemoLines(results), kCountReport);
    results.NewReportClick();
    return results.result();
  }));
  dialogs.steps.push_back(
      DialogScript::For<TSelectReportFieldForm>([](TSelectReportFieldForm& chooser) {
        chooser.SelectField(0);  // a Text field: the double click chooses another
        // The signal is emitted by hand in place of the mouse. It carries item 1 while row 0 is
        // selected, so the report must follow the item clicked; a report on the Text field would
        // have brought a message.
        emit chooser.FieldsList->itemDoubleClicked(chooser.FieldsList->item(1));
        return chooser.result();
      }));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(results.ResultsForFieldLabel->text(), "Report Results for Field: Count");
    return kAccepted;
  }));
  view->ColumnMenu()->findChild<QAction*>("RunReport")->trigger();
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TReportResultsForm", "TSelectReportFieldForm",
                                                     "TReportResultsForm"}));
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ReportFixture, AReportCoversOnlyTheRecordsInView) {
  MasterRecord& master = view->Database->Master();
  master.filters[0].active = 1;
  master.filters[0].field = 0;
  master.filters[0].SetLowerText("l");  // Nails and Bolts
  // Writing to the master record does not by itself change the rows; the visible list has to be
  // rebuilt before the report is run.
  view->RebuildVisibleList();
  view->SelectedField = 1;
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(MemoLines(results).at(1), "Number of Entries:  2");
    EXPECT_EQ(MemoLines(results).at(4), "Sum:                3");
    return kAccepted;
  }));
  view->RunReportClick();
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace corvella::test
