// File > Reload (F5 in the desktop standard): the database is read again from its file,
// after the question closing asks; a file that is gone, or a database without a file, leaves
// the window as it is.
#include <QAction>
#include <QApplication>
#include <filesystem>

#include "FrameFixture.h"
#include "engine/CorvellaPDB.h"
#include "frame/FileCommands.h"
#include "frame/FrameActions.h"

namespace corvella::test {
namespace {

class FileReloadTest : public FrameFixture {
 protected:
  void SetUp() override {
    path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Owl"});
    view = Open(path);
    ASSERT_NE(view, nullptr);
    slot = view->Slot;
  }
  // A change the file does not have: the last record deleted without a question.
  void ChangeIt() {
    view->Database->DeleteRecord(2);
    view->RebuildVisibleList();
    view->FillGrid();
    ASSERT_TRUE(view->Database->IsModified());
  }

  std::string path;
  TDBListView* view = nullptr;
  int slot = 0;
};

TEST_F(FileReloadTest, ReadsTheFileAgainAfterTheClosingQuestion) {
  ChangeIt();
  view->MakeCurrent(1);
  prompts.answers = {Answer::No};  // do not save
  frame->Actions().FileReload->trigger();
  ASSERT_EQ(prompts.Questions().size(), 1u);
  QApplication::processEvents();
  TDBListView* reopened = frame->SlotView(slot);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Database->GetRecordCount(), 3);
  EXPECT_FALSE(reopened->Database->IsModified());
  EXPECT_EQ(reopened->CurrentRecord, 1);
  EXPECT_EQ(OpenCount(), 1);
}

TEST_F(FileReloadTest, CancelKeepsTheWindowAndItsChanges) {
  ChangeIt();
  prompts.answers = {Answer::Cancel};
  frame->Actions().FileReload->trigger();
  EXPECT_EQ(frame->SlotView(slot), view);
  EXPECT_EQ(view->Database->GetRecordCount(), 2);
  EXPECT_TRUE(view->Database->IsModified());
}

TEST_F(FileReloadTest, AFileThatIsGoneLeavesTheWindowAsItIs) {
  ChangeIt();
  std::filesystem::remove(path);
  frame->Actions().FileReload->trigger();
  ASSERT_EQ(prompts.Messages(), std::vector<std::string>{"Cannot locate file: " + path});
  EXPECT_TRUE(prompts.Questions().empty());
  EXPECT_EQ(frame->SlotView(slot), view);
  EXPECT_EQ(view->Database->GetRecordCount(), 2);
}

TEST_F(FileReloadTest, ADatabaseWithoutAFileIsNotReloaded) {
  frame->Files().FileNewExecute();
  TDBListView* untitled = frame->ActiveListViewOnly();
  ASSERT_NE(untitled, view);
  frame->Actions().FileReload->trigger();
  EXPECT_EQ(frame->FrameStatus().toStdString(), "Action Not Allowed");
  EXPECT_EQ(frame->ActiveListViewOnly(), untitled);
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
}  // namespace corvella::test
