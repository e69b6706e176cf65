#pragma once
// Move To Top / To Bottom of the active list view, the Window menu's arrangements and the
// Edit menu's commands on the focused text control.

#include <QObject>

namespace corvella {

class TDatabaseListView;

class WindowCommands : public QObject {
  Q_OBJECT
 public:
  explicit WindowCommands(TDatabaseListView& frame);

  void MoveToTopExecute();
  void MoveToBottomExecute();
  void MinimizeAll();

 private:
  // Runs a standard edit slot ("undo", "cut"...) of the focused text control, if any.
  static void EditFocused(const char* slot);

  TDatabaseListView& frame_;
};

}  // namespace corvella
