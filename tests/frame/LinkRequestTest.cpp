// Link requests between windows: a record editor's Link, Linked and DB Popup buttons open
// the other database in a child window, which shows, adds, picks or reassigns records for
// the editor, over databases on disk.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>

#include "LinkedWindowsFixture.h"
#include "views/FieldTextBox.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

using LinkRequestFixture = LinkedWindowsFixture;

// A link needs a parent number to refer to, so pressing Link on an unsaved record first stores it:
// the count goes from 2 to 3 before the child window is used.
TEST_F(LinkRequestFixture, ALinkOnANewRecordStoresItAndNewChildrenCarryItsNumber) {
  TDBListView* view = Open(parents);
  ASSERT_NE(view, nullptr);
  view->NewRecordClick();
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->SetStoredText("Dee");
  editor->LinkButtonClick(1);
  ASSERT_EQ(view->Database->GetRecordCount(), 3);
  const std::uint32_t dee = view->Database->CreateEditBuffer(2)->Number(1);
  // The fixture sets the counter to 10, which gives 100000010 and keeps clear of the numbers of
  // Ann and Bob.
  EXPECT_EQ(dee, 100000010u);  // the counter of the parents' settings

  TDBListView* child = Child(view->Slot);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->RowRecords.empty());  // Cid belongs to Ann
  EXPECT_EQ(child->StatusText(2), "Linked");
  child->NewRecordClick();
  ASSERT_NE(child->Editor, nullptr);
  child->Editor->TextMemos[0]->SetStoredText("Eve");
  child->Editor->OKButtonClick();
  // Lets the work queued in Qt's event loop finish before the child's database is examined.
  QApplication::processEvents();
  ASSERT_EQ(child->Database->GetRecordCount(), 2);
  auto eve = child->Database->CreateEditBuffer(1);
  EXPECT_EQ(eve->Number(1), dee);
  EXPECT_EQ(eve->LinkedText(1), "Dee");
  // The window stays filtered after the save: Cid, record 0, is still hidden and only Eve, record
  // 1, has a row.
  EXPECT_EQ(child->RowRecords, std::vector<int>{1});
}

// Starts each test with the first order open in its editor, so that the tests differ only in what
// they do with the pick window.
class PickFixture : public FrameFixture {
 protected:
  // Orders: 0 and 1 DB Popups of group 3 (Customers' name and city), 2 of group 0 (name).
  void SetUp() override {
    files.Write("Customers.PDB", "Customers", [](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Text, "Name"});
      DefineField(db, {1, FieldType::Text, "City"});
      AddTestRecord(db, {{0, "Acme"}, {1, "Oslo"}});
      AddTestRecord(db, {{0, "Bolt"}, {1, "Rome"}});
    });
    const std::string orders = files.Write("Orders.PDB", "Orders", [](CorvellaPDB& db) {
      const int others[] = {0, 1, 0};
      const int groups[] = {3, 3, 0};
      for (int slot = 0; slot < 3; ++slot) {
        DefineField(db, {slot, FieldType::DBPopup, "Pick" + std::to_string(slot)});
        db.Field(slot).maxChars = 40;
        db.Field(slot).SetOtherDatabaseName("Customers");
        db.Field(slot).otherField = static_cast<std::uint8_t>(others[slot]);
        db.Field(slot).dbPopupGroup = static_cast<std::uint8_t>(groups[slot]);
      }
      // The text old matches no customer, so a field that a pick has filled can be told from one
      // it left alone.
      AddTestRecord(db, {{0, "old"}, {1, "old"}, {2, "old"}});
    });
    view = Open(orders);
    ASSERT_NE(view, nullptr);
    // Records start at grid row 1, so this click opens record 0; in the same way row 2 of the
    // Customers window is Bolt, record 1.
    view->GridClickCell(1, 0);
    editor = view->Editor;
    ASSERT_NE(editor, nullptr);
  }
  // Reads the editor's boxes, not the database: a pick shows here at once but reaches the record
  // only with OK.
  std::vector<std::string> Shown() const {
    return {editor->TextMemos[0]->StoredText(), editor->TextMemos[1]->StoredText(),
            editor->TextMemos[2]->StoredText()};
  }
  // Presses the field's DB Popup button and clicks a row of the window it opens.
  void Pick(int position, int row) {
    // Orders holds slot 0, so the pick window is expected in slot 1. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    editor->LinkButtonClick(position);
    TDBListView* child = frame->SlotView(1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ParentSlot, view->Slot);
    child->GridClickCell(row, 0);
    // The slot is checked after the queued events have run; a completed pick closes its window and
    // frees the slot.
    QApplication::processEvents();
    EXPECT_EQ(frame->SlotView(1), nullptr);
  }

  // Both pointers are borrowed from the open Orders window. Once a test closes that window,
  // neither may be used again.
  TDBListView* view = nullptr;
  TEditRecord* editor = nullptr;
};

TEST_F(PickFixture, APickFillsTheFieldsOfItsGroup) {
  // Row 2 is Bolt in Rome. Fields 0 and 1 share group 3, so each takes its own column of that row,
  // while field 2 keeps its text.
  Pick(0, 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Bolt", "Rome", "old"}));
  // Group 0 means no group: the pick fills just the field whose button was pressed, and Bolt and
  // Rome stay although Acme is from another row.
  Pick(2, 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Bolt", "Rome", "Acme"}));
  editor->OKButtonClick();
  auto stored = view->Database->CreateEditBuffer(0);
  EXPECT_EQ(stored->Text(0), "Bolt");
  EXPECT_EQ(stored->Text(2), "Acme");
}

TEST_F(PickFixture, DoneInThePickWindowChangesNothing) {
  editor->LinkButtonClick(0);
  TDBListView* child = frame->SlotView(1);
  ASSERT_NE(child, nullptr);
  // The window was opened on the record holding the field's text, if any.
  child->DoneClick();
  QApplication::processEvents();
  EXPECT_EQ(frame->SlotView(1), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"old", "old", "old"}));
  EXPECT_EQ(view->Editor, editor);
}

TEST_F(PickFixture, APickWindowWhoseParentClosedOpensItsOwnEditor) {
  editor->LinkButtonClick(0);
  TDBListView* child = frame->SlotView(1);
  ASSERT_NE(child, nullptr);
  // Queued before the close, because the question is asked while CloseListView runs.
  prompts.answers.push_back(Answer::No);  // closing: the editor's record is not saved
  frame->CloseListView(*view);
  QApplication::processEvents();
  ASSERT_EQ(frame->SlotView(0), nullptr);
  // Another database takes the slot and asks for a pick of its own.
  const std::string other = files.Write("Other.PDB", "Other", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    AddTestRecord(db, {{0, "keep"}});
  });
  TDBListView* next = Open(other);
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(next->Slot, 0);
  // The child still carries parent slot 0, but that slot now belongs to Other. A slot number alone
  // does not identify the parent, so the click must open the child's own editor and not deliver a
  // pick to the new window.
  child->GridClickCell(2, 0);
  QApplication::processEvents();
  EXPECT_NE(child->Editor, nullptr);
  EXPECT_EQ(frame->SlotView(1), child);
}

// Pressing the button of a Linked field opens the parents' window to choose a new parent. The same
// row is clicked twice, answered first with No and then with Yes.
TEST_F(LinkRequestFixture, AReassignStoresTheChosenParentOrOpensItsOwnEditor) {
  TDBListView* view = Open(children);
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = EditRow(*view, 1);
  ASSERT_NE(editor, nullptr);
  editor->LinkButtonClick(1);
  TDBListView* parentWindow = Child(view->Slot);
  ASSERT_NE(parentWindow, nullptr);
  EXPECT_EQ(parentWindow->RowRecords.size(), 2u);  // a reassign shows every record
  EXPECT_EQ(parentWindow->CurrentRecord, 0);       // Ann, the current parent

  // No: the row opens in the parent window's own editor.
  prompts.answers.push_back(Answer::No);
  parentWindow->GridClickCell(2, 0);
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions()[0], "Would you like to reassign the linked record to this record?");
  ASSERT_NE(parentWindow->Editor, nullptr);
  // Closes the parent window's own editor, so that the next click on the row asks about
  // reassigning again.
  parentWindow->Editor->CancelButtonClick();
  QApplication::processEvents();

  // Yes: the child's editor takes Bob as its parent.
  prompts.answers.push_back(Answer::Yes);
  parentWindow->GridClickCell(2, 0);
  QApplication::processEvents();
  EXPECT_EQ(Child(view->Slot), nullptr);
  ASSERT_EQ(view->Editor, editor);
  EXPECT_EQ(editor->ValueLabels[1]->text(), "Bob");
  editor->OKButtonClick();
  auto stored = view->Database->CreateEditBuffer(0);
  // The link is held as the parent's number and its text follows: the stored number changes from
  // 100000001 to 100000002.
  EXPECT_EQ(stored->Number(1), kBob);
  EXPECT_EQ(stored->LinkedText(1), "Bob");
}

TEST_F(LinkRequestFixture, AMissingOtherDatabaseIsReported) {
  // SetUp has written both files, so they are removed to leave the two links of Lonely without a
  // target.
  std::filesystem::remove(parents);
  std::filesystem::remove(children);
  const std::string lonely = files.Write("Lonely.PDB", "Lonely", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Link, "Kids"});
    db.Field(0).SetOtherDatabaseName("Children");
    DefineField(db, {1, FieldType::Linked, "Parent"});
    db.Field(1).SetOtherDatabaseName("Parents");
    AddTestRecord(db, {{0, std::to_string(kAnn)}, {1, std::to_string(kBob)}});
  });
  TDBListView* view = Open(lonely);
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = EditRow(*view, 1);
  ASSERT_NE(editor, nullptr);
  // The message names the missing side, not the pressed button: a Link field misses its Linked
  // database, and a Linked field its Link database.
  editor->LinkButtonClick(0);
  editor->LinkButtonClick(1);
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{"Linked Database is not present in this user's folder!",
                                      "Link Database is not present in this user's folder!"}));
  EXPECT_EQ(OpenCount(), 1);
}

TEST_F(LinkRequestFixture, ATwentyFirstWindowIsRefused) {
  TDBListView* view = Open(parents);
  ASSERT_NE(view, nullptr);
  // Starts at 1 because Parents already holds a slot; the loop fills all the others. The record
  // editor opened afterwards needs no slot of its own.
  for (int i = 1; i < TDatabaseListView::kSlotCount; ++i) {
    ASSERT_NE(Open(files.Write("Filler" + std::to_string(i) + ".PDB", "Filler", {"x"})), nullptr);
  }
  TEditRecord* editor = EditRow(*view, 1);
  ASSERT_NE(editor, nullptr);
  editor->LinkButtonClick(1);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"There are too many databases already open."});
  EXPECT_EQ(OpenCount(), TDatabaseListView::kSlotCount);
}

TEST_F(LinkRequestFixture, DeletingARecordMayDeleteItsLinkedRecords) {
  for (Answer deleteChildren : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(deleteChildren == Answer::Yes ? "children too" : "parent only");
    // Writes both files again, so the second pass also begins with two parents and with Cid linked
    // to Ann.
    SetUp();  // fresh files
    TDBListView* view = Open(parents);
    ASSERT_NE(view, nullptr);
    TEditRecord* editor = EditRow(*view, 1);
    ASSERT_NE(editor, nullptr);
    // The answers are taken in order: the first confirms deleting Ann, the second decides about
    // her linked records. Two questions in each of two passes make the four counted at the end.
    prompts.answers = {Answer::Yes, deleteChildren};
    editor->DeleteClick();
    QApplication::processEvents();
    EXPECT_EQ(view->Database->GetRecordCount(), 1);
    // No Children window is open, so the result is read from disk, where the deletion must have
    // been saved.
    CorvellaPDB reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(children));
    EXPECT_EQ(reloaded.GetRecordCount(), deleteChildren == Answer::Yes ? 0 : 1);
    // Clears the changed mark left by the deletion, so that closing does not ask about saving and
    // upset the count of questions.
    view->Database->SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
  EXPECT_EQ(prompts.Questions().size(), 4u);
}

}  // namespace
}  // namespace corvella::test
