// The field report from the Actions menu and the column menu: the field choice, the results
// with their chart, New Report going back to the choice, the export of the results and the
// picture of the chart.
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "FrameFixture.h"
#include "engine/FormatSettings.h"
#include "exchange/ReportChartMaker.h"
#include "frame/FrameActions.h"
#include "frame/ReportCommands.h"
#include "support/TestDatabases.h"
#include "views/ReportChartView.h"
#include "views/TReportResultsForm.h"
#include "views/TSelectReportFieldForm.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;
// Held as an int, so a script lambda that returns it is deduced to return int, as one returning
// result() is, and not the QDialog enum.
constexpr int kAccepted = QDialog::Accepted;

// For the values 1, 2, 2: the sum is 5, the two total lines agree with a running sum of 1, 3, 5,
// and the average 5/3 is shown as the whole number 2.
const std::vector<std::string> kCountReport = {
    "Report for Count",      "Number of Entries:  3", "Minimum Value:      1",
    "Maximum Value:      2", "Sum:                5", "Minimum Total:      1",
    "Maximum Total:      5", "Average:            2",
};

// Empty parts are kept by the split, so a blank line or a trailing newline in the memo adds an
// element and breaks an exact comparison; an empty memo gives one empty string.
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
  // Notes is left unset in the three records. The slot numbers given here are the ones the tests
  // pass to SelectField and SelectedField, so renumbering a field changes what the tests choose.
  void SetUp() override {
    view = Open(files.Write("Stock.PDB", "Stock", [](CorvellaPDB& database) {
      DefineField(database, {0, FieldType::Text, "Name", 40});
      DefineField(database, {1, FieldType::Integer, "Count", 20});
      DefineField(database, {2, FieldType::Note, "Notes", 40});
      AddTestRecord(database, {{0, "Nails"}, {1, "1"}});
      AddTestRecord(database, {{0, "Screws"}, {1, "2"}});
      AddTestRecord(database, {{0, "Bolts"}, {1, "2"}});
    }));
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the tests
    // use view without checking it.
    ASSERT_NE(view, nullptr);
  }
  // The slot is captured by value because the step runs later, when the dialog opens and this call
  // has long returned.
  static DialogScript::Step Choose(int slot) {
    return DialogScript::For<TSelectReportFieldForm>([slot](TSelectReportFieldForm& chooser) {
      chooser.SelectField(slot);
      chooser.OKClick();
      return chooser.result();
    });
  }

  TDBListView* view = nullptr;
};

TEST_F(ReportFixture, TheChoiceRefusesANoteAndNewReportComesBackToIt) {
  // Steps are queued before the command is triggered, since the dialogs are played while trigger()
  // is still running. Their order must be the order in which the dialogs open.
  dialogs.steps.push_back(
      DialogScript::For<TSelectReportFieldForm>([this](TSelectReportFieldForm& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Run Report");
        // The list has 30 rows although three fields are defined, and a row's number is its slot
        // here: row 2 is Notes.
        EXPECT_EQ(chooser.FieldsList->count(), 30);
        EXPECT_EQ(chooser.FieldsList->item(2)->text(), "Notes");
        chooser.SelectField(2);
        chooser.OKClick();
        // A QDialog's result starts as Rejected and changes when the dialog is accepted, so this
        // value shows that OK did not accept the Note field.
        EXPECT_EQ(chooser.result(), QDialog::Rejected);  // still open
        EXPECT_EQ(prompts.Messages(),
                  std::vector<std::string>{
                      "Can only run reports on the following field types:\n"
                      "Integer, Float, Checkbox, Time, Date, Calculated, Pop-Up and Text."});
        EXPECT_EQ(prompts.shown.at(0).title, "ERROR");
        // The second choice is made in the same dialog, which shows that a refusal leaves it
        // usable.
        chooser.SelectField(1);
        chooser.OKClick();
        return chooser.result();
      }));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(results.ResultsForFieldLabel->text(), "Report Results for Field: Count");
    EXPECT_EQ(MemoLines(results), kCountReport);
    results.NewReportClick();
    // The form's own result is returned, not a constant, because it carries the press of New
    // Report back to the command that decides whether to ask again.
    return results.result();
  }));
  // The choice again, keeping the field chosen last; Cancel ends the command.
  dialogs.steps.push_back(
      DialogScript::For<TSelectReportFieldForm>([](TSelectReportFieldForm& chooser) {
        EXPECT_EQ(chooser.SelectedField(), 1);
        // 0 is the value of QDialog::Rejected.
        return 0;
      }));
  frame->Actions().ActionsRunReports->trigger();
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TSelectReportFieldForm", "TReportResultsForm",
                                                     "TSelectReportFieldForm"}));
  // The expectations live inside the steps, so a step left over would mean checks that never ran.
  EXPECT_TRUE(dialogs.steps.empty());
}

TEST_F(ReportFixture, ExportWritesTheLinesOfTheResults) {
  const std::string path = files.PathOf("Report.TXT");
  // The answer for the file prompt has to be in place before ExportClick asks for a name.
  prompts.files = {path};
  dialogs.steps.push_back(Choose(1));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    results.ExportClick();
    return kAccepted;
  }));
  frame->Reports().ActionsRunReportsExecute();
  // at() throws when no file prompt was recorded, so the test fails there instead of reading past
  // the end.
  const FileDialogRequest request = prompts.Of(Kind::File).at(0).file;
  EXPECT_EQ(request.filter, "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*");
  EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
  std::string expected;
  // The last line ends with a newline too, and the comparison below is of the whole file.
  for (const std::string& line : kCountReport) expected += line + "\n";
  EXPECT_EQ(ReadFileBytes(path), expected);
  // OK ended the command: no second choice.
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ReportFixture, TheColumnMenuReportsOnItsFieldAndADoubleClickChoosesTheNext) {
  // The column menu takes its field from the view, so the first dialog is the results and not the
  // choice.
  view->SelectedField = 1;
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(MemoLines(results), kCountReport);
    results.NewReportClick();
    return results.result();
  }));
  dialogs.steps.push_back(
      DialogScript::For<TSelectReportFieldForm>([](TSelectReportFieldForm& chooser) {
        chooser.SelectField(0);  // a Text field: the double click chooses another
        // The signal is emitted by hand for row 1 while row 0 is selected. The label "Count" in
        // the next results proves that the clicked row decides, not the earlier selection.
        emit chooser.FieldsList->itemDoubleClicked(chooser.FieldsList->item(1));
        return chooser.result();
      }));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(results.ResultsForFieldLabel->text(), "Report Results for Field: Count");
    return kAccepted;
  }));
  // The action is found by its object name; under another name findChild returns null and the test
  // crashes here.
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
  // The filter is set straight in the master record, so the list of visible records has to be
  // rebuilt before the report can follow it.
  view->RebuildVisibleList();
  view->SelectedField = 1;
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    // Nails has 1 and Bolts has 2, which makes two entries with a sum of 3; with Screws included
    // it would be 3 and 5.
    EXPECT_EQ(MemoLines(results).at(1), "Number of Entries:  2");
    EXPECT_EQ(MemoLines(results).at(4), "Sum:                3");
    return kAccepted;
  }));
  view->RunReportClick();
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The chart beside the lines: a histogram of the Count field, its summary for a screen
// reader, and the lines exactly as without it.
TEST_F(ReportFixture, TheResultsShowAHistogramBesideTheLines) {
  dialogs.steps.push_back(Choose(1));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(MemoLines(results), kCountReport);
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
    // merely because the form around it is not on the screen.
    EXPECT_FALSE(results.Chart->isHidden());
    EXPECT_FALSE(results.SavePicture->isHidden());
    EXPECT_EQ(results.Chart->Shown().shape, ChartShape::Histogram);
    // One bar per whole number: 1 once, 2 twice.
    auto* bars = qobject_cast<QBarSeries*>(results.Chart->chart()->series().value(0));
    EXPECT_NE(bars, nullptr);
    // An ASSERT cannot be used here: it returns without a value, and this lambda must return an
    // int. The if protects the lines below instead.
    if (bars) {
      QBarSet* set = bars->barSets().value(0);
      EXPECT_EQ(set->count(), 2);
      EXPECT_EQ(set->at(0), 1);
      EXPECT_EQ(set->at(1), 2);
    }
    EXPECT_EQ(results.Chart->accessibleName(), "Chart of Count: Records per range of values");
    EXPECT_EQ(results.Chart->accessibleDescription(), "1: 1\n2: 2\nAverage: 2");
    EXPECT_EQ(results.SavePicture->text(), "Save &Picture...");
    return kAccepted;
  }));
  frame->Reports().ActionsRunReportsExecute();
  EXPECT_TRUE(dialogs.steps.empty());
}

TEST_F(ReportFixture, ACancelledReportShowsNeitherItsLinesNorItsChart) {
  prompts.cancelAtPosition = 1;
  dialogs.steps.push_back(Choose(1));
  frame->Reports().ActionsRunReportsExecute();
  // The field was chosen, but the results form never opened.
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TSelectReportFieldForm"});
  EXPECT_TRUE(prompts.Messages().empty());
  // The next report runs whole.
  prompts.cancelAtPosition.reset();
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(MemoLines(results), kCountReport);
    EXPECT_EQ(results.Chart->Shown().shape, ChartShape::Histogram);
    return kAccepted;
  }));
  view->SelectedField = 1;
  view->RunReportClick();
  EXPECT_TRUE(dialogs.steps.empty());
}

// The records are stored as Nails, Screws, Bolts. With one of each, the lines and the chart both
// list them alphabetically, the count standing before the value in the lines.
TEST_F(ReportFixture, ATextFieldCountsItsValuesWithABarForEach) {
  dialogs.steps.push_back(Choose(0));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    EXPECT_EQ(
        MemoLines(results),
        (std::vector<std::string>{"Report for Name", "Number of Entries:  3",
                                  "Different Values:   3", "1  Bolts", "1  Nails", "1  Screws"}));
    EXPECT_EQ(results.Chart->Shown().shape, ChartShape::Rows);
    EXPECT_EQ(results.Chart->accessibleDescription(), "Bolts: 1\nNails: 1\nScrews: 1");
    return kAccepted;
  }));
  frame->Reports().ActionsRunReportsExecute();
  EXPECT_TRUE(prompts.Messages().empty());
}

// Save Picture writes the chart as a PNG that opens, or as SVG by the name's extension; a
// picture that cannot be written is said, and no file is left.
TEST_F(ReportFixture, SavePictureWritesAPngOrAnSvgThatOpens) {
  const std::string png = files.PathOf("Chart.png");
  // The extension is in capitals to show that its case does not matter when the format is picked.
  const std::string svg = files.PathOf("Chart.SVG");
  const std::string nowhere = files.PathOf("no such folder/Chart.png");
  // The three names answer the three clicks below in this order. The last lies in a folder that
  // does not exist, so writing it must fail.
  prompts.files = {png, svg, nowhere};
  dialogs.steps.push_back(Choose(1));
  dialogs.steps.push_back(DialogScript::For<TReportResultsForm>([](TReportResultsForm& results) {
    results.show();
    results.SavePictureClick();
    results.SavePictureClick();
    results.SavePictureClick();
    return kAccepted;
  }));
  frame->Reports().ActionsRunReportsExecute();
  const std::vector<PromptRecord> chosen = prompts.Of(Kind::File);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0].file.filter, "PNG Pictures (*.png)|*.png|SVG Pictures (*.svg)|*.svg");
  EXPECT_EQ(chosen[0].file.mode, FileDialogRequest::Mode::Save);
  EXPECT_TRUE(chosen[0].file.promptOverwrite);

  QImage picture;
  // Naming the format makes the load fail if the file holds another kind of picture.
  ASSERT_TRUE(picture.load(QString::fromStdString(png), "PNG"));
  EXPECT_GE(picture.width(), 360);
  EXPECT_GE(picture.height(), 260);
  // Not one colour: the bars and the axes are drawn.
  QSet<QRgb> colours;
  // Every fourth pixel in both directions is enough: at the least size accepted above, 360 by 260,
  // that is 90 by 65 samples. A blank picture would give a single colour.
  for (int y = 0; y < picture.height(); y += 4) {
    for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 3);

  const std::string drawing = ReadFileBytes(svg);
  // rfind with position 0 can match at the very start alone, so this tests for a prefix.
  EXPECT_EQ(drawing.rfind("<?xml", 0), 0u);
  EXPECT_NE(drawing.find("<svg"), std::string::npos);
  EXPECT_NE(drawing.find("Chart of Count"), std::string::npos);  // its title

  // One message for three saves: the two that worked said nothing.
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].rfind("Unable to save the picture " + nowhere + ".", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// A report kind without a chart (a Calculated field of an unknown result format) shows
// the lines alone, as before.
TEST_F(ReportFixture, AReportWithoutAChartHidesTheChartAndItsButton) {
  TReportResultsForm results(prompts);
  results.ShowResults("Count", {});
  results.ShowChart(ReportChart{});
  // Chart stays null when there is nothing to draw, so code using it after ShowChart has to allow
  // for that.
  EXPECT_EQ(results.Chart, nullptr);
  EXPECT_TRUE(results.SavePicture->isHidden());
  results.SavePictureClick();  // its keys do nothing then
  EXPECT_TRUE(prompts.Of(Kind::File).empty());
}

// Beside the chart, in the smallest window it opens in, a report's widest lines (a decimal
// field's large sums) show whole: the memo does not scroll sideways.
TEST_F(ReportFixture, TheLinesBesideTheChartShowWholeWithoutScrolling) {
  const std::vector<TextPattern> lines = {
      TextPattern::Stored("Report for Price"),
      TextPattern::Stored("Number of Entries:  65000"),
      TextPattern::Stored("Minimum Total:      -1234567890.1234"),
      TextPattern::Stored("Maximum Total:      98765432109.8765"),
  };
  TReportResultsForm results(prompts);
  results.ShowResults("Price", lines);
  FormatSettings formats;
  // The kind of chart does not matter here; it is there to take up room beside the memo.
  results.ShowChart(ReportChartMaker::CheckBoxes("Price", 4, 1, formats));
  // The size hint is read after the lines and the chart are in, since both have a part in the
  // smallest size.
  results.resize(results.minimumSizeHint());
  results.show();
  // Pending layout events are handled first, so the scroll bar's state belongs to the final size.
  QCoreApplication::processEvents();
  EXPECT_FALSE(results.Results->horizontalScrollBar()->isVisible())
      << results.Results->width() << " wide, the window " << results.width();
  // Without this the test could pass with no chart taking width from the memo.
  EXPECT_FALSE(results.Chart->isHidden());
}

}  // namespace
}  // namespace corvella::test
