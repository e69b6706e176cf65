#pragma once
// Edit > Undo and Redo.  The focused text box owns them while it is one (its typing, as
// the toolkit's own Ctrl+Z and Ctrl+Shift+Z do inside it); anywhere else they act on the
// history of the active window's database.  An active record editor is committed and
// closed first, as for every command on the database, so what it held becomes its own step
// ("Edit Record", "New Record") and that is what Undo takes back first.  The captions name
// the step ("Undo Delete Records") and are plain and disabled when there is nothing.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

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
  // The step the active editor's commit would make ("Edit Record", "New Record"), or ""
  // when no editor is active or it would store nothing.
  static QString EditorCommitStep(TEditRecord* editor);
  // Undo (back) or Redo in the focused text control, else in the active database.
  void Step(bool back);
  void WatchFocus(QWidget* now);

  TDatabaseListView& frame_;
  QPointer<QWidget> watched_;
  bool refreshQueued_ = false;
  QMetaObject::Connection watchedUndo_;
  QMetaObject::Connection watchedRedo_;
};

}  // namespace corvella
