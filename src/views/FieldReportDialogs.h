#pragma once
// The field report as the user runs it: the field choice, the report over the records in
// view, the results, and the choice again whenever the results are left with New Report.
// The Actions menu starts with the choice, the column menu with its own field.

#include <memory>

#include "views/DialogRunner.h"

class QWidget;

namespace corvella {

class CorvellaPDB;
class TSelectReportFieldForm;
class UserPrompts;

class FieldReportDialogs {
 public:
  // The database's visible records must be those of the window the report runs for.
  FieldReportDialogs(CorvellaPDB& database, UserPrompts& prompts, DialogRunner runDialog,
                     QWidget* parent);
  ~FieldReportDialogs();

  // Reports on the slot and shows the results: QDialog::Accepted, or
  // TReportResultsForm::kNewReport.
  int RunFieldReport(int slot);
  // The field choice: the chosen slot, or -1 when it was cancelled.
  int ChooseField();
  // Choice first, as the Run Report command does.
  void RunFromChoice();
  // The slot first, as the column menu does (the caller checked its type).
  void RunFrom(int slot);

 private:
  CorvellaPDB& database_;
  UserPrompts& prompts_;
  DialogRunner runDialog_;
  QWidget* parent_;
  // Made on first use and kept, with its selection, for the next choice.
  std::unique_ptr<TSelectReportFieldForm> chooser_;
};

}  // namespace corvella
