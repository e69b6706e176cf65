#include "frame/ReportCommands.h"

#include <QAction>

#include "engine/CorvellaPDB.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/FieldReportDialogs.h"
#include "views/GridKeepsKeyboard.h"
#include "views/TDBListView.h"

namespace corvella {

ReportCommands::ReportCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  connect(frame.Actions().ActionsRunReports, &QAction::triggered, this,
          &ReportCommands::ActionsRunReportsExecute);
}

void ReportCommands::ActionsRunReportsExecute() {
  // The active list view, after an active record editor was committed as its OK does.
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  // The report covers the records in that window's view; afterwards the grid has the
  // keyboard, as after the column menu's Run Report.
  const GridKeepsKeyboard keyboard(*view);
  view->AttachToDatabase();
  FieldReportDialogs reports(
      *view->Database, frame_.Prompts(),
      [this](QDialog& dialog) { return frame_.RunDialog(dialog); }, &frame_);
  reports.RunFromChoice();
}

}  // namespace corvella
