/*
 * Connects the frame's edit, record-moving and window commands and carries out those that need
 * more than a single call. Cut, copy and paste are offered to the active record editor first and
 * then to the focused text control; copy and paste end at the rows of the active list view. The
 * window list in the menu is discarded and built anew each time the menu is about to show. Moving
 * a record runs inside a ChangeStep that ends before the grid is filled again.
 */
#include "frame/WindowCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "frame/ClipboardPaste.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/QtPath.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella {

// The frame owns this object as its QObject parent, and its actions and MDI area must exist
// already. Cascading needs no handler here and goes straight to the area.
WindowCommands::WindowCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.MoveToTop, &QAction::triggered, this, &WindowCommands::MoveToTopExecute);
  connect(a.MoveToBottom, &QAction::triggered, this, &WindowCommands::MoveToBottomExecute);
  QMdiArea* area = frame.MdiArea();
  connect(a.WindowCascade, &QAction::triggered, area, &QMdiArea::cascadeSubWindows);
  connect(a.WindowTileVertically, &QAction::triggered, this, &WindowCommands::TileVertically);
  connect(a.WindowTileHorizontally, &QAction::triggered, this, &WindowCommands::TileHorizontally);
  connect(a.WindowMinimizeAll, &QAction::triggered, this, &WindowCommands::MinimizeAll);
  connect(a.WindowMenu, &QMenu::aboutToShow, this, &WindowCommands::RefreshWindowMenu);
  // While a record editor is active, its fields' texts are cut, copied and pasted.
  connect(a.EditCut, &QAction::triggered, this, [this] {
    TEditRecord* editor = frame_.ActiveEditor();
    // Cutting has no fallback to the grid: with neither an editor nor a text control to take it,
    // nothing happens.
    if (!(editor && editor->CutFieldText())) EditFocused("cut");
  });
  connect(a.EditCopy, &QAction::triggered, this, [this] {
    TEditRecord* editor = frame_.ActiveEditor();
    if (editor && editor->CopyFieldText()) return;
    // A focused text control ends the chain even when nothing in it is selected, so the grid's
    // rows are not copied by surprise.
    if (EditFocused("copy")) return;
    if (TDBListView* view = frame_.ActiveListViewOnly()) view->CopySelectedRows();
  });
  connect(a.EditPaste, &QAction::triggered, this, [this] {
    TEditRecord* editor = frame_.ActiveEditor();
    if (editor && editor->PasteFieldText()) return;
    if (EditFocused("paste")) return;
    // In the grid the clipboard's rows become records.
    if (TDBListView* view = frame_.ActiveListViewOnly()) PasteClipboardRows(frame_, *view);
  });
  connect(a.ActionsCopyRecordToNew, &QAction::triggered, this, [this] {
    if (TEditRecord* editor = frame_.ActiveEditor()) editor->CopyRecordToNew();
  });
  connect(a.EditSelectAll, &QAction::triggered, this, [] { EditFocused("selectAll"); });
}

// Takes the bare name of a slot that all three control classes have. True means the slot was
// called, not that any text changed. Read-only controls are accepted, so their text can still be
// copied.
bool WindowCommands::EditFocused(const char* slot) {
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus)) {
    return QMetaObject::invokeMethod(focus, slot);
  }
  return false;
}

void WindowCommands::MinimizeAll() {
  for (QMdiSubWindow* window : frame_.MdiArea()->subWindowList()) window->showMinimized();
}

void WindowCommands::TileVertically() {
  // The orientation is the direction in which the strips follow one another: side by side here,
  // each as high as the viewport.
  Tile(Qt::Horizontal);
}

void WindowCommands::TileHorizontally() {
  Tile(Qt::Vertical);
}

void WindowCommands::Tile(Qt::Orientation strips) {
  QMdiArea* area = frame_.MdiArea();
  QList<QMdiSubWindow*> windows;
  // Creation order gives a window the same place whichever one was active last. Hidden and
  // minimised windows take no strip.
  for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
    if (window->isVisible() && !window->isMinimized()) windows.append(window);
  }
  if (windows.isEmpty()) return;
  const QRect room = area->viewport()->rect();
  const int count = static_cast<int>(windows.size());
  const int length = strips == Qt::Horizontal ? room.width() : room.height();
  for (int i = 0; i < count; ++i) {
    // The strips share out the pixels that do not divide evenly from the first one on.
    const int from = length * i / count;
    // Multiplying before dividing keeps the strips joined: 1000 pixels for three windows give
    // edges at 0, 333, 666 and 1000, so widths of 333, 333 and 334. Each strip starts where the
    // one before it ends, and the last reaches the edge.
    const int to = length * (i + 1) / count;
    QMdiSubWindow* window = windows[i];
    // A maximised window has to leave that state first, or it would not take its strip.
    if (window->isMaximized()) window->showNormal();
    const QRect place = strips == Qt::Horizontal
                            ? QRect(room.left() + from, room.top(), to - from, room.height())
                            : QRect(room.left(), room.top() + from, room.width(), to - from);
    window->setGeometry(place);
  }
}

namespace {

// "Name - file" for a list view, the record and database for a record editor, the caption
// for any other window; "&" is shown as such.
QString WindowItemText(const QMdiSubWindow& window) {
  QString text = window.windowTitle();
  if (auto* view = qobject_cast<const TDBListView*>(window.widget())) {
    text = view->windowTitle() + " - " + QtPath::ToQt(view->FileName);
  } else if (auto* editor = qobject_cast<const TEditRecord*>(window.widget())) {
    text = editor->WindowName();
  }
  // Done last so that it covers file names too: "R&D" becomes "R&&D" and shows as "R&D". The
  // caller adds the "&" of the mnemonic afterwards, which therefore stays single.
  return text.replace('&', "&&");
}

}  // namespace

void WindowCommands::RefreshWindowMenu() {
  QMenu* menu = frame_.Actions().WindowMenu;
  // The group owns the items of the list it held.
  delete windowItems_;
  // Cleared at once, because the function returns early when no window is open and the next
  // showing of the menu deletes whatever is held here.
  windowItems_ = nullptr;
  delete windowSeparator_;
  windowSeparator_ = nullptr;
  QMdiArea* area = frame_.MdiArea();
  const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  // The separator belongs to the menu and not to the group, so it is kept and deleted separately.
  windowSeparator_ = menu->addSeparator();
  windowItems_ = new QActionGroup(menu);
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    // Numbers 1 to 9 are also the items' mnemonics.
    const QString number = i < 9 ? QString("&%1").arg(i + 1) : QString::number(i + 1);
    // Being created with the group as parent puts the item in the group, which lets only one item
    // be checked at a time.
    auto* item = new QAction(number + " " + WindowItemText(*window), windowItems_);
    item->setObjectName(QString("WindowItem%1").arg(i + 1));
    item->setCheckable(true);
    item->setChecked(window == area->activeSubWindow());
    connect(item, &QAction::triggered, area, [area, window] {
      // Restored before it is activated, so that choosing a minimised window shows its contents.
      if (window->isMinimized()) window->showNormal();
      area->setActiveSubWindow(window);
    });
    menu->addAction(item);
  }
}

void WindowCommands::MoveToTopExecute() {
  TDBListView* view = frame_.ActiveListViewOnly();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  {
    // The inner braces end the step before FillGrid runs, so the grid is filled from the finished
    // change.
    const ChangeStep step(*view->Database, CORVELLA_TEXT("Core", "To Top"));
    view->MakeCurrent(view->Database->FirstVisibleRecord());
  }
  view->FillGrid();
  view->Grid()->scrollToTop();
  view->FocusGrid();
}

void WindowCommands::MoveToBottomExecute() {
  TDBListView* view = frame_.ActiveListViewOnly();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  // Calling back() on an empty vector is undefined, so with no rows nothing is changed and only
  // the focus moves to the grid.
  if (!view->RowRecords.empty()) {
    {
      const ChangeStep step(*view->Database, CORVELLA_TEXT("Core", "To Bottom"));
      // The target is the last record among the view's own rows, whereas MoveToTopExecute asks the
      // database for its first visible record.
      view->MakeCurrent(view->RowRecords.back());
    }
    view->FillGrid();
  }
  view->FocusGrid();
}

}  // namespace corvella
