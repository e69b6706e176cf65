// Undo and Redo while record editors are open on the database, in front or behind: an
// editor that holds typing is stored first (its step is what Undo takes back), every other
// one shows its record again in the fields as the step left them, so that OK without
// typing never stores a value in the old layout.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "FrameFixture.h"
#include "engine/ChangeStep.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

class UndoAndEditors : public FrameFixture {
 protected:
  std::string TextOf(int record, int slot) const {
    std::string text;
    view->Database->GetFieldText(record, slot, text);
    return text;
  }
  // The editor on the row (1 = the first record), opened as a click opens it.
  TEditRecord* EditRow(int row) {
    view->GridClickCell(row, 0);
    return view->Editor;
  }
  void Undo() {
    Activate(*view);  // Ctrl+Tab to the list
    frame->Actions().EditMenu->aboutToShow();
    frame->Actions().EditUndo->trigger();
    QApplication::processEvents();
  }
  // Field Properties of the column of slot, with the field editor played by script.
  void ChangeField(int slot, std::function<void(TEditFieldForm&)> change) {
    view->SelectedField = slot;
    dialogs.steps.push_back(DialogScript::For<TEditFieldForm>([change](TEditFieldForm& form) {
      change(form);
      return static_cast<int>(QDialog::Accepted);
    }));
    view->FieldPropertiesClick();
  }

  TDBListView* view = nullptr;
};

// A Text field becomes an Integer field, an editor opens on a record, the change is undone
// from the list: OK in the editor without typing leaves the text as it was.
TEST_F(UndoAndEditors, AnEditorOpenedAfterATypeChangeShowsTheUndoneRecord) {
  view = Open(files.Write("Nests.PDB", "Nests", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name"}, {1, FieldType::Text, "Eggs"}});
    AddTestRecord(db, {{0, "Robin"}, {1, "4 blue"}});
  }));
  ASSERT_NE(view, nullptr);
  view->runDialog = [this](QDialog& dialog) { return dialogs.Run(dialog); };
  ChangeField(1, [](TEditFieldForm& form) {
    form.FieldTypesList->setCurrentIndex(static_cast<int>(FieldType::Integer));
  });
  ASSERT_EQ(view->Database->Field(1).type, FieldType::Integer);
  TEditRecord* editor = EditRow(1);
  ASSERT_NE(editor, nullptr);
  Undo();
  ASSERT_EQ(view->Database->Field(1).type, FieldType::Text);
  ASSERT_EQ(view->Editor, editor) << "an editor without typing stays open";
  const int eggs = editor->PositionOfSlot(1);
  ASSERT_NE(editor->TextMemos[eggs], nullptr) << "shown with the control of a Text field";
  EXPECT_EQ(editor->TextMemos[eggs]->StoredText(), "4 blue");
  Activate(*editor);
  editor->Button("OKButton")->click();
  EXPECT_EQ(TextOf(0, 1), "4 blue");
  EXPECT_FALSE(view->Database->IsModified());
}

// A pop-up list gets an item in front, which moves every record's item by one; undone with
// an editor open on a record, the editor shows the record's item of the old list.
TEST_F(UndoAndEditors, AnEditorOnAPopUpShowsTheItemOfTheUndoneList) {
  view = Open(files.Write("Paint.PDB", "Paint", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name"}, {1, FieldType::PopUp, "Colour"}});
    db.SetPopupItemText("red", 1, 0);
    db.SetPopupItemText("blue", 1, 1);
    AddTestRecord(db, {{0, "Sky"}, {1, "1"}});
  }));
  ASSERT_NE(view, nullptr);
  CorvellaPDB& db = *view->Database;
  {
    ChangeStep step(db, "Edit Popup List");
    db.ClearPopupList(1);
    for (const char* item : {"green", "red", "blue"}) {
      db.SetPopupItemText(item, 1, db.GetPopupItemCount(1));
    }
    EditBuffer buffer = *db.CreateEditBuffer(0);
    buffer.SetByte(1, 2);
    int index = 0;
    db.StoreRecord(index, buffer, false);
    db.SetModified(true);
  }
  TEditRecord* editor = EditRow(1);
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->PopupCombos[editor->PositionOfSlot(1)]->currentText(), "blue");
  Undo();
  ASSERT_EQ(db.GetPopupItemCount(1), 2);
  ASSERT_EQ(view->Editor, editor);
  EXPECT_EQ(editor->PopupCombos[editor->PositionOfSlot(1)]->currentText(), "blue");
  editor->Button("OKButton")->click();
  EXPECT_EQ(TextOf(0, 1), "blue");
  EXPECT_FALSE(db.IsModified());
}

// A Text(20) field becomes a Note and a record gets a long note; both undone with an editor
// open on that record, the editor holds the record's short text in a Text box.
TEST_F(UndoAndEditors, AnEditorAcrossTwoUndoneStepsHoldsTheFieldAsItIsNow) {
  view = Open(files.Write("Notes.PDB", "Notes", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name"}, {1, FieldType::Text, "Remark"}});
    db.Field(1).maxChars = 20;
    AddTestRecord(db, {{0, "Kite"}, {1, "short"}});
  }));
  ASSERT_NE(view, nullptr);
  view->runDialog = [this](QDialog& dialog) { return dialogs.Run(dialog); };
  CorvellaPDB& db = *view->Database;
  ChangeField(1, [](TEditFieldForm& form) {
    form.FieldTypesList->setCurrentIndex(static_cast<int>(FieldType::Note));
  });
  ASSERT_EQ(db.Field(1).type, FieldType::Note);
  TEditRecord* editor = EditRow(1);
  ASSERT_NE(editor, nullptr);
  const std::string longNote(500, 'n');
  editor->TextMemos[editor->PositionOfSlot(1)]->SetStoredText(longNote);
  editor->Button("OKButton")->click();
  QApplication::processEvents();
  ASSERT_EQ(TextOf(0, 1), longNote);
  editor = EditRow(1);
  ASSERT_NE(editor, nullptr);
  Undo();  // the long note
  Undo();  // the Note field
  ASSERT_EQ(db.Field(1).type, FieldType::Text);
  ASSERT_EQ(view->Editor, editor);
  FieldTextBox* remark = editor->TextMemos[editor->PositionOfSlot(1)];
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(remark->MaxChars(), 20);
  EXPECT_EQ(remark->StoredText(), "short");
  editor->Button("OKButton")->click();
  EXPECT_EQ(TextOf(0, 1), "short");
}

// Typing in an editor behind the list is stored before the step, as its own step, and that
// is what Undo takes back first; the editor closes, and nothing is left to redo but it.
// An editor in another window on the same database (opened through a link) is shown again.
TEST_F(UndoAndEditors, TypingBehindTheListIsStoredFirstAndEveryOtherEditorIsShownAgain) {
  view = Open(files.Write("Birds.PDB", "Birds", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name"}, {1, FieldType::Integer, "Seen"}});
    AddTestRecord(db, {{0, "Robin"}, {1, "1"}});
    AddTestRecord(db, {{0, "Wren"}, {1, "2"}});
  }));
  ASSERT_NE(view, nullptr);
  CorvellaPDB& db = *view->Database;
  db.DeleteRecord(1);
  TDBListView* second = frame->ShowOpenedDatabase(frame->FindFreeSlot(), view->Database);
  ASSERT_NE(second, nullptr);
  second->GridClickCell(1, 0);
  TEditRecord* quiet = second->Editor;
  ASSERT_NE(quiet, nullptr);
  TEditRecord* typed = EditRow(1);
  ASSERT_NE(typed, nullptr);
  typed->TextMemos[0]->SetStoredText("Robin redbreast");
  Activate(*view);
  frame->Actions().EditMenu->aboutToShow();
  EXPECT_EQ(frame->Actions().EditUndo->text(), "&Undo Edit Record");
  EXPECT_FALSE(frame->Actions().EditRedo->isEnabled());
  Undo();
  EXPECT_EQ(view->Editor, nullptr) << "stored and closed";
  EXPECT_EQ(TextOf(0, 0), "Robin");
  EXPECT_EQ(db.GetRecordCount(), 1) << "only the typing was taken back";
  EXPECT_EQ(db.RedoStepName(), "Edit Record");
  ASSERT_EQ(second->Editor, quiet);
  Undo();  // the delete: the other editor shows its record again, in the fields as they are
  EXPECT_EQ(db.GetRecordCount(), 2);
  EXPECT_EQ(second->Editor, quiet);
  EXPECT_EQ(quiet->TextMemos[0]->StoredText(), "Robin");
}

}  // namespace
}  // namespace corvella::test
