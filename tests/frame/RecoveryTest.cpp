// Working copies of unsaved databases: written while a database has unsaved changes,
// removed by a save, a close without saving and a clean end, and offered back after the
// window program was killed.
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "FrameFixture.h"
#include "app/FileFingerprint.h"
#include "app/RecoveryStore.h"
#include "engine/Clock.h"
#include "frame/FrameActions.h"
#include "frame/RecoveryCopies.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/TEditRecord.h"
#include "views/TRecoveryForm.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

// Returns the names of the files in the folder that end in ".PDB", in whatever order the directory
// gives them. Lock files are left out, so an empty list means no copy, not an empty folder.
std::vector<std::string> CopiesIn(const fs::path& folder) {
  std::vector<std::string> copies;
  std::error_code error;
  // The error_code forms keep a missing folder or a failed step from throwing: a folder not made
  // yet simply gives an empty list, which the wait for the killed program relies on.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The length is tested first because size() - 4 would wrap round for a shorter name. The
    // comparison is case-sensitive.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".PDB") == 0) copies.push_back(name);
  }
  return copies;
}

void WriteTextFile(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The file's bytes with the save's date taken out.
std::string WithoutSaveDate(std::string bytes) {
  // The date is the four bytes at offsets 40 to 43, so at least 44 bytes are needed; shorter input
  // comes back unchanged. Zeroing them on both sides lets two saves made at different times
  // compare equal.
  if (bytes.size() >= 44) bytes.replace(40, 4, 4, '\0');
  return bytes;
}

class RecoveryTest : public FrameFixture {
 protected:
  // The folder is handed to the services before MakeFrame, so the frame is built with it. It must
  // stay state/corvella/recovery: the killed program gets no folder from the test and finds the
  // same place through XDG_STATE_HOME.
  RecoveryTest() {
    folder = fs::path(files.PathOf("state")) / "corvella" / "recovery";
    services.recoveryFolder = folder;
    MakeFrame();
  }

  TDBListView* OpenBirds() {
    path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron"});
    return Open(path);
  }
  // Writes what is due and waits for the worker, as two seconds and the disk would.
  void Settle() {
    frame->Recovery()->WriteDueCopies();
    frame->Recovery()->WaitForWorker();
  }
  // A copy left by a program that ended without a word: its lock is gone with it.  It
  // records the original as it is now, as the program did when the changes began.
  void LeaveCopyOfEndedProgram(const CorvellaPDB& database, const std::string& originalPath,
                               const std::string& name = "4242-000000000000dead.1",
                               RecoveryCopyInfo info = {}) {
    RecoveryStore writer(folder);
    ASSERT_TRUE(writer.Open());
    if (!info.original) info.original = FileFingerprint::Of(originalPath);
    info.records = database.GetRecordCount();
    ASSERT_TRUE(writer.WriteCopy(name, database.TakeSnapshot(), originalPath, info));
  }
  // Birds.PDB (path) with the names, and the copy an ended program left of it with one of
  // its records deleted.
  void LeaveBirdsChangedByAnEndedProgram(const std::vector<std::string>& names, int deleted) {
    path = files.Write("Birds.PDB", "Birds", names);
    CorvellaPDB edited;
    ASSERT_TRUE(edited.LoadFromFile(path));
    edited.DeleteRecord(deleted);
    LeaveCopyOfEndedProgram(edited, path);
  }
  // Answers the list of recoverable work with a choice per copy (or leaves it with
  // Decide Later, without choices); the rows are kept.
  void Choose(std::vector<TRecoveryForm::Choice> choices) {
    dialogs.steps.push_back(DialogScript::For<TRecoveryForm>([this, choices](TRecoveryForm& form) {
      offered.clear();
      rows.clear();
      for (int row = 0; row < form.RowCount(); ++row) {
        offered.push_back(form.ChoiceBox(row)->currentText().toStdString());
        QLabel* label = nullptr;
        for (QLabel* candidate : form.findChildren<QLabel*>()) {
          if (candidate->buddy() == form.ChoiceBox(row)) label = candidate;
        }
        rows.push_back(label ? label->text().toStdString() : "");
      }
      if (choices.empty()) return static_cast<int>(QDialog::Rejected);
      for (std::size_t row = 0; row < choices.size(); ++row) {
        form.SetChoice(static_cast<int>(row), choices[row]);
      }
      return static_cast<int>(QDialog::Accepted);
    }));
  }
  void Offer(std::vector<TRecoveryForm::Choice> choices) {
    Choose(std::move(choices));
    frame->Recovery()->OfferRecoveredDatabases();
  }
  int ListsShown() const {
    return static_cast<int>(
        std::count(dialogs.shown.begin(), dialogs.shown.end(), "TRecoveryForm"));
  }

  fs::path folder;
  std::string path;
  std::vector<std::string> offered;  // the default choice of each row
  std::vector<std::string> rows;     // what each row says
};

using Choice = TRecoveryForm::Choice;

TEST_F(RecoveryTest, ACopyIsKeptWhileChangesAreUnsavedAndASaveRemovesIt) {
  ASSERT_NE(frame->Recovery(), nullptr);
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  Settle();
  EXPECT_TRUE(CopiesIn(folder).empty()) << "nothing unsaved";
  view->Database->DeleteRecord(0);
  Settle();
  ASSERT_EQ(CopiesIn(folder).size(), 1u);
  CorvellaPDB copy;
  // The copy is a complete database file, so the ordinary loader can read it and show that it
  // holds the changed records.
  ASSERT_TRUE(copy.LoadFromFile((folder / CopiesIn(folder)[0]).string()));
  EXPECT_EQ(TextsOf(copy, 0), (std::vector<std::string>{"Wren", "Heron"}));
  frame->Actions().FileSave->trigger();
  Settle();
  EXPECT_TRUE(CopiesIn(folder).empty());
}

TEST_F(RecoveryTest, UndoingBackToTheSavedStateRemovesTheCopy) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->Database->DeleteRecord(0);
  Settle();
  ASSERT_EQ(CopiesIn(folder).size(), 1u);
  // Undo takes back the one change, so the database equals its file again and there is nothing
  // left to recover, although no save took place.
  frame->Actions().EditUndo->trigger();
  Settle();
  EXPECT_TRUE(CopiesIn(folder).empty());
}

TEST_F(RecoveryTest, ACloseAnsweredNoAndACleanEndLeaveNothing) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->Database->DeleteRecord(0);
  Settle();
  ASSERT_EQ(CopiesIn(folder).size(), 1u);
  // Answers are queued before the command that asks, because the question comes up and is answered
  // inside trigger().
  prompts.answers.push_back(Answer::No);
  frame->Actions().FileClose->trigger();
  Settle();
  EXPECT_TRUE(CopiesIn(folder).empty());

  // Opened afresh from disk, where the first deletion never arrived, so there is again a record 0
  // to delete and a new copy to expect.
  TDBListView* again = Open(path);
  ASSERT_NE(again, nullptr);
  again->Database->DeleteRecord(0);
  Settle();
  ASSERT_EQ(CopiesIn(folder).size(), 1u);
  prompts.answers.push_back(Answer::No);
  frame->close();
  // Closing answers the question about changes; destroying the frame then ends its recovery
  // service, so the folder can be checked for what outlives it.
  frame.reset();
  std::error_code error;
  // Looks at all entries, since CopiesIn would overlook a lock. On an error is_empty returns
  // false, so a missing folder fails the test too.
  EXPECT_TRUE(fs::is_empty(folder, error)) << "no copy and no lock";
}

TEST_F(RecoveryTest, ACopyOfAnEndedProgramIsRecoveredAsAModifiedDatabaseOfItsFile) {
  LeaveBirdsChangedByAnEndedProgram({"Robin", "Wren", "Heron"}, 1);
  MakeFrame();  // the next start

  Offer({Choice::Recover});
  ASSERT_EQ(ListsShown(), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("Birds"), std::string::npos);
  EXPECT_NE(rows[0].find(path), std::string::npos);
  EXPECT_EQ(offered, (std::vector<std::string>{"Recover"})) << "the default";
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Database->GetFileName(), path);
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
  EXPECT_EQ(TextsOf(*view->Database, 0), (std::vector<std::string>{"Robin", "Heron"}));
  EXPECT_EQ(view->StatusText(0), "Recovered");
  // Still unsaved, so still kept (now as this program's).
  Settle();
  EXPECT_EQ(CopiesIn(folder).size(), 1u);
  frame->Actions().FileSave->trigger();
  Settle();
  EXPECT_TRUE(CopiesIn(folder).empty());
  CorvellaPDB saved;
  ASSERT_TRUE(saved.LoadFromFile(path));
  EXPECT_EQ(TextsOf(saved, 0), (std::vector<std::string>{"Robin", "Heron"}));
}

TEST_F(RecoveryTest, DiscardDeletesTheCopyAndClosingTheQuestionKeepsIt) {
  LeaveBirdsChangedByAnEndedProgram({"Robin"}, 0);
  MakeFrame();
  Offer({});  // Decide Later
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(CopiesIn(folder).size(), 1u) << "asked again at the next start";

  MakeFrame();
  Offer({Choice::Later});
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(CopiesIn(folder).size(), 1u);

  MakeFrame();
  Offer({Choice::Discard});
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_TRUE(CopiesIn(folder).empty());
  EXPECT_EQ(ListsShown(), 3);
}

TEST_F(RecoveryTest, AProtectedDatabaseAsksForItsPasswordBeforeItsCopyIsShown) {
  path = files.Write("Safe.PDB", "Safe", [](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    AddTestRecord(database, {{0, "secret"}});
    database.Master().SetPassword("pw");
    database.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
  });
  CorvellaPDB edited;
  ASSERT_TRUE(edited.LoadFromFile(path));
  AddTestRecord(edited, {{0, "more"}});
  LeaveCopyOfEndedProgram(edited, path);

  MakeFrame();
  prompts.passwords.push_back(std::nullopt);  // cancelled: nothing is shown, the copy stays
  Offer({Choice::Recover});
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(CopiesIn(folder).size(), 1u);

  MakeFrame();
  prompts.passwords.push_back(std::string("pw"));
  Offer({Choice::Recover});
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(TextsOf(*frame->ActiveListViewOnly()->Database, 0),
            (std::vector<std::string>{"secret", "more"}));
}

TEST_F(RecoveryTest, ARecoveredFileThatIsShownAlreadyBecomesAnUntitledDatabase) {
  LeaveBirdsChangedByAnEndedProgram({"Robin"}, 0);
  MakeFrame();
  TDBListView* shown = Open(path);
  ASSERT_NE(shown, nullptr);
  Offer({Choice::Recover});
  ASSERT_EQ(OpenCount(), 2);
  TDBListView* recovered = frame->ActiveListViewOnly();
  ASSERT_NE(recovered, shown);
  EXPECT_TRUE(recovered->Database->IsUntitled());
  EXPECT_EQ(shown->Database->GetRecordCount(), 1);
}

TEST_F(RecoveryTest, EveryCopyIsOfferedInOneListAndEachChoiceIsItsOwn) {
  const std::string first = files.Write("First.PDB", "First", {"a", "b"});
  const std::string second = files.Write("Second.PDB", "Second", {"c"});
  CorvellaPDB one;
  ASSERT_TRUE(one.LoadFromFile(first));
  one.DeleteRecord(0);
  LeaveCopyOfEndedProgram(one, first, "4242-000000000000dead.1", {.changes = 4});
  CorvellaPDB two;
  ASSERT_TRUE(two.LoadFromFile(second));
  two.DeleteRecord(0);
  LeaveCopyOfEndedProgram(two, second, "4242-000000000000dead.2");
  LeaveCopyOfEndedProgram(one, "Untitled*", "4343-000000000000beef.1");
  MakeFrame();
  Offer({Choice::Recover, Choice::Discard, Choice::Later});
  EXPECT_EQ(ListsShown(), 1) << "one list, not a question per copy";
  EXPECT_TRUE(prompts.Questions().empty());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(offered, (std::vector<std::string>(3, "Recover")));
  EXPECT_NE(rows[0].find("changes: 4"), std::string::npos) << rows[0];
  EXPECT_NE(rows[2].find("(never saved)"), std::string::npos) << rows[2];
  EXPECT_EQ(OpenCount(), 1);
  EXPECT_EQ(CopiesIn(folder).size(), 2u)
      << "the recovered one (now this program's) and the later one";
  // Later is not asked again while the program runs; the next start asks again.
  Offer({Choice::Recover});
  EXPECT_EQ(ListsShown(), 1);
  frame->Recovery()->WaitForWorker();
  MakeFrame();
  Offer({Choice::Discard});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("(never saved)"), std::string::npos);
}

// Work is recovered into its own file only when that file is still the one its changes
// were made to; otherwise it is a new database, and the file on disk stays as it is.
TEST_F(RecoveryTest, WorkWhoseFileIsNoLongerItsOwnOpensAsANewDatabase) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> meanwhile;
  };
  const std::vector<Case> cases = {
      {"records added by a synchronisation",
       [this](const std::string& file) {
         files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron", "Swift", "Crow"});
         (void)file;
       }},
      {"another database in its place",
       [this](const std::string&) { files.Write("Birds.PDB", "Fish", {"Pike"}); }},
      {"a text file in its place",
       [](const std::string& file) { WriteTextFile(file, "not a database\n"); }},
      {"gone", [](const std::string& file) { std::filesystem::remove(file); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    LeaveBirdsChangedByAnEndedProgram({"Robin", "Wren", "Heron"}, 0);
    test.meanwhile(path);
    const std::string before = std::filesystem::exists(path) ? ReadFileBytes(path) : "";
    MakeFrame();
    Offer({Choice::Recover});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("open as a new database"), std::string::npos) << rows[0];
    TDBListView* view = frame->ActiveListViewOnly();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Database->IsUntitled());
    EXPECT_EQ(TextsOf(*view->Database, 0), (std::vector<std::string>{"Wren", "Heron"}));
    frame->Actions().FileSave->trigger();  // asks for a name: none given
    EXPECT_TRUE((std::filesystem::exists(path) ? ReadFileBytes(path) : "") == before);
    prompts.answers.push_back(Answer::No);
    frame->Actions().FileClose->trigger();
    frame->Recovery()->WaitForWorker();
  }
}

TEST_F(RecoveryTest, ACopyThatDoesNotReadWholeNeverReplacesItsFile) {
  LeaveBirdsChangedByAnEndedProgram({"Robin", "Wren", "Heron", "Swift"}, 0);
  // The copy lost its end (a disk that filled, a damaged sector).
  const fs::path copy = folder / "4242-000000000000dead.1.PDB";
  fs::resize_file(copy, fs::file_size(copy) - 8);
  const std::string before = ReadFileBytes(path);
  MakeFrame();
  Offer({Choice::Recover});
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Database->IsUntitled());
  const std::vector<std::string> messages = prompts.Messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& text) {
    return text.find("did not reach the disk whole") != std::string::npos;
  }));
  frame->Actions().FileSave->trigger();
  EXPECT_TRUE(ReadFileBytes(path) == before) << "the file was replaced";
}

// A copy is taken between steps only: never while a command waits for an answer.
TEST_F(RecoveryTest, NoCopyIsTakenWhileACommandWaitsForAnAnswer) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->Database->DeleteRecord(0);  // due in two seconds
  int copiesDuringTheCommand = -1;
  dialogs.steps.push_back([&](QDialog&) {
    frame->Recovery()->WriteDueCopies();  // the timer runs out meanwhile
    frame->Recovery()->WaitForWorker();
    copiesDuringTheCommand = static_cast<int>(CopiesIn(folder).size());
    return static_cast<int>(QDialog::Rejected);
  });
  frame->Actions().ActionsDeleteRecords->trigger();
  EXPECT_EQ(copiesDuringTheCommand, 0);
  Settle();
  EXPECT_EQ(CopiesIn(folder).size(), 1u) << "taken once the command ended";
}

TEST_F(RecoveryTest, AFolderThatCannotBeUsedIsToldOnceWhenThereIsWorkToLose) {
  const std::string notAFolder = files.PathOf("state-file");
  WriteTextFile(notAFolder, "a file");
  services.recoveryFolder = notAFolder;
  MakeFrame();
  EXPECT_EQ(frame->Recovery(), nullptr);
  EXPECT_TRUE(prompts.Messages().empty()) << "nothing to lose yet";
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->Database->DeleteRecord(0);
  view->Database->DeleteRecord(0);
  const std::string other = files.Write("Other.PDB", "Other", {"x"});
  TDBListView* second = Open(other);
  ASSERT_NE(second, nullptr);
  second->Database->DeleteRecord(0);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find(notAFolder), std::string::npos);
  EXPECT_NE(prompts.Messages()[0].find("it is not a folder"), std::string::npos);
}

// "corvella FILE" after a crash: one window, bound to FILE, with the recovered changes.
TEST_F(RecoveryTest, TheFileOfTheCommandLineShowsItsRecoveredWork) {
  LeaveBirdsChangedByAnEndedProgram({"Robin", "Wren", "Heron"}, 1);
  MakeFrame();
  Choose({Choice::Recover});
  frame->OpenAtStart(path);
  ASSERT_EQ(OpenCount(), 1);
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Database->GetFileName(), path);
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_EQ(TextsOf(*view->Database, 0), (std::vector<std::string>{"Robin", "Heron"}));
}

// Copies the frame's own copies under the name of a program that ended, as a crash leaves
// them (the frame itself then ends cleanly and removes its own).
void CopyAsEndedProgram(const fs::path& folder) {
  std::vector<fs::path> own;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".lock") == std::string::npos) own.push_back(entry.path());
  }
  for (const fs::path& file : own) {
    const std::string name = file.filename().string();
    const std::size_t copyPart = name.find('.');
    fs::copy_file(file, folder / ("4242-000000000000dead" + name.substr(copyPart)));
  }
}

// What is typed in an editor survives a crash: the editor comes back with it, not stored.
TEST_F(RecoveryTest, WhatIsTypedInAnOpenEditorComesBackInItsEditor) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  frame->resize(1000, 700);
  frame->show();
  view->Database->DeleteRecord(2);  // a change of the database besides the typing
  view->GridClickCell(2, 0);
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->TextMemos[0]->toPlainText(), "Wren");
  editor->TextMemos[0]->setPlainText("Winter wren");
  Settle();
  ASSERT_EQ(CopiesIn(folder).size(), 1u);
  CopyAsEndedProgram(folder);
  prompts.answers.push_back(Answer::No);
  frame->close();
  MakeFrame();

  Offer({Choice::Recover});
  TDBListView* recovered = frame->SlotView(0);
  ASSERT_NE(recovered, nullptr);
  ASSERT_NE(recovered->Editor, nullptr) << "the editor is open again";
  EXPECT_EQ(recovered->Editor->TextMemos[0]->toPlainText(), "Winter wren");
  EXPECT_EQ(TextsOf(*recovered->Database, 0), (std::vector<std::string>{"Robin", "Wren"}))
      << "typed, not yet stored";
  recovered->Editor->OKButtonClick();
  EXPECT_EQ(TextsOf(*recovered->Database, 0), (std::vector<std::string>{"Robin", "Winter wren"}));
}

// Typing alone (the database itself unchanged) is work to keep as well.
TEST_F(RecoveryTest, TypingInANewRecordAloneIsKept) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->EditingNew = true;
  view->CurrentRecord = CorvellaPDB::kNewRecord;
  view->OpenEditor();
  ASSERT_NE(view->Editor, nullptr);
  view->Editor->TextMemos[0]->setPlainText("Kingfisher");
  Settle();
  ASSERT_EQ(CopiesIn(folder).size(), 1u);
  CopyAsEndedProgram(folder);
  view->Editor->CancelButtonClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Settle();
  EXPECT_EQ(CopiesIn(folder).size(), 1u) << "the typing went: so did this program's copy";
  MakeFrame();
  Offer({Choice::Recover});
  TDBListView* recovered = frame->SlotView(0);
  ASSERT_NE(recovered, nullptr);
  ASSERT_NE(recovered->Editor, nullptr);
  EXPECT_TRUE(recovered->Editor->IsNew);
  EXPECT_EQ(recovered->Editor->TextMemos[0]->toPlainText(), "Kingfisher");
  EXPECT_EQ(recovered->Database->GetRecordCount(), 3);
}

// The state a copy should give back: the records' names and what the editor holds typed.
std::string SessionState(TDBListView& view) {
  std::string state;
  for (const std::string& name : TextsOf(*view.Database, 0)) state += name + "|";
  // Typing for a record deleted meanwhile has no record to come back to.
  if (view.Editor && !view.Editor->TypedSlots().empty() &&
      (view.Editor->IsNew || view.Editor->StoredIndex() >= 0)) {
    state += view.Editor->IsNew ? "#new " : "#" + std::to_string(view.Editor->StoredIndex()) + " ";
    state += view.Editor->TextMemos[0]->toPlainText().toStdString();
  }
  return state;
}

// A program killed (SIGKILL, no clean-up) at a random step of a random session of
// deletions, typing, OK and Cancel gives back, at its next start, the state of its last
// copy: the records and the open editor with its typing.  Killed after a step whose copy
// was not written yet, the state before that step.  CORVELLA_RECOVERY_SEEDS runs more.
TEST_F(RecoveryTest, AProgramKilledAtARandomStepGivesBackItsLastCopy) {
  const char* seedsText = std::getenv("CORVELLA_RECOVERY_SEEDS");
  const int seeds = seedsText && *seedsText ? std::atoi(seedsText) : 6;
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(static_cast<unsigned>(seed));
    const int steps = 1 + static_cast<int>(random() % 12);
    const bool beforeItsCopy = random() % 2 == 0;
    path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron", "Swift", "Crow"});
    int states[2];
    ASSERT_EQ(::pipe(states), 0);
    const pid_t program = ::fork();
    if (program == 0) {
      ::close(states[0]);
      (void)frame.release();  // the parent's frame: its threads are not in this process
      MakeFrame();
      TDBListView* view = Open(path);
      auto tell = [&](const std::string& state) {
        const std::string line = state + "\n";
        (void)!::write(states[1], line.data(), line.size());
      };
      tell(SessionState(*view));
      for (int step = 1; step <= steps; ++step) {
        const int count = view->Database->GetRecordCount();
        switch (random() % 4) {
          case 0:
            if (count > 0) view->Database->DeleteRecord(static_cast<int>(random() % count));
            break;
          case 1:
            view->EditingNew = count == 0 || random() % 3 == 0;
            view->CurrentRecord = view->EditingNew ? CorvellaPDB::kNewRecord
                                                   : static_cast<int>(random() % count);
            view->OpenEditor();
            if (view->Editor) {
              view->Editor->TextMemos[0]->setPlainText(
                  QString("typed %1.%2").arg(seed).arg(step));
            }
            break;
          case 2:
            if (view->Editor) view->Editor->OKButtonClick();
            break;
          default:
            if (view->Editor) view->Editor->CancelButtonClick();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (step == steps && beforeItsCopy) ::raise(SIGKILL);
        Settle();
        tell(SessionState(*view));
      }
      ::raise(SIGKILL);
    }
    ::close(states[1]);
    std::string told;
    char buffer[4096];
    for (ssize_t got; (got = ::read(states[0], buffer, sizeof buffer)) > 0;) told.append(buffer, got);
    ::close(states[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = told.find('\n', at)) != std::string::npos; at = end + 1) {
      lines.push_back(told.substr(at, end - at));
    }
    ASSERT_FALSE(lines.empty());
    const std::string& expected = lines.back();

    MakeFrame();
    dialogs.shown.clear();
    dialogs.steps.clear();
    Offer({Choice::Recover});
    if (ListsShown() == 0) {
      // Nothing unsaved at the last copy: the file as it was, nothing to offer.
      EXPECT_EQ(expected, lines.front());
      EXPECT_EQ(OpenCount(), 0);
    } else {
      TDBListView* view = frame->SlotView(0);
      ASSERT_NE(view, nullptr) << told;
      EXPECT_EQ(SessionState(*view), expected) << "after " << lines.size() - 1 << " settled steps";
      EXPECT_EQ(view->Database->GetFileName(), path);
    }
    prompts.answers.push_back(Answer::No);
    frame->close();
    MakeFrame();
    frame->Recovery()->WaitForWorker();
    std::error_code ignored;
    for (const std::string& copy : CopiesIn(folder)) fs::remove(folder / copy, ignored);
  }
}

// Another program dies while this one runs: its work is offered once this program's window
// is in front and nothing else runs.
TEST_F(RecoveryTest, TheWorkOfAProgramThatDiedMeanwhileIsOffered) {
  frame->show();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  LeaveBirdsChangedByAnEndedProgram({"Robin", "Wren"}, 0);
  Choose({Choice::Recover});
  frame->Recovery()->LookForDeadPrograms();
  EXPECT_EQ(ListsShown(), 1);
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(TextsOf(*frame->SlotView(0)->Database, 0), (std::vector<std::string>{"Wren"}));
}

// The window program itself, killed after a change: it left its copy, and the next start
// offers it back; saving gives the changed file.  The change is one the program makes by
// itself on reading (a resort the file asks for), so no window needs a hand.
TEST_F(RecoveryTest, AKilledWindowProgramsChangeIsOfferedBackAtTheNextStart) {
  path = files.Write("Pending.PDB", "Pending", [](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    for (const char* name : {"c", "a", "b"}) AddTestRecord(database, {{0, name}});
    database.Master().sortKeys[0] = {0, 1};
    database.Master().resortPending = 1;
  });
  CorvellaPDB expected;
  ASSERT_TRUE(expected.LoadFromFile(path));
  ASSERT_TRUE(expected.IsModified());
  const std::vector<std::uint8_t> expectedBytes = expected.SaveToBytes();
  const std::string expectedFile =
      WithoutSaveDate(std::string(expectedBytes.begin(), expectedBytes.end()));

  // The program's own surroundings: its state, settings and home in the test's folder.
  const std::string home = files.PathOf("home");
  fs::create_directories(home);
  const std::map<std::string, std::string> overrides = {{"QT_QPA_PLATFORM", "offscreen"},
                                                        {"XDG_STATE_HOME", files.PathOf("state")},
                                                        {"HOME", home},
                                                        {"CORVELLA_HOME", home + "/settings"},
                                                        {"JPILOT_HOME", home},
                                                        {"XDG_CONFIG_HOME", home + "/config"}};
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string entry = *variable;
    if (!overrides.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
  }
  for (const auto& [name, value] : overrides) environment.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string programFile = CORVELLA_BINARY;
  // A program of its own, whatever else runs in the desktop session.
  std::string newInstance = "--new-instance";
  std::vector<char*> argv = {programFile.data(), newInstance.data(), path.data(), nullptr};
  const pid_t program = ::fork();
  if (program == 0) {
    ::execve(programFile.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ASSERT_GT(program, 0);
  // The copy is whole once its side file is there too (written after it): a program killed
  // between the two leaves a copy that no longer knows its original.  The bound only ends a
  // program that never writes one.
  auto whole = [&] {
    for (const std::string& copy : CopiesIn(folder)) {
      if (fs::exists(folder / (copy.substr(0, copy.size() - 4) + ".info"))) return true;
    }
    return false;
  };
  QElapsedTimer waited;
  waited.start();
  while (!whole() && waited.elapsed() < 120000) QTest::qWait(20);
  const bool written = whole();
  ::kill(program, SIGKILL);
  int status = 0;
  ::waitpid(program, &status, 0);
  ASSERT_TRUE(written) << "no whole copy within 2 minutes";
  EXPECT_TRUE(WIFSIGNALED(status));

  MakeFrame();
  Offer({Choice::Recover});
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(TextsOf(*view->Database, 0), (std::vector<std::string>{"a", "b", "c"}));
  frame->Actions().FileSave->trigger();
  EXPECT_EQ(WithoutSaveDate(ReadFileBytes(path)), expectedFile);
}

}  // namespace
}  // namespace corvella::test
