// An open record editor keeps its record whatever the list and the commands do meanwhile:
// Find and Find Again in the list, Delete Records and Move Records To that remove records
// above it, Copy Record To New, a link request that comes back after the list chose
// another record, and Move Record To from the editor.  Storing a new record never loses
// what the editor holds.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <functional>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/TDeleteRecords.h"
#include "views/TEditRecord.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"

namespace corvella::test {
namespace {

class EditorKeepsItsRecord : public FrameFixture {
 public:
  using FrameFixture::Activate;
  using FrameFixture::dialogs;
  using FrameFixture::frame;
  using FrameFixture::prompts;

  void SetUp() override {
    // The filter "e" keeps Elm and Heron: one record above Robin and one below.
    path = files.Write("Trees.PDB", "Trees", [](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name", 60}});
      for (const char* name : {"Elm", "Robin", "Ash", "Heron"})
        AddTestRecord(database, {{0, name}});
      database.Master().filters[0].field = 0;
      database.Master().filters[0].SetLowerText("e");
    });
    other = files.Write("Other.PDB", "Other", {"Kite"});
    view = Open(path);
    ASSERT_NE(view, nullptr);
    view->GridClickCell(2, 0);  // Robin
    editor = view->Editor;
    ASSERT_NE(editor, nullptr);
    editor->TextMemos[0]->SetStoredText("Sparrow");
  }

  void FilterOn() {
    view->Database->Master().filters[0].active = 1;
    view->RebuildVisibleList();
    view->FillGrid();
  }
  void Find(const char* text) {
    dialogs.steps.push_back(DialogScript::For<TFindForm>([text](TFindForm& form) {
      form.SearchForString()->setText(text);
      return int(QDialog::Accepted);
    }));
    view->FindButtonClick();
  }

  std::string path;
  std::string other;
  TDBListView* view = nullptr;
  QPointer<TEditRecord> editor;
};

TEST_F(EditorKeepsItsRecord, WhateverTheListAndTheCommandsDidMeanwhile) {
  struct Case {
    const char* name;
    std::function<void(EditorKeepsItsRecord&)> meanwhile;
    std::vector<std::string> after;  // the names once the editor's OK stored Sparrow
  };
  const Case cases[] = {
      {"Find in the list",
       [](EditorKeepsItsRecord& t) {
         t.Activate(*t.view);
         t.Find("Heron");
       },
       {"Elm", "Sparrow", "Ash", "Heron"}},
      {"Find Again in the list",
       [](EditorKeepsItsRecord& t) {
         t.Activate(*t.view);
         t.Find("Ash");
         t.view->Database->SetCurrentRecord(0);
         t.view->FindAgainButtonClick();
       },
       {"Elm", "Sparrow", "Ash", "Heron"}},
      {"Delete Records within the filter range",
       [](EditorKeepsItsRecord& t) {
         t.FilterOn();
         t.Activate(*t.view);
         t.dialogs.steps.push_back(DialogScript::Accept());
         t.frame->Actions().ActionsDeleteRecords->trigger();
       },
       {"Sparrow", "Ash"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.meanwhile(*this);
    QApplication::processEvents();
    ASSERT_NE(editor, nullptr);
    editor->OKButtonClick();
    QApplication::processEvents();
    EXPECT_EQ(NamesIn(*view->Database), c.after);
    EXPECT_TRUE(prompts.Messages().empty());
    view->Database->SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

// Move Records To from the list stores the open editor first (and closes it): the records
// in view leave, the editor's record keeps what was typed.
TEST_F(EditorKeepsItsRecord, MoveRecordsToStoresTheOpenEditorFirst) {
  FilterOn();
  Activate(*view);
  prompts.files.push_back(other);
  frame->Actions().ActionsMoveRecordsTo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(editor, nullptr);
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Sparrow", "Ash"}));
  std::vector<std::string> moved = NamesIn(other);
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"Elm", "Heron", "Kite"}));
  EXPECT_TRUE(prompts.Messages().empty());
}

// Move Record To from the editor moves the editor's record, not the one the list found
// last, also when the editor may not store its changes (View Records Only).
TEST_F(EditorKeepsItsRecord, MoveRecordToMovesTheEditorsRecord) {
  view->Database->SetAccessLevel(AccessAction::EditRecords, AccessLevel::ViewRecordsOnly);
  Activate(*view);
  Find("Heron");
  ASSERT_EQ(view->CurrentRecord, 3);
  Activate(*editor);
  prompts.files.push_back(other);
  frame->Actions().ActionsMoveRecordsTo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Elm", "Ash", "Heron"}));
  EXPECT_EQ(NamesIn(other), (std::vector<std::string>{"Kite", "Robin"}));
}

// A record deleted while its editor was open is not replaced by another one on Move.
TEST_F(EditorKeepsItsRecord, MoveRecordToMovesNothingWhenTheRecordIsGone) {
  Activate(*view);
  Find("Heron");
  view->Database->DeleteRecord(1);  // Robin, e.g. from another window
  Activate(*editor);
  prompts.files.push_back(other);
  frame->Actions().ActionsMoveRecordsTo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Elm", "Ash", "Heron"}));
  EXPECT_EQ(NamesIn(other), std::vector<std::string>{"Kite"});
}

// Copy Record To New stores the record, then goes on with the copy: what is typed next
// lands in the copy only.
TEST_F(EditorKeepsItsRecord, CopyRecordToNewGoesOnWithTheCopy) {
  Activate(*editor);
  frame->Actions().ActionsCopyRecordToNew->trigger();
  ASSERT_EQ(view->Editor, editor);
  editor->TextMemos[0]->SetStoredText("Thrush");
  Activate(*view);
  Find("Heron");
  editor->OKButtonClick();
  QApplication::processEvents();
  EXPECT_EQ(NamesIn(*view->Database),
            (std::vector<std::string>{"Elm", "Sparrow", "Ash", "Heron", "Thrush"}));
}

// New Record in the list while the editor holds typed values: they are stored first.
TEST_F(EditorKeepsItsRecord, NewRecordInTheListStoresTheEditorFirst) {
  Activate(*view);
  view->NewRecordClick();
  ASSERT_EQ(view->Editor, editor);
  EXPECT_TRUE(editor->IsNew);
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Elm", "Sparrow", "Ash", "Heron"}));
}

// An editor that New Record opened takes row clicks; what it holds is stored before it goes
// to the clicked record.
TEST_F(EditorKeepsItsRecord, ARowClickStoresTheNewRecordFirst) {
  editor->CancelButtonClick();
  QApplication::processEvents();
  view->NewRecordClick();
  editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->SetStoredText("Thrush");
  view->GridClickCell(1, 0);
  EXPECT_EQ(NamesIn(*view->Database),
            (std::vector<std::string>{"Elm", "Robin", "Ash", "Heron", "Thrush"}));
  EXPECT_EQ(view->Editor, editor);
  EXPECT_FALSE(editor->IsNew);
  EXPECT_EQ(editor->RecordIndex, 0);
}

// Customers have a DB Popup of the trees' names.  While the pick window is open, the user
// finds another customer in the list; the pick fills the editor's own record.
class PickAcrossALink : public FrameFixture {};

TEST_F(PickAcrossALink, FillsTheEditorsOwnRecordWhateverTheListFound) {
  files.Write("Trees.PDB", "Trees", {"Elm", "Ash"});
  const std::string customers = files.Write("Customers.PDB", "Customers", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name", 60});
    DefineField(db, {1, FieldType::DBPopup, "Tree", 60});
    db.Field(1).maxChars = 40;
    db.Field(1).SetOtherDatabaseName("Trees");
    db.Field(1).otherField = 0;
    AddTestRecord(db, {{0, "Ann"}, {1, "none"}});
    AddTestRecord(db, {{0, "Bob"}, {1, "none"}});
  });
  TDBListView* view = Open(customers);
  ASSERT_NE(view, nullptr);
  view->GridClickCell(2, 0);  // Bob
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  editor->LinkButtonClick(1);
  TDBListView* child = nullptr;
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    if (frame->SlotView(slot) && frame->SlotView(slot)->ParentSlot == view->Slot) {
      child = frame->SlotView(slot);
    }
  }
  ASSERT_NE(child, nullptr);
  dialogs.steps.push_back(DialogScript::For<TFindForm>([](TFindForm& form) {
    form.SearchForString()->setText("Ann");
    return int(QDialog::Accepted);
  }));
  view->FindButtonClick();
  ASSERT_EQ(view->CurrentRecord, 0);
  child->GridClickCell(2, 0);  // Ash
  QApplication::processEvents();
  ASSERT_EQ(view->Editor, editor);
  EXPECT_EQ(editor->TextMemos[0]->StoredText(), "Bob");
  EXPECT_EQ(editor->TextMemos[1]->StoredText(), "Ash");
  editor->OKButtonClick();
  QApplication::processEvents();
  std::string ann, bob;
  view->Database->GetFieldText(0, 1, ann);
  view->Database->GetFieldText(1, 1, bob);
  EXPECT_EQ(ann, "none");
  EXPECT_EQ(bob, "Ash");
}

}  // namespace
}  // namespace corvella::test
