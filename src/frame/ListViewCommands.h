#pragma once
// The list view's own commands as frame commands, so that they have menu items and keys:
// Edit > Find and Find Again press the active list view's buttons; Edit Record (F2) and
// Delete Record (Delete) act on its grid's current record.  F2 and Delete work where a grid
// has the keyboard; in other controls they keep their usual meaning.

#include <QObject>

namespace corvella {

class TDatabaseListView;
class TDBListView;

class ListViewCommands : public QObject {
  Q_OBJECT
 public:
  explicit ListViewCommands(TDatabaseListView& frame);

  void EditFindExecute();
  void EditFindAgainExecute();
  void RecordEditExecute();
  void RecordDeleteExecute();

 private:
  // Presses the active list view's button as a click does, when it may be pressed.
  void PressButton(const char* name);

  TDatabaseListView& frame_;
};

}  // namespace corvella
