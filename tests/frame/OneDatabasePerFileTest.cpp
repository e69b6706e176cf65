// One file is one database: a file that a window shows already is never loaded a second
// time, whatever the spelling of its path, and an open editor stores into the record it
// shows whatever the windows do to the order meanwhile.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

class OneDatabasePerFile : public FrameFixture {
 protected:
  std::string TextOf(const std::string& path, int record) {
    CorvellaPDB reloaded;
    if (!reloaded.LoadFromFile(path)) return "<unreadable>";
    std::string text;
    reloaded.GetFieldText(record, 0, text);
    return text;
  }
};

TEST_F(OneDatabasePerFile, OpeningAnOpenFileAgainActivatesItsWindow) {
  const std::string path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Finch"});
  std::filesystem::create_directory(files.PathOf("sub"));
  std::filesystem::create_symlink(path, files.PathOf("Link.PDB"));
  TDBListView* first = Open(path);
  ASSERT_NE(first, nullptr);
  Open(files.Write("Other.PDB", "Other", {"x"}));
  for (const std::string& spelling :
       {path, files.PathOf("sub/../Birds.PDB"), files.PathOf("./Link.PDB")}) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(Open(spelling), first);
    EXPECT_EQ(frame->ActiveListViewOnly(), first);
    EXPECT_EQ(OpenCount(), 2);
  }
}

// Tried with the keyboard: edit the first record, open the file again, edit the second,
// save: the file holds both edits.
TEST_F(OneDatabasePerFile, EditsMadeAfterOpeningAgainAreSavedTogether) {
  const std::string path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  view->GridClickCell(1, 0);
  ASSERT_NE(view->Editor, nullptr);
  view->Editor->TextMemos[0]->SetStoredText("Sparrow");
  view->Editor->OKButtonClick();
  QApplication::processEvents();
  TDBListView* again = Open(path);
  ASSERT_EQ(again, view);
  again->GridClickCell(2, 0);
  ASSERT_NE(again->Editor, nullptr);
  again->Editor->TextMemos[0]->SetStoredText("Thrush");
  again->Editor->OKButtonClick();
  QApplication::processEvents();
  frame->Actions().FileSave->trigger();
  EXPECT_EQ(TextOf(path, 0), "Sparrow");
  EXPECT_EQ(TextOf(path, 1), "Thrush");
}

// Editor on the first record, edit, to the list, To Bottom, back, OK: the first record
// holds the edit and the last is unchanged.
TEST_F(OneDatabasePerFile, TheEditorStoresIntoItsOwnRecordWhateverTheListDid) {
  struct Case {
    const char* name;
    std::function<void(TDatabaseListView&, TDBListView&)> meanwhile;
  };
  const Case cases[] = {
      {"To Bottom",
       [](TDatabaseListView& frame, TDBListView&) { frame.Actions().MoveToBottom->trigger(); }},
      {"To Top",
       [](TDatabaseListView& frame, TDBListView&) { frame.Actions().MoveToTop->trigger(); }},
      {"a record above deleted",
       [](TDatabaseListView&, TDBListView& view) { view.Database->DeleteRecord(0); }},
      {"sorted the other way",
       [](TDatabaseListView&, TDBListView& view) {
         view.Database->Master().sortKeys[0] = {0, 0};
         view.Database->Sort();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = files.Write("Birds.PDB", "Birds", {"Finch", "Robin", "Wren"});
    TDBListView* view = Open(path);
    ASSERT_NE(view, nullptr);
    view->GridClickCell(2, 0);
    TEditRecord* editor = view->Editor;
    ASSERT_NE(editor, nullptr);
    editor->TextMemos[0]->SetStoredText("Sparrow");
    Activate(*view);
    c.meanwhile(*frame, *view);
    QApplication::processEvents();
    editor->OKButtonClick();
    QApplication::processEvents();
    std::vector<std::string> texts;
    for (int r = 0; r < view->Database->GetRecordCount(); ++r) {
      std::string text;
      view->Database->GetFieldText(r, 0, text);
      texts.push_back(text);
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sparrow"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Robin"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Wren"), 1);
    view->Database->SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

TEST_F(OneDatabasePerFile, AnEditorWhoseRecordWasDeletedSaysSoAndStoresNothing) {
  const std::string path = files.Write("Birds.PDB", "Birds", {"Finch", "Robin", "Wren"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  view->GridClickCell(2, 0);
  ASSERT_NE(view->Editor, nullptr);
  view->Editor->TextMemos[0]->SetStoredText("Sparrow");
  view->Database->DeleteRecord(1);
  view->Editor->OKButtonClick();
  QApplication::processEvents();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find("deleted"), std::string::npos);
  ASSERT_EQ(view->Database->GetRecordCount(), 2);
  std::string first, second;
  view->Database->GetFieldText(0, 0, first);
  view->Database->GetFieldText(1, 0, second);
  EXPECT_EQ(first, "Finch");
  EXPECT_EQ(second, "Wren");
}

// Another window on the same database shows every change at the next turn of the event
// loop, never indexes listed before it.
TEST_F(OneDatabasePerFile, EveryWindowOnADatabaseFollowsItsChanges) {
  const std::string path = files.Write("Birds.PDB", "Birds", {"Finch", "Robin", "Wren"});
  TDBListView* first = Open(path);
  ASSERT_NE(first, nullptr);
  TDBListView* second = frame->CreateListView(1, path, "");
  second->Database = first->Database;
  second->RebuildVisibleList();
  second->FillGrid();
  first->Database->DeleteRecord(0);
  first->Database->DeleteRecord(0);
  QApplication::processEvents();
  EXPECT_EQ(second->RowRecords, std::vector<int>{0});
  EXPECT_EQ(second->Model()->rowCount(), 1);
}

}  // namespace
}  // namespace corvella::test
