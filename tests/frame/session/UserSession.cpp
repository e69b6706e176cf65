/*
 * Drives the real frame and a plain model through the same steps and stops at the first point
 * where they differ. The constructor writes the databases, opens them and runs a first check,
 * which teaches the model the record keys. After that RandomStep or Replay hands an operation to
 * RunStep, which clears the last step's expectations, runs the operation, lets Check settle the
 * windows and compare, and then follows the undo history. Operations change the model and the
 * windows themselves and announce messages, files and focus through the Expect methods. The first
 * failure is kept for good, so later steps also return false.
 */
#include "frame/session/UserSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella::test {

// CheckMessages compares whole strings, so this must equal the text the editor shows, character
// for character.
const char* const UserSession::kRecordGone =
    "The record shown here was deleted meanwhile, so your changes to it cannot be stored.";

namespace {

// For failure texts: the values n0002, 7 and 1 become "(n0002|7|1)".
std::string Join(const RecordValues& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i == 0 ? "" : "|") + values[i];
  return "(" + text + ")";
}

// Takes a copy, so the caller's order stays as it is. Two sorted lists are equal when they hold
// the same records equally often, whatever order they were stored in.
std::vector<RecordValues> Sorted(std::vector<RecordValues> records) {
  std::sort(records.begin(), records.end());
  return records;
}

std::string Describe(const std::vector<RecordValues>& records) {
  std::string text;
  for (const RecordValues& values : records) text += Join(values) + " ";
  return text;
}

}  // namespace

// The frame must be the active window, because the checks on active lists and keyboard focus
// depend on it. The Check at the end also moves the starting records from added to records under
// their real keys, which operations need before the first step.
UserSession::UserSession(std::uint64_t seed) : seed_(seed), random_(seed) {
  environment_.MakeFrame();
  environment_.frame->resize(1000, 700);
  environment_.frame->show();
  environment_.frame->activateWindow();
  if (!QTest::qWaitForWindowActive(environment_.frame.get()))
    Fail("the frame did not become active");
  WriteDatabases();
  OpenDatabases();
  if (!Check()) failure_ = "the session could not start: " + failure_;
}

UserSession::~UserSession() {
  // Nothing may ask on the way out.
  for (int window : OpenWindows()) {
    // A database still marked as modified could make its window ask about saving while the frame
    // is destroyed.
    if (TDBListView* view = View(window); view && view->Database) {
      view->Database->SetModified(false);
    }
  }
  environment_.prompts.answers.clear();
  environment_.frame.reset();
}

void UserSession::WriteDatabases() {
  // Two databases shown in windows, and a third that no window shows (records are moved
  // and copied into its file).
  const char* const names[kDatabases + 1] = {"Alpha", "Beta", "Gamma"};
  // Runs once more than there are open databases: with kDatabases 2, passes 0 and 1 become model
  // databases and pass 2 becomes the file without a window.
  for (int d = 0; d <= kDatabases; ++d) {
    std::vector<RecordValues> records;
    for (int r = 0; r < 5; ++r) {
      // The fifteen records get different counts, since 7 and 20 share no factor: the record d 1,
      // r 3 gets 8 * 7 % 20 = 16. Seen is set for r 1 and 3.
      records.push_back({FreshName(), std::to_string((d * 5 + r) * 7 % 20), r % 2 ? "1" : "0"});
    }
    const std::string path = environment_.files.Write(
        std::string(names[d]) + ".PDB", names[d], [&records](CorvellaPDB& database) {
          DefineFields(database, {{kNameSlot, FieldType::Text, "Name", 60},
                                  {kCountSlot, FieldType::Integer, "Count", 30},
                                  {kSeenSlot, FieldType::CheckBox, "Seen", 20},
                                  {kNumberSlot, FieldType::Unique, "Number", 0}});
          for (const RecordValues& values : records) {
            EditBuffer buffer = database.NewEditBuffer();
            buffer.SetText(kNameSlot, values[0]);
            buffer.SetText(kCountSlot, values[1]);
            buffer.SetByte(kSeenSlot, values[2] == "1" ? 1 : 0);
            // The Unique number is given before the record is added. It is not part of
            // RecordValues; CheckDatabase reads it from the database separately.
            database.AssignUniqueNumbers(buffer);
            database.AddRecord(buffer);
          }
        });
    if (d == kDatabases) {
      model_.files.push_back(ModelFile{path, records, 0});
      continue;
    }
    ModelDatabase database;
    database.path = path;
    // The keys are not known here, so the records wait in added until the first CheckDatabase
    // finds them by their values.
    database.added = records;
    database.savedRecords = records;
    model_.databases.push_back(database);
  }
}

void UserSession::OpenDatabases() {
  for (int d = 0; d < kDatabases; ++d) {
    // The model window keeps the slot, which is how View finds the real list view later. At the
    // start window and database numbers are the same.
    const int slot = environment_.frame->FindFreeSlot();
    environment_.frame->OpenDatabaseFile(model_.databases[d].path, slot);
    ModelWindow window;
    window.database = d;
    window.slot = slot;
    model_.windows.push_back(window);
  }
}

// ---- Steps ----------------------------------------------------------------------------

bool UserSession::RandomStep() {
  // Picks by weight among the operations possible now. An operation of weight 0 is not picked
  // here, though Replay can still run it by name.
  std::vector<const SessionOperation*> possible;
  int total = 0;
  for (const SessionOperation& operation : SessionOperations()) {
    if (operation.weight > 0 && operation.possible(*this)) {
      possible.push_back(&operation);
      total += operation.weight;
    }
  }
  if (possible.empty()) {
    Fail("no operation is possible");
    return false;
  }
  // With weights 2 and 1 the total is 3: picks 0 and 1 fall below zero at the first operation,
  // while pick 2 goes to 0 there and to -1 at the second. This draw is not recorded as a choice;
  // the step's name stands for it.
  int pick = static_cast<int>(random_() % static_cast<std::uint64_t>(total));
  for (const SessionOperation* operation : possible) {
    pick -= operation->weight;
    if (pick < 0) return RunStep(*operation);
  }
  return RunStep(*possible.back());
}

// Takes a line as RunStep records it, such as "Undo 0 1": the operation's name, then its choices
// in the order they were made. The generator is not used while replaying.
bool UserSession::Replay(const std::string& step) {
  std::istringstream words(step);
  std::string name;
  words >> name;
  const SessionOperation* operation = FindSessionOperation(name);
  if (!operation) {
    Fail("no operation is called " + name);
    return false;
  }
  if (!operation->possible(*this)) {
    // RunStep is not reached here, so the step is added by hand to appear in the report and in the
    // failure's step number.
    steps_.push_back(step);
    Fail("the step is not possible now");
    return false;
  }
  replayChoices_.clear();
  for (int choice; words >> choice;) replayChoices_.push_back(choice);
  replaying_ = true;
  const bool agreed = RunStep(*operation);
  replaying_ = false;
  // Choices left over mean that the operation took another path than when it was recorded, even if
  // every check agreed.
  if (agreed && !replayChoices_.empty()) {
    Fail("the step made fewer choices than recorded");
    return false;
  }
  return agreed;
}

// The order matters: expectations are cleared and the histories noted before the operation runs,
// and the history is followed only once the step has passed its check.
bool UserSession::RunStep(const SessionOperation& operation) {
  stepChoices_.clear();
  expectedMessages_.clear();
  allowedMessages_.clear();
  expectedActive_ = -1;
  answersOptional_ = false;
  expectedFiles_.clear();
  expectedModelFiles_.clear();
  fileSides_.clear();
  // Messages of earlier steps stay in the list; CheckMessages starts reading at this index.
  messagesBefore_ = environment_.prompts.Messages().size();
  // The name goes in before the operation runs, so that a failure inside it already counts this
  // step. The choices are appended once they are known.
  steps_.push_back(operation.name);
  // Taken now because the state before the operation is what an undo of this step must bring back.
  const std::vector<HistoryBefore> histories = HistoriesNow();
  historyStepTaken_ = false;
  operation.run(*this);
  std::string& line = steps_.back();
  for (int choice : stepChoices_) line += " " + std::to_string(choice);
  // Printed before Check, so records the step added still stand under "added", without a key.
  if (std::getenv("CORVELLA_SESSION_TRACE"))
    std::fprintf(stderr, "%s\n%s", line.c_str(), ModelText().c_str());
  if (!failure_.empty() || !Check()) return false;
  // An undo or redo has already moved the states between the model's two lists; following the
  // counts as well would disturb them.
  if (!historyStepTaken_) FollowHistories(histories);
  fileSides_.clear();
  return true;
}

// The first window stands for all windows of the database. Null also when its database is not
// loaded.
const CorvellaPDB* UserSession::ShownDatabase(int database) const {
  const std::vector<int> windows = model_.WindowsOf(database);
  TDBListView* view = windows.empty() ? nullptr : View(windows.front());
  return view && view->Database && view->Database->IsLoaded() ? view->Database.get() : nullptr;
}

std::vector<UserSession::HistoryBefore> UserSession::HistoriesNow() const {
  // A database that is not shown keeps the default entry with shown false, which makes
  // FollowHistories drop its states.
  std::vector<HistoryBefore> histories(model_.databases.size());
  for (std::size_t d = 0; d < histories.size(); ++d) {
    const CorvellaPDB* database = ShownDatabase(static_cast<int>(d));
    if (!database) continue;
    histories[d] = {true, database->History().UndoCount(), database->History().RedoCount(),
                    model_.databases[d].State()};
  }
  return histories;
}

// Compares the real undo and redo counts with those before the step, to keep the model's states in
// line with the steps the database can really take back.
void UserSession::FollowHistories(const std::vector<HistoryBefore>& before) {
  for (std::size_t d = 0; d < before.size(); ++d) {
    ModelDatabase& model = model_.databases[d];
    const CorvellaPDB* database = ShownDatabase(static_cast<int>(d));
    const HistoryBefore& was = before[d];
    if (database && was.shown) {
      const std::size_t undo = database->History().UndoCount();
      const std::size_t redo = database->History().RedoCount();
      if (undo == was.undo && redo == was.redo) continue;
      // One new step that also emptied the redo list: going from 3 undo and 1 redo to 4 and 0
      // keeps the state before the step. Going from 3 and 0 to 5 and 0 does not match and clears
      // both lists below.
      if (undo == was.undo + 1 && redo == 0) {
        model.undoStates.push_back(was.state);
        for (const auto& [noted, side] : fileSides_) {
          // A file the step wrote at once travels with the state, so that undoing the step can put
          // the file back too.
          if (noted == static_cast<int>(d)) model.undoStates.back().file = side;
        }
        model.redoStates.clear();
        continue;
      }
    }
    // Several steps at once, or a history that began again: only later steps are followed.
    model.undoStates.clear();
    model.redoStates.clear();
  }
}

// A count of 0 or less gives 0 without recording a choice, so a replay does not use one up there
// either. When a replay runs out of choices or finds one too large, the step fails but goes on
// with 0, which is a valid index for the caller.
int UserSession::Choose(int count) {
  if (count <= 0) return 0;
  int choice = 0;
  if (replaying_) {
    if (replayChoices_.empty()) {
      Fail("the step needs more choices than recorded");
    } else {
      choice = replayChoices_.front();
      replayChoices_.pop_front();
      if (choice >= count) {
        Fail("a recorded choice is out of range");
        choice = 0;
      }
    }
  } else {
    choice = static_cast<int>(random_() % static_cast<std::uint64_t>(count));
  }
  // Recorded while replaying too, so the report of a replay lists the same kind of lines.
  stepChoices_.push_back(choice);
  return choice;
}

std::string UserSession::FreshName() {
  // Of one length, so that no name holds another (Find looks for parts of texts).
  char name[16];
  // The first name is n0001. The width of four digits is a minimum, so the names keep one length
  // up to n9999.
  std::snprintf(name, sizeof name, "n%04d", ++names_);
  return name;
}

std::string UserSession::NewFilePath() {
  // The counter goes up with each call, even if the caller writes no file: Saved1.PDB, then
  // Saved2.PDB.
  return environment_.files.PathOf("Saved" + std::to_string(++savedFiles_) + ".PDB");
}

// Each step is printed in quotes with a comma after it, ready to be put in a list of strings and
// given to Replay one by one.
std::string UserSession::Report() const {
  std::string text = "seed " + std::to_string(seed_) + ": " + failure_ + "\nsteps:\n";
  for (const std::string& step : steps_) text += "  \"" + step + "\",\n";
  return text;
}

std::string UserSession::ModelText() const {
  std::string text;
  for (std::size_t d = 0; d < model_.databases.size(); ++d) {
    const ModelDatabase& database = model_.databases[d];
    text +=
        "  database " + std::to_string(d) + (database.settings.filterSeen ? " filtered" : "") + ":";
    for (const auto& [key, values] : database.records) {
      text += " " + std::to_string(key) + Join(values);
    }
    text += " added: " + Describe(database.added) + "\n";
  }
  for (std::size_t w = 0; w < model_.windows.size(); ++w) {
    const ModelWindow& window = model_.windows[w];
    text += "  window " + std::to_string(w) + " slot " + std::to_string(window.slot);
    if (window.editor) {
      text += " editor " + std::to_string(window.editor->key) + Join(window.editor->values);
    }
    text += window.clickEnabled ? "\n" : " (clicks off)\n";
  }
  return text;
}

void UserSession::Fail(const std::string& reason) {
  // Only the first reason is kept, since later mismatches are often just its consequences.
  // Failures before the first step are reported as step 0.
  if (failure_.empty()) failure_ = "step " + std::to_string(steps_.size()) + ": " + reason;
}

// ---- Windows --------------------------------------------------------------------------

TDBListView* UserSession::View(int window) const {
  if (window < 0 || window >= static_cast<int>(model_.windows.size())) return nullptr;
  const int slot = model_.windows[window].slot;
  // A negative slot marks a closed window; its entry stays in the model, so the numbers of the
  // other windows do not shift.
  return slot >= 0 ? environment_.frame->SlotView(slot) : nullptr;
}

TEditRecord* UserSession::Editor(int window) const {
  TDBListView* view = View(window);
  return view ? view->Editor.data() : nullptr;
}

std::vector<int> UserSession::OpenWindows() const {
  std::vector<int> open;
  for (int w = 0; w < static_cast<int>(model_.windows.size()); ++w) {
    if (model_.windows[w].slot >= 0) open.push_back(w);
  }
  return open;
}

std::vector<int> UserSession::WindowsWithEditor() const {
  std::vector<int> found;
  for (int w : OpenWindows()) {
    if (model_.windows[w].editor) found.push_back(w);
  }
  return found;
}

int UserSession::ActiveWindow() const {
  TDBListView* active = environment_.frame->ActiveListViewOnly();
  // An active editor counts for the list view that owns it, so its window is found as well.
  if (TEditRecord* editor = environment_.frame->ActiveEditor()) active = editor->Owner();
  for (int w : OpenWindows()) {
    if (View(w) == active) return w;
  }
  return -1;
}

bool UserSession::EditorIsActive(int window) const {
  // The first test is needed: without it a window that has no editor would count as active
  // whenever no editor is active, null being equal to null.
  return Editor(window) && environment_.frame->ActiveEditor() == Editor(window);
}

void UserSession::ActivateList(int window) {
  TDBListView* view = View(window);
  if (!view) return;
  // The MDI area activates the subwindow around the view, not the view itself. A view that sits in
  // no subwindow is left alone.
  auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
  if (sub) environment_.frame->MdiArea()->setActiveSubWindow(sub);
}

void UserSession::ActivateEditor(int window) {
  TEditRecord* editor = Editor(window);
  if (!editor) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
  if (sub) environment_.frame->MdiArea()->setActiveSubWindow(sub);
}

std::uint32_t UserSession::KeyOfRow(int window, int row) const {
  TDBListView* view = View(window);
  if (!view || row < 0 || row >= static_cast<int>(view->RowRecords.size())) return 0;
  // Goes from grid row to record index to key. Indexes can shift when records come and go, so the
  // model knows records by key; 0 stands for no record.
  return view->Database->RecordKeyAt(view->RowRecords[row]);
}

int UserSession::RowCount(int window) const {
  TDBListView* view = View(window);
  return view ? static_cast<int>(view->RowRecords.size()) : 0;
}

void UserSession::CommitEditorInModel(int window) {
  if (!model_.CommitEditor(window)) ExpectMessage(kRecordGone);
}

void UserSession::StoreEditorInModel(int window) {
  ModelWindow& shown = model_.windows[window];
  if (!shown.editor) return;
  const bool stored = model_.CommitEditor(window);
  if (!stored) ExpectMessage(kRecordGone);
  // Only after CommitEditor, which must still see 0 to treat the record as new. The real key is
  // not known yet: CheckDatabase replaces this mark with the editor's RecordKey.
  if (shown.editor->key == 0) shown.editor->key = ModelEditor::kStoredKey;
  // What it shows is stored now; typing for a record that is gone stays typing.
  if (stored) shown.editor->Loaded();
}

void UserSession::ShowModelRecordInEditor(int window) {
  ModelWindow& shown = model_.windows[window];
  if (!shown.editor || shown.editor->key == 0) return;
  const auto& records = model_.databases[shown.database].records;
  auto record = records.find(shown.editor->key);
  // An editor whose record is gone keeps what it shows, typing or not.
  if (record == records.end()) return;
  shown.editor->values = record->second;
  shown.editor->Loaded();
}

// ---- Expectations ---------------------------------------------------------------------

void UserSession::ExpectMessage(const std::string& text) {
  // Order and number count: CheckMessages compares the whole list with what was shown.
  expectedMessages_.push_back(text);
}

void UserSession::AllowMessage(const std::string& text) {
  // An allowed text is ignored however often it is shown, so the same text cannot also be expected
  // in one step.
  allowedMessages_.push_back(text);
}

void UserSession::ExpectActiveList(int window) {
  expectedActive_ = window;
}

void UserSession::ExpectSavedFile(int database) {
  // The file is compared with the model's savedRecords, not with its current records, so the
  // operation must bring savedRecords up to date as well.
  expectedFiles_.push_back(database);
}

void UserSession::ExpectFile(int file) {
  expectedModelFiles_.push_back(file);
}

void UserSession::NoteFileSide(int database, ModelFileSide side) {
  // Used only when the step turns out to be a single new step in this database's history; RunStep
  // drops it otherwise.
  fileSides_.emplace_back(database, std::move(side));
}

// ---- Checks ---------------------------------------------------------------------------

bool UserSession::Check() {
  // What the windows do at the next turn of the event loop (refills, closed windows) is
  // part of the step.
  QApplication::processEvents();
  // Qt does not deliver deleteLater events from a plain processEvents at the same loop level, so
  // closed windows would linger without this. The second processEvents handles what the deletions
  // set off.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  // The databases come first: CheckDatabase gives new records their keys, and the window and
  // editor checks look records up by those keys.
  for (int d = 0; d < static_cast<int>(model_.databases.size()) && failure_.empty(); ++d) {
    if (model_.databases[d].open) CheckDatabase(d);
  }
  for (int w : OpenWindows()) {
    if (!failure_.empty()) break;
    CheckWindow(w);
    CheckEditor(w);
  }
  if (failure_.empty()) CheckMessages();
  if (failure_.empty()) CheckExpectations();
  // Answers or dialogs left over would be taken by a later step.
  environment_.prompts.answers.clear();
  environment_.prompts.files.clear();
  environment_.prompts.passwords.clear();
  environment_.dialogs.steps.clear();
  return failure_.empty();
}

RecordValues UserSession::ValuesOf(const CorvellaPDB& database, int record) const {
  RecordValues values;
  for (int slot : {kNameSlot, kCountSlot, kSeenSlot}) {
    std::string text;
    database.GetFieldText(record, slot, text);
    // Brings the check box to "0" or "1" as the model writes it; an empty text counts as "0".
    if (slot == kSeenSlot) text = !text.empty() && text[0] == '1' ? "1" : "0";
    values.push_back(text);
  }
  return values;
}

// Both checks and teaches the model. Known records must be there by key with the same values; the
// records left over must match the ones waiting in added, and move to records under their real
// keys. A record the model deleted but the database kept ends up among the left over ones and
// fails there, unless an equal record was added.
void UserSession::CheckDatabase(int d) {
  ModelDatabase& model = model_.databases[d];
  const std::vector<int> windows = model_.WindowsOf(d);
  TDBListView* view = windows.empty() ? nullptr : View(windows.front());
  if (!view || !view->Database) {
    Fail("database " + std::to_string(d) + " has no window");
    return;
  }
  const CorvellaPDB& database = *view->Database;
  std::map<std::uint32_t, RecordValues> unknown;
  std::map<std::uint32_t, RecordValues> shown;
  for (int r = 0; r < database.GetRecordCount(); ++r) {
    shown[database.RecordKeyAt(r)] = ValuesOf(database, r);
  }
  for (const auto& [key, values] : model.records) {
    auto found = shown.find(key);
    if (found == shown.end()) {
      Fail("database " + std::to_string(d) + " lost the record " + Join(values));
      return;
    }
    if (found->second != values) {
      Fail("database " + std::to_string(d) + " holds " + Join(found->second) + " where " +
           Join(values) + " belongs");
      return;
    }
  }
  for (const auto& [key, values] : shown) {
    if (!model.records.count(key)) unknown[key] = values;
  }
  // New records are known by their values; which of equal ones got which key is the same.
  for (auto record = unknown.begin(); record != unknown.end();) {
    auto added = std::find(model.added.begin(), model.added.end(), record->second);
    if (added == model.added.end()) {
      Fail("database " + std::to_string(d) +
           " holds a record nobody added: " + Join(record->second));
      return;
    }
    // One entry goes for each record matched, so two new records with equal values need two
    // entries in added.
    model.added.erase(added);
    model.records[record->first] = record->second;
    record = unknown.erase(record);
  }
  if (!model.added.empty()) {
    Fail("database " + std::to_string(d) + " did not get " + Describe(model.added));
    return;
  }
  // No two records share a Unique number, and no number comes back on another record, undo
  // and redo of anything included.
  for (int r = 0; r < database.GetRecordCount(); ++r) {
    std::string text;
    database.GetFieldText(r, kNumberSlot, text);
    const std::uint32_t number =
        static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
    const std::uint32_t key = database.RecordKeyAt(r);
    // try_emplace enters a number seen for the first time and otherwise returns its owner. Owners
    // are not removed here when a record is deleted: if key 12 had number 6, the record may come
    // back by undo with it, but key 13 with number 6 fails.
    auto [owner, first] = model.numberOwners.try_emplace(number, key);
    if (!first && owner->second != key) {
      Fail("database " + std::to_string(d) + " handed out the Unique number " + text + " twice");
      return;
    }
  }
  // An editor that stored its new record holds it now.
  for (int w : windows) {
    ModelWindow& window = model_.windows[w];
    TEditRecord* editor = Editor(w);
    if (!window.editor || window.editor->key != ModelEditor::kStoredKey || !editor) continue;
    auto record = model.records.find(editor->RecordKey);
    // The values are compared too, since an editor pointing at some other existing record would
    // pass the search by key alone.
    if (record == model.records.end() || record->second != window.editor->values) {
      Fail("the editor of window " + std::to_string(w) +
           " holds another record than the one it stored");
      return;
    }
    window.editor->key = editor->RecordKey;
  }
}

void UserSession::CheckWindow(int w) {
  TDBListView* view = View(w);
  const ModelWindow& window = model_.windows[w];
  const ModelDatabase& model = model_.databases[window.database];
  if (!view || !view->Database) {
    Fail("window " + std::to_string(w) + " is gone");
    return;
  }
  std::vector<std::uint32_t> keys;
  for (int record : view->RowRecords) keys.push_back(view->Database->RecordKeyAt(record));
  // Only which records are shown is compared, not their order, so KeysShown must give its keys in
  // ascending order.
  std::sort(keys.begin(), keys.end());
  if (keys != model_.KeysShown(w)) {
    Fail("window " + std::to_string(w) + " shows " + std::to_string(keys.size()) +
         " records where " + std::to_string(model_.KeysShown(w).size()) + " are in view");
    return;
  }
  RecordTableModel* grid = view->Model();
  if (grid->rowCount() != static_cast<int>(view->RowRecords.size())) {
    Fail("the grid of window " + std::to_string(w) + " has another number of rows");
    return;
  }
  std::vector<int> rows(view->RowRecords.size());
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) rows[row] = row;
  // The first line holds the column titles, so grid row 0 is lines[1]. A missing line is read as
  // an empty text and fails the comparison.
  const QStringList lines = grid->RowsAsText(rows).split('\n', Qt::SkipEmptyParts);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const RecordValues& values =
        model.records.at(view->Database->RecordKeyAt(view->RowRecords[row]));
    // The grid's text separates cells with tabs: n0002, 7 and 1 in one line. The Unique number is
    // not among the columns.
    const std::string expected = values[0] + "\t" + values[1] + "\t" + values[2];
    const std::string line = row + 1 < lines.size() ? lines[row + 1].toStdString() : "";
    if (line != expected) {
      Fail("row " + std::to_string(row) + " of window " + std::to_string(w) + " shows \"" + line +
           "\" for " + Join(values));
      return;
    }
  }
  if (view->ClickEnabled != window.clickEnabled) {
    Fail("window " + std::to_string(w) + (view->ClickEnabled ? " takes" : " refuses") +
         " row clicks");
  }
}

void UserSession::CheckEditor(int w) {
  ModelWindow& window = model_.windows[w];
  TEditRecord* editor = Editor(w);
  if (!window.editor) {
    if (editor) Fail("window " + std::to_string(w) + " has an editor open");
    return;
  }
  if (!editor) {
    Fail("the editor of window " + std::to_string(w) + " is gone");
    return;
  }
  ModelEditor& model = *window.editor;
  // The model does not know which record the editor stepped to, so it takes the key from the
  // editor, provided that record exists. The texts are still compared with the model's values
  // below.
  if (model.key == ModelEditor::kSteppedKey) {
    const auto& records = model_.databases[window.database].records;
    auto record = records.find(editor->RecordKey);
    if (editor->IsNew || record == records.end()) {
      Fail("the editor of window " + std::to_string(w) + " stepped to no record");
      return;
    }
    model.key = record->first;
    model.values = record->second;
    model.Loaded();
  }
  // Key 0 and IsNew must agree in both directions; for a stored record the keys must be equal as
  // well.
  if ((model.key == 0) != editor->IsNew || (model.key != 0 && model.key != editor->RecordKey)) {
    Fail("the editor of window " + std::to_string(w) + " holds another record");
    return;
  }
  // A slot has its control in one of three lists, at the same position. "<no control>" matches no
  // value the model holds, so a missing control is reported as a mismatch.
  auto textOf = [editor](int slot) -> std::string {
    const int position = editor->PositionOfSlot(slot);
    if (position < 0) return "<no control>";
    if (editor->TextMemos[position]) return editor->TextMemos[position]->StoredText();
    if (editor->NumberEdits[position]) return editor->NumberEdits[position]->text().toStdString();
    if (editor->CheckBoxes[position]) return editor->CheckBoxes[position]->isChecked() ? "1" : "0";
    return "<no control>";
  };
  RecordValues shown = {textOf(kNameSlot), textOf(kCountSlot), textOf(kSeenSlot)};
  // An empty Integer edit is read as 0 when the record is stored.
  if (!model_.databases[window.database].settings.countIsText && shown[1].empty()) shown[1] = "0";
  if (shown != model.values) {
    Fail("the editor of window " + std::to_string(w) + " shows " + Join(shown) + " instead of " +
         Join(model.values));
  }
}

void UserSession::CheckMessages() {
  const std::vector<std::string> all = environment_.prompts.Messages();
  std::vector<std::string> shown;
  for (std::size_t i = messagesBefore_; i < all.size(); ++i) {
    if (std::find(allowedMessages_.begin(), allowedMessages_.end(), all[i]) ==
        allowedMessages_.end()) {
      shown.push_back(all[i]);
    }
  }
  if (shown != expectedMessages_) {
    std::string text;
    for (const std::string& message : shown) text += "\"" + message + "\" ";
    Fail("the messages shown were " + (text.empty() ? std::string("none ") : text) + "and " +
         std::to_string(expectedMessages_.size()) + " were expected");
  }
}

// Runs before Check clears the scripts, because the last test looks at what the step left in them.
void UserSession::CheckExpectations() {
  if (expectedActive_ >= 0) {
    TDBListView* view = View(expectedActive_);
    if (!view || environment_.frame->ActiveListViewOnly() != view) {
      Fail("the list of window " + std::to_string(expectedActive_) + " is not the active window");
      return;
    }
    // An active window is not enough: the keyboard focus must be on its grid.
    if (QApplication::focusWidget() != view->Grid()) {
      Fail("the grid of window " + std::to_string(expectedActive_) + " does not have the keyboard");
      return;
    }
  }
  for (int d : expectedFiles_) {
    const ModelDatabase& model = model_.databases[d];
    if (Sorted(ValuesInFile(model.path)) != Sorted(model.savedRecords)) {
      Fail("the file of database " + std::to_string(d) + " holds " +
           Describe(Sorted(ValuesInFile(model.path))));
      return;
    }
  }
  for (int f : expectedModelFiles_) {
    const ModelFile& file = model_.files[f];
    if (Sorted(ValuesInFile(file.path)) != Sorted(file.records)) {
      Fail("the file " + file.path + " holds " + Describe(Sorted(ValuesInFile(file.path))) +
           "where " + Describe(Sorted(file.records)) + "belong");
      return;
    }
  }
  // Left over answers pass if the step called AllowUnaskedQuestions; file choices and dialog steps
  // must be used up in any case.
  if ((!environment_.prompts.answers.empty() && !answersOptional_) ||
      !environment_.prompts.files.empty() || !environment_.dialogs.steps.empty()) {
    Fail("a question, file choice or dialog the step expected did not come");
  }
}

std::vector<RecordValues> UserSession::ValuesInFile(const std::string& path) const {
  // Loads the file into a database of its own, so changes that are only in memory do not count. A
  // file that cannot be loaded gives an empty list.
  CorvellaPDB database;
  std::vector<RecordValues> records;
  if (!database.LoadFromFile(path)) return records;
  for (int r = 0; r < database.GetRecordCount(); ++r) records.push_back(ValuesOf(database, r));
  return records;
}

}  // namespace corvella::test
