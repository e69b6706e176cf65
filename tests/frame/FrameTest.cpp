// The frame window: slots, opening, the reopen history, saving and closing.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "FrameFixture.h"
#include "frame/ExchangeCommands.h"
#include "frame/FrameActions.h"
#include "handheld/AllUserData.h"
#include "handheld/RegistryFile.h"
#include "support/PipeFeeder.h"
#include "support/TestDatabases.h"
#include "views/TAboutBox.h"
#include "views/TInstallForm.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

// A good open fills slot 0, and a window opened from a file has no parent, hence ParentSlot -1.
// The status panes read from it are the state (0), the record count, "2/2" for the two names
// written, and the path (4).
TEST_F(FrameFixture, OpensADatabaseIntoTheLowestFreeSlot) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Slot, 0);
  EXPECT_EQ(view->ParentSlot, -1);
  EXPECT_EQ(view->StatusText(0), "OK");
  EXPECT_EQ(view->StatusText(3), "2/2");
  EXPECT_EQ(view->StatusText(4).toStdString(), path);
  EXPECT_EQ(view->windowTitle(), "Birds");
  EXPECT_TRUE(frame->Actions().FileClose->isEnabled());
  // Save is off for a database just read and unchanged, while Close is on. An untitled database,
  // which has no file yet, starts with Save on.
  EXPECT_FALSE(frame->Actions().FileSave->isEnabled());
  EXPECT_EQ(frame->ActiveListView(), view);
  EXPECT_EQ(settings.history[0], path);
}

TEST_F(FrameFixture, TheTwentyFirstOpenIsRefusedUntilASlotIsFree) {
  // Each round writes a file of its own, because a path that is already open is not opened a
  // second time. The database name inside may repeat.
  for (int i = 0; i < TDatabaseListView::kSlotCount; ++i) {
    ASSERT_NE(Open(files.Write("Birds" + std::to_string(i) + ".PDB", "Birds", {"Robin"})), nullptr);
  }
  EXPECT_EQ(frame->FindFreeSlot(), -1);

  // With no slot left the command stops before it shows a file dialog, so one warning is recorded
  // and no file prompt at all.
  frame->Files().FileOpenExecute();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.shown.back().text, "There are too many databases already open.");
  EXPECT_EQ(prompts.shown.back().title, "ERROR");
  EXPECT_EQ(prompts.shown.back().icon, MessageIcon::Warning);
  EXPECT_TRUE(prompts.Of(Kind::File).empty());

  // Emptying a slot in the middle shows that the search looks for a gap and does not just count
  // windows: with all others taken, 7 is the lowest free slot, and 20 - 1 leaves 19 windows.
  frame->CloseListView(*frame->SlotView(7));
  EXPECT_EQ(frame->FindFreeSlot(), 7);
  EXPECT_EQ(OpenCount(), 19);
}

// Junk that can be read gets its own wording and title, unlike a file that cannot be read at all.
// Both return -2 and leave the history as it was.
TEST_F(FrameFixture, AFileThatIsNoDatabaseIsRefusedAndNotRemembered) {
  std::string path = files.WriteJunk("Notes.PDB");
  EXPECT_EQ(frame->OpenDatabaseFile(path, 0), -2);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "ERROR: File selected is not a Corvella Database!");
  EXPECT_EQ(prompts.shown[0].title, "Update");
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(settings.history[0], "");
  EXPECT_FALSE(frame->Actions().ReopenFile[0]->isEnabled());
}

// A file that cannot be read is named with the system's reason, not called "no database",
// and never heads the reopen history.
TEST_F(FrameFixture, AFileThatCannotBeReadIsNamedWithTheReason) {
  // A good file goes in first, so the history has a head that a failed open could wrongly push
  // down. It also takes slot 0, which is why the failing opens below ask for slot 1.
  const std::string remembered = files.Write("Birds.PDB", "Birds", {"Robin"});
  ASSERT_NE(Open(remembered), nullptr);
  std::filesystem::create_directory(files.PathOf("Folder.PDB"));
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {files.PathOf("missing.PDB"), "No such file or directory"},
      {files.PathOf("Folder.PDB"), "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The prompts pile up over the rounds, so they are cleared for the count of exactly one
    // message to hold in each.
    prompts.shown.clear();
    EXPECT_EQ(frame->OpenDatabaseFile(c.path, 1), -2);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
              "ERROR: Cannot Open File: " + c.path + " for reading\n" + c.reason);
    EXPECT_EQ(prompts.shown[0].title, "ERROR!");
    EXPECT_EQ(prompts.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(settings.history[0], remembered);
    EXPECT_EQ(settings.history[1], "");
  }
}

// Only a regular file is opened as a database, whichever way it comes in: a pipe or a
// device is refused at once with the reason (a pipe never holds the window), no window
// opens and nothing is remembered.
TEST_F(FrameFixture, AnythingButARegularFileIsRefusedOnEveryWayIn) {
  const std::string pipe = files.PathOf("Pipe.PDB");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string device = files.PathOf("Zero.PDB");
  std::filesystem::create_symlink("/dev/zero", device);
  const std::string database = files.Write("Birds.PDB", "Birds", {"Robin"});
  enum class Way { Open, OpenDialog, Reopen, Drop };
  // Two paths times four ways in gives eight rounds, and each must end in the same message with no
  // window open.
  for (const std::string& path : {pipe, device}) {
    for (Way way : {Way::Open, Way::OpenDialog, Way::Reopen, Way::Drop}) {
      SCOPED_TRACE(path + ", way " + std::to_string(static_cast<int>(way)));
      // The history starts empty in each round. Only the Reopen way needs an entry beforehand,
      // since ReopenFileClick(0) takes its path from the first one.
      settings.history = {};
      if (way == Way::Reopen) frame->AddToReopenList(path);
      prompts.shown.clear();
      // A reader that waited on the pipe would get a database from it.
      PipeFeeder feeder(pipe, ReadFileBytes(database));
      switch (way) {
        case Way::Open:
          EXPECT_EQ(frame->OpenDatabaseFile(path, 0), -2);
          break;
        case Way::OpenDialog:
          // The queued name is the answer the file dialog will give, so the path reaches the frame
          // as if it had been picked there.
          prompts.files.push_back(path);
          frame->Files().FileOpenExecute();
          break;
        case Way::Reopen:
          frame->Files().ReopenFileClick(0);
          break;
        case Way::Drop:
          frame->Exchange().FilesDropped({path});
          break;
      }
      EXPECT_EQ(prompts.Messages(),
                std::vector<std::string>{"ERROR: Cannot Open File: " + path +
                                         " for reading\nIt is not a regular file (a pipe, a "
                                         "device or a socket)."});
      EXPECT_EQ(OpenCount(), 0);
      // A refusal adds nothing, but it removes nothing either: the entry put in for the Reopen way
      // is still at the head afterwards.
      EXPECT_EQ(settings.history[0], way == Way::Reopen ? path : "");
    }
  }
}

// A file cut short inside its master record is damaged, not password protected: the
// loader's message, no access refusal, no window, no history entry.
TEST_F(FrameFixture, ADamagedFileIsReportedAsDamage) {
  const std::string path = files.Write("Cut.PDB", "Cut", {"Robin", "Wren"});
  // The sum is 78 + 264 + 2 + 40 + 2152 = 2536. The 33 is 31 plus the two names written above, so
  // adding a name to the file means changing this number too.
  const auto masterEnd = 78 + 8 * 33 + 2 + 40 + 2152;
  // Longest first: each cut shortens the file further.
  for (std::uintmax_t length : {std::uintmax_t{masterEnd - 100}, std::uintmax_t{78 + 8 * 33}}) {
    SCOPED_TRACE(length);
    // The lengths are 2436, which ends 100 bytes before the end of the master record, and then
    // 342, which drops all that the last three terms add. The order matters because resize_file
    // fills a file it lengthens with zero bytes, which would no longer be a plain cut.
    std::filesystem::resize_file(path, length);
    prompts.shown.clear();
    // The status is blanked first, so that finding it still blank below proves the open did not
    // write "Action Not Allowed" there.
    frame->SetFrameStatus("");
    EXPECT_EQ(frame->OpenDatabaseFile(path, 0), -2);
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"ERROR: Reading MasterRecord\n"});
    EXPECT_EQ(prompts.shown.at(0).title, "ERROR!");
    EXPECT_EQ(frame->FrameStatus(), "");
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_EQ(settings.history[0], "");
  }
}

// Records that cannot be read are listed in one box, and the window says the database was
// read with errors instead of "OK".
TEST_F(FrameFixture, UnreadableRecordsGiveOneMessageAndSayItInTheStatus) {
  std::vector<std::string> names;
  // Twelve is chosen to be more than the message lists: records 0 to 9 get a line each and the
  // other 12 - 10 = 2 are summed up as "... and 2 more".
  for (int i = 0; i < 12; ++i) names.push_back("Bird " + std::to_string(i));
  const std::string path = files.Write("Cut.PDB", "Cut", names);
  // Cut right after the master record: the popup lists and every user record are gone.
  std::filesystem::resize_file(path, 78 + 8 * (31 + 12) + 2 + 40 + 2152);
  // The cut leaves 78 + 8 * 43 + 2 + 40 + 2152 = 2616 bytes, so the master record is whole. That
  // is enough for the open to succeed, unlike a cut inside the master record.
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(prompts.shown.size(), 1u);
  const std::string& text = prompts.shown[0].text;
  EXPECT_TRUE(text.starts_with("ERROR:Reading Record: 0\nERROR:Reading Record: 1\n")) << text;
  EXPECT_TRUE(text.ends_with("ERROR:Reading Record: 9\n... and 2 more\n")) << text;
  EXPECT_EQ(prompts.shown[0].title, "ERROR!");
  EXPECT_EQ(view->StatusText(0), "Read with errors");
  // A database read with errors still counts as opened, so it enters the history, where a refused
  // one does not.
  EXPECT_EQ(settings.history[0], path);
}

TEST_F(FrameFixture, OpenDialogCancelledOrEmptySaysSoInTheStatusBar) {
  // No file name is queued, and the scripted dialog then acts as cancelled. Other tests here rely
  // on this too.
  frame->Files().FileOpenExecute();
  EXPECT_EQ(frame->FrameStatus(), "Cancelled");
  const FileDialogRequest request = prompts.Of(Kind::File).at(0).file;
  EXPECT_EQ(request.filter, "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");
  EXPECT_EQ(request.defaultExtension, "PDB");
  EXPECT_EQ(request.mode, FileDialogRequest::Mode::Open);

  // A dialog that is accepted with an empty name is a different case from a cancelled one and has
  // its own status text.
  prompts.files.push_back(std::string());
  frame->Files().FileOpenExecute();
  EXPECT_EQ(frame->FrameStatus(), "File Not Selected");
}

TEST_F(FrameFixture, OpenDialogOpensTheChosenFileAndPresetsItNextTime) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  prompts.files.push_back(path);
  frame->Files().FileOpenExecute();
  EXPECT_EQ(OpenCount(), 1);
  // This second dialog has no queued answer and is cancelled, but its request is still recorded.
  // It is the one at index 1, and its preset is the path chosen the first time.
  frame->Files().FileOpenExecute();
  EXPECT_EQ(prompts.Of(Kind::File).at(1).file.presetName, path);
}

TEST_F(FrameFixture, ReopenHistoryMenuFollowsTheHistory) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  FrameActions& actions = frame->Actions();
  // An unused history entry shows "..." and is disabled, so it cannot be clicked with no path
  // behind it.
  for (QAction* item : actions.ReopenFile) {
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->text(), "...");
  }
  // The menu is updated by the call itself: the first item takes the path and is enabled at once,
  // while the second stays disabled because there is only one entry.
  frame->AddToReopenList(path);
  EXPECT_EQ(actions.ReopenFile[0]->text().toStdString(), path);
  EXPECT_TRUE(actions.ReopenFile[0]->isEnabled());
  EXPECT_FALSE(actions.ReopenFile[1]->isEnabled());

  frame->Files().ReopenFileClick(0);
  EXPECT_EQ(OpenCount(), 1);
}

TEST_F(FrameFixture, ReopeningAMissingFileSaysItCannotBeLocated) {
  std::string path = files.PathOf("Gone.PDB");
  frame->AddToReopenList(path);
  // Reopen reports a missing file in its own words. The same missing path given straight to
  // OpenDatabaseFile yields "Cannot Open File" with the system's reason instead.
  frame->Files().ReopenFileClick(0);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Cannot locate file: " + path);
  EXPECT_EQ(prompts.shown[0].title, "ERROR");
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(FrameFixture, PasswordIsAskedUntilRightOrCancelled) {
  std::string path = files.Write("Secret.PDB", "Secret", [](CorvellaPDB& database) {
    database.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
    database.Master().SetPassword("Owl");
  });
  // The two answers differ only in case, which shows that the comparison is case-sensitive: "owl"
  // brings the one "Password Incorrect!" and a second prompt, and "Owl" then opens the file.
  prompts.passwords = {std::string("owl"), std::string("Owl")};
  // The results seen in these tests are 1 for opened, 2 for a password prompt that was cancelled,
  // -1 for access refused and -2 for a file that cannot be read as a database.
  ASSERT_EQ(frame->OpenDatabaseFile(path, 0), 1);
  EXPECT_EQ(prompts.Of(Kind::Password).size(), 2u);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Password Incorrect!"});

  // A file already open is not opened again; another file with the same password is.
  const std::string copy = files.PathOf("Secret2.PDB");
  std::filesystem::copy_file(path, copy);
  prompts.shown.clear();
  // Both queued passwords are used up, so this prompt is cancelled. The result is 2, and slot 1
  // must stay empty.
  EXPECT_EQ(frame->OpenDatabaseFile(copy, 1), 2);
  EXPECT_EQ(frame->FrameStatus(), "Action Not Allowed");
  EXPECT_EQ(frame->SlotView(1), nullptr);

  // A password from the command line is tried without a prompt. It matches here, so the copy that
  // was just refused now opens with no question.
  settings.commandLinePassword = "Owl";
  prompts.shown.clear();
  EXPECT_EQ(frame->OpenDatabaseFile(copy, 1), 1);
  EXPECT_TRUE(prompts.Of(Kind::Password).empty());
}

TEST_F(FrameFixture, NoAccessIsRefused) {
  std::string path = files.Write("Closed.PDB", "Closed", [](CorvellaPDB& database) {
    database.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::NoAccess);
  });
  // NoAccess cannot be answered with a password, so the open ends in a message box and the same
  // status text that a cancelled password leaves.
  EXPECT_EQ(frame->OpenDatabaseFile(path, 0), -1);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Action Not Allowed for this Database!"});
  EXPECT_EQ(prompts.shown[0].title, "ACCESS DENIED");
  EXPECT_EQ(frame->FrameStatus(), "Action Not Allowed");
}

TEST_F(FrameFixture, UntitledDatabaseSaveIsPresetAndCancelSavesNothing) {
  frame->Files().FileNewExecute();
  TDBListView* view = frame->SlotView(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->FileName, "Untitled*");
  EXPECT_EQ(view->StatusText(4), "Untitled*");
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());

  // The first save has no queued name and is cancelled. The dialog must still have offered
  // "Untitled.PDB", without the asterisk of the window's name, and the database must keep its
  // untitled name and stay out of the history.
  frame->Files().FileSaveExecute();
  auto dialogs = prompts.Of(Kind::File);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].file.presetName, "Untitled.PDB");
  EXPECT_EQ(dialogs[0].file.mode, FileDialogRequest::Mode::Save);
  EXPECT_TRUE(dialogs[0].file.promptOverwrite);
  EXPECT_EQ(view->Database->GetFileName(), "Untitled*");
  EXPECT_TRUE(settings.history[0].empty());

  std::string path = files.PathOf("Fresh.PDB");
  prompts.files.push_back(path);
  frame->Files().FileSaveExecute();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
  EXPECT_EQ(view->Database->GetFileName(), path);
  // Saving an untitled database clears the modified flag, whereas Save As on a named one leaves it
  // set, as the next test checks.
  EXPECT_FALSE(view->Database->IsModified());
  EXPECT_EQ(settings.history[0], path);
}

TEST_F(FrameFixture, SaveAsKeepsTheModifiedFlag) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  // The flag is set by hand so that its survival can be seen. Save As still moves the window to
  // the new path and puts that path at the head of the history.
  view->Database->SetModified(true);
  std::string copy = files.PathOf("Copy.PDB");
  prompts.files.push_back(copy);
  frame->Files().FileSaveAsExecute();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(copy)));
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_EQ(view->FileName, copy);
  EXPECT_EQ(view->StatusText(0), "Saved");
  EXPECT_EQ(settings.history[0], copy);
}

// One row of the closing test: the setting and the scripted answers going in, then whether a
// question appears, whether the window goes away and whether the file on disk changes.
struct CloseCase {
  const char* name;
  bool autoSave;
  std::vector<Answer> answers;
  bool asks;
  bool closes;
  bool saves;
};

class CloseModified : public FrameFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseModified, AsksAndSavesAsAnswered) {
  const CloseCase& c = GetParam();
  settings.autoSaveFiles = c.autoSave;
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  // A freshly written file holds 60 here, so reading back 44 proves a save and reading back 60
  // proves that none took place.
  view->Database->Field(0).pixelsShown = 44;  // a change only a save writes
  view->Database->SetModified(true);
  prompts.answers = {c.answers.begin(), c.answers.end()};

  frame->Files().FileCloseExecute();

  auto questions = prompts.Questions();
  if (c.asks) {
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              "This Database (Birds) has either been modified, recalculated, resorted, or "
              "navigated.  Would you like to save these changes?");
    EXPECT_EQ(prompts.Of(Kind::Question)[0].title, "QUESTION");
  } else {
    EXPECT_TRUE(questions.empty());
  }
  EXPECT_EQ(OpenCount(), c.closes ? 0 : 1);
  // The file is read again from disk, because the window may be gone by now and its database in
  // memory would hold 44 whether or not it was saved.
  CorvellaPDB reread;
  ASSERT_TRUE(reread.LoadFromFile(path));
  EXPECT_EQ(reread.Field(0).pixelsShown, c.saves ? 44 : 60);
}

// Cancel is the only row that keeps the window, and its file still reads 60. AutoSave has no
// answers because no question may come, yet its file reads 44. GoogleTest builds the test names
// from the strings, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Frame, CloseModified,
    ::testing::Values(CloseCase{"Yes", false, {Answer::Yes}, true, true, true},
                      CloseCase{"No", false, {Answer::No}, true, true, false},
                      CloseCase{"Cancel", false, {Answer::Cancel}, true, false, false},
                      CloseCase{"AutoSave", true, {}, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameFixture, ClosingAChangedUntitledDatabaseAndCancellingTheDialogKeepsItOpen) {
  frame->Files().FileNewExecute();
  TDBListView* view = frame->SlotView(0);
  view->Database->SetModified(true);
  prompts.answers = {Answer::Yes};
  // Yes leads to the file dialog, which is cancelled for want of a queued name. The close is then
  // called off, since going on would lose the changes.
  frame->Files().FileCloseExecute();
  EXPECT_EQ(prompts.Of(Kind::File).at(0).file.presetName, "Untitled.PDB");
  EXPECT_EQ(OpenCount(), 1);
}

// Saving an untitled database from the Save command and from closing its changed window is
// one flow: both offer the Pocket PC twin and give the window the handheld user of the
// chosen file, whom the install dialog then preselects.
TEST_F(FrameFixture, SaveAndClosingWithSaveTakeTheSameSteps) {
  const std::string twin = files.WriteJunk("Twin.PDB");
  std::vector<std::string> preselected;
  services.isInPocketPCInstallFolder = [](const std::string&) { return true; };
  services.findSyncedEquivalent = [twin](const std::string&) { return twin; };
  services.findUserNameForPath = [](const std::string&) { return std::string("Anna"); };
  services.anyHandheldUser = [] { return true; };
  // The hook below captures this by reference, so the frame must be gone before it is.
  RegistryFile noRegistry(files.PathOf("none.reg"));
  services.readHandheldUsers = [&noRegistry] { return std::make_unique<AllUserData>(noRegistry); };
  // The hooks are filled in first and the frame is made after them, so that the frame under test
  // is one that has them.
  MakeFrame();
  const std::string pocketQuestion =
      "Since you are using the Corvella Pocket PC Conduit, you should be pointing to the "
      "equivalent file from the folder: " +
      twin +
      ", which will allow for the changes to synchronize back to the handheld properly.  "
      "Would you like to change to the correct path instead?";
  for (bool byClosing : {false, true}) {
    SCOPED_TRACE(byClosing ? "closing" : "Save");
    prompts.shown.clear();
    preselected.clear();
    frame->Files().FileNewExecute();
    TDBListView* view = frame->ActiveListView();
    ASSERT_NE(view, nullptr);
    view->Database->SetModified(true);
    const std::string path = files.PathOf(byClosing ? "Closed.PDB" : "Saved.PDB");
    prompts.files.push_back(path);
    // The script stands for the user in the install dialog. It notes the preselected name, checks
    // that only the chosen file is offered, and rejects the dialog so that nothing is installed.
    dialogs.steps.push_back(DialogScript::For<TInstallForm>([&](TInstallForm& form) {
      preselected.push_back(form.preselectedUser);
      EXPECT_EQ(form.Files(), std::vector<std::string>{path});
      return static_cast<int>(QDialog::Rejected);
    }));
    if (byClosing) {
      // Answers are used in the order of the questions: closing asks about the changes first and
      // about the Pocket PC path second. The Save command asks only the second, so it gets a
      // single No.
      prompts.answers = {Answer::Yes, Answer::No};  // save the changes; keep the path
      frame->Files().FileCloseExecute();
    } else {
      prompts.answers = {Answer::No};
      frame->Files().FileSaveExecute();
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    const std::vector<std::string> questions = prompts.Questions();
    // The last question is compared because closing has asked about the changes before it.
    EXPECT_EQ(questions.back(), pocketQuestion);
    EXPECT_EQ(prompts.Of(Kind::File).at(0).file.presetName, "Untitled.PDB");
    EXPECT_EQ(preselected, std::vector<std::string>{"Anna"});
    EXPECT_EQ(settings.history[0], path);
    // Save leaves its window open, while closing has already taken its own away. Removing it here
    // lets the next round start with none.
    if (!byClosing) frame->CloseListView(*view);
  }
  frame.reset();  // its hooks refer to this test's variables
}

TEST_F(FrameFixture, TwoWindowsShareOneDatabaseAndClosingOneNeitherAsksNorSaves) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  TDBListView* first = Open(path);
  TDBListView* second = frame->CreateListView(1, path, "");
  // The second window is given the database object the first one holds instead of loading the file
  // again, so both see the same data and the same modified flag.
  second->Database = frame->FindOpenDatabase(path);
  ASSERT_EQ(second->Database, first->Database);
  EXPECT_EQ(frame->IsOnlyUserOfDatabase(first->Database.get(), 0), 0);
  // With the flag set, closing a sole window would ask. The second window goes silently because
  // the first still holds the changes, and the sole-user result turns from 0 to 1.
  first->Database->SetModified(true);

  frame->CloseListView(*second);
  EXPECT_TRUE(prompts.Questions().empty());
  EXPECT_EQ(frame->SlotView(1), nullptr);
  ASSERT_TRUE(first->Database);
  EXPECT_TRUE(first->Database->IsLoaded());
  EXPECT_EQ(frame->IsOnlyUserOfDatabase(first->Database.get(), 0), 1);
}

// Import makes sense with nothing open, so it stays enabled throughout. The other commands checked
// go on with the first window and off again with the last.
TEST_F(FrameFixture, DatabaseCommandsFollowTheOpenDatabases) {
  FrameActions& a = frame->Actions();
  EXPECT_FALSE(a.FileSaveAs->isEnabled());
  EXPECT_FALSE(a.MoveToTop->isEnabled());
  EXPECT_TRUE(a.FileImport->isEnabled());
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  EXPECT_TRUE(a.FileSaveAs->isEnabled());
  EXPECT_TRUE(a.FileExport->isEnabled());
  EXPECT_TRUE(a.MoveToBottom->isEnabled());
  frame->CloseListView(*view);
  EXPECT_FALSE(a.FileSaveAs->isEnabled());
  EXPECT_FALSE(a.ActionsCopyRecordToNew->isEnabled());
  EXPECT_TRUE(a.FileImport->isEnabled());
}

TEST_F(FrameFixture, EveryCommandAndColumnMenuItemWorksOnAnOpenDatabase) {
  FrameActions& a = frame->Actions();
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  ASSERT_NE(view, nullptr);
  for (QAction* command : frame->findChildren<QAction*>()) {
    // Unnamed actions, such as those Qt makes for menus, and separators are no commands of the
    // frame, so they are left out.
    if (command->objectName().isEmpty() || command->isSeparator()) continue;
    SCOPED_TRACE(command->objectName().toStdString());
    EXPECT_FALSE(command->toolTip().contains("not available"));
  }
  EXPECT_EQ(a.ActionsRunReports->toolTip(), "Run Report on a field");
  // The toolbar's buttons follow their commands.
  EXPECT_TRUE(a.ToolBar->widgetForAction(a.ActionsRunReports)->isEnabled());
  EXPECT_TRUE(a.ToolBar->widgetForAction(a.FileExport)->isEnabled());
  for (const char* item :
       {"SortForward", "SortReverse", "FieldProperties", "RunReport", "HideField"}) {
    EXPECT_TRUE(view->ColumnMenu()->findChild<QAction*>(item)->isEnabled()) << item;
  }
}

TEST_F(FrameFixture, TheAboutBoxFitsItsTexts) {
  int shownWidth = 0;
  dialogs.steps = {DialogScript::For<TAboutBox>([&](TAboutBox& box) {
    // The box is shown before measuring because Qt lays out its labels only then. Widths read
    // earlier would say nothing about the fit.
    box.show();
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinMaxButtonsHint);
    for (QLabel* label : {box.Icon, box.ProgramName, box.Version, box.Copyright, box.Licence,
                          box.QtVersion}) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
      EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
    }
    // The title is measured in bold, since many desktops draw it so and it then needs more room.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // Room for the title and the title bar's buttons.
    EXPECT_GE(box.width(), QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 100);
    // Equal minimum and maximum sizes mean that the user cannot resize the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    // The width is carried out of the script so that the check after the trigger also proves that
    // the script ran to this point.
    shownWidth = box.width();
    box.OK->click();
    return box.result();
  })};
  frame->Actions().HelpAbout->trigger();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TAboutBox"});
  EXPECT_GT(shownWidth, 0);
  EXPECT_TRUE(prompts.shown.empty());
}

// Beside the name and version the box shows what a desktop's About boxes show: the
// program's icon, its copyright and licence, and the Qt it was built with and runs on.
TEST_F(FrameFixture, TheAboutBoxShowsTheIconLicenceAndQtVersion) {
  dialogs.steps = {DialogScript::For<TAboutBox>([&](TAboutBox& box) {
    EXPECT_EQ(box.ProgramName->text(), "Corvella Desktop");
    EXPECT_EQ(box.Version->text(), QString("Version ") + CORVELLA_VERSION);
    EXPECT_FALSE(box.Icon->pixmap().isNull());
    EXPECT_GE(box.Icon->pixmap().width(), 48);
    EXPECT_FALSE(box.Icon->accessibleName().isEmpty());
    EXPECT_EQ(box.Copyright->text(), "Copyright © 2026 Corvella");
    EXPECT_EQ(box.Licence->text(), "Proprietary licence: all rights reserved.");
    // qVersion() gives the Qt library running now and QT_VERSION_STR the one compiled against.
    // They can differ, so the label must contain both.
    EXPECT_TRUE(box.QtVersion->text().contains(qVersion())) << box.QtVersion->text().toStdString();
    EXPECT_TRUE(box.QtVersion->text().contains(QT_VERSION_STR));
    box.OK->click();
    return box.result();
  })};
  frame->Actions().HelpAbout->trigger();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TAboutBox"});
}

TEST_F(FrameFixture, MarkForRefreshMarksEveryWindowOnTheFile) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  TDBListView* view = Open(path);
  std::string upper = path;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The upper-case path differs from the one opened, yet it must find the window, so file names
  // are matched without regard to case.
  frame->MarkForRefresh(upper);
  EXPECT_TRUE(view->NeedsRebuild);
  EXPECT_TRUE(view->NeedsRefill);
  EXPECT_EQ(frame->FindOpenWindow(upper), view);
}

TEST_F(FrameFixture, ClosingTheFrameWritesPreferencesAndCurrentPath) {
  int preferences = 0;
  int currentPath = 0;
  services.writePreferences = [&] { ++preferences; };
  services.writeCurrentPath = [&] { ++currentPath; };
  MakeFrame();
  Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  // Closing the frame takes its windows with it, and each of the two hooks must run exactly once.
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(preferences, 1);
  EXPECT_EQ(currentPath, 1);
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(FrameFixture, AFrameWhoseWindowRefusesToCloseStaysOpen) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  view->Database->SetModified(true);
  prompts.answers = {Answer::Cancel};
  frame->show();
  // Cancel in the one window's question stops the whole frame from closing: close() returns false
  // and the window is still there.
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(OpenCount(), 1);
}

}  // namespace
}  // namespace corvella::test

namespace corvella::test {
namespace {

TEST_F(FrameFixture, AHeaderWithoutRecordsIsRefusedWithoutAsking) {
  // A container header of our creator that lists no records: no settings to check.  It is
  // damaged, not protected, and said to be so in the loader's words.
  std::string bytes(78, '\0');
  // Each replacement is as long as the range it replaces, so the header stays 78 bytes. The name
  // is at the start, the type at 60 and the creator at 64, and the record count keeps its zero
  // from the fill.
  bytes.replace(0, 5, "Empty");
  bytes.replace(60, 4, "DATA");
  bytes.replace(64, 4, "Crvl");
  std::string path = files.PathOf("Hollow.PDB");
  // The unnamed stream is closed at the end of this statement, so the bytes are on file before the
  // frame opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(frame->OpenDatabaseFile(path, 0), -2);
  EXPECT_TRUE(prompts.Of(PromptRecord::Kind::Password).empty());
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"ERROR: Reading MasterRecord\n"});
  // A denied open would leave this status text, so its absence shows that the file was treated as
  // damaged and not as protected.
  EXPECT_NE(frame->FrameStatus(), "Action Not Allowed");
  EXPECT_EQ(OpenCount(), 0);
}

}  // namespace
}  // namespace corvella::test
