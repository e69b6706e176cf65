// A field definition that changes while a record editor is open: the records are converted,
// and so is what the editor holds.  It is stored before the change and shown again after,
// whichever door the change came through (the column menu's Field Properties or a field
// edited in DB Properties).
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

#include "FrameFixture.h"
#include "frame/PropertiesCommands.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/TDBProperties.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

constexpr int kAccepted = QDialog::Accepted;

// The field editor's step that makes the field a Text field.
DialogScript::Step ToText() {
  return DialogScript::For<TEditFieldForm>([](TEditFieldForm& form) {
    form.FieldTypesList->setCurrentIndex(static_cast<int>(FieldType::Text));
    return kAccepted;
  });
}

class EditorAcrossFieldChanges : public FrameFixture {
 public:
  using FrameFixture::dialogs;
  using FrameFixture::frame;

  std::string TextOf(int record, int slot) const {
    std::string text;
    view->Database->GetFieldText(record, slot, text);
    return text;
  }

  TDBListView* view = nullptr;
};

// Two records with the same date; the editor on the first one has a new name typed.  The
// date becomes text: after OK the first record holds the typed name and the same text as
// the second record, not the bytes of the old layout.
TEST_F(EditorAcrossFieldChanges, AnOpenEditorIsStoredBeforeAndReloadedAfter) {
  struct Case {
    const char* name;
    std::function<void(EditorAcrossFieldChanges&)> changeDateToText;
  };
  const Case cases[] = {
      {"Field Properties of the column",
       [](EditorAcrossFieldChanges& t) {
         t.view->SelectedField = 1;
         t.dialogs.steps.push_back(ToText());
         t.view->FieldPropertiesClick();
       }},
      {"a field edited in DB Properties",
       [](EditorAcrossFieldChanges& t) {
         t.dialogs.steps.push_back(DialogScript::For<TDBProperties>([&t](TDBProperties& dialog) {
           t.dialogs.steps.push_back(ToText());
           dialog.EditFieldsListClick(1);
           dialog.OKClick();
           return dialog.result();
         }));
         t.frame->Properties().FileDBPropertiesExecute();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = files.Write(
        std::string("Birds-") + std::to_string(&c - cases) + ".PDB", "Birds",
        [](CorvellaPDB& database) {
          DefineFields(database, {{0, FieldType::Text, "Name"}, {1, FieldType::Date, "Seen"}});
          AddTestRecord(database, {{0, "Robin"}, {1, "43000"}});
          AddTestRecord(database, {{0, "Wren"}, {1, "43000"}});
        });
    view = Open(path);
    ASSERT_NE(view, nullptr);
    view->GridClickCell(1, 0);
    QPointer<TEditRecord> editor = view->Editor;
    ASSERT_NE(editor, nullptr);
    editor->TextMemos[0]->SetStoredText("Sparrow");
    Activate(*view);  // the commands of the list view; the editor stays open

    c.changeDateToText(*this);
    ASSERT_EQ(view->Database->Field(1).type, FieldType::Text);
    ASSERT_TRUE(editor);
    const std::string converted = TextOf(1, 1);
    EXPECT_FALSE(converted.empty());
    // The editor shows the converted value in a text box of its own.
    const int position = editor->PositionOfSlot(1);
    ASSERT_NE(editor->TextMemos[position], nullptr);
    EXPECT_EQ(editor->TextMemos[position]->StoredText(), converted);

    editor->OKButtonClick();
    EXPECT_EQ(TextOf(0, 0), "Sparrow");
    EXPECT_EQ(TextOf(0, 1), converted);
    EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Sparrow", "Wren"}));
    view->Database->SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

// The editor's record was deleted meanwhile: nothing can be stored, but what it shows stays,
// in the controls of the new types (the count as text, the name and the tick as they were),
// so that the typing is still there to copy.
TEST_F(EditorAcrossFieldChanges, AnEditorWhoseRecordIsGoneKeepsWhatItShows) {
  const std::string path = files.Write("Counts.PDB", "Counts", [](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"},
                            {1, FieldType::Integer, "Count"},
                            {2, FieldType::CheckBox, "Seen"}});
    AddTestRecord(database, {{0, "Robin"}, {1, "5"}, {2, "0"}});
  });
  view = Open(path);
  ASSERT_NE(view, nullptr);
  view->GridClickCell(1, 0);
  QPointer<TEditRecord> editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[editor->PositionOfSlot(0)]->SetStoredText("Sparrow");
  editor->NumberEdits[editor->PositionOfSlot(1)]->setText("982");
  editor->CheckBoxes[editor->PositionOfSlot(2)]->setChecked(true);
  view->Database->DeleteRecord(0);
  Activate(*view);

  view->SelectedField = 1;
  dialogs.steps.push_back(ToText());
  view->FieldPropertiesClick();
  ASSERT_EQ(view->Database->Field(1).type, FieldType::Text);
  ASSERT_TRUE(editor);
  ASSERT_NE(editor->TextMemos[editor->PositionOfSlot(1)], nullptr);
  EXPECT_EQ(editor->TextMemos[editor->PositionOfSlot(1)]->StoredText(), "982");
  EXPECT_EQ(editor->TextMemos[editor->PositionOfSlot(0)]->StoredText(), "Sparrow");
  EXPECT_TRUE(editor->CheckBoxes[editor->PositionOfSlot(2)]->isChecked());
}

}  // namespace
}  // namespace corvella::test
