// A save that fails says why, leaves the window on its own file and records nothing as
// recent: Save As, Save of a new database, Save of a file whose folder went away.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

class FailedSave : public FrameFixture {
 protected:
  FailedSave() {
    services.addRecentFile = [this](const std::string& path) { recent.push_back(path); };
    MakeFrame();
    // A name below a plain file can be written by nobody, root included.
    files.WriteJunk("plain");
    unwritable = files.PathOf("plain/a: the window b.PDB");
  }
  std::vector<std::string> recent;
  std::string unwritable;
};

TEST_F(FailedSave, SaveAsSaysWhyAndTheWindowKeepsItsFile) {
  const std::string own = files.Write("Birds.PDB", "Birds", {"Robin"});
  TDBListView* view = Open(own);
  ASSERT_NE(view, nullptr);
  view->Database->SetModified(true);
  const auto historyBefore = settings.history;
  const auto recentBefore = recent;

  prompts.files.push_back(unwritable);
  frame->Actions().FileSaveAs->trigger();

  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0],
            "ERROR: Saving Database!\n" + unwritable + ": Not a directory");
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::Message)[0].title, "ERROR");
  EXPECT_EQ(view->StatusText(0), "Error");
  EXPECT_EQ(view->FileName, own);
  EXPECT_EQ(view->Database->GetFileName(), own);
  EXPECT_EQ(view->StatusText(4), QString::fromStdString(own));
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_EQ(settings.history, historyBefore);
  EXPECT_EQ(recent, recentBefore);
  EXPECT_FALSE(fs::exists(unwritable));

  // Ctrl+S goes on saving the window's own file.
  frame->Actions().FileSave->trigger();
  EXPECT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(view->StatusText(0), "Saved");
  EXPECT_FALSE(view->Database->IsModified());
  EXPECT_EQ(settings.history[0], own);
}

TEST_F(FailedSave, ANewDatabaseStaysUntitledWhenItsFirstSaveFails) {
  frame->Files().FileNewExecute();
  TDBListView* view = frame->SlotView(0);
  ASSERT_NE(view, nullptr);
  prompts.shown.clear();
  prompts.files.push_back(unwritable);
  frame->Actions().FileSave->trigger();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].rfind("ERROR: Saving Database!\n" + unwritable + ": ", 0), 0u);
  EXPECT_TRUE(view->Database->IsUntitled());
  EXPECT_EQ(view->FileName, "Untitled*");
  EXPECT_TRUE(settings.history[0].empty());
  EXPECT_TRUE(recent.empty());
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
}

TEST_F(FailedSave, SaveOfAFileWhoseFolderWentAwaySaysWhy) {
  fs::create_directories(files.PathOf("sub"));
  const std::string path = files.Write("sub/Birds.PDB", "Birds", {"Robin"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  view->Database->SetModified(true);
  recent.clear();
  fs::remove_all(files.PathOf("sub"));
  files.WriteJunk("sub");

  frame->Actions().FileSave->trigger();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], "ERROR: Saving Database!\n" + path + ": Not a directory");
  EXPECT_EQ(view->StatusText(0), "Error");
  EXPECT_EQ(view->FileName, path);
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_TRUE(recent.empty());
}

}  // namespace
}  // namespace corvella::test
