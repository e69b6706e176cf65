// The operations of a session on the record editor and the list view: open the editor on
// a row (click or Enter), change a value, OK, Cancel, + and -, New, Delete; New Record, To
// Top, To Bottom, Find, Find Again, Sorting, Filters, Save, close and reopen; and the same
// through the desktop's keys and commands (F2, Delete, Find Again, File > Reload).
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TSortingForm.h"

namespace corvella::test {
namespace {

// Each operation picks a window that qualifies, drives the real widgets or menu actions, and then
// makes the same change in the session's model, which says what the windows should hold
// afterwards. Answers, file names and dialog scripts are queued before the click or trigger that
// asks for them. In the model, typed values stay in the window's editor until a commit moves them
// to the database's records, so a commit comes before the editor is reset or replaced. The table
// at the end gives each operation the condition it needs to find something to pick.
constexpr const char* kNotFound = "Not Found in Database!";

// One of the windows, chosen by the session.
int Pick(UserSession& session, const std::vector<int>& windows) {
  // The list must not be empty: the choice is used as an index from 0 to size - 1, so with three
  // windows it is 0, 1 or 2.
  return windows[static_cast<std::size_t>(session.Choose(static_cast<int>(windows.size())))];
}

// Windows without rows are left out because the caller goes on to choose one of the rows.
std::vector<int> WindowsWithRows(const UserSession& session) {
  std::vector<int> found;
  for (int w : session.OpenWindows()) {
    if (session.RowCount(w) > 0) found.push_back(w);
  }
  return found;
}

// The editors that show a + or - button, with the directions they offer.
std::vector<std::pair<int, bool>> Steps(const UserSession& session) {
  std::vector<std::pair<int, bool>> found;
  for (int w : session.WindowsWithEditor()) {
    for (bool backward : {true, false}) {
      QPushButton* button =
          session.Editor(w)->Button(backward ? "PrevRecordButton" : "NextRecordButton");
      // isHidden() is true only for a button hidden itself, so one whose editor lies behind
      // another window still counts. An editor that shows both buttons gives two entries, backward
      // first.
      if (button && !button->isHidden()) found.emplace_back(w, backward);
    }
  }
  return found;
}

// Changes the model only; the real editor is closed by the caller's click. wasActive has to be
// read before that click, while there is still an editor to ask.
void CloseEditorInModel(UserSession& session, int w, bool wasActive) {
  ModelWindow& window = session.Model().windows[w];
  window.editor.reset();
  window.clickEnabled = true;
  if (wasActive) session.ExpectActiveList(w);
}

// The model of a row chosen with a click, Enter or F2: the window's editor shows its record,
// unless the editor holds its own record (it opened on one) which then stays.  An editor
// opened by New Record stores its record first.
void OpenEditorInModel(UserSession& session, int w, std::uint32_t key) {
  ModelWindow& window = session.Model().windows[w];
  if (window.editor && !window.clickEnabled) return;
  if (window.editor) session.CommitEditorInModel(w);
  const auto& records = session.Model().databases[window.database].records;
  window.editor = ModelEditor{key, records.at(key)};
  window.clickEnabled = false;
}

void OpenEditorOnRow(UserSession& session) {
  const int w = Pick(session, WindowsWithRows(session));
  const int row = session.Choose(session.RowCount(w));
  const bool byClick = session.Choose(2) == 0;
  TDBListView* view = session.View(w);
  const std::uint32_t key = session.KeyOfRow(w, row);
  QTableView* grid = view->Grid();
  const QModelIndex index = view->Model()->index(row, 0);
  if (byClick) {
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  } else {
    session.ActivateList(w);
    grid->setFocus();
    grid->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(grid, Qt::Key_Return);
  }
  OpenEditorInModel(session, w, key);
}

void EditValue(UserSession& session) {
  const int w = Pick(session, session.WindowsWithEditor());
  TEditRecord* editor = session.Editor(w);
  ModelEditor& model = *session.Model().windows[w].editor;
  const int field = session.Choose(SessionModel::kFields);
  const int position = editor->PositionOfSlot(field);
  std::string value;
  if (field == SessionModel::kName) value = session.FreshName();
  if (field == SessionModel::kCount) value = std::to_string(session.Choose(1000));
  if (field == SessionModel::kSeen) {
    editor->CheckBoxes[position]->click();
    value.push_back(editor->CheckBoxes[position]->isChecked() ? '1' : '0');
  } else if (editor->TextMemos[position]) {
    editor->TextMemos[position]->SetStoredText(value);
  } else {
    editor->NumberEdits[position]->setText(QString::fromStdString(value));
  }
  model.values[field] = value;
}

void EditorOK(UserSession& session) {
  const int w = Pick(session, session.WindowsWithEditor());
  const bool wasActive = session.EditorIsActive(w);
  session.Editor(w)->Button("OKButton")->click();
  // The commit needs the model's editor, which the next call resets.
  session.CommitEditorInModel(w);
  CloseEditorInModel(session, w, wasActive);
}

// There is no commit here, so the model drops what was typed and the record keeps its stored
// values.
void EditorCancel(UserSession& session) {
  const int w = Pick(session, session.WindowsWithEditor());
  const bool wasActive = session.EditorIsActive(w);
  session.Editor(w)->Button("CancelButton")->click();
  CloseEditorInModel(session, w, wasActive);
}

void EditorStep(UserSession& session) {
  const std::vector<std::pair<int, bool>> steps = Steps(session);
  const auto [w, backward] =
      steps[static_cast<std::size_t>(session.Choose(static_cast<int>(steps.size())))];
  ModelEditor& model = *session.Model().windows[w].editor;
  session.Editor(w)->Button(backward ? "PrevRecordButton" : "NextRecordButton")->click();
  // The model is asked directly because the result matters: false means the edited record no
  // longer exists, and the editor then keeps its key.
  if (!session.Model().CommitEditor(w)) {
    session.ExpectMessage(UserSession::kRecordGone);
    return;  // nowhere to step from
  }
  // Which record comes next depends on the list's order, which the model does not know, so a
  // marker stands in for the key.
  model.key = ModelEditor::kSteppedKey;
}

void EditorNew(UserSession& session) {
  const int w = Pick(session, session.WindowsWithEditor());
  session.Editor(w)->Button("NewButton")->click();
  session.CommitEditorInModel(w);
  // Key 0 marks a record that is not stored yet. The old editor was committed above, before this
  // overwrites it.
  session.Model().windows[w].editor =
      ModelEditor{0, session.Model().NewRecordValues(session.Model().windows[w].database)};
}

void EditorDelete(UserSession& session) {
  const int w = Pick(session, session.WindowsWithEditor());
  SessionModel& model = session.Model();
  const ModelEditor editor = *model.windows[w].editor;
  const bool wasActive = session.EditorIsActive(w);
  // Only a record with a key is asked about. For a new one no question comes, and a queued Yes
  // would be left over.
  if (editor.key != 0) session.Prompts().answers.push_back(Answer::Yes);
  session.Editor(w)->Button("Delete")->click();
  if (editor.key != 0) {
    // The other windows' editors on the database are stored first.
    const int database = model.windows[w].database;
    for (int other : model.WindowsOf(database)) {
      if (other == w || !model.windows[other].editor) continue;
      session.CommitEditorInModel(other);
      // Passing false leaves the expected active list alone: it depends on the window whose button
      // was clicked.
      CloseEditorInModel(session, other, false);
    }
    auto& records = model.databases[database].records;
    // erase() returns 0 when the record has already gone, for example through Delete Records,
    // which leaves its own window's editor open.
    if (records.erase(editor.key) == 0) session.ExpectMessage(UserSession::kRecordGone);
  }
  CloseEditorInModel(session, w, wasActive);
}

void ListNewRecord(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  session.View(w)->Button("NewRecord")->click();
  ModelWindow& window = session.Model().windows[w];
  if (window.editor) session.CommitEditorInModel(w);
  // clickEnabled is not touched: if no editor was open it is still true, so a row opened next
  // replaces this new record after storing it.
  window.editor = ModelEditor{0, session.Model().NewRecordValues(window.database)};
}

// Moves within the list change no data, so the only expectation is which list is active.
void MoveTo(UserSession& session, bool top) {
  const int w = Pick(session, session.OpenWindows());
  session.ActivateList(w);
  FrameActions& actions = session.Frame().Actions();
  (top ? actions.MoveToTop : actions.MoveToBottom)->trigger();
  session.ExpectActiveList(w);
}

// The record the window's database holds as its current one, by key (0 for none).
std::uint32_t CurrentKey(const UserSession& session, int w) {
  const CorvellaPDB& database = *session.View(w)->Database;
  const int current = database.CurrentRecord();
  return current >= 0 && current < database.GetRecordCount() ? database.RecordKeyAt(current) : 0;
}

// Find searches every record in view and goes to the first match in the list's order; the
// filter bar gives way only when it hides that record.
void Find(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  const ModelDatabase& database = session.Model().databases[session.Model().windows[w].database];
  std::vector<std::string> names;
  for (const auto& [key, values] : database.records) {
    if (!values[SessionModel::kName].empty()) names.push_back(values[SessionModel::kName]);
  }
  const int choice = session.Choose(static_cast<int>(names.size()) + 1);
  const std::string text = choice < static_cast<int>(names.size()) ? names[choice] : "x0000";
  const std::vector<std::uint32_t> matches =
      session.Model().KeysFound(session.Model().windows[w].database, text);
  session.ActivateList(w);
  session.Dialogs().steps.push_back(DialogScript::For<TFindForm>([text](TFindForm& form) {
    form.SearchForString()->setText(QString::fromStdString(text));
    return int(QDialog::Accepted);
  }));
  session.View(w)->Button("FindButton")->click();
  if (matches.empty()) {
    session.ExpectMessage(kNotFound);
  } else {
    // The first match in the order the list keeps its records.
    const CorvellaPDB& shown = *session.View(w)->Database;
    const std::uint32_t first = *std::min_element(
        matches.begin(), matches.end(), [&shown](std::uint32_t a, std::uint32_t b) {
          return shown.IndexOfRecordKey(a) < shown.IndexOfRecordKey(b);
        });
    if (CurrentKey(session, w) != first) {
      session.Fail("Find went to record " + std::to_string(CurrentKey(session, w)) +
                   " instead of " + std::to_string(first));
    }
    if (!session.Model().Shows(w, database.records.at(first))) {
      session.Model().windows[w].words.clear();
    }
  }
  session.ExpectActiveList(w);
}

// Which match of Find Again comes next depends on the order and on the text found last,
// which the model does not know; but the filter bar gives way exactly when it hides the
// record Find Again went to.
void FollowClearedBar(UserSession& session, int w, std::uint32_t before) {
  ModelWindow& window = session.Model().windows[w];
  const std::uint32_t now = CurrentKey(session, w);
  const ModelDatabase& database = session.Model().databases[window.database];
  const bool cleared = !session.View(w)->IsNarrowedByWords();
  if (now != before && database.records.count(now) != 0 && !window.words.empty() &&
      cleared == session.Model().Shows(w, database.records.at(now))) {
    session.Fail(cleared ? "Find Again cleared the filter bar for a record it shows"
                         : "Find Again went to a record the filter bar hides");
  }
  if (cleared) window.words.clear();
}

void FindAgain(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  session.ActivateList(w);
  const std::uint32_t before = CurrentKey(session, w);
  session.View(w)->Button("FindAgainButton")->click();
  // Whether another match follows depends on the order, which the model does not know;
  // without a text to find, the find dialog opens and is cancelled.
  session.AllowMessage(kNotFound);
  FollowClearedBar(session, w, before);
  session.ExpectActiveList(w);
}

// The model is left unchanged, since it keeps no order of the records.
void Sort(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  const char* field = session.Choose(2) == 0 ? "Name" : "Count";
  const bool forward = session.Choose(2) == 0;
  session.ActivateList(w);
  session.Dialogs().steps.push_back(
      DialogScript::For<TSortingForm>([field, forward](TSortingForm& form) {
        form.FieldList(0)->setCurrentIndex(form.FieldList(0)->findText(field));
        form.SetForward(0, forward);
        // The form's own OK handler sets the result, which is passed on instead of a fixed
        // Accepted.
        form.OKClick();
        return form.result();
      }));
  session.View(w)->Button("SortingButton")->click();
  session.ExpectActiveList(w);
}

void Filter(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  const bool on = session.Choose(2) == 0;
  session.ActivateList(w);
  if (on) {
    session.Dialogs().steps.push_back(DialogScript::For<TFiltersForm>([](TFiltersForm& form) {
      TFiltersForm::FilterControls& filter = form.Filter(0);
      filter.enabled->setChecked(true);
      // setChecked() does not emit clicked(), so the form's handler is called directly; the same
      // goes for the field list below. The field is chosen before the value box is set.
      form.EnabledClick(0);
      filter.fieldList->setCurrentIndex(filter.fieldList->findText("Seen"));
      form.SelectFieldListChange(0);
      filter.checkBox->setChecked(true);
      return int(QDialog::Accepted);
    }));
  } else {
    session.Dialogs().steps.push_back(DialogScript::For<TFiltersForm>([](TFiltersForm& form) {
      form.DisableButtonClick();
      return int(TFiltersForm::kDisableFilters);
    }));
  }
  session.View(w)->Button("FiltersButton")->click();
  // The setting belongs to the database, so in the model it holds for every window on it.
  session.Model().databases[session.Model().windows[w].database].settings.filterSeen = on;
  session.ExpectActiveList(w);
}

void Save(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  ModelWindow& window = session.Model().windows[w];
  // With an editor open, Save is given while the editor or the list is in front.
  const bool fromEditor = window.editor && session.Choose(2) == 0;
  if (fromEditor) {
    session.ActivateEditor(w);
  } else {
    session.ActivateList(w);
  }
  session.Frame().Actions().FileSave->trigger();
  // Save given from the editor stores and closes it. Given from the list, an open editor stays
  // open and its typed values are not part of what the model saves.
  if (fromEditor) {
    session.CommitEditorInModel(w);
    CloseEditorInModel(session, w, true);
  }
  // Comes after the commit, so that the saved state includes the editor's record.
  session.Model().databases[window.database].Saved();
  session.ExpectSavedFile(window.database);
}

// Closes window w's database with a command that asks first (Close, Reload), answering
// Save or Don't Save.  The question comes for a changed database or one an editor would
// change; the open editor is stored only when the answer is to save; the database read
// again gets keys anew.
void CloseInModel(UserSession& session, int w, bool save, QAction& command) {
  ModelWindow& window = session.Model().windows[w];
  ModelDatabase& database = session.Model().databases[window.database];
  session.ActivateList(w);
  TEditRecord* editor = session.Editor(w);
  const bool asked =
      session.View(w)->Database->IsModified() || (editor && editor->WouldStoreChanges());
  session.Prompts().answers.push_back(save ? Answer::Yes : Answer::No);
  session.AllowUnaskedQuestions();
  command.trigger();
  if (window.editor && asked && save) session.CommitEditorInModel(w);
  window.editor.reset();
  window.clickEnabled = true;
  // The window that shows the file again starts without words in its filter bar.
  window.words.clear();
  if (save && asked) database.Saved();
  database.Reverted();
}

void CloseAndReopen(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  ModelWindow& window = session.Model().windows[w];
  ModelDatabase& database = session.Model().databases[window.database];
  const bool save = session.Choose(2) == 0;
  CloseInModel(session, w, save, *session.Frame().Actions().FileClose);
  session.Prompts().files.push_back(database.path);
  session.Frame().Actions().FileOpen->trigger();
  TDBListView* view = session.Frame().FindOpenWindow(database.path);
  window.slot = view ? view->Slot : -1;
  session.ExpectActiveList(w);
}

// Changes only which window is in front, which decides what later operations see as the active
// editor.
void ActivateList(UserSession& session) {
  session.ActivateList(Pick(session, session.OpenWindows()));
}

void ActivateEditor(UserSession& session) {
  session.ActivateEditor(Pick(session, session.WindowsWithEditor()));
}

bool AnyWindow(const UserSession& session) {
  return !session.OpenWindows().empty();
}
bool AnyEditor(const UserSession& session) {
  return !session.WindowsWithEditor().empty();
}

// A condition must cover the list its operation picks from. OpenEditorOnRow therefore asks for a
// window with rows, as an open database can be empty, and EditorStep for a button that is shown,
// as having an editor is not enough.
const RegisterSessionOperations kEditOperations({
    {"OpenEditorOnRow", 6, [](const UserSession& s) { return !WindowsWithRows(s).empty(); },
     OpenEditorOnRow},
    {"EditValue", 8, AnyEditor, EditValue},
    {"EditorOK", 4, AnyEditor, EditorOK},
    {"EditorCancel", 1, AnyEditor, EditorCancel},
    {"EditorStep", 2, [](const UserSession& s) { return !Steps(s).empty(); }, EditorStep},
    {"EditorNew", 2, AnyEditor, EditorNew},
    {"EditorDelete", 1, AnyEditor, EditorDelete},
    {"ListNewRecord", 2, AnyWindow, ListNewRecord},
    {"ToTop", 1, AnyWindow, [](UserSession& s) { MoveTo(s, true); }},
    {"ToBottom", 1, AnyWindow, [](UserSession& s) { MoveTo(s, false); }},
    {"Find", 2, AnyWindow, Find},
    {"FindAgain", 1, AnyWindow, FindAgain},
    {"Sort", 1, AnyWindow, Sort},
    {"Filter", 2, AnyWindow, Filter},
    {"Save", 1, AnyWindow, Save},
    {"CloseAndReopen", 1, AnyWindow, CloseAndReopen},
    {"ActivateList", 2, AnyWindow, ActivateList},
    {"ActivateEditor", 2, AnyEditor, ActivateEditor},
});

// ---- The desktop's keys for the same commands ---------------------------------------

// Makes a row of the window's grid its current row, with the list in front.
void ChooseRow(UserSession& session, int w, int row) {
  session.ActivateList(w);
  TDBListView* view = session.View(w);
  view->Grid()->setFocus();
  view->Grid()->selectionModel()->setCurrentIndex(
      view->Model()->index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// F2 on a row: what Enter does.
void EditKeyOnRow(UserSession& session) {
  const int w = Pick(session, WindowsWithRows(session));
  const int row = session.Choose(session.RowCount(w));
  const std::uint32_t key = session.KeyOfRow(w, row);
  ChooseRow(session, w, row);
  session.Frame().Actions().RecordEdit->trigger();
  OpenEditorInModel(session, w, key);
}

// Delete on a row, answered Yes or No.  With the window's editor open it is the editor's
// Delete; otherwise the row's record goes, after the other windows' editors were stored.
void DeleteKeyOnRow(UserSession& session) {
  const int w = Pick(session, WindowsWithRows(session));
  const int row = session.Choose(session.RowCount(w));
  const bool yes = session.Choose(2) == 0;
  SessionModel& model = session.Model();
  ModelWindow& window = model.windows[w];
  const int database = window.database;
  const std::optional<ModelEditor> editor = window.editor;
  const std::uint32_t key = editor ? editor->key : session.KeyOfRow(w, row);
  ChooseRow(session, w, row);
  const bool asked = !editor || editor->key != 0;
  if (asked) session.Prompts().answers.push_back(yes ? Answer::Yes : Answer::No);
  session.Frame().Actions().RecordDelete->trigger();
  if (asked && !yes) return;
  if (asked) {
    for (int other : model.WindowsOf(database)) {
      if (other == w || !model.windows[other].editor) continue;
      session.CommitEditorInModel(other);
      CloseEditorInModel(session, other, false);
    }
    if (model.databases[database].records.erase(key) == 0) {
      session.ExpectMessage(UserSession::kRecordGone);
    }
  }
  if (editor) CloseEditorInModel(session, w, true);
}

void FindAgainByKey(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  session.ActivateList(w);
  const std::uint32_t before = CurrentKey(session, w);
  session.Frame().Actions().EditFindAgain->trigger();
  session.AllowMessage(kNotFound);
  FollowClearedBar(session, w, before);
  session.ExpectActiveList(w);
}

// The windows that alone show their database: Reload reads those again.
std::vector<int> ReloadableWindows(const UserSession& session) {
  std::vector<int> found;
  for (int w : session.OpenWindows()) {
    if (session.Model().WindowsOf(session.Model().windows[w].database).size() == 1) {
      found.push_back(w);
    }
  }
  return found;
}

// File > Reload, answering the closing question Save or Don't Save.
void Reload(UserSession& session) {
  const int w = Pick(session, ReloadableWindows(session));
  const bool save = session.Choose(2) == 0;
  CloseInModel(session, w, save, *session.Frame().Actions().FileReload);
  session.ExpectActiveList(w);
}

const RegisterSessionOperations kKeyOperations({
    {"EditKeyOnRow", 2, [](const UserSession& s) { return !WindowsWithRows(s).empty(); },
     EditKeyOnRow},
    {"DeleteKeyOnRow", 1, [](const UserSession& s) { return !WindowsWithRows(s).empty(); },
     DeleteKeyOnRow},
    {"FindAgainByKey", 1, AnyWindow, FindAgainByKey},
    {"Reload", 1, [](const UserSession& s) { return !ReloadableWindows(s).empty(); }, Reload},
});

}  // namespace
}  // namespace corvella::test
