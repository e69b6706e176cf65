// Working copies of unsaved databases: written while a database has unsaved changes,
// removed by a save, a close without saving and a clean end, and offered back after the
// window program was killed.
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <map>

#include "FrameFixture.h"
#include "app/RecoveryStore.h"
#include "engine/Clock.h"
#include "frame/FrameActions.h"
#include "frame/RecoveryCopies.h"
#include "support/TestDatabases.h"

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

  // Also sets path, which tests use to open the same file again after the window is gone.
  TDBListView* OpenBirds() {
    path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron"});
    return Open(path);
  }
  // Writes what is due and waits for the worker, as two seconds and the disk would.
  void Settle() {
    // The order matters: the first call hands the work over, and the folder may be looked at only
    // after the second returns. Removals are awaited in the same way as writes.
    frame->Recovery()->WriteDueCopies();
    frame->Recovery()->WaitForWorker();
  }
  // A copy left by a program that ended without a word: its lock is gone with it.
  void LeaveCopyOfEndedProgram(const CorvellaPDB& database, const std::string& originalPath) {
    // The store is a local, so it is destroyed before the test makes its next frame. A failed
    // ASSERT here returns from this helper only; the calling test runs on.
    RecoveryStore writer(folder);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.WriteCopy("4242-000000000000dead.1", database.TakeSnapshot(), originalPath));
  }

  fs::path folder;
  std::string path;
};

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
  path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron"});
  CorvellaPDB edited;
  ASSERT_TRUE(edited.LoadFromFile(path));
  // Removes "Wren" in memory only. The file keeps its three records until the recovered database
  // is saved, so the texts checked below can come from nowhere but the copy.
  edited.DeleteRecord(1);
  LeaveCopyOfEndedProgram(edited, path);
  MakeFrame();  // the next start

  prompts.answers.push_back(Answer::Yes);
  frame->Recovery()->OfferRecoveredDatabases();
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_NE(prompts.Questions()[0].find("\"Birds\""), std::string::npos);
  EXPECT_NE(prompts.Questions()[0].find(path), std::string::npos);
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Database->GetFileName(), path);
  // Although just loaded, the database must count as modified; otherwise it could be closed
  // without a question and the recovered changes lost.
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
  EXPECT_EQ(TextsOf(*view->Database, 0), (std::vector<std::string>{"Robin", "Heron"}));
  EXPECT_EQ(view->StatusText(0), "Recovered");
  // Still unsaved, so still kept (now as this program's).
  Settle();
  // Exactly one: the ended program's copy must not remain beside the new one, or the same changes
  // would be offered twice.
  EXPECT_EQ(CopiesIn(folder).size(), 1u);
  frame->Actions().FileSave->trigger();
  Settle();
  EXPECT_TRUE(CopiesIn(folder).empty());
  CorvellaPDB saved;
  ASSERT_TRUE(saved.LoadFromFile(path));
  EXPECT_EQ(TextsOf(saved, 0), (std::vector<std::string>{"Robin", "Heron"}));
}

TEST_F(RecoveryTest, DiscardDeletesTheCopyAndClosingTheQuestionKeepsIt) {
  path = files.Write("Birds.PDB", "Birds", {"Robin"});
  CorvellaPDB edited;
  ASSERT_TRUE(edited.LoadFromFile(path));
  edited.DeleteRecord(0);
  LeaveCopyOfEndedProgram(edited, path);
  MakeFrame();
  prompts.answers.push_back(Answer::Cancel);
  frame->Recovery()->OfferRecoveredDatabases();
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(CopiesIn(folder).size(), 1u) << "asked again at the next start";

  MakeFrame();
  prompts.answers.push_back(Answer::No);
  frame->Recovery()->OfferRecoveredDatabases();
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_TRUE(CopiesIn(folder).empty());
  // The prompts outlive the frames, so this counts one question from each of the two starts.
  EXPECT_EQ(prompts.Questions().size(), 2u);
}

TEST_F(RecoveryTest, AProtectedDatabaseAsksForItsPasswordBeforeItsCopyIsShown) {
  path = files.Write("Safe.PDB", "Safe", [](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    AddTestRecord(database, {{0, "secret"}});
    database.Master().SetPassword("pw");
    database.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
  });
  CorvellaPDB edited;
  // Loading through the engine asks for no password; the protection tested here is that of the
  // window program's offer.
  ASSERT_TRUE(edited.LoadFromFile(path));
  AddTestRecord(edited, {{0, "more"}});
  LeaveCopyOfEndedProgram(edited, path);

  MakeFrame();
  prompts.answers.push_back(Answer::Yes);
  prompts.passwords.push_back(std::nullopt);  // cancelled: nothing is shown, the copy stays
  frame->Recovery()->OfferRecoveredDatabases();
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(CopiesIn(folder).size(), 1u);

  MakeFrame();
  // Two queues are used in turn: Yes accepts the offer, then the password is taken from its own
  // queue.
  prompts.answers.push_back(Answer::Yes);
  prompts.passwords.push_back(std::string("pw"));
  frame->Recovery()->OfferRecoveredDatabases();
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(TextsOf(*frame->ActiveListViewOnly()->Database, 0),
            (std::vector<std::string>{"secret", "more"}));
}

TEST_F(RecoveryTest, ARecoveredFileThatIsShownAlreadyBecomesAnUntitledDatabase) {
  path = files.Write("Birds.PDB", "Birds", {"Robin"});
  CorvellaPDB edited;
  ASSERT_TRUE(edited.LoadFromFile(path));
  edited.DeleteRecord(0);
  LeaveCopyOfEndedProgram(edited, path);
  MakeFrame();
  // The file is opened before the offer, so its path is already taken when the copy is recovered.
  TDBListView* shown = Open(path);
  ASSERT_NE(shown, nullptr);
  prompts.answers.push_back(Answer::Yes);
  frame->Recovery()->OfferRecoveredDatabases();
  ASSERT_EQ(OpenCount(), 2);
  TDBListView* recovered = frame->ActiveListViewOnly();
  ASSERT_NE(recovered, shown);
  EXPECT_TRUE(recovered->Database->IsUntitled());
  // The copy has no records, the file has one. A count of 1 shows that recovery did not write into
  // the window already open.
  EXPECT_EQ(shown->Database->GetRecordCount(), 1);
}

// The window program itself, killed after a change: it left its copy, and the next start
// offers it back; saving gives the changed file.  The change is one the program makes by
// itself on reading (a resort the file asks for), so no window needs a hand.
TEST_F(RecoveryTest, AKilledWindowProgramsChangeIsOfferedBackAtTheNextStart) {
  path = files.Write("Pending.PDB", "Pending", [](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    for (const char* name : {"c", "a", "b"}) AddTestRecord(database, {{0, name}});
    // Sorting by slot 0 turns c, a, b into a, b, c when the file is read.
    database.Master().sortKeys[0] = {0, 1};
    database.Master().resortPending = 1;
  });
  // The expected result comes from loading the same file here: reading does the pending resort and
  // marks the database modified. Were it not modified, the program would have no reason to write a
  // copy and the wait below would run out.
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
    // Inherited variables that are overridden are dropped, so no name stands twice in the new
    // environment, where either value might win.
    if (!overrides.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
  }
  for (const auto& [name, value] : overrides) environment.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers lead into the strings of environment, which must not be changed or resized from
  // here until execve.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string programFile = CORVELLA_BINARY;
  // A program of its own, whatever else runs in the desktop session.
  std::string newInstance = "--new-instance";
  // All strings and arrays are ready before fork, so the child need only call execve, or _exit if
  // that fails. Allocating there could hang on a lock held by another thread at the fork.
  std::vector<char*> argv = {programFile.data(), newInstance.data(), path.data(), nullptr};
  const pid_t program = ::fork();
  if (program == 0) {
    ::execve(programFile.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  // Must come before the kill: a failed fork gives -1, and kill(-1, ...) would signal every
  // process the user may signal.
  ASSERT_GT(program, 0);
  QElapsedTimer waited;
  waited.start();
  while (CopiesIn(folder).empty() && waited.elapsed() < 20000) QTest::qWait(100);
  // Noted before the kill but asserted after waitpid, so that a program that wrote nothing is
  // still ended and reaped.
  const bool written = !CopiesIn(folder).empty();
  ::kill(program, SIGKILL);
  int status = 0;
  ::waitpid(program, &status, 0);
  ASSERT_TRUE(written) << "no copy within 20 s";
  // True only if a signal ended the program. Had it exited by itself, for example with 127 after a
  // failed execve, this would be false.
  EXPECT_TRUE(WIFSIGNALED(status));

  MakeFrame();
  prompts.answers.push_back(Answer::Yes);
  frame->Recovery()->OfferRecoveredDatabases();
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(TextsOf(*view->Database, 0), (std::vector<std::string>{"a", "b", "c"}));
  frame->Actions().FileSave->trigger();
  EXPECT_EQ(WithoutSaveDate(ReadFileBytes(path)), expectedFile);
}

}  // namespace
}  // namespace corvella::test
