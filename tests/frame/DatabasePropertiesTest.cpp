// Designing a database in the window: New and DB Properties with the field editor, the
// field order, the author and the security dialogs inside them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "FrameFixture.h"
#include "frame/PropertiesCommands.h"
#include "support/TestDatabases.h"
#include "views/DateTimePicker.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TAuthorForm.h"
#include "views/TDBProperties.h"
#include "views/TEditFieldForm.h"
#include "views/TEditFieldOrderForm.h"
#include "views/TEditRecord.h"
#include "views/TSecurityForm.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;
constexpr int kAccepted = QDialog::Accepted;

// Asks whether the widget would be visible if its window were shown, so the answer does not depend
// on the dialog being on screen.
bool Shown(QWidget* widget) {
  return widget->isVisibleTo(widget->window());
}

std::string Header(TDBListView& view, int column) {
  return view.Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
}

// A step for the field editor that names the field and gives it a type.
DialogScript::Step DefineInEditor(const std::string& name, FieldType type,
                                  std::function<void(TEditFieldForm&)> more = {}) {
  // Everything is captured by copy because the step runs later, when the field editor opens and
  // the arguments are gone. The type's numeric value serves as the list index, so the entries of
  // FieldTypesList must stand in the order of the FieldType values. The extra settings are made
  // last, on an editor already switched to that type.
  return DialogScript::For<TEditFieldForm>([=](TEditFieldForm& form) {
    form.FieldName->setText(QString::fromStdString(name));
    form.FieldTypesList->setCurrentIndex(static_cast<int>(type));
    if (more) more(form);
    return kAccepted;
  });
}

// Adds the "Birds" database and a shortcut for the properties dialog to the frame fixture. Dialogs
// are played from the queue dialogs.steps: a step must be pushed before the call that opens its
// dialog, and steps for dialogs inside it are pushed from within the outer step.
class PropertiesFixture : public FrameFixture {
 protected:
  // "Birds": a Text field "Name" holding Robin and Wren.
  TDBListView* OpenBirds() {
    path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren"});
    return Open(path);
  }
  // Plays the properties dialog with the given step.
  void Properties(std::function<int(TDBProperties&)> play) {
    // The step has to be queued first, since the command below opens the dialog and returns when
    // it is done. Checks made after Properties() therefore see the finished state.
    dialogs.steps.push_back(DialogScript::For<TDBProperties>(std::move(play)));
    frame->Properties().FileDBPropertiesExecute();
  }

  // Set by OpenBirds; lets a test read the saved file's bytes directly.
  std::string path;
};

TEST_F(PropertiesFixture, NewOpensThePropertiesAndRefusesAnEmptyName) {
  dialogs.steps.push_back(DialogScript::For<TDBProperties>([this](TDBProperties& dialog) {
    EXPECT_EQ(dialog.DatabaseName->text(), "Untitled");
    EXPECT_EQ(dialog.windowTitle(), "Edit Database Properties");
    EXPECT_TRUE(Shown(dialog.Cancel));
    EXPECT_EQ(dialog.EditFieldsList->count(), 30);
    dialog.DatabaseName->clear();
    // The slot is called directly, so a refusal shows in result(), which keeps its initial value
    // Rejected until the dialog is accepted.
    dialog.OKClick();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open
    EXPECT_EQ(prompts.Messages(),
              std::vector<std::string>{"You must first define a database name for this database"});
    EXPECT_EQ(prompts.shown.at(0).title, "Error");
    dialog.DatabaseName->setText("Garden");
    dialog.OKClick();
    return dialog.result();
  }));
  frame->Files().FileNewExecute();
  // The refusal left the same dialog in use: it was opened once, not again for the second attempt.
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TDBProperties"});
  TDBListView* view = frame->ActiveListView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Database->GetDatabaseName(), "Garden");
  EXPECT_EQ(view->windowTitle(), "Garden");
  // A new database counts as modified before it has ever been saved.
  EXPECT_EQ(view->StatusText(1), "Modified");
}

// A field change is written at once: Cancel goes, and Escape keeps the change (and the
// author, set in a dialog of its own) but not the name typed in this one.
TEST_F(PropertiesFixture, AnAppliedFieldChangeHidesCancelAndEscapeKeepsIt) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  Properties([this](TDBProperties& dialog) {
    // Typed before the other changes, and still dropped by reject(), because the name is taken
    // over on OK.
    dialog.DatabaseName->setText("Other");
    dialogs.steps.push_back(DialogScript::For<TAuthorForm>([](TAuthorForm& author) {
      author.Author->setText("Ann Walker");
      author.Comments->setPlainText("Birds seen in the garden");
      return kAccepted;
    }));
    dialog.AuthorClick();
    dialogs.steps.push_back(DefineInEditor("Bird", FieldType::Text));
    dialog.EditFieldsListClick(0);
    EXPECT_EQ(dialog.EditFieldsList->item(0)->text(), "Bird");
    EXPECT_FALSE(Shown(dialog.Cancel));  // also after a change that converted nothing
    // Escape reaches a QDialog as reject(), so this call stands for the key press.
    dialog.reject();
    return dialog.result();
  });
  const CorvellaPDB& database = *view->Database;
  EXPECT_EQ(database.GetDatabaseName(), "Birds");
  EXPECT_EQ(database.Master().Author(), "Ann Walker");
  EXPECT_EQ(database.Master().Comments(), "Birds seen in the garden");
  EXPECT_EQ(database.Field(0).Name(), "Bird");
  // The column heading must follow the renamed field even though the dialog ended as rejected.
  EXPECT_EQ(Header(*view, 0), "Bird");
  EXPECT_EQ(view->windowTitle(), "Birds");
  EXPECT_TRUE(database.IsModified());
}

TEST_F(PropertiesFixture, AConvertingChangeHidesCancel) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  Properties([this](TDBProperties& dialog) {
    // Going from Text to Integer converts the stored values. "Robin" holds no number, so the first
    // record shows 0 afterwards.
    dialogs.steps.push_back(DefineInEditor("Number", FieldType::Integer));
    dialog.EditFieldsListClick(0);
    EXPECT_FALSE(Shown(dialog.Cancel));
    // Integer to Integer converts nothing and just renames the field, but Cancel must not come
    // back.
    dialogs.steps.push_back(DefineInEditor("Again", FieldType::Integer));
    dialog.EditFieldsListClick(0);
    EXPECT_FALSE(Shown(dialog.Cancel));  // hidden for the rest of the dialog
    dialog.OKClick();
    return dialog.result();
  });
  EXPECT_EQ(view->Database->Field(0).type, FieldType::Integer);
  EXPECT_EQ(view->Model()->data(view->Model()->index(0, 0), Qt::DisplayRole), "0");
  // The next opening offers Cancel again.
  Properties([](TDBProperties& dialog) {
    EXPECT_TRUE(Shown(dialog.Cancel));
    // 0 is QDialog::Rejected, so this second opening changes nothing.
    return 0;
  });
}

TEST_F(PropertiesFixture, TheFieldOrderReordersTheColumns) {
  TDBListView* view = Open(files.Write("Two.PDB", "Two", [](CorvellaPDB& database) {
    // The last value is the shown width; the grid draws it doubled, so 40 becomes a column of 80
    // and 30 one of 60.
    DefineField(database, {0, FieldType::Text, "First", 40});
    DefineField(database, {1, FieldType::Text, "Second", 30});
  }));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Header(*view, 0), "First");
  Properties([this](TDBProperties& dialog) {
    dialogs.steps.push_back(DialogScript::For<TEditFieldOrderForm>([](TEditFieldOrderForm& form) {
      // No row is chosen first, so the step relies on the first row being selected when the dialog
      // opens.
      form.MoveDownClick();  // "First" goes below "Second"
      return kAccepted;
    }));
    dialog.EditFieldOrderButtonClick();
    dialog.OKClick();
    return dialog.result();
  });
  EXPECT_EQ(Header(*view, 0), "Second");
  EXPECT_EQ(Header(*view, 1), "First");
  // Column 0 now belongs to "Second", whose width of 30 gives 60. Widths kept by column position
  // would still be 80 and 60.
  EXPECT_EQ(view->Grid()->columnWidth(0), 60);  // widths follow their fields
  EXPECT_EQ(view->Grid()->columnWidth(1), 80);
}

TEST_F(PropertiesFixture, SecurityLevelsSetInTheDialogAreInTheSavedFile) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  Properties([this](TDBProperties& dialog) {
    dialogs.steps.push_back(DialogScript::For<TSecurityForm>([](TSecurityForm& form) {
      EXPECT_EQ(form.windowTitle(), "Security Access");
      EXPECT_EQ(form.Password->echoMode(), QLineEdit::Password);
      for (int action = 0; action < TSecurityForm::kActions; ++action) {
        SCOPED_TRACE(action);
        // Editing records is the one action whose list offers the view-only level, so index 3
        // below is valid for list 2 alone.
        const bool editRecords = action == static_cast<int>(AccessAction::EditRecords);
        EXPECT_EQ(form.List(action)->findText("View Records Only") >= 0, editRecords);
        EXPECT_EQ(form.List(action)->currentIndex(), 0);
      }
      // The list number is the action and the chosen index is the level stored for it, which the
      // bit check on the saved file relies on.
      form.List(1)->setCurrentIndex(1);  // add records: password
      form.List(2)->setCurrentIndex(3);  // edit records: view only
      form.List(3)->setCurrentIndex(2);  // delete records: no access
      form.List(7)->setCurrentIndex(2);  // beam: no access
      form.Password->setText("Secret");
      form.ConfirmPassword->setText("Secret");
      form.OK->click();
      return form.result();
    }));
    dialog.SecurityClick();
    dialog.BackupDatabase->setChecked(false);
    dialog.OKClick();
    return dialog.result();
  });
  frame->Files().FileSaveExecute();
  ASSERT_EQ(view->StatusText(0), "Saved");

  const std::string bytes = ReadFileBytes(path);
  // The cast to unsigned char comes first because char may be signed: the high access byte is 0x80
  // here and would otherwise be extended to a huge number before the shifts.
  auto byte = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes.at(at)));
  };
  // Numbers in a Palm database are big-endian. The record list starts at byte 78, and its first
  // four bytes are the file offset of the first record, which holds the master data.
  const std::size_t master = byte(78) << 24 | byte(79) << 16 | byte(80) << 8 | byte(81);
  const unsigned access = byte(master + 2038) << 8 | byte(master + 2039);
  // Each action takes two bits, at twice its number: action 1 at bit 2, action 2 at bit 4, action
  // 3 at bit 6 and action 7 at bit 14. With levels 1, 3, 2 and 2 that is 4 + 48 + 128 + 32768 =
  // 0x80B4, and the untouched actions stay 0.
  EXPECT_EQ(access, (1u << 2) | (3u << 4) | (2u << 6) | (2u << 14));
  // The explicit length of 7 keeps the closing zero byte in the comparison; without it the string
  // would end after "Secret".
  EXPECT_EQ(bytes.substr(master + 202, 7), std::string("Secret\0", 7));
  EXPECT_EQ(byte(33) & 0x08, 0u);  // the header's backup bit
}

// A new password is typed twice; a mismatch is refused and the dialog stays open.  The
// stored password stands in both boxes, so that other changes need no typing.
TEST_F(PropertiesFixture, ANewPasswordIsTypedTwice) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->Database->Master().SetPassword("Old");
  // Opens the security dialog from inside the properties dialog and accepts the latter, so each
  // call is a full visit. The inner step is captured by copy because it runs two dialogs deep.
  auto security = [this](std::function<int(TSecurityForm&)> play) {
    Properties([this, play](TDBProperties& dialog) {
      dialogs.steps.push_back(DialogScript::For<TSecurityForm>(play));
      dialog.SecurityClick();
      dialog.OKClick();
      return dialog.result();
    });
  };
  security([this](TSecurityForm& form) {
    EXPECT_EQ(form.ConfirmPassword->echoMode(), QLineEdit::Password);
    form.Password->setText("Secret");
    form.ConfirmPassword->setText("Secert");
    form.OK->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);  // still open
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{TSecurityForm::kMismatchMessage});
    // A mismatch empties the second box and leaves the first, so retyping the confirmation alone
    // is enough for the next OK.
    EXPECT_TRUE(form.ConfirmPassword->text().isEmpty());
    form.ConfirmPassword->setText("Secret");
    form.OK->click();
    return form.result();
  });
  EXPECT_EQ(view->Database->Master().Password(), "Secret");
  security([](TSecurityForm& form) {
    // Neither password box is touched. OK passes because both already hold the stored password,
    // which must be unchanged afterwards.
    form.List(1)->setCurrentIndex(1);
    form.OK->click();
    return form.result();
  });
  EXPECT_EQ(view->Database->Master().Password(), "Secret");
  EXPECT_EQ(view->Database->GetAccessLevel(AccessAction::AddRecords),
            AccessLevel::PasswordRequired);
  // Messages add up over both visits, so a count of one shows that the second raised none.
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(PropertiesFixture, PropertiesNeedTheirAccessLevel) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->Database->SetAccessLevel(AccessAction::DBProperties, AccessLevel::NoAccess);
  frame->Properties().FileDBPropertiesExecute();
  // With no access the command ends before the dialog is made, and the message is all the user
  // gets.
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{
                "Sorry, You do Not have Security Access to Perform this Operation!"});

  view->Database->SetAccessLevel(AccessAction::DBProperties, AccessLevel::PasswordRequired);
  view->Database->Master().SetPassword("pw");
  // The scripted answer to the password prompt; it must be in place before the command runs.
  prompts.passwords = {std::string("pw")};
  frame->Properties().FileDBPropertiesExecute();
  // No step was queued, so the dialog's appearance in the list is itself the proof that the
  // password was accepted.
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TDBProperties"});
}

// A new user makes a database from nothing with the window alone, fills it with the record
// editor, saves it and opens it again.
TEST_F(PropertiesFixture, ANewDatabaseIsDefinedSavedAndOpenedAgain) {
  dialogs.steps.push_back(DialogScript::For<TDBProperties>([this](TDBProperties& dialog) {
    dialog.DatabaseName->setText("Garden");
    // The five editor steps are queued in slot order and used up by the loop of clicks further
    // down, so the two orders must agree.
    dialogs.steps.push_back(DefineInEditor("Plant", FieldType::Text, [](TEditFieldForm& form) {
      form.MaxCharacters->setText("30");
      form.PixelsShown->setText("50");
    }));
    dialogs.steps.push_back(DefineInEditor("Count", FieldType::Integer, [](TEditFieldForm& form) {
      form.PixelsShown->setText("20");
    }));
    dialogs.steps.push_back(DefineInEditor("Price", FieldType::Float, [](TEditFieldForm& form) {
      // For a Float field the index is the number of decimal places. It is stored in maxChars,
      // which is checked after reopening.
      form.DecimalPlaces->setCurrentIndex(2);
      form.PixelsShown->setText("30");
    }));
    dialogs.steps.push_back(DefineInEditor(
        "Planted", FieldType::Date, [](TEditFieldForm& form) { form.PixelsShown->setText("40"); }));
    dialogs.steps.push_back(
        DefineInEditor("Watered", FieldType::CheckBox,
                       [](TEditFieldForm& form) { form.PixelsShown->setText("20"); }));
    for (int slot = 0; slot < 5; ++slot) dialog.EditFieldsListClick(slot);
    dialog.OKClick();
    return dialog.result();
  }));
  frame->Files().FileNewExecute();
  TDBListView* view = frame->ActiveListView();
  ASSERT_NE(view, nullptr);
  // Field slots left undefined must not produce columns.
  ASSERT_EQ(view->Model()->columnCount(), 5);
  EXPECT_EQ(Header(*view, 2), "Price");

  // Two records through the record editor's New Record, as a person enters them.
  struct Entry {
    const char* plant;
    const char* count;
    const char* price;
    QDate planted;  // null: no date
    bool watered;
  };
  for (const Entry& entry : {Entry{"Rose", "3", "4.5", QDate(2024, 3, 1), true},
                             Entry{"Tulip", "10", "0.25", QDate(), false}}) {
    SCOPED_TRACE(entry.plant);
    view->NewRecordClick();
    // Fetched anew in each round, since New Record opens an editor for that record.
    TEditRecord* editor = view->Editor;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsNew);
    editor->TextMemos[0]->SetStoredText(entry.plant);
    // The editor's control lists are indexed by field position, so Count is 1, Price 2, Planted 3
    // and Watered 4, whichever kind of control stands there. Text set from code is reported
    // through FieldChanged by hand.
    for (auto [position, text] : {std::pair(1, entry.count), std::pair(2, entry.price)}) {
      editor->NumberEdits[position]->setText(text);
      editor->FieldChanged(editor->NumberEdits[position]);
    }
    // A null QDate is not valid, so for "Tulip" the picker is left unticked and the record gets no
    // date.
    if (entry.planted.isValid()) {
      editor->DateTimePickers[3]->SetDate(entry.planted);
      editor->DateTimePickers[3]->SetTicked(true);
    }
    editor->CheckBoxes[4]->setChecked(entry.watered);
    editor->OKButtonClick();
    // Lets events posted by closing the editor run before the next round or the count below.
    QApplication::processEvents();
  }
  ASSERT_EQ(view->Database->GetRecordCount(), 2);
  const std::string saved = files.PathOf("Garden.PDB");
  // The database has no file yet, so saving asks for a name, and this answer must be waiting. The
  // name offered is the database name with ".PDB" added.
  prompts.files = {saved};
  frame->Files().FileSaveExecute();
  ASSERT_EQ(view->StatusText(0), "Saved");
  EXPECT_EQ(prompts.Of(Kind::File).at(0).file.presetName, "Garden.PDB");
  frame->CloseListView(*view);
  // With no view left open, the next Open has to load from the file rather than show the old
  // window again.
  ASSERT_EQ(OpenCount(), 0);

  TDBListView* reopened = Open(saved);
  ASSERT_NE(reopened, nullptr);
  const CorvellaPDB& loaded = *reopened->Database;
  EXPECT_EQ(loaded.GetDatabaseName(), "Garden");
  const FieldType types[] = {FieldType::Text, FieldType::Integer, FieldType::Float, FieldType::Date,
                             FieldType::CheckBox};
  const char* names[] = {"Plant", "Count", "Price", "Planted", "Watered"};
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(loaded.Field(slot).type, types[slot]);
    EXPECT_EQ(loaded.Field(slot).Name(), names[slot]);
    EXPECT_EQ(Header(*reopened, slot), names[slot]);
  }
  EXPECT_EQ(loaded.Field(0).maxChars, 30);
  EXPECT_EQ(loaded.Field(2).maxChars, 2);  // places after the decimal point
  EXPECT_EQ(reopened->StatusText(3), "2/2");
  auto cell = [&](int row, int column) {
    return reopened->Model()
        ->data(reopened->Model()->index(row, column), Qt::DisplayRole)
        .toString()
        .toStdString();
  };
  EXPECT_EQ(cell(0, 0), "Rose");
  EXPECT_EQ(cell(0, 1), "3");
  // "4.5" was typed, but the field has two decimal places and pads it to "4.50"; the second
  // record's "0.25" already fits. The date is shown with the month first.
  EXPECT_EQ(cell(0, 2), "4.50");
  EXPECT_EQ(cell(0, 3), "03/01/2024");
  EXPECT_EQ(cell(1, 0), "Tulip");
  EXPECT_EQ(cell(1, 1), "10");
  EXPECT_EQ(cell(1, 2), "0.25");
  std::string watered;
  // The check box is read from the database itself, where its text is "1" when ticked and "0" when
  // not.
  loaded.GetFieldText(0, 4, watered);
  EXPECT_EQ(watered, "1");
  loaded.GetFieldText(1, 4, watered);
  EXPECT_EQ(watered, "0");
}

}  // namespace
}  // namespace corvella::test
