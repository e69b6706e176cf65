// Edit > Undo and Edit > Redo in a randomized session: each takes back (or makes again) the
// last step the session followed on a database, and the database must then hold exactly
// the records, keys and settings it held before that step (or after it).  The editors open
// on the database stay open: one that holds typing is stored and closed first (that store
// is then the step Undo takes back, and Redo is not offered), every other one shows its
// record again afterwards, or closes when the step took its record away.  A step that
// changed the security of a protected database asks the password, which the session gives
// right or wrong; one that wrote a file no window shows puts that file back too, or asks
// first when the file changed since.
#include <QAction>

#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

constexpr const char* kWrongPassword = "Password Incorrect!";
constexpr const char* kNoAccess =
    "Sorry, You do Not have Security Access to Perform this Operation!";

// Whether an editor on the database holds typing its commit would store (then Redo is off).
bool TypingWouldBeStored(const UserSession& session, int d) {
  const SessionModel& model = session.Model();
  for (int w : model.WindowsOf(d)) {
    const std::optional<ModelEditor>& editor = model.windows[w].editor;
    if (!editor || !editor->HoldsTyping()) continue;
    if (editor->key == 0 || model.databases[d].records.count(editor->key)) return true;
  }
  return false;
}

// The windows from which an undo (back) or a redo of their database's step can be given.
std::vector<int> WindowsThatCanStep(const UserSession& session, bool back) {
  const SessionModel& model = session.Model();
  std::vector<int> found;
  for (int w : session.OpenWindows()) {
    const int d = model.windows[w].database;
    const ModelDatabase& database = model.databases[d];
    if ((back ? database.undoStates : database.redoStates).empty()) continue;
    if (!back && TypingWouldBeStored(session, d)) continue;
    found.push_back(w);
  }
  return found;
}

// The step's file beside the database: put back when it still holds what the step left,
// else the person is asked and says Yes (this database alone).  The sides change places.
void TakeFileSide(UserSession& session, std::optional<ModelFileSide>& side) {
  if (!side) return;
  ModelFile& file = session.Model().files[static_cast<std::size_t>(side->file)];
  if (file.version == side->holds) {
    file.version = side->back;
    file.records = side->backRecords;
    session.ExpectFile(side->file);
  } else {
    session.Prompts().answers.push_back(Answer::Yes);
  }
  std::swap(side->holds, side->back);
  std::swap(side->holdsRecords, side->backRecords);
}

void StepThroughHistory(UserSession& session, bool back) {
  const std::vector<int> windows = WindowsThatCanStep(session, back);
  const int w = windows[static_cast<std::size_t>(session.Choose(static_cast<int>(windows.size())))];
  SessionModel& model = session.Model();
  const int d = model.windows[w].database;
  ModelDatabase& database = model.databases[d];
  session.ActivateList(w);
  session.TookHistoryStep();

  // Typing is stored and the editor closes first; a store that changed the record is the
  // step taken back.
  bool typingUndone = false;
  bool newRecordUndone = false;
  ModelState beforeTyping = database.State();
  for (int other : model.WindowsOf(d)) {
    std::optional<ModelEditor>& editor = model.windows[other].editor;
    if (!editor || !editor->HoldsTyping()) continue;
    const bool isNew = editor->key == 0;
    if (model.CommitEditor(other)) {
      typingUndone = true;
      newRecordUndone = newRecordUndone || isNew;
    } else {
      session.ExpectMessage(UserSession::kRecordGone);
    }
    editor.reset();
    model.windows[other].clickEnabled = true;
  }

  std::vector<ModelState>& from = back ? database.undoStates : database.redoStates;
  std::vector<ModelState>& to = back ? database.redoStates : database.undoStates;
  FrameActions& actions = session.Frame().Actions();
  if (typingUndone) {
    // Undo takes back the store of the typing: the database is as it was, and that store is
    // what Redo offers (a new record's key is learned only when it is made again).
    database.added.clear();
    database.redoStates.clear();
    if (!newRecordUndone) database.redoStates.push_back(database.State());
    database.Restore(beforeTyping);
    actions.EditUndo->trigger();
  } else {
    ModelState& target = from.back();
    // A change of the security is taken back with the password of the protected side.
    const bool asks = target.settings.password != database.settings.password &&
                      !database.settings.password.empty();
    if (asks && session.Choose(2) == 1) {
      session.Prompts().passwords.push_back(std::string("wrong"));
      session.ExpectMessage(kWrongPassword);
      session.ExpectMessage(kNoAccess);
      (back ? actions.EditUndo : actions.EditRedo)->trigger();
      return;
    }
    if (asks) session.Prompts().passwords.push_back(database.settings.password);
    TakeFileSide(session, target.file);
    ModelState now = database.State();
    now.file = target.file;
    to.push_back(now);
    database.Restore(target);
    from.pop_back();
    (back ? actions.EditUndo : actions.EditRedo)->trigger();
  }
  // The editors left show their records again; one whose record is gone closes.
  for (int other : model.WindowsOf(d)) {
    std::optional<ModelEditor>& editor = model.windows[other].editor;
    if (!editor) continue;
    if (editor->key != 0 && !database.records.count(editor->key)) {
      editor.reset();
      model.windows[other].clickEnabled = true;
      continue;
    }
    if (editor->key == 0) {
      editor->values = model.NewRecordValues(d);
      editor->Loaded();
    } else {
      session.ShowModelRecordInEditor(other);
    }
  }
}

const RegisterSessionOperations kUndoOperations({
    {"Undo", 2, [](const UserSession& s) { return !WindowsThatCanStep(s, true).empty(); },
     [](UserSession& s) { StepThroughHistory(s, true); }},
    {"Redo", 1, [](const UserSession& s) { return !WindowsThatCanStep(s, false).empty(); },
     [](UserSession& s) { StepThroughHistory(s, false); }},
});

}  // namespace
}  // namespace corvella::test
