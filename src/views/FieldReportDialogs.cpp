/*
 * Links choosing a field, computing its report and showing the results. Both dialogs go through
 * runDialog_, and a kNewReport result leads back to the field choice.
 */
#include "views/FieldReportDialogs.h"

#include "engine/CorvellaPDB.h"
#include "exchange/FieldReport.h"
#include "views/TReportResultsForm.h"
#include "views/TSelectReportFieldForm.h"

namespace corvella {

FieldReportDialogs::FieldReportDialogs(CorvellaPDB& database, UserPrompts& prompts,
                                       DialogRunner runDialog, QWidget* parent)
    : database_(database), prompts_(prompts), runDialog_(std::move(runDialog)), parent_(parent) {}

FieldReportDialogs::~FieldReportDialogs() = default;

int FieldReportDialogs::RunFieldReport(int slot) {
  const FieldReportResult report = FieldReport::RunWithChart(database_, slot);
  // A cancelled report shows nothing.
  if (database_.Context().Prompts().ProgressCancelled()) return QDialog::Rejected;
  TReportResultsForm results(prompts_, parent_);
  results.ShowResults(database_.Field(slot).Name(), report.lines);
  results.ShowChart(report.chart);
  return runDialog_(results);
}

int FieldReportDialogs::ChooseField() {
  if (!chooser_) {
    // Made at the first choice and kept, so later rounds run the same dialog object.
    chooser_ = std::make_unique<TSelectReportFieldForm>(database_, prompts_, parent_);
  }
  // The kept dialog may still hold Accepted from the last round, so its result is reset before it
  // runs.
  chooser_->setResult(QDialog::Rejected);
  if (runDialog_(*chooser_) != QDialog::Accepted) return -1;
  return chooser_->SelectedField();
}

void FieldReportDialogs::RunFromChoice() {
  // A cancelled choice gives -1 and ends the loop; so does a report closed with a result other
  // than kNewReport.
  for (int slot = ChooseField(); slot >= 0; slot = ChooseField()) {
    if (RunFieldReport(slot) != TReportResultsForm::kNewReport) return;
  }
}

void FieldReportDialogs::RunFrom(int slot) {
  if (RunFieldReport(slot) == TReportResultsForm::kNewReport) RunFromChoice();
}

}  // namespace corvella
