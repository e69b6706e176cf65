// The operations of a session across databases and on their definitions: Move Records To,
// Copy Records To (from the list: the records in view; from an editor: its record), Delete
// Records, a field's type changed while editors are open (Count's, and the Unique field
// Number made again from its own values), Save As, and Exit answered
// Cancel (at the first question, or at a later one after the first was answered).
#include <QAction>
#include <QDialog>
#include <algorithm>
#include <set>

#include "frame/FrameActions.h"
#include "frame/PropertiesCommands.h"
#include "frame/TDatabaseListView.h"
#include "frame/TransferCommands.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/TDBListView.h"
#include "views/TDBProperties.h"
#include "views/TDeleteRecords.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"
#include "views/TSecurityForm.h"

namespace corvella::test {
namespace {

int Pick(UserSession& session, const std::vector<int>& windows) {
  return windows[static_cast<std::size_t>(session.Choose(static_cast<int>(windows.size())))];
}

// The open window of another database than the window's, or -1.
int OtherDatabaseWindow(const UserSession& session, int w) {
  const SessionModel& model = session.Model();
  for (int other : session.OpenWindows()) {
    if (model.windows[other].database != model.windows[w].database) return other;
  }
  return -1;
}

std::vector<int> WindowsWithAnother(const UserSession& session) {
  std::vector<int> found;
  for (int w : session.OpenWindows()) {
    if (OtherDatabaseWindow(session, w) >= 0) found.push_back(w);
  }
  return found;
}

// Moves or copies from window w's list (the records in view) or from its editor (the
// editor's record) into the other database.
void Transfer(UserSession& session, bool move) {
  const int w = Pick(session, WindowsWithAnother(session));
  SessionModel& model = session.Model();
  const bool fromEditor = model.windows[w].editor && session.Choose(2) == 0;
  ModelWindow& window = model.windows[w];
  ModelDatabase& source = model.databases[window.database];
  ModelDatabase& target = model.databases[model.windows[OtherDatabaseWindow(session, w)].database];
  if (fromEditor) {
    session.ActivateEditor(w);
  } else {
    session.ActivateList(w);
  }
  session.Prompts().files.push_back(target.path);
  if (!fromEditor && !window.words.empty()) session.Prompts().answers.push_back(Answer::Yes);
  FrameActions& actions = session.Frame().Actions();
  (move ? actions.ActionsMoveRecordsTo : actions.ActionsCopyRecordsTo)->trigger();
  session.ExpectActiveList(w);

  // The record an editor in front holds is stored, and the editor closes, before anything.
  std::vector<std::uint32_t> keys;
  bool gone = false;
  bool newRecord = false;
  RecordValues newValues;
  if (fromEditor) {
    const ModelEditor editor = *window.editor;
    gone = !model.CommitEditor(w);
    window.editor.reset();
    window.clickEnabled = true;
    if (gone) {
      session.ExpectMessage(UserSession::kRecordGone);
    } else if (editor.key == 0) {
      newRecord = true;
      newValues = editor.values;
    } else {
      keys.push_back(editor.key);
    }
  }
  if (source.settings.countIsText != target.settings.countIsText) {
    session.ExpectMessage(TransferCommands::MismatchMessage(target.path).ToUtf8());
    return;
  }
  if (gone) return;  // nothing to move
  if (!fromEditor) {
    // Every editor on the source is stored first: the records leave with what was typed.
    for (int other : model.WindowsOf(window.database)) {
      if (!model.windows[other].editor) continue;
      session.CommitEditorInModel(other);
      model.windows[other].editor.reset();
      model.windows[other].clickEnabled = true;
    }
    // A record stored as new by that is in view when its values are; the window's filter
    // bar narrows what it moves, after a question that names the count.
    const auto shown = [&model, w](const RecordValues& v) { return model.Shows(w, v); };
    for (const RecordValues& values : source.added) {
      if (shown(values)) target.added.push_back(values);
    }
    if (move) std::erase_if(source.added, shown);
    keys = model.KeysShown(w);
  }
  if (newRecord) {
    // The new record is stored; its key is learned after the step, its values are known.
    target.added.push_back(newValues);
    if (move) {
      auto added = std::find(source.added.begin(), source.added.end(), newValues);
      if (added != source.added.end()) source.added.erase(added);
    }
  }
  for (std::uint32_t key : keys) {
    target.added.push_back(source.records.at(key));
    if (move) source.records.erase(key);
  }
}

void DeleteRecords(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  const int mode = session.Choose(3);
  SessionModel& model = session.Model();
  ModelDatabase& database = model.databases[model.windows[w].database];
  session.ActivateList(w);
  // With the filter bar's words the records shown are deleted, after a question.
  const bool narrowed = !model.windows[w].words.empty();
  if (narrowed) {
    session.Prompts().answers.push_back(Answer::Yes);
  } else {
    session.Dialogs().steps.push_back(DialogScript::For<TDeleteRecords>([mode](TDeleteRecords& d) {
      d.SetChoice(mode);
      return int(QDialog::Accepted);
    }));
  }
  session.Frame().Actions().ActionsDeleteRecords->trigger();
  session.ExpectActiveList(w);
  // The editors of the other windows on the database are stored and closed first; the
  // window's own editor stays open (its record may go: storing it then says so).
  for (int other : model.WindowsOf(model.windows[w].database)) {
    if (other == w || !model.windows[other].editor) continue;
    session.CommitEditorInModel(other);
    model.windows[other].editor.reset();
    model.windows[other].clickEnabled = true;
  }
  std::erase_if(database.records, [&](const auto& record) {
    if (narrowed) return model.Shows(w, record.second);
    const bool inView = database.InView(record.second);
    return mode == TDeleteRecords::AllRecords ||
           (mode == TDeleteRecords::WithinFilterRange ? inView : !inView);
  });
}

// The Count field becomes a Text field, or an Integer field again, from the column menu.
// The values read the same either way; every open editor on the database is stored first
// and shows the converted record after.
void ChangeCountType(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  SessionModel& model = session.Model();
  const int d = model.windows[w].database;
  ModelDatabase& database = model.databases[d];
  const FieldType type = database.settings.countIsText ? FieldType::Integer : FieldType::Text;
  session.ActivateList(w);
  session.Dialogs().steps.push_back(DialogScript::For<TEditFieldForm>([type](TEditFieldForm& f) {
    f.FieldTypesList->setCurrentIndex(static_cast<int>(type));
    return int(QDialog::Accepted);
  }));
  TDBListView* view = session.View(w);
  view->SelectedField = UserSession::kCountSlot;
  view->FieldPropertiesClick();
  session.ExpectActiveList(w);
  const std::vector<int> editing = model.WindowsOf(d);
  for (int other : editing) session.StoreEditorInModel(other);
  // An empty text becomes the number 0; every other count reads the same.
  auto convert = [type](RecordValues& values) {
    if (type == FieldType::Integer && values[SessionModel::kCount].empty()) {
      values[SessionModel::kCount] = "0";
    }
  };
  for (auto& record : database.records) convert(record.second);
  for (RecordValues& values : database.added) convert(values);
  for (int other : editing) {
    if (!model.windows[other].editor) continue;
    convert(model.windows[other].editor->values);
    convert(model.windows[other].editor->loaded);
    session.ShowModelRecordInEditor(other);
  }
  database.settings.countIsText = type == FieldType::Text;
}

// File > DB Properties: the hidden Number field becomes a Text field and then a Unique
// field again from its texts (answering Yes to using the existing data), in one dialog.
// Every record keeps its number; the next number stays past every number handed out,
// also those of records deleted since (the session sees a number twice otherwise).
void RenumberFromTheValues(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  SessionModel& model = session.Model();
  const int d = model.windows[w].database;
  session.ActivateList(w);
  DialogScript& dialogs = session.Dialogs();
  auto typeTo = [](FieldType type) {
    return DialogScript::For<TEditFieldForm>([type](TEditFieldForm& form) {
      form.FieldTypesList->setCurrentIndex(static_cast<int>(type));
      form.MaxCharacters->setText("20");
      return int(QDialog::Accepted);
    });
  };
  dialogs.steps.push_back(DialogScript::For<TDBProperties>([&dialogs, typeTo](TDBProperties& dialog) {
    dialogs.steps.push_back(typeTo(FieldType::Text));
    dialog.EditFieldsListClick(UserSession::kNumberSlot);
    dialogs.steps.push_back(typeTo(FieldType::Unique));
    dialog.EditFieldsListClick(UserSession::kNumberSlot);
    dialog.OKClick();
    return dialog.result();
  }));
  // With records, the way back asks whether to use the texts.
  session.Prompts().answers.push_back(Answer::Yes);
  session.AllowUnaskedQuestions();
  session.Frame().Properties().FileDBPropertiesExecute();
  const std::vector<int> editing = model.WindowsOf(d);
  for (int other : editing) session.StoreEditorInModel(other);
  for (int other : editing) session.ShowModelRecordInEditor(other);
}

// Move or Copy Records To from window w's list (the records in view) into the file that no
// window shows: the file is written at once, and the source's step keeps it, so that Undo
// puts the file back too.
void TransferToFile(UserSession& session, bool move) {
  const int w = Pick(session, session.OpenWindows());
  SessionModel& model = session.Model();
  ModelWindow& window = model.windows[w];
  ModelDatabase& source = model.databases[window.database];
  ModelFile& file = model.files[0];
  session.ActivateList(w);
  session.Prompts().files.push_back(file.path);
  // With the filter bar's words the records shown go, after a question that names them.
  if (!window.words.empty()) session.Prompts().answers.push_back(Answer::Yes);
  FrameActions& actions = session.Frame().Actions();
  (move ? actions.ActionsMoveRecordsTo : actions.ActionsCopyRecordsTo)->trigger();
  session.ExpectActiveList(w);
  if (source.settings.countIsText) {  // the file's Count is an Integer field
    session.ExpectMessage(TransferCommands::MismatchMessage(file.path).ToUtf8());
    return;
  }
  for (int other : model.WindowsOf(window.database)) {
    if (!model.windows[other].editor) continue;
    session.CommitEditorInModel(other);
    model.windows[other].editor.reset();
    model.windows[other].clickEnabled = true;
  }
  std::vector<RecordValues> moved;
  const auto shown = [&model, w](const RecordValues& v) { return model.Shows(w, v); };
  for (const RecordValues& values : source.added) {
    if (shown(values)) moved.push_back(values);
  }
  if (move) std::erase_if(source.added, shown);
  for (std::uint32_t key : model.KeysShown(w)) {
    moved.push_back(source.records.at(key));
    if (move) source.records.erase(key);
  }
  if (moved.empty()) return;  // nothing to write
  ModelFileSide side{0, ++session.FileWrites(), file.version, {}, file.records};
  file.records.insert(file.records.end(), moved.begin(), moved.end());
  file.version = side.holds;
  side.holdsRecords = file.records;
  session.ExpectFile(0);
  session.NoteFileSide(window.database, std::move(side));
}

// DB Properties > Security: an unprotected database gets a password, and editing its popup
// lists requires it; a protected one loses both.  The editors on it are stored first and
// shown again after.
void ToggleProtection(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  SessionModel& model = session.Model();
  const int d = model.windows[w].database;
  ModelDatabase& database = model.databases[d];
  const std::string password =
      database.settings.password.empty() ? "pw" + std::to_string(session.Choose(100)) : "";
  session.ActivateList(w);
  DialogScript& dialogs = session.Dialogs();
  dialogs.steps.push_back(
      DialogScript::For<TDBProperties>([&dialogs, password](TDBProperties& dialog) {
        dialogs.steps.push_back(DialogScript::For<TSecurityForm>([password](TSecurityForm& form) {
          form.List(static_cast<int>(AccessAction::EditPopups))
              ->setCurrentIndex(password.empty() ? 0 : 1);
          form.Password->setText(QString::fromStdString(password));
          form.ConfirmPassword->setText(QString::fromStdString(password));
          form.OK->click();
          return form.result();
        }));
        dialog.SecurityClick();
        dialog.OKClick();
        return dialog.result();
      }));
  session.Frame().Properties().FileDBPropertiesExecute();
  const std::vector<int> editing = model.WindowsOf(d);
  for (int other : editing) session.StoreEditorInModel(other);
  for (int other : editing) session.ShowModelRecordInEditor(other);
  database.settings.password = password;
}

void SaveAs(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  SessionModel& model = session.Model();
  ModelWindow& window = model.windows[w];
  ModelDatabase& database = model.databases[window.database];
  const bool fromEditor = window.editor && session.Choose(2) == 0;
  if (fromEditor) {
    session.ActivateEditor(w);
  } else {
    session.ActivateList(w);
  }
  const std::string path = session.NewFilePath();
  session.Prompts().files.push_back(path);
  session.Frame().Actions().FileSaveAs->trigger();
  if (fromEditor) {
    session.CommitEditorInModel(w);
    window.editor.reset();
    window.clickEnabled = true;
    session.ExpectActiveList(w);
  }
  database.path = path;
  database.Saved();
  session.ExpectSavedFile(window.database);
}

// File > Exit, Cancel at the first question: every window and editor stays exactly as it
// was (the editors' typing is stored only once the answers say the program ends).  A
// question comes when some database has unsaved changes, its own or an editor's; without
// one, Exit would end the session.
bool ExitCanBeCancelled(const UserSession& session) {
  for (int w : session.OpenWindows()) {
    TDBListView* view = session.View(w);
    if (view && view->Database && view->Database->IsModified()) return true;
    if (session.Editor(w) && session.Editor(w)->WouldStoreChanges()) return true;
  }
  return false;
}

void ExitCancel(UserSession& session) {
  session.Prompts().answers.push_back(Answer::Cancel);
  session.Frame().Actions().FileExit->trigger();
}

// File > Exit answered Yes or No for the first database and Cancel for the second: nothing
// is saved or closed until every answer is in, so every window stays as it was.
bool ExitCanBeCancelledLater(const UserSession& session) {
  std::set<const CorvellaPDB*> modified;
  for (int w : session.OpenWindows()) {
    TDBListView* view = session.View(w);
    if (!view || !view->Database) continue;
    if (view->Database->IsModified() ||
        (session.Editor(w) && session.Editor(w)->WouldStoreChanges())) {
      modified.insert(view->Database.get());
    }
  }
  return modified.size() >= 2;
}

void ExitCancelLater(UserSession& session) {
  session.Prompts().answers.push_back(session.Choose(2) == 0 ? Answer::Yes : Answer::No);
  session.Prompts().answers.push_back(Answer::Cancel);
  session.Frame().Actions().FileExit->trigger();
}

const RegisterSessionOperations kRecordCommandOperations({
    {"MoveRecords", 1, [](const UserSession& s) { return !WindowsWithAnother(s).empty(); },
     [](UserSession& s) { Transfer(s, true); }},
    {"CopyRecords", 1, [](const UserSession& s) { return !WindowsWithAnother(s).empty(); },
     [](UserSession& s) { Transfer(s, false); }},
    {"DeleteRecords", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); },
     DeleteRecords},
    {"ChangeCountType", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); },
     ChangeCountType},
    {"SaveAs", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); }, SaveAs},
    {"MoveRecordsToFile", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); },
     [](UserSession& s) { TransferToFile(s, true); }},
    {"CopyRecordsToFile", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); },
     [](UserSession& s) { TransferToFile(s, false); }},
    {"ToggleProtection", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); },
     ToggleProtection},
    {"RenumberFromTheValues", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); },
     RenumberFromTheValues},
    {"ExitCancel", 1, ExitCanBeCancelled, ExitCancel},
    {"ExitCancelLater", 1, ExitCanBeCancelledLater, ExitCancelLater},
});

}  // namespace
}  // namespace corvella::test
