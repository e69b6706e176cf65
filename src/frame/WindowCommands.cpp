#include "frame/WindowCommands.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "engine/CorvellaPDB.h"
#include "views/TDBListView.h"

namespace corvella {

WindowCommands::WindowCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.MoveToTop, &QAction::triggered, this, &WindowCommands::MoveToTopExecute);
  connect(a.MoveToBottom, &QAction::triggered, this, &WindowCommands::MoveToBottomExecute);
  QMdiArea* area = frame.MdiArea();
  connect(a.WindowCascade, &QAction::triggered, area, &QMdiArea::cascadeSubWindows);
  connect(a.WindowTileVertically, &QAction::triggered, area, &QMdiArea::tileSubWindows);
  connect(a.WindowTileHorizontally, &QAction::triggered, area, &QMdiArea::tileSubWindows);
  connect(a.WindowMinimizeAll, &QAction::triggered, this, &WindowCommands::MinimizeAll);
  connect(a.EditUndo, &QAction::triggered, this, [] { EditFocused("undo"); });
  connect(a.EditCut, &QAction::triggered, this, [] { EditFocused("cut"); });
  connect(a.EditCopy, &QAction::triggered, this, [] { EditFocused("copy"); });
  connect(a.EditPaste, &QAction::triggered, this, [] { EditFocused("paste"); });
  connect(a.EditSelectAll, &QAction::triggered, this, [] { EditFocused("selectAll"); });
}

void WindowCommands::EditFocused(const char* slot) {
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus)) {
    QMetaObject::invokeMethod(focus, slot);
  }
}

void WindowCommands::MinimizeAll() {
  for (QMdiSubWindow* window : frame_.MdiArea()->subWindowList()) window->showMinimized();
}

void WindowCommands::MoveToTopExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  view->CurrentRecord = view->RowRecords.empty() ? 0 : view->RowRecords.front();
  view->FillGrid();
  view->Grid()->scrollToTop();
}

void WindowCommands::MoveToBottomExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  if (view->RowRecords.empty()) return;
  view->CurrentRecord = view->RowRecords.back();
  view->FillGrid();
}

}  // namespace corvella
