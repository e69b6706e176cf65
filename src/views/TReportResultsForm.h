#pragma once
// "Report Results": the lines of one field report beside a chart of the same records,
// which OK closes, New Report closes to choose another field, Export saves to a text file
// and Save Picture saves the chart as a PNG or SVG picture.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvella {

class ReportChartView;
class TextPattern;
class UserPrompts;
struct ReportChart;

class TReportResultsForm : public QDialog {
  Q_OBJECT
 public:
  // The result of "New Report".
  static constexpr int kNewReport = 3;

  explicit TReportResultsForm(UserPrompts& prompts, QWidget* parent = nullptr);

  // The report's lines, in the program's language; Export saves them as shown.
  void ShowResults(const std::string& fieldName, const std::vector<TextPattern>& lines);
  // The chart beside the lines; none is shown for a report without a chart.
  void ShowChart(const ReportChart& chart);
  void NewReportClick();
  // Asks for a file name and writes the memo's lines to it.
  void ExportClick();
  // Asks for a file name and writes the chart's picture to it.
  void SavePictureClick();

  QLabel* ResultsForFieldLabel;
  QPlainTextEdit* Results;
  ReportChartView* Chart = nullptr;  // made with the first chart
  QPushButton* OK;
  QPushButton* NewReport;
  QPushButton* Export;
  QPushButton* SavePicture;

 private:
  // The save dialog: the path chosen, or nothing.
  std::optional<std::string> ChooseSaveFile(const char* title, const char* filter,
                                            const char* extension);

  // Beside a chart, the memo keeps the width of its lines (up to a limit), so that the
  // figures do not hide behind a scroll bar in a small window.
  void KeepLinesWhole();

  UserPrompts& prompts_;
  QHBoxLayout* panes_;
};

}  // namespace corvella
