#pragma once
// The "&Run Report" command: the field choice and report on the active database (an
// active record editor is committed first), again after each New Report.

#include <QObject>

namespace corvella {

class TDatabaseListView;

class ReportCommands : public QObject {
  Q_OBJECT
 public:
  explicit ReportCommands(TDatabaseListView& frame);

  void ActionsRunReportsExecute();

 private:
  TDatabaseListView& frame_;
};

}  // namespace corvella
