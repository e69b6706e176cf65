// The record commands never remove what they did not put elsewhere and never act on
// records another window chose: Move Records To deletes only records whose copy was added,
// Delete Records and Move Records To take "in view" from the window they were run from, and
// a refused Copy Record To New adds nothing.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/TDeleteRecords.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

using RecordCommandSafety = FrameFixture;

// The target refuses new records (No Access, or a password that is cancelled): the command
// says so once and every record stays in the source; nothing reaches the target.
TEST_F(RecordCommandSafety, MoveRecordsToKeepsRecordsTheTargetRefused) {
  for (AccessLevel level : {AccessLevel::NoAccess, AccessLevel::PasswordRequired}) {
    SCOPED_TRACE(static_cast<int>(level));
    const std::string target = files.Write("Locked.PDB", "Locked", [level](CorvellaPDB& db) {
      DefineFields(db, {{0, FieldType::Text, "Name", 60}});
      AddTestRecord(db, {{0, "Kite"}});
      db.SetAccessLevel(AccessAction::AddRecords, level);
      db.Master().SetPassword("secret");
    });
    TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}));
    ASSERT_NE(view, nullptr);
    const std::size_t before = prompts.Messages().size();
    prompts.files.push_back(target);
    frame->Actions().ActionsMoveRecordsTo->trigger();  // passwords: none given, cancelled
    EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Robin", "Wren"}));
    EXPECT_EQ(NamesIn(target), std::vector<std::string>{"Kite"});
    EXPECT_EQ(prompts.Messages().size() - before, 1u);
    view->Database->SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

// Children shown in a window of its own (A) and, restricted to Ann's children, in the
// window Ann's Link button opened (C), which has an editor open.  Delete Records
// "outside the filter range" in A deletes nothing: A has no filter.
TEST_F(RecordCommandSafety, DeleteRecordsTakesTheRecordsInViewOfItsOwnWindow) {
  const std::string parents = files.Write("Parents.PDB", "Parents", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name", 60});
    DefineField(db, {1, FieldType::Link, "Kids"});
    db.Field(1).SetOtherDatabaseName("Children");
    db.Field(1).otherField = 1;
    db.Field(1).operand1 = 0;
    AddTestRecord(db, {{0, "Ann"}, {1, "100000001"}});
  });
  const std::string children = files.Write("Children.PDB", "Children", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name", 60});
    DefineField(db, {1, FieldType::Linked, "Parent", 60});
    db.Field(1).SetOtherDatabaseName("Parents");
    db.Field(1).otherField = 1;
    AddTestRecord(db, {{0, "Cid"}, {1, "100000001"}});
    AddTestRecord(db, {{0, "Dot"}, {1, "100000002"}});
    AddTestRecord(db, {{0, "Eli"}, {1, "100000002"}});
  });
  TDBListView* all = Open(children);
  TDBListView* parentView = Open(parents);
  ASSERT_NE(all, nullptr);
  ASSERT_NE(parentView, nullptr);
  parentView->GridClickCell(1, 0);
  ASSERT_NE(parentView->Editor, nullptr);
  parentView->Editor->LinkButtonClick(1);
  TDBListView* linked = nullptr;
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    TDBListView* view = frame->SlotView(slot);
    if (view && view->ParentSlot == parentView->Slot) linked = view;
  }
  ASSERT_NE(linked, nullptr);
  ASSERT_EQ(linked->RowRecords.size(), 1u);
  linked->GridClickCell(1, 0);  // an editor there takes the database's view
  ASSERT_NE(linked->Editor, nullptr);

  Activate(*all);
  dialogs.steps.push_back(DialogScript::For<TDeleteRecords>([](TDeleteRecords& dialog) {
    dialog.SetChoice(TDeleteRecords::OutsideFilterRange);
    return int(QDialog::Accepted);
  }));
  frame->Actions().ActionsDeleteRecords->trigger();
  EXPECT_EQ(NamesIn(*all->Database), (std::vector<std::string>{"Cid", "Dot", "Eli"}));

  // Move Records To from A takes all three, not Ann's one.
  const std::string target = files.Write("Target.PDB", "Target", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name", 60});
    DefineField(db, {1, FieldType::Linked, "Parent", 60});
  });
  linked->Editor->CancelButtonClick();
  QApplication::processEvents();
  linked->GridClickCell(1, 0);
  Activate(*all);
  prompts.files.push_back(target);
  frame->Actions().ActionsCopyRecordsTo->trigger();
  EXPECT_EQ(NamesIn(target).size(), 3u);
}

// With Add Records at No Access, Copy Record To New says so and adds nothing, also when OK
// follows.
TEST_F(RecordCommandSafety, ARefusedCopyRecordToNewAddsNothing) {
  const std::string path = files.Write("Birds.PDB", "Birds", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name", 60}, {1, FieldType::Unique, "Id", 30}});
    AddTestRecord(db, {{0, "Robin"}, {1, "100000001"}});
    db.SetAccessLevel(AccessAction::AddRecords, AccessLevel::NoAccess);
  });
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  view->GridClickCell(1, 0);
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  Activate(*editor);
  frame->Actions().ActionsCopyRecordToNew->trigger();
  EXPECT_EQ(prompts.Messages().size(), 1u);
  EXPECT_FALSE(editor->IsNew);
  editor->OKButtonClick();
  QApplication::processEvents();
  EXPECT_EQ(NamesIn(*view->Database), std::vector<std::string>{"Robin"});
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

}  // namespace
}  // namespace corvella::test
