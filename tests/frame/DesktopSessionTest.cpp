// The frame with the desktop around it: the files the desktop hands over (a second start,
// the file manager) open in the running frame, and what is opened or saved goes to the
// desktop's recently used files.
#include <sys/stat.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "FrameFixture.h"
#include "frame/DesktopApplicationService.h"
#include "frame/FrameActions.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

// Plays the part of the desktop: it calls Open and Activate on the application service directly,
// with file addresses or platform data, and checks the windows, messages and recent files that
// result. The service only takes a call; the work runs in the event loop, so a test attaches the
// frame, makes the call, and then calls Settle before it looks. Calls made before Attach, or while
// a question is shown, are expected to wait. The fixture's list of recent paths is filled through
// a hook in the frame's services.
class DesktopSessionTest : public FrameFixture {
 protected:
  void SetUp() override {
    // Keeps the paths in the order they arrive, duplicates included, so a test can compare the
    // whole list.
    services.addRecentFile = [this](const std::string& path) { recent.push_back(path); };
    MakeFrame();
  }
  static QString Uri(const std::string& path) {
    // Full encoding matters for names with spaces: "Second Stock.PDB" ends as
    // "Second%20Stock.PDB".
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded);
  }
  // The calls of the bus are answered at once; their work is done by the event loop.
  static void Settle() {
    // Several rounds, as work done in one may queue more for the next. This does not wait for time
    // to pass, so delayed work needs QTest::qWait.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  std::vector<std::string> recent;
};

TEST_F(DesktopSessionTest, FilesHandedOverOpenInTheFrameAndOthersAreIgnored) {
  const std::string first = files.Write("First.PDB", "First", {"a"});
  const std::string second = files.Write("Second Stock.PDB", "Second", {"b"});
  DesktopApplicationService service;
  service.Attach(*frame);
  service.Open({Uri(first), "https://example.org/Stock.PDB", Uri(second)}, {});
  EXPECT_EQ(OpenCount(), 0);  // nothing before the event loop runs
  Settle();
  EXPECT_EQ(OpenCount(), 2);
  // The web address between the two files leaves no entry and does not stop the file after it.
  EXPECT_EQ(recent, (std::vector<std::string>{first, second}));
}

TEST_F(DesktopSessionTest, AFileAlreadyOpenActivatesItsWindow) {
  const std::string first = files.Write("First.PDB", "First", {"a"});
  const std::string second = files.Write("Second.PDB", "Second", {"b"});
  ASSERT_NE(Open(first), nullptr);
  TDBListView* other = Open(second);
  ASSERT_NE(other, nullptr);
  DesktopApplicationService service;
  service.Attach(*frame);
  service.Open({Uri(first)}, {});
  Settle();
  EXPECT_EQ(OpenCount(), 2);
  ASSERT_NE(frame->ActiveListView(), nullptr);
  // Second.PDB was opened last, so First.PDB is active only if the call brought it forward; the
  // count of 2 shows it was not opened twice.
  EXPECT_EQ(frame->ActiveListView()->FileName, first);
}

// A window handed over opens wholly inside the workspace, also where the cascade would put
// it one step after a record editor in the middle, and also into a minimised frame.
TEST_F(DesktopSessionTest, AWindowHandedOverIsPlacedInsideTheWorkspace) {
  frame->resize(800, 560);
  frame->show();
  // The workspace is measured below, so the frame must really be on screen with its final size
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  TDBListView* first = Open(files.Write("First.PDB", "First", {"a", "b"}));
  ASSERT_NE(first, nullptr);
  first->OpenEditor();
  Settle();
  ASSERT_NE(first->Editor, nullptr);
  DesktopApplicationService service;
  service.Attach(*frame);
  for (bool minimised : {false, true}) {
    SCOPED_TRACE(minimised);
    if (minimised) frame->setWindowState(frame->windowState() | Qt::WindowMinimized);
    // Each pass needs a file of its own: a path already open would only activate its window and
    // test no placement.
    const std::string path = files.Write(minimised ? "Third.PDB" : "Second.PDB", "Next", {"c"});
    service.Open({Uri(path)}, {});
    Settle();
    TDBListView* handed = frame->FindOpenWindow(path);
    ASSERT_NE(handed, nullptr);
    // A subwindow's geometry is in the coordinates of the viewport, its parent, so the two
    // rectangles can be compared directly.
    const QRect workspace = frame->MdiArea()->viewport()->rect();
    const QRect placed = handed->parentWidget()->geometry();
    EXPECT_TRUE(workspace.contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height()
        << " in " << workspace.width() << "x" << workspace.height();
  }
}

TEST_F(DesktopSessionTest, CallsBeforeTheFrameExistsWaitForIt) {
  const std::string path = files.Write("Early.PDB", "Early", {"a"});
  DesktopApplicationService service;
  // No frame is attached yet, so the address has to be kept; Attach alone, without a second Open,
  // must then bring the window.
  service.Open({Uri(path)}, {});
  Settle();
  EXPECT_EQ(OpenCount(), 0);
  service.Attach(*frame);
  Settle();
  EXPECT_EQ(OpenCount(), 1);
}

TEST_F(DesktopSessionTest, ActivateShowsAMinimisedFrameAgainAndKeepsItMaximised) {
  DesktopApplicationService service;
  service.Attach(*frame);
  frame->showMaximized();
  // Adding the flag keeps the maximised one beside it, so Activate has to clear one and leave the
  // other.
  frame->setWindowState(frame->windowState() | Qt::WindowMinimized);
  service.Activate({});
  Settle();
  EXPECT_FALSE(frame->windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(DesktopSessionTest, AFileThatIsNoDatabaseIsRefusedWithTheOpensMessage) {
  const std::string junk = files.WriteJunk("Junk.PDB");
  DesktopApplicationService service;
  service.Attach(*frame);
  service.Open({Uri(junk)}, {});
  Settle();
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_FALSE(prompts.Messages().empty());
  // A refused file must not reach the recent files.
  EXPECT_TRUE(recent.empty());
}

TEST_F(DesktopSessionTest, OpenedAndSavedFilesGoToTheRecentFiles) {
  const std::string path = files.Write("Stock.PDB", "Stock", {"a"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  const std::string copy = files.PathOf("Copy.PDB");
  frame->Files().SaveViewAs(*view, copy);
  EXPECT_EQ(recent, (std::vector<std::string>{path, copy}));
}

// A question's event loop serves the bus: what it brings waits until the command ended.
TEST_F(DesktopSessionTest, FilesHandedOverDuringAQuestionWaitUntilItIsAnswered) {
  const std::string open = files.Write("Open.PDB", "Open", {"a", "b"});
  const std::string later = files.Write("Later.PDB", "Later", {"c"});
  TDBListView* view = Open(open);
  ASSERT_NE(view, nullptr);
  // An unsaved change makes FileClose ask its question, during which the second file is handed
  // over.
  view->Database->DeleteRecord(0);
  DesktopApplicationService service;
  service.Attach(*frame);
  Settle();
  // Starts at a value no count can have, so a question that never appeared fails the check for 1.
  int windowsDuringTheQuestion = -1;
  prompts.whileShown = [&](const PromptRecord&) {
    service.Open({Uri(later)}, {});
    Settle();
    windowsDuringTheQuestion = OpenCount();
  };
  prompts.answers.push_back(Answer::No);  // close without saving
  frame->Actions().FileClose->trigger();
  // The callback holds references to this test's locals, so it is removed once the command has
  // ended.
  prompts.whileShown = nullptr;
  EXPECT_EQ(windowsDuringTheQuestion, 1) << "nothing opened under the question";
  EXPECT_EQ(OpenCount(), 0);
  // The waiting file may open after a delay, so this polls for up to 20 times 50 ms, one second,
  // and stops at the first window.
  for (int i = 0; i < 20 && OpenCount() == 0; ++i) {
    QTest::qWait(50);
  }
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(frame->ActiveListViewOnly()->FileName, later);
}

TEST_F(DesktopSessionTest, TheActivationTokenIsNotLeftForPlugInsToInherit) {
  // A token inherited from the environment the tests run in would otherwise spoil the last check.
  qunsetenv("XDG_ACTIVATION_TOKEN");
  DesktopApplicationService service;
  service.Attach(*frame);
  service.Activate({{"activation-token", "token-of-the-second-start"}});
  Settle();
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
}

// Thousands of addresses at once: one message that names what could not be opened
// (shortened), only regular files read, the slots filled and the rest told.
TEST_F(DesktopSessionTest, AFloodOfAddressesGivesOneMessage) {
  QStringList uris;
  std::vector<std::string> databases;
  for (int i = 0; i < 22; ++i) {
    databases.push_back(files.Write("Db" + std::to_string(i) + ".PDB", "Db", {"x"}));
    uris << Uri(databases.back());
  }
  for (int i = 0; i < 3000; ++i) uris << Uri(files.PathOf("missing-" + std::to_string(i) + ".PDB"));
  // None of these may be opened: a device whose data never ends, a directory, a web address and a
  // name of 1,048,576 letters.
  uris << "file:///dev/zero" << Uri(files.PathOf("")) << "https://example.org/a.PDB"
       << Uri("/tmp/" + std::string(1 << 20, 'n') + ".PDB");
  const std::string pipe = files.PathOf("pipe.PDB");
  // Opening a pipe for reading blocks until something writes to it, so the test would hang if the
  // service tried.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  uris << Uri(pipe) << Uri(files.WriteJunk("Junk.PDB"));
  DesktopApplicationService service;
  service.Attach(*frame);
  service.Open(uris, {});
  Settle();
  EXPECT_EQ(OpenCount(), TDatabaseListView::kSlotCount);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  const std::string message = prompts.Messages()[0];
  // 22 databases, 3000 missing files and 6 odd addresses make 3028. 20 databases open, leaving 2 +
  // 3000 + 6 = 3008; the message names 10 of them and counts the other 2998.
  EXPECT_NE(message.find("3008 of the 3028 files"), std::string::npos) << message.substr(0, 300);
  EXPECT_NE(message.find("and 2998 more"), std::string::npos);
  // Measures the longest line of the message. The last line may lack a line break, so its end is
  // the end of the text.
  std::size_t longest = 0;
  for (std::size_t at = 0, end; at < message.size(); at = end + 1) {
    end = message.find('\n', at);
    if (end == std::string::npos) end = message.size();
    longest = std::max(longest, end - at);
  }
  EXPECT_LT(longest, 200u) << "every name shortened";
}

TEST_F(DesktopSessionTest, AFileThatIsNoDatabaseIsOfferedForImport) {
  const std::string csv = files.PathOf("birds.csv");
  std::ofstream(csv) << "Name\nRobin\n";
  DesktopApplicationService service;
  service.Attach(*frame);
  service.Open({Uri(csv)}, {});
  Settle();
  // A text file leads to the import window and no message, where the junk .PDB above leads to a
  // message.
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TImportSelectFile"}));
  EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
}  // namespace corvella::test
