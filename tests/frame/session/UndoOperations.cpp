// Edit > Undo and Edit > Redo in a randomized session: each takes back (or makes again) the
// last step the session followed on a database, and the database must then hold exactly
// the records, keys and settings it held before that step (or after it).  The editors open
// on the database are cancelled first (storing them would be a step of its own), and the
// command is given with the database's list in front.
#include <QAction>

#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

// The windows from which an undo (back) or a redo of their database's step can be given.
std::vector<int> WindowsThatCanStep(const UserSession& session, bool back) {
  const SessionModel& model = session.Model();
  std::vector<int> found;
  for (int w : session.OpenWindows()) {
    const int d = model.windows[w].database;
    const ModelDatabase& database = model.databases[d];
    if (!(back ? database.undoStates : database.redoStates).empty()) found.push_back(w);
  }
  return found;
}

void StepThroughHistory(UserSession& session, bool back) {
  const std::vector<int> windows = WindowsThatCanStep(session, back);
  const int w = windows[static_cast<std::size_t>(session.Choose(static_cast<int>(windows.size())))];
  SessionModel& model = session.Model();
  const int d = model.windows[w].database;
  ModelDatabase& database = model.databases[d];
  for (int other : model.WindowsOf(d)) {
    if (!model.windows[other].editor) continue;
    session.Editor(other)->Button("CancelButton")->click();
    model.windows[other].editor.reset();
    model.windows[other].clickEnabled = true;
  }
  session.ActivateList(w);
  FrameActions& actions = session.Frame().Actions();
  (back ? actions.EditUndo : actions.EditRedo)->trigger();
  std::vector<ModelState>& from = back ? database.undoStates : database.redoStates;
  std::vector<ModelState>& to = back ? database.redoStates : database.undoStates;
  to.push_back(database.State());
  database.Restore(from.back());
  from.pop_back();
  session.TookHistoryStep();
}

const RegisterSessionOperations kUndoOperations({
    {"Undo", 2, [](const UserSession& s) { return !WindowsThatCanStep(s, true).empty(); },
     [](UserSession& s) { StepThroughHistory(s, true); }},
    {"Redo", 1, [](const UserSession& s) { return !WindowsThatCanStep(s, false).empty(); },
     [](UserSession& s) { StepThroughHistory(s, false); }},
});

}  // namespace
}  // namespace corvella::test
