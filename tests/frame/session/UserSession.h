#pragma once
// A user session on two open databases through the real windows (offscreen, scripted
// prompts and dialogs), driven by operations (SessionOperation) and checked after every
// step against a plain model (SessionModel): the records of every database, the rows of
// every grid, what every open editor shows and holds, the messages shown and the file
// after a save.  The choices an operation makes come from a seeded generator or, to replay
// a recorded sequence, from the recorded step.
//
// Each database has the fields Name (Text), Count (Integer) and Seen (Check-Box).

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FrameEnvironment.h"
#include "frame/session/SessionModel.h"

namespace corvella {
class CorvellaPDB;
class TDatabaseListView;
class TDBListView;
class TEditRecord;
}  // namespace corvella

namespace corvella::test {

struct SessionOperation;

class UserSession {
 public:
  static constexpr int kDatabases = 2;
  static constexpr int kNameSlot = 0;
  static constexpr int kCountSlot = 1;
  static constexpr int kSeenSlot = 2;
  // A Unique field, shown in the editor only: no two records may ever share a number.
  static constexpr int kNumberSlot = 3;

  // A session whose choices come from a generator with this seed.
  explicit UserSession(std::uint64_t seed);
  ~UserSession();

  // Runs one operation chosen at random among those possible now; false on a mismatch.
  bool RandomStep();
  // Runs one recorded step ("Name choice choice ..."); false on a mismatch or when the step
  // cannot be run.
  bool Replay(const std::string& step);
  // What went wrong, the seed and the steps so far (one per line, as Replay takes them).
  std::string Report() const;
  const std::vector<std::string>& Steps() const { return steps_; }
  // The model's records and editors, for reading a failure (CORVELLA_SESSION_TRACE=1
  // prints it after every step).
  std::string ModelText() const;

  // ---- For operations --------------------------------------------------------------------
  // A number from 0 to count - 1 (0 when count is 0), recorded with the step.
  int Choose(int count);
  // A name no record had before.
  std::string FreshName();
  // A database file name in the session's folder that no file had before.
  std::string NewFilePath();
  // How many times a model file was written: the number of the last write.
  int& FileWrites() { return fileWrites_; }

  SessionModel& Model() { return model_; }
  const SessionModel& Model() const { return model_; }
  TDatabaseListView& Frame() { return *environment_.frame; }
  ScriptedPrompts& Prompts() { return environment_.prompts; }
  DialogScript& Dialogs() { return environment_.dialogs; }
  // The list view of a model window (null while closed) and its record editor (or null).
  TDBListView* View(int window) const;
  TEditRecord* Editor(int window) const;
  // The windows whose list view is open, and those with an editor open.
  std::vector<int> OpenWindows() const;
  std::vector<int> WindowsWithEditor() const;
  // The model window of the frame's active list view or of its active editor; -1 for none.
  int ActiveWindow() const;
  bool EditorIsActive(int window) const;

  // Makes the window's list view (or its editor) the active one, as a click on its title.
  void ActivateList(int window);
  void ActivateEditor(int window);
  // The record key shown in a row of the window's grid.
  std::uint32_t KeyOfRow(int window, int row) const;
  int RowCount(int window) const;
  // The model's side of storing an editor: a record that is gone is said.
  void CommitEditorInModel(int window);
  // The same for an editor that stays open after storing: a new record it stored is held on
  // as the stored one.
  void StoreEditorInModel(int window);
  // The editor shows its record as the model has it (after it was stored or reloaded).
  void ShowModelRecordInEditor(int window);

  // What the step must show: a message box, the list view that must be active with its
  // grid holding the keyboard, the database whose file must hold the model's records.
  void ExpectMessage(const std::string& text);
  // A message the step may show (the model cannot tell, e.g. Find Again at the end).
  void AllowMessage(const std::string& text);
  void ExpectActiveList(int window);
  void ExpectSavedFile(int database);
  // The model file whose records must be on disk after the step.
  void ExpectFile(int file);
  // The step wrote a model file at once, which the database's step then keeps (it follows
  // the history as the step it made).
  void NoteFileSide(int database, ModelFileSide side);
  // The step may leave the answers it gave unasked (the model cannot tell whether the
  // question comes, e.g. whether closing finds the database modified).
  void AllowUnaskedQuestions() { answersOptional_ = true; }
  // The step was an undo or a redo, which keeps the model's history itself.
  void TookHistoryStep() { historyStepTaken_ = true; }
  // The database a model database's windows show, or null while it is closed.
  const CorvellaPDB* ShownDatabase(int database) const;
  // Fails the step with a reason (an operation that sees a mismatch itself).
  void Fail(const std::string& reason);

  // The message an editor shows when its record was deleted meanwhile.
  static const char* const kRecordGone;

 private:
  void WriteDatabases();
  void OpenDatabases();
  bool RunStep(const SessionOperation& operation);
  // How far each database's undo history went before a step.
  struct HistoryBefore {
    bool shown = false;
    std::size_t undo = 0;
    std::size_t redo = 0;
    ModelState state;
  };
  std::vector<HistoryBefore> HistoriesNow() const;
  // Follows each database's undo history after a checked step: a single new step keeps the
  // state before it, anything else the session cannot follow step by step.
  void FollowHistories(const std::vector<HistoryBefore>& before);
  // Settles the windows and compares them with the model; records a mismatch.
  bool Check();
  void CheckDatabase(int database);
  void CheckWindow(int window);
  void CheckEditor(int window);
  void CheckMessages();
  void CheckExpectations();
  std::vector<RecordValues> ValuesInFile(const std::string& path) const;
  RecordValues ValuesOf(const CorvellaPDB& database, int record) const;

  std::uint64_t seed_;
  std::mt19937_64 random_;
  bool replaying_ = false;
  std::deque<int> replayChoices_;
  std::vector<int> stepChoices_;
  std::vector<std::string> steps_;
  std::string failure_;
  bool historyStepTaken_ = false;
  int names_ = 0;
  int savedFiles_ = 0;
  int fileWrites_ = 0;

  FrameEnvironment environment_;
  SessionModel model_;

  // Expectations of the running step.
  std::size_t messagesBefore_ = 0;
  std::vector<std::string> expectedMessages_;
  std::vector<std::string> allowedMessages_;
  int expectedActive_ = -1;
  bool answersOptional_ = false;
  std::vector<int> expectedFiles_;
  std::vector<int> expectedModelFiles_;
  std::vector<std::pair<int, ModelFileSide>> fileSides_;
};

}  // namespace corvella::test
