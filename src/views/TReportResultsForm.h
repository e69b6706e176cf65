#pragma once
// "Report Results": the lines of one field report, which OK closes, New Report closes to
// choose another field, and Export saves to a text file.

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvella {

class TextPattern;
class UserPrompts;

class TReportResultsForm : public QDialog {
  Q_OBJECT
 public:
  // The result of "New Report".
  static constexpr int kNewReport = 3;

  explicit TReportResultsForm(UserPrompts& prompts, QWidget* parent = nullptr);

  // The report's lines, in the program's language; Export saves them as shown.
  void ShowResults(const std::string& fieldName, const std::vector<TextPattern>& lines);
  void NewReportClick();
  // Asks for a file name and writes the memo's lines to it.
  void ExportClick();

  QLabel* ResultsForFieldLabel;
  QPlainTextEdit* Results;
  QPushButton* OK;
  QPushButton* NewReport;
  QPushButton* Export;

 private:
  UserPrompts& prompts_;
};

}  // namespace corvella
