// What the list view's status bar and the frame's Save command and status say: true at once
// after every change, and until the next command.
#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <functional>

#include "SearchFixture.h"
#include "frame/FrameActions.h"

namespace corvella::test {
namespace {

// Every change of the modified flag shows at once, whatever made it.
struct ModifiedCause {
  const char* name;
  std::function<void(SearchFixture&)> change;
  friend void PrintTo(const ModifiedCause& c, std::ostream* os) { *os << c.name; }
};

class ModifiedShows : public SearchFixture, public ::testing::WithParamInterface<ModifiedCause> {};

TEST_P(ModifiedShows, InTheStatusAndTheSaveCommandAtOnce) {
  QAction* save = frame->Actions().FileSave;
  ASSERT_FALSE(view->Database->IsModified());
  EXPECT_EQ(view->StatusText(1), "");
  EXPECT_FALSE(save->isEnabled());

  GetParam().change(*this);
  ASSERT_TRUE(view->Database->IsModified());
  EXPECT_EQ(view->StatusText(1), "Modified");
  EXPECT_TRUE(save->isEnabled());

  save->trigger();
  EXPECT_FALSE(view->Database->IsModified());
  EXPECT_EQ(view->StatusText(0), "Saved");
  EXPECT_EQ(view->StatusText(1), "");
  EXPECT_FALSE(save->isEnabled());
  frame->Files().FileCloseExecute();
  EXPECT_TRUE(prompts.Questions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    ListView, ModifiedShows,
    ::testing::Values(
        ModifiedCause{"Find", [](SearchFixture& f) { f.FindWithDialog("Owl"); }},
        ModifiedCause{"SetDirectly", [](SearchFixture& f) { f.view->Database->SetModified(true); }},
        ModifiedCause{"RecordAdded",
                      [](SearchFixture& f) {
                        EditBuffer record = f.view->Database->NewEditBuffer();
                        record.SetText(0, "Kite");
                        f.view->Database->AddRecord(record);
                      }},
        ModifiedCause{"ColumnResized", [](SearchFixture& f) { f.view->GridEndColumnSize(0, 200); }},
        ModifiedCause{"Sorted", [](SearchFixture& f) { f.SortWithDialog(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A window on the same database shows the change too; Save follows the active window.
TEST_F(SearchFixture, EveryWindowOnTheDatabaseShowsItsModifiedFlag) {
  const std::string path = view->Database->GetFileName();
  TDBListView* second = frame->CreateListView(1, path, "");
  second->Database = frame->FindOpenDatabase(path);
  second->UpdateStatusBar();
  TDBListView* other = Open(files.Write("Owls.PDB", "Owls", {"Barn"}));
  ASSERT_NE(other, nullptr);  // the active window, unchanged

  view->Database->SetModified(true);
  EXPECT_EQ(view->StatusText(1), "Modified");
  EXPECT_EQ(second->StatusText(1), "Modified");
  EXPECT_EQ(other->StatusText(1), "");
  EXPECT_FALSE(frame->Actions().FileSave->isEnabled());
}

// The frame's short message belongs to the command that put it there.
TEST_F(SearchFixture, TheFrameStatusLastsUntilTheNextCommand) {
  FrameActions& a = frame->Actions();
  a.FileOpen->trigger();  // the file dialog is cancelled
  EXPECT_EQ(frame->FrameStatus(), "Cancelled");
  a.MoveToTop->trigger();
  EXPECT_EQ(frame->FrameStatus(), "");

  const std::string closed = files.Write("Closed.PDB", "Closed", [](CorvellaPDB& database) {
    database.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::NoAccess);
  });
  frame->AddToReopenList(closed);
  a.ReopenFile[0]->trigger();
  EXPECT_EQ(frame->FrameStatus(), "Action Not Allowed");
  frame->AddToReopenList(view->Database->GetFileName());
  prompts.shown.clear();
  a.ReopenFile[0]->trigger();  // opens a second window on the birds
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_EQ(frame->FrameStatus(), "");
}

}  // namespace
}  // namespace corvella::test
