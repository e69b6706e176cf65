// Copy and paste in a randomized session: rows selected in one window's grid, Ctrl+C, and
// Ctrl+V in the same or another window, whose database then holds the rows as new records
// (the line of names the copy puts first maps the columns to the fields by name).  The
// paste is one step, which Undo takes back.
#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "exchange/LeadingNumber.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"

namespace corvella::test {
namespace {

std::vector<int> WindowsWithRows(const UserSession& session) {
  std::vector<int> found;
  for (int w : session.OpenWindows()) {
    if (session.RowCount(w) > 0) found.push_back(w);
  }
  return found;
}

void CopyAndPaste(UserSession& session) {
  const std::vector<int> sources = WindowsWithRows(session);
  const int w = sources[static_cast<std::size_t>(session.Choose(static_cast<int>(sources.size())))];
  const std::vector<int> targets = session.OpenWindows();
  const int t = targets[static_cast<std::size_t>(session.Choose(static_cast<int>(targets.size())))];
  const int rows = session.RowCount(w);
  const int first = session.Choose(rows);
  const int count = 1 + session.Choose(std::min(3, rows - first));

  SessionModel& model = session.Model();
  ModelDatabase& source = model.databases[model.windows[w].database];
  ModelDatabase& target = model.databases[model.windows[t].database];
  std::vector<RecordValues> copied;
  TDBListView* view = session.View(w);
  session.ActivateList(w);
  view->Grid()->setFocus();
  QItemSelectionModel* selection = view->Grid()->selectionModel();
  selection->clearSelection();
  for (int row = first; row < first + count; ++row) {
    selection->select(view->Model()->index(row, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    copied.push_back(source.records.at(session.KeyOfRow(w, row)));
  }
  FrameActions& actions = session.Frame().Actions();
  actions.EditCopy->trigger();

  session.ActivateList(t);
  session.View(t)->Grid()->setFocus();
  actions.EditPaste->trigger();
  for (RecordValues& values : copied) {
    // A text pasted into a number field is read as the CSV import reads it.
    if (!target.settings.countIsText) {
      values[SessionModel::kCount] =
          std::to_string(ReadLeadingInteger(values[SessionModel::kCount]));
    }
    target.added.push_back(values);
  }
  session.ExpectActiveList(t);
  const std::string status = session.View(t)->StatusText(0).toStdString();
  if (status != "Records added: " + std::to_string(count)) {
    session.Fail("the paste says \"" + status + "\" for " + std::to_string(count) + " rows");
  }
}

const RegisterSessionOperations kClipboardOperations({
    {"CopyAndPaste", 1, [](const UserSession& s) { return !WindowsWithRows(s).empty(); },
     [](UserSession& s) { CopyAndPaste(s); }},
});

}  // namespace
}  // namespace corvella::test
