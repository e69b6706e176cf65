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
  EXPECT_EQ(prompts.Messages()[0], "ERROR: Saving Database!\n" + unwritable + ": Not a directory");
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

// A file of more records than the program keeps opens read-only: Save is refused with the
// reason, Save As asks before it writes the first 65,000 to another file, whose window then
// saves as any other; closing a changed window asks even when changes are saved unasked.
TEST_F(FailedSave, AFileOfMoreRecordsThanKeptIsNeverSavedOver) {
  const std::string many = files.PathOf("Many.PDB");
  WriteDatabaseOfRecords(many, 65504);
  const std::string before = ReadFileBytes(many);
  TDBListView* view = Open(many);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(prompts.Messages().size(), 1u);  // the open said what it left out
  EXPECT_EQ(view->StatusText(0), "Read-only");
  EXPECT_EQ(view->Database->GetRecordCount(), CorvellaPDB::kMaxRecords);

  view->Database->SetModified(true);
  frame->Actions().FileSave->trigger();
  ASSERT_EQ(prompts.Messages().size(), 2u);
  EXPECT_EQ(prompts.Messages()[1], "ERROR: Saving Database!\n" + many + ": The file " + many +
                                       " holds 65504 records, more than the 65,000 this program "
                                       "keeps: it is not saved over, so that none of them is "
                                       "lost.");
  EXPECT_EQ(view->StatusText(0), "Error");
  EXPECT_EQ(ReadFileBytes(many), before);
  EXPECT_TRUE(recent.size() == 1u && recent[0] == many);  // only the open

  const std::string kept = files.PathOf("Kept.PDB");
  prompts.files = {kept, kept};
  prompts.answers = {Answer::No, Answer::Yes};
  frame->Actions().FileSaveAs->trigger();
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions()[0], "Only the first 65,000 of the 65504 records of " + many +
                                        " can be saved.  Save them as " + kept + "?");
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_EQ(view->FileName, many);

  frame->Actions().FileSaveAs->trigger();
  EXPECT_EQ(prompts.Questions().size(), 2u);
  EXPECT_EQ(CorvellaPDB::RecordsInFile(kept), CorvellaPDB::kMaxRecords);
  EXPECT_EQ(view->FileName, kept);
  EXPECT_EQ(view->Database->LeftOutRecords(), 0);
  EXPECT_EQ(ReadFileBytes(many), before);
  frame->Actions().FileSave->trigger();
  EXPECT_EQ(view->StatusText(0), "Saved");
  EXPECT_EQ(prompts.Messages().size(), 2u);

  // Another window on the large file, changed, with changes saved unasked on closing.
  TDBListView* again = Open(many);
  ASSERT_NE(again, nullptr);
  again->Database->SetModified(true);
  settings.autoSaveFiles = true;
  prompts.answers = {Answer::No};
  frame->Files().FileCloseExecute();
  EXPECT_EQ(prompts.Questions().size(), 3u);
  EXPECT_EQ(ReadFileBytes(many), before);
}

}  // namespace
}  // namespace corvella::test
