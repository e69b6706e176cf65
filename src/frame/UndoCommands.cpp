/*
 * Routes each Undo or Redo to the focused editable text control or else to the active window's
 * database, and keeps both menu commands' captions and states matched to that choice. Changes of
 * focus, of the active window and of the focused text all lead to Refresh, which picks its target
 * as Step does. Undo on a database has a fixed order: typing in the editors is committed, rights
 * are checked, files outside the database are settled, the history moves, those files are put back
 * and the editors are rebuilt. Redo does the same but stops at once when typing waits to be
 * stored.
 */
#include "frame/UndoCommands.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/SavedAtOnce.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/CoreText.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella {

namespace {

// QLineEdit answers for itself, while the two multi-line controls keep their undo stack in their
// document. A null control, or one of another type, fails every cast and gives false.
bool TextCanUndo(QWidget* control, bool back) {
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    return back ? line->isUndoAvailable() : line->isRedoAvailable();
  }
  QTextDocument* document = nullptr;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) document = plain->document();
  // QPlainTextEdit and QTextEdit do not derive from each other, so at most one of these casts
  // succeeds and this line cannot replace a document found above.
  if (auto* rich = qobject_cast<QTextEdit*>(control)) document = rich->document();
  if (!document) return false;
  return back ? document->isUndoAvailable() : document->isRedoAvailable();
}

// The plain caption, or the one that names the step ("&Undo %1").
void SetCommand(QAction* action, const QString& plain, const QString& named, const QString& step,
                bool enabled) {
  // With "&Undo %1" and the step "Delete Records" the text becomes "&Undo Delete Records". An
  // empty step would leave a caption ending in a blank, hence the plain one.
  action->setText(step.isEmpty() ? plain : named.arg(step));
  action->setEnabled(enabled);
}

}  // namespace

// The frame becomes the QObject parent and so deletes this object. Its actions and MDI area must
// exist before this runs, because they are connected here.
UndoCommands::UndoCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.EditUndo, &QAction::triggered, this, &UndoCommands::EditUndoExecute);
  connect(a.EditRedo, &QAction::triggered, this, &UndoCommands::EditRedoExecute);
  connect(a.EditMenu, &QMenu::aboutToShow, this, &UndoCommands::Refresh);
  connect(frame.MdiArea(), &QMdiArea::subWindowActivated, this, &UndoCommands::Refresh);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The watch moves to the new control before the refresh, so later typing there is already
    // followed. The control losing the focus is not needed: WatchFocus drops the old connections
    // itself.
    WatchFocus(now);
    Refresh();
  });
  Refresh();
}

// Read-only controls are passed over, so with the focus in one of them Undo and Redo go to the
// database. With no focus at all the casts give null and so does the result.
QWidget* UndoCommands::FocusedTextControl() {
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus); line && !line->isReadOnly()) return line;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus); plain && !plain->isReadOnly()) {
    return plain;
  }
  if (auto* rich = qobject_cast<QTextEdit*>(focus); rich && !rich->isReadOnly()) return rich;
  return nullptr;
}

// Typing in the focused box changes what its own undo offers.
void UndoCommands::WatchFocus(QWidget* now) {
  // Without this, a box left earlier would go on triggering Refresh, and each return to it would
  // add another connection. On the first call both handles are empty, and disconnecting them does
  // nothing.
  disconnect(watchedUndo_);
  disconnect(watchedRedo_);
  watched_ = FocusedTextControl() == now ? now : nullptr;
  if (!watched_) return;
  if (auto* line = qobject_cast<QLineEdit*>(now)) {
    // QLineEdit has no signal for a change in its undo state, so every text change stands in for
    // one.
    watchedUndo_ = connect(line, &QLineEdit::textChanged, this, &UndoCommands::Refresh);
    return;
  }
  QTextDocument* document = nullptr;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(now)) document = plain->document();
  if (auto* rich = qobject_cast<QTextEdit*>(now)) document = rich->document();
  if (!document) return;
  // The signals carry a bool that Refresh does not take; it reads both states again from the
  // control.
  watchedUndo_ = connect(document, &QTextDocument::undoAvailable, this, &UndoCommands::Refresh);
  watchedRedo_ = connect(document, &QTextDocument::redoAvailable, this, &UndoCommands::Refresh);
}

// An active editor comes before the list view and leads to the database of its owner. The pointer
// is only borrowed from the view, and a database that is not loaded counts as none.
CorvellaPDB* UndoCommands::ActiveDatabase() const {
  TDBListView* view = frame_.ActiveListViewOnly();
  if (TEditRecord* editor = frame_.ActiveEditor()) view = editor->Owner();
  return view && view->Database && view->Database->IsLoaded() ? view->Database.get() : nullptr;
}

// Databases are compared by address: two views sharing one object both count. The result is a list
// of its own, so callers can close editors while walking it.
std::vector<TEditRecord*> UndoCommands::EditorsOn(const CorvellaPDB* database) const {
  std::vector<TEditRecord*> editors;
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    TDBListView* view = frame_.SlotView(slot);
    if (view && view->Editor && view->Database.get() == database) editors.push_back(view->Editor);
  }
  return editors;
}

// Each editor that qualifies overwrites the name, so the last slot wins. With an edited record in
// slot 0 and a new one in slot 3 the result is "New Record", because CommitTypingEditors stores in
// the same order and that step ends on top.
QString UndoCommands::EditorCommitStep(const CorvellaPDB* database) const {
  QString step;
  for (TEditRecord* editor : EditorsOn(database)) {
    if (!editor->HoldsTyping()) continue;
    // A record deleted meanwhile is not stored, and neither is anything at the levels that
    // only let the record be looked at.
    if (!editor->IsNew && editor->StoredIndex() < 0) continue;
    // Storing a new record needs the right to add, storing an existing one the right to edit, so
    // one editor on a database may count here while another does not.
    const AccessLevel level = database->GetAccessLevel(editor->IsNew ? AccessAction::AddRecords
                                                                     : AccessAction::EditRecords);
    if (level != AccessLevel::FullAccess && level != AccessLevel::PasswordRequired) continue;
    step = CoreText::Translate(editor->IsNew ? CORVELLA_TEXT("Core", "New Record")
                                             : CORVELLA_TEXT("Core", "Edit Record"));
  }
  return step;
}

void UndoCommands::Refresh() {
  FrameActions& a = frame_.Actions();
  const QString undo = FrameActions::tr("&Undo");
  const QString redo = FrameActions::tr("&Redo");
  const QString undoNamed = tr("&Undo %1");
  const QString redoNamed = tr("&Redo %1");
  if (QWidget* text = FocusedTextControl()) {
    // The toolkit gives no name for a typing step, so the empty step keeps the caption plain.
    SetCommand(a.EditUndo, undo, undoNamed, {}, TextCanUndo(text, true));
    SetCommand(a.EditRedo, redo, redoNamed, {}, TextCanUndo(text, false));
    return;
  }
  const CorvellaPDB* database = ActiveDatabase();
  const QString editorStep = database ? EditorCommitStep(database) : QString();
  QString undoStep = editorStep;
  QString redoStep;
  // A commit of the editor would be a new step, after which there is nothing to redo.
  if (database && editorStep.isEmpty()) {
    undoStep = CoreText::Translate(database->UndoStepName());
    redoStep = CoreText::Translate(database->RedoStepName());
  }
  // Typing alone enables Undo, even with an empty history. If the history also holds an undone
  // step, Undo reads "Undo Edit Record" while Redo is plain and disabled until the typing is gone.
  const bool canUndo = database && (!editorStep.isEmpty() || database->CanUndo());
  const bool canRedo = database && editorStep.isEmpty() && database->CanRedo();
  SetCommand(a.EditUndo, undo, undoNamed, canUndo ? undoStep : QString(), canUndo);
  SetCommand(a.EditRedo, redo, redoNamed, canRedo ? redoStep : QString(), canRedo);
}

void UndoCommands::RefreshAfterChange() {
  Refresh();
  if (refreshQueued_) return;
  // The flag joins requests: three calls before the event loop turns refresh three times at once
  // but queue only one later refresh.
  refreshQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before refreshing, so that a further change can queue a new refresh.
        refreshQueued_ = false;
        Refresh();
      },
      Qt::QueuedConnection);
}

void UndoCommands::EditUndoExecute() {
  Step(true);
}

void UndoCommands::EditRedoExecute() {
  Step(false);
}

void UndoCommands::Step(bool back) {
  if (QWidget* text = FocusedTextControl()) {
    // The three control classes share no base that declares undo and redo, so the slot is called
    // by name.
    QMetaObject::invokeMethod(text, back ? "undo" : "redo");
    Refresh();
    return;
  }
  CorvellaPDB* database = ActiveDatabase();
  if (!database) return;
  // Storing typing makes a step, after which there is nothing to redo.
  if (!back && !EditorCommitStep(database).isEmpty()) return;
  // This must come before CanUndo is asked: the commit may add the very step that is to be taken
  // back.
  if (back) CommitTypingEditors(database);
  // The rights are checked only when there is a step to take.
  if ((back ? database->CanUndo() : database->CanRedo()) &&
      DatabaseSecurity::CheckHistoryStep(*database, back) == DatabaseSecurity::kAllowed) {
    // Taken before the step is: it exchanges their sides.
    std::vector<OutsideFileChange> files = database->History().StepOutsideChanges(back);
    // Files the person agrees to leave out are erased from this local list, so PutBackOutsideSides
    // skips them.
    if (MayTakeOutsideSides(*database, back, files)) {
      if (back) {
        database->Undo();
      } else {
        database->Redo();
      }
      PutBackOutsideSides(files);
      RebuildEditors(database);
    }
  }
  // Runs even when the step was refused, since the commit above may already have changed the
  // history.
  Refresh();
}

// Settles every file before the database moves, so a single refusal stops the whole step. With
// files A, B and C, where B has changed and the person answers Yes, the list ends as A and C.
bool UndoCommands::MayTakeOutsideSides(const CorvellaPDB& database, bool back,
                                       std::vector<OutsideFileChange>& files) {
  UserPrompts& prompts = frame_.Prompts();
  const std::string step = back ? database.UndoStepName() : database.RedoStepName();
  for (auto file = files.begin(); file != files.end();) {
    // A file that changed since the step, or that a window shows now (and would write over
    // it), is left as it is, and the person is told before anything is done.
    if (!frame_.FindOpenWindow(file->path) && SavedAtOnce::StillHolds(*file)) {
      if (!SavedAtOnce::MayPutBack(*file, prompts)) return false;
      ++file;
      continue;
    }
    const char* question =
        back ? CORVELLA_TEXT("Core",
                             "Undo %1 cannot take back what it changed in %2: the file has "
                             "changed since, or a window shows it.  Undo it in this database "
                             "alone?")
             : CORVELLA_TEXT("Core",
                             "Redo %1 cannot make its change in %2 again: the file has changed "
                             "since, or a window shows it.  Redo it in this database alone?");
    if (prompts.AskQuestion(
            TextPattern::Fill(question, {TextPattern(step.c_str()), TextPattern::Path(file->path)}),
            CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo,
            MessageIcon::Question) != Answer::Yes) {
      return false;
    }
    // erase returns the file after the removed one, so the loop must not advance again.
    file = files.erase(file);
  }
  return true;
}

// The database has already moved by now. A failure is reported for its own file, and the remaining
// files are still tried.
void UndoCommands::PutBackOutsideSides(const std::vector<OutsideFileChange>& files) {
  for (const OutsideFileChange& file : files) {
    std::string failure;
    if (SavedAtOnce::PutBack(file, failure)) continue;
    frame_.Prompts().ShowMessage(
        TextPattern::Paragraphs(
            {TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to Save Database %1."),
                               {TextPattern::Path(file.path)}),
             TextPattern::Path(failure)}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

void UndoCommands::CommitTypingEditors(const CorvellaPDB* database) {
  for (TEditRecord* editor : EditorsOn(database)) {
    if (editor->HoldsTyping()) editor->CommitAndClose();
  }
}

void UndoCommands::RebuildEditors(CorvellaPDB* database) {
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    TDBListView* view = frame_.SlotView(slot);
    // Every view on the database is refreshed, including those without an editor.
    if (!view || view->Database.get() != database) continue;
    view->RebuildVisibleList();
    view->RefreshView();
    TEditRecord* editor = view->Editor;
    // An editor whose close has begun, as one just committed may be, must not be reloaded or
    // cancelled.
    if (!editor || editor->IsClosing()) continue;
    // It held no typing (that was stored first): nothing is lost when it closes.
    if (!editor->IsNew && editor->StoredIndex() < 0) {
      editor->CancelButtonClick();
    } else {
      // An editor for a new record comes here whatever its StoredIndex, since it has no stored
      // record to lose.
      editor->ReloadRecord();
    }
  }
}

}  // namespace corvella
