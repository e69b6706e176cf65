#pragma once
// Move To Top / To Bottom of the active list view, the Window menu (its arrangements and
// the list of open windows) and the Edit menu's Cut, Copy, Paste and Select All on the
// focused text control.

#include <QObject>

class QAction;
class QActionGroup;

namespace corvella {

class TDatabaseListView;

class WindowCommands : public QObject {
  Q_OBJECT
 public:
  explicit WindowCommands(TDatabaseListView& frame);

  void MoveToTopExecute();
  void MoveToBottomExecute();
  void MinimizeAll();
  // Tile Vertically: the windows side by side, each the full height of the area; Tile
  // Horizontally: one above the other, each the full width.  Minimised windows stay so.
  void TileVertically();
  void TileHorizontally();
  // Lists the open windows below the arrangements, numbered, each with its database name
  // and file name, the active one checked; choosing one activates it.  The menu runs it
  // whenever it opens.
  void RefreshWindowMenu();

 private:
  // Runs a standard edit slot ("cut", "copy"...) of the focused text control, if any.
  // False when no text control has the focus.
  static bool EditFocused(const char* slot);
  // Lays the windows that are not minimised out in equal strips, side by side or one above
  // the other, in the order they were opened.
  void Tile(Qt::Orientation strips);

  TDatabaseListView& frame_;
  // The list of windows in the Window menu: its separator and one item per window.
  QAction* windowSeparator_ = nullptr;
  QActionGroup* windowItems_ = nullptr;
};

}  // namespace corvella
