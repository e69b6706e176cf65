// The operations of a session on the filter bar and on Find and Replace: words typed into a
// window's filter bar (or cleared with Escape), and Replace All of a name or of a count's
// digit, in the records shown or in all records, with the editors on the database open.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cctype>

#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/FilterBar.h"
#include "views/TDBListView.h"
#include "views/TFindReplaceForm.h"

namespace corvella::test {
namespace {

int Pick(UserSession& session, const std::vector<int>& windows) {
  return windows[static_cast<std::size_t>(session.Choose(static_cast<int>(windows.size())))];
}

// A name of a record of the window's database ("" when it has none).
std::string SomeName(UserSession& session, int w) {
  std::vector<std::string> names;
  const SessionModel& model = session.Model();
  for (const auto& [key, values] : model.databases[model.windows[w].database].records) {
    if (!values[SessionModel::kName].empty()) names.push_back(values[SessionModel::kName]);
  }
  if (names.empty()) return "";
  return names[static_cast<std::size_t>(session.Choose(static_cast<int>(names.size())))];
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Ctrl+Shift+F, the words typed over the ones there, and Enter to the grid; or Escape, which
// clears them.
void TypeWords(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  std::string words;
  switch (session.Choose(6)) {
    case 0:
      break;  // Escape
    case 1:
      words = std::to_string(session.Choose(10));
      break;
    case 2:
      words = "n00";
      break;
    case 3:
      words = Upper(SomeName(session, w));
      break;
    case 4:
      words = "N " + std::to_string(session.Choose(10));
      break;
    default:
      words = "xyz";
      break;
  }
  session.ActivateList(w);
  session.Frame().Actions().ViewFilterBar->trigger();
  QWidget* box = QApplication::focusWidget();
  if (box != session.View(w)->WordsBar()->Edit()) {
    session.Fail("Ctrl+Shift+F did not put the cursor into the filter bar");
    return;
  }
  if (words.empty()) {
    QTest::keyClick(box, Qt::Key_Escape);
  } else {
    QTest::keyClicks(box, QString::fromStdString(words));
    QTest::keyClick(box, Qt::Key_Return);
  }
  session.Model().windows[w].words = words;
  session.ExpectActiveList(w);
}

// The text with every occurrence of find (letter case ignored) replaced.
bool ReplaceIn(std::string& text, const std::string& find, const std::string& replacement) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string out;
  std::size_t from = 0;
  bool replaced = false;
  for (std::size_t at = lower.find(find); at != std::string::npos; at = lower.find(find, from)) {
    out += text.substr(from, at - from) + replacement;
    from = at + find.size();
    replaced = true;
  }
  text = out + text.substr(from);
  return replaced;
}

// Edit > Find and Replace, Replace All: a record's name by a fresh one (only that record
// holds it), or a digit of the counts once they are texts, by another digit.
void ReplaceAll(UserSession& session) {
  const int w = Pick(session, session.OpenWindows());
  SessionModel& model = session.Model();
  const int d = model.windows[w].database;
  ModelDatabase& database = model.databases[d];
  const bool digits = database.settings.countIsText && session.Choose(3) == 0;
  std::string find = digits ? std::to_string(session.Choose(10)) : SomeName(session, w);
  if (find.empty()) find = "n";
  // A digit other than 0, so that a count stays a number as the Count field reads it.
  const std::string replacement =
      digits ? std::to_string(1 + session.Choose(9)) : session.FreshName();
  const bool shownOnly = session.Choose(2) == 0;
  const int field = session.Choose(2);  // every text field, or the field searched alone
  session.ActivateList(w);
  session.Frame().Actions().EditReplace->trigger();
  TFindReplaceForm* form = session.View(w)->FindReplaceForm();
  if (!form) {
    session.Fail("Ctrl+H opened no Find and Replace window");
    return;
  }
  form->FindText()->setText(QString::fromStdString(session.Choose(2) ? Upper(find) : find));
  form->ReplaceText()->setText(QString::fromStdString(replacement));
  form->Field()->setCurrentIndex(field == 0 ? 0
                                            : form->Field()->findText(digits ? "Count" : "Name"));
  (shownOnly ? form->RecordsShown() : form->AllRecords())->setChecked(true);
  form->ReplaceAllClick();
  form->close();
  // Back in the frame, as the window system (or a click on it) brings it back.
  session.Frame().activateWindow();
  if (!QTest::qWaitFor([&session] { return QApplication::activeWindow() == &session.Frame(); })) {
    session.Fail("the frame did not come back in front");
  }

  // What the editors on the database hold is stored first; they stay open and show their
  // records as they are after.
  const std::vector<int> editing = model.WindowsOf(d);
  for (int other : editing) session.StoreEditorInModel(other);
  // Every text field: the name, and the count while it is a text; else the one field.
  std::vector<int> searched;
  if (field == 0 || !digits) searched.push_back(SessionModel::kName);
  if ((field == 0 && database.settings.countIsText) || digits)
    searched.push_back(SessionModel::kCount);
  const auto replace = [&](RecordValues& values, bool inScope) {
    bool replaced = false;
    for (int slot : searched) {
      if (inScope && ReplaceIn(values[slot], find, replacement)) replaced = true;
    }
    return replaced;
  };
  for (auto& [key, values] : database.records) {
    replace(values, !shownOnly || model.Shows(w, values));
  }
  for (RecordValues& values : database.added) {
    const RecordValues before = values;
    if (!replace(values, !shownOnly || model.Shows(w, before))) continue;
    // An editor holding the new record it stored shows the replacement too, as loaded.
    for (int other : editing) {
      auto& editor = model.windows[other].editor;
      if (editor && editor->key == ModelEditor::kStoredKey && editor->values == before) {
        editor->values = values;
        editor->Loaded();
      }
    }
  }
  for (int other : editing) session.ShowModelRecordInEditor(other);
  session.ExpectActiveList(w);
}

const RegisterSessionOperations kSearchOperations({
    {"TypeWords", 3, [](const UserSession& s) { return !s.OpenWindows().empty(); }, TypeWords},
    {"ReplaceAll", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); }, ReplaceAll},
});

}  // namespace
}  // namespace corvella::test
