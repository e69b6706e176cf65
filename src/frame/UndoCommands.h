#pragma once
// Edit > Undo and Redo.  The focused text box owns them while it is one (its typing, as
// the toolkit's own Ctrl+Z and Ctrl+Shift+Z do inside it); anywhere else they act on the
// history of the active window's database.
//
// Every record editor on that database (in every window, linked ones included) is dealt
// with as a change of the fields deals with it: one that holds typing is committed and
// closed first, so that what it held becomes its own step ("Edit Record", "New Record") and
// that is what Undo takes back first (there is nothing to redo then); the others are shown
// again after the step, with the controls of the fields as the step left them, and one
// whose record the step took away closes.  Taking a step back is checked as the command
// that made it was: its rights at their levels now, the password where one is required
// (each time), and the database password for a change of the security.  The captions name
// the step ("Undo Delete Records") and are plain and disabled when there is nothing.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

#include "engine/ChangeHistory.h"

namespace corvella {

class CorvellaPDB;
class TDatabaseListView;
class TEditRecord;

class UndoCommands : public QObject {
  Q_OBJECT
 public:
  explicit UndoCommands(TDatabaseListView& frame);

  void EditUndoExecute();
  void EditRedoExecute();
  // Sets both commands' captions and states from the focus, the active window and its
  // database's history.
  void Refresh();
  // Refresh now and once more when the event loop turns: a step that ends inside another (a
  // transfer's two sides) finds the other database's step still open, and that one may end
  // without a change to report.
  void RefreshAfterChange();

 private:
  // The focused editable text control, or null.
  static QWidget* FocusedTextControl();
  // The database the commands act on when no text control has the focus, or null.
  CorvellaPDB* ActiveDatabase() const;
  // The record editors on the database, in the order the frame's slots hold them.
  std::vector<TEditRecord*> EditorsOn(const CorvellaPDB* database) const;
  // The step the commit of the editors on the database that hold typing would make last
  // ("Edit Record", "New Record"), or "" when none would store anything.
  QString EditorCommitStep(const CorvellaPDB* database) const;
  // Undo (back) or Redo in the focused text control, else in the active database.
  void Step(bool back);
  // Commits and closes the editors on the database that hold typing.
  void CommitTypingEditors(const CorvellaPDB* database);
  // After a step: the editors on the database show their records again in the fields as
  // they are now; one whose stored record is gone closes.
  void RebuildEditors(CorvellaPDB* database);
  // The files the step changed beside the database (written at once, no window showing
  // them) are put back with it where they still hold what it left and their rights allow;
  // for one that cannot be put back the person is asked whether to go on without it (it is
  // then taken out of files).  False when the step is not to be taken.
  bool MayTakeOutsideSides(const CorvellaPDB& database, bool back,
                           std::vector<OutsideFileChange>& files);
  void PutBackOutsideSides(const std::vector<OutsideFileChange>& files);
  void WatchFocus(QWidget* now);

  TDatabaseListView& frame_;
  QPointer<QWidget> watched_;
  bool refreshQueued_ = false;
  QMetaObject::Connection watchedUndo_;
  QMetaObject::Connection watchedRedo_;
};

}  // namespace corvella
