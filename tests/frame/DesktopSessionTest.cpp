// The frame with the desktop around it: the files the desktop hands over (a second start,
// the file manager) open in the running frame, and what is opened or saved goes to the
// desktop's recently used files.
#include <QApplication>
#include <QUrl>

#include "FrameFixture.h"
#include "frame/DesktopApplicationService.h"

namespace corvella::test {
namespace {

class DesktopSessionTest : public FrameFixture {
 protected:
  void SetUp() override {
    services.addRecentFile = [this](const std::string& path) { recent.push_back(path); };
    MakeFrame();
  }
  static QString Uri(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded);
  }
  // The calls of the bus are answered at once; their work is done by the event loop.
  static void Settle() {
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
  EXPECT_EQ(frame->ActiveListView()->FileName, first);
}

TEST_F(DesktopSessionTest, CallsBeforeTheFrameExistsWaitForIt) {
  const std::string path = files.Write("Early.PDB", "Early", {"a"});
  DesktopApplicationService service;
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

}  // namespace
}  // namespace corvella::test
