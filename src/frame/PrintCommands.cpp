#include "frame/PrintCommands.h"

#include <QAction>
#include <QDateTime>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/OutputTable.h"
#include "exchange/RecordViewPrinter.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/GridPrinter.h"
#include "views/QtPrintCanvas.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"
#include "views/TPrintOutputFormat.h"

namespace corvella {

PrintCommands::PrintCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  connect(frame.Actions().FilePrint, &QAction::triggered, this, &PrintCommands::FilePrintExecute);
}

void PrintCommands::FilePrintExecute() {
  if (frame_.ActiveEditor()) {
    RecordViewFormatClick();
    return;
  }
  TPrintOutputFormat dialog(&frame_);
  if (frame_.RunDialog(dialog) != QDialog::Accepted) return;
  if (dialog.Choice() == TPrintOutputFormat::RecordView) RecordViewFormatClick();
  if (dialog.Choice() == TPrintOutputFormat::ListView) PrintListView();
}

bool PrintCommands::AskPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, &frame_);
  dialog.setObjectName("PrintDialog");
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
  return frame_.RunDialog(dialog) == QDialog::Accepted;
}

void PrintCommands::RecordViewFormatClick() {
  const bool oneRecord = frame_.ActiveEditor() != nullptr;
  TDBListView* view = frame_.ActiveListView();  // commits and closes an editor
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  const QPointer<TDBListView> guard = view;
  CorvellaPDB& database = *view->Database;
  std::vector<int> records;
  if (oneRecord) {
    records.push_back(view->CurrentRecord);
  } else {
    for (int r = 0; r < database.GetRecordCount(); ++r) {
      if (database.IsRecordVisible(r)) records.push_back(r);
    }
  }

  QPrinter printer;
  printer.setPageOrientation(QPageLayout::Portrait);
  const QString name = QtText::ToQt(database.GetDatabaseName());
  printer.setDocName(name + (oneRecord ? ": Single Record" : ": All Records Within Filter Range"));
  if (!AskPrinter(printer) || !guard) return;
  // Each copy is the whole document again, its line and page counts starting afresh.
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  QPainter painter;
  if (!painter.begin(&printer)) {
    frame_.Prompts().ShowMessage("Unable to print: the printer could not be started.", "ERROR",
                                 MessageIcon::Warning);
    return;
  }
  QtPrintCanvas canvas(printer, painter);
  LinkedDatabases links(frame_.LinkedServices());
  const QDateTime now = QDateTime::currentDateTime();
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) printer.newPage();
    RecordViewPrinter document(canvas, links);
    document.PrintHeader(database.GetDatabaseName(),
                         QtText::FromQt(now.toString("MM/dd/yy")),
                         QtText::FromQt(now.toString("HH:mm")));
    for (int record : records) document.PrintRecord(database, record, 0);
  }
  painter.end();
}

void PrintCommands::PrintListView() {
  TDBListView* view = frame_.ActiveListView();  // commits and closes an editor
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  const QPointer<TDBListView> guard = view;
  QPrinter printer;
  printer.setPageOrientation(QPageLayout::Portrait);
  const QString name = QtText::ToQt(view->Database->GetDatabaseName());
  printer.setDocName(name);
  if (!AskPrinter(printer) || !guard) return;
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  const OutputTable table(*view->Database, OutputMode::Print,
                          frame_.Settings().exportLinkedAs != 0, view->RowRecords);
  QPainter painter;
  if (!painter.begin(&printer)) {
    frame_.Prompts().ShowMessage("Unable to print: the printer could not be started.", "ERROR",
                                 MessageIcon::Warning);
    return;
  }
  GridPrinter grid(table, name);
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) printer.newPage();
    grid.Print(printer, painter);
  }
  painter.end();
}

}  // namespace corvella
