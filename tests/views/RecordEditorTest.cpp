// The record editor: one control per field, values taken over as controls are left, the
// record stored through the engine on OK, New and the step buttons.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "FrameFixture.h"
#include "engine/ImageValue.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/DateTimePicker.h"
#include "views/FieldTextBox.h"
#include "views/ImageSurface.h"
#include "views/TEditPopupList.h"
#include "views/TEditRecord.h"
#include "views/TPopupListForm.h"

namespace corvella::test {
namespace {

// Drives the record editor through the list view that owns the way to it and checks what reaches
// the database. A test builds a database file in a callback, opens it in the frame, and clicks a
// row to get the editor. It then works on the controls or calls the click handlers directly.
// Values wait in the view's EditBuffer until OK, so the Stored helpers read from the database
// instead. OK, Cancel and Delete close the editor, after which its pointer must not be used again:
// a test that goes on clicks the row for a new one.
class RecordEditorFixture : public FrameFixture {
 protected:
  TDBListView* OpenWith(const std::function<void(CorvellaPDB&)>& setUp) {
    TDBListView* view = Open(files.Write("Edit.PDB", "Edit", setUp));
    // Dialogs the view would run are answered with 1, the value of QDialog::Accepted, so that no
    // test waits for a user. A test that needs more from a dialog replaces this function after
    // opening.
    if (view) view->runDialog = [](QDialog&) { return 1; };
    return view;
  }
  // Clicks a data row (from 1) and gives the editor it opened.
  TEditRecord* Click(TDBListView& view, int row) {
    // Grid rows count from 1 and records from 0, so row 1 opens record 0. The caller must check
    // the result for null before using it.
    view.GridClickCell(row, 0);
    return view.Editor;
  }
  // The editor on the one record of a database with one picture field, "Sketch".
  TEditRecord* EditorOnAPicture() {
    TDBListView* view = OpenWith([](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Image, "Sketch"});
      AddTestRecord(db, {});
    });
    return view ? Click(*view, 1) : nullptr;
  }
  static std::string StoredText(CorvellaPDB& database, int record, int slot) {
    auto buffer = database.CreateEditBuffer(record);
    return buffer ? buffer->Text(slot) : std::string("<none>");
  }
  static std::uint32_t StoredNumber(CorvellaPDB& database, int record, int slot) {
    auto buffer = database.CreateEditBuffer(record);
    // The fallback is a number that no test here expects. With 0 instead, a record that could not
    // be read would pass for midnight or for no date.
    return buffer ? buffer->Number(slot) : 0xDEADBEEF;
  }
};

TEST_F(RecordEditorFixture, TheFirstTextOrNumberFieldGetsTheFocus) {
  struct Case {
    const char* name;
    std::vector<TestField> fields;
    int focused;  // display position, -1: none
  };
  // Note, Image and CheckBox fields are passed over in the search for the first input. In
  // "NoteThenText" the Note at position 0 is skipped and the Text at position 1 is focused; with a
  // Note and an Image alone the result is -1.
  const Case cases[] = {
      {"NoteAndImageOnly", {{0, FieldType::Note, "N"}, {1, FieldType::Image, "I"}}, -1},
      {"NoteThenText", {{0, FieldType::Note, "N"}, {1, FieldType::Text, "T"}}, 1},
      {"CheckThenInteger", {{0, FieldType::CheckBox, "C"}, {1, FieldType::Integer, "I"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDBListView* view = OpenWith([&](CorvellaPDB& db) {
      for (const TestField& field : c.fields) DefineField(db, field);
      AddTestRecord(db, {});
    });
    ASSERT_NE(view, nullptr);
    TEditRecord* editor = Click(*view, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FirstInputPosition, c.focused);
    // Without an input field the buttons are next.
    QWidget* expected = c.focused < 0 ? editor->Button("OKButton") : editor->FirstInputControl();
    // Checked before the comparison, because a missing control and a missing focus would both be
    // null and would compare equal.
    if (c.focused >= 0) ASSERT_NE(expected, nullptr);
    // The editor's own focusWidget() is asked, which names the child chosen for focus even when
    // the window is not active. QApplication::focusWidget() would need an active window.
    EXPECT_EQ(editor->focusWidget(), expected);
    editor->CancelButtonClick();
    // The next pass writes and opens "Edit.PDB" again, so this view is closed first and the events
    // that closing leaves behind are run.
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

TEST_F(RecordEditorFixture, TimesAreStoredBackUnchangedByOK) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Time, "At"});
    DefineField(db, {1, FieldType::Time, "Never"});
    db.Field(0).behaviour = 0;
    db.Field(1).behaviour = 0;
    // A time is one number with the hour in bits 16 to 23, the minute in bits 8 to 15 and the
    // second below. The value 0 is therefore midnight, a real time with its box ticked, while an
    // hour byte of 0xFF means no time. The two must stay apart when OK writes them back.
    AddTestRecord(db, {{0, "0"}, {1, std::to_string(0x00FF0000)}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->DateTimePickers[0]->IsTicked());
  EXPECT_FALSE(editor->DateTimePickers[1]->IsTicked());
  editor->OKButtonClick();
  EXPECT_EQ(StoredNumber(*view->Database, 0, 0), 0u);
  EXPECT_EQ(StoredNumber(*view->Database, 0, 1), 0x00FF0000u);
}

// The date and time controls show the forms of the preferences, as the list does, and OK
// stores what they show.
TEST_F(RecordEditorFixture, DatesAndTimesShowTheFormsOfTheList) {
  struct Case {
    int dateFormat;
    int timeFormat;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {0, 0, "07/21/2024", "02:05:30 pm"},
      {2, 3, "21.07.2024", "14.05.30"},
      {6, 1, "2024-07-21", "14:05:30"},
  };
  const std::uint32_t day = DateToDayNumber(7, 21, 2024);
  // 14:05:30 packs to 0x0E051E, which is 918814, and the record below receives it as that decimal
  // text. The first case shows the same number as "02:05:30 pm".
  const std::uint32_t time = (14u << 16) | (5u << 8) | 30u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    // The formats are set before the view is opened, so the list and the editor are both created
    // under them.
    formats.dateFormat = c.dateFormat;
    formats.timeFormat = c.timeFormat;
    TDBListView* view = OpenWith([&](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Date, "Counted"});
      DefineField(db, {1, FieldType::Time, "At"});
      db.Field(0).behaviour = 0;
      db.Field(1).behaviour = 0;
      AddTestRecord(db, {{0, std::to_string(day)}, {1, std::to_string(time)}});
    });
    ASSERT_NE(view, nullptr);
    TEditRecord* editor = Click(*view, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->DateTimePickers[0]->Editor()->text().toStdString(), c.date);
    EXPECT_EQ(editor->DateTimePickers[1]->Editor()->text().toStdString(), c.time);
    editor->OKButtonClick();
    // The form on screen must not leak into the value: the same day and time numbers come back
    // from all three combinations, whatever the order of day, month and year shown.
    EXPECT_EQ(StoredNumber(*view->Database, 0, 0), day);
    EXPECT_EQ(StoredNumber(*view->Database, 0, 1), time);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

TEST_F(RecordEditorFixture, NumbersAreReadAndWrittenBackWhenLeft) {
  formats.decimalComma = true;
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Integer, "Count"});
    DefineField(db, {1, FieldType::Float, "Price"});
    // For a Float field maxChars is the number of decimals, not a length. With 2, the typed "3,5"
    // is written back as "3,50".
    db.Field(1).maxChars = 2;
    AddTestRecord(db, {{0, "1"}, {1, "1,00"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  struct Case {
    int position;
    const char* typed;
    const char* shown;
  };
  // The number at the start of the text is kept and the rest dropped, so "12ab" gives 12 and "-7x"
  // gives -7. Text with no number at its start, such as "ab", becomes 0 and is not refused.
  const Case cases[] = {{0, "12ab", "12"}, {0, "ab", "0"}, {0, "-7x", "-7"}, {1, "3,5", "3,50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit* edit = editor->NumberEdits[c.position];
    edit->setText(c.typed);
    // setText() does not count as leaving the control, so the handler is called by hand. It
    // rewrites the control and the pending value together, and both are checked for the same form.
    editor->FieldChanged(edit);
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    EXPECT_EQ(view->EditBuffer.Text(c.position), c.shown);
  }
}

// A new record shows in its number fields what OK stores for them.
TEST_F(RecordEditorFixture, ANewRecordShowsTheNumbersItWillStore) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Integer, "Count"});
    DefineField(db, {1, FieldType::Float, "Price"});
    db.Field(1).maxChars = 2;
  });
  ASSERT_NE(view, nullptr);
  view->NewRecordClick();
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->NumberEdits[0]->text().toStdString(), "0");
  EXPECT_EQ(editor->NumberEdits[1]->text().toStdString(), "0.00");
  // Nothing was typed, yet OK stores the record because it is new. On a stored record that was
  // left untouched, OK writes nothing.
  editor->OKButtonClick();
  QApplication::processEvents();
  ASSERT_EQ(view->Database->GetRecordCount(), 1);
  EXPECT_EQ(StoredText(*view->Database, 0, 0), "0");
  EXPECT_EQ(StoredText(*view->Database, 0, 1), "0.00");
}

TEST_F(RecordEditorFixture, APopUpListShowsAtMost58ItemsAndItsTwoEntries) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::PopUp, "Colour"});
    // 59 items are one more than the box shows. Items 0 to 57 fill the first 58 places and "item
    // 58" is left out. "No Value" and "Edit Popup List" follow at 58 and 59, which makes 60
    // entries.
    for (int i = 0; i < 59; ++i) db.SetPopupItemText("item " + std::to_string(i), 0, i);
    db.SetPopupItemCount(0, 59);
    AddTestRecord(db, {{0, "3"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  QComboBox* combo = editor->PopupCombos[0];
  ASSERT_EQ(combo->count(), 60);
  EXPECT_EQ(combo->itemText(57), "item 57");
  EXPECT_EQ(combo->itemText(58), "No Value");
  EXPECT_EQ(combo->itemText(59), "Edit Popup List");
  EXPECT_EQ(combo->currentText(), "item 3");
  // The edit entry opens the list editor and keeps the stored value.
  combo->setCurrentIndex(59);
  // The position of the edit entry must not be taken as a value: the byte stays 3 and does not
  // become 59.
  EXPECT_EQ(view->EditBuffer.Byte(0), 3);
  EXPECT_EQ(combo->currentText(), "item 3");
  combo->setCurrentIndex(58);
  // "No Value" is stored as 255, not as its place 58 in the box. Place and stored byte agree for
  // the real items alone, so code that maps one to the other has to treat the last two entries
  // separately.
  EXPECT_EQ(view->EditBuffer.Byte(0), 255);
  editor->OKButtonClick();
  EXPECT_EQ(view->Database->CreateEditBuffer(0)->Byte(0), 255);
}

// Red, Green and Blue, a record holding each; the Blue record's editor edits the list and
// deletes Green.  OK: the list and every record change together and the editor keeps Blue;
// Escape: neither the list nor any record changes.
TEST_F(RecordEditorFixture, EditingThePopupListFromTheEditorAppliesItOnlyOnOk) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Escape");
    TDBListView* view = OpenWith([](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::PopUp, "Colour"});
      db.SetPopupItemText("Red", 0, 0);
      db.SetPopupItemText("Green", 0, 1);
      db.SetPopupItemText("Blue", 0, 2);
      db.SetPopupItemCount(0, 3);
      for (const char* item : {"0", "1", "2"}) AddTestRecord(db, {{0, item}});
    });
    ASSERT_NE(view, nullptr);
    // Stands in for the list editor's user. Both passes delete Green inside the dialog. The OK
    // pass then reports 1, while the Escape pass sends a real key press and returns the result the
    // dialog set itself. Any other dialog is answered with 0.
    view->runDialog = [ok](QDialog& dialog) {
      auto* list = qobject_cast<TEditPopupList*>(&dialog);
      if (!list) return 0;
      list->PopupList()->setCurrentRow(1);  // Green
      list->DeleteButtonClick();
      list->show();
      if (ok) return 1;
      QTest::keyClick(list, Qt::Key_Escape);
      return list->result();
    };
    TEditRecord* editor = Click(*view, 3);
    ASSERT_NE(editor, nullptr);
    QComboBox* combo = editor->PopupCombos[0];
    combo->setCurrentIndex(combo->count() - 1);  // "Edit Popup List"
    // Green stood before Blue, so on OK the item moves from position 2 to 1. The box must follow
    // the item and not the old number.
    EXPECT_EQ(combo->currentText(), "Blue");
    editor->OKButtonClick();
    CorvellaPDB& database = *view->Database;
    std::vector<std::string> shown;
    for (int record = 0; record < 3; ++record) {
      // The stored byte is looked up in the list as it now stands, so a record that kept its old
      // number would show the wrong name. After OK the Green record reads "No Value" and the Blue
      // record still reads "Blue", with two items left. After Escape all three bytes and items are
      // as before.
      shown.push_back(database.GetPopupItemText(0, database.CreateEditBuffer(record)->Byte(0)));
    }
    const std::vector<std::string> expected =
        ok ? std::vector<std::string>{"Red", "No Value", "Blue"}
           : std::vector<std::string>{"Red", "Green", "Blue"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(database.GetPopupItemCount(0), ok ? 2 : 3);
    // With the mark cleared, closing the view finds no unsaved changes.
    database.SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

TEST_F(RecordEditorFixture, AnAppendedPopupItemIsCutToTheFieldsMaximum) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Code"});
    db.Field(0).maxChars = 10;
    // With popupsAppend set, a picked item is added to the text already there instead of replacing
    // it. The 8 characters of "abcdefgh" and the 3 of "xyz" make 11, and the field's maximum of 10
    // cuts the last one.
    db.Field(0).popupsAppend = 1;
    db.SetPopupItemText("xyz", 0, 0);
    db.SetPopupItemCount(0, 1);
    AddTestRecord(db, {{0, "abcdefgh"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  TPopupListForm& picker = view->PopupPicker();
  // The timer is set before the menu click because the picker has to be answered while that call
  // is still running; the result is checked as soon as it returns. Naming the picker as context
  // drops the timer if the picker is gone.
  QTimer::singleShot(0, &picker, [&picker] { picker.done(picker.PopupListClick(0)); });
  editor->PopupMenuClick(0);
  EXPECT_EQ(editor->TextMemos[0]->StoredText(), "abcdefghxy");
  EXPECT_EQ(view->EditBuffer.Text(0), "abcdefghxy");
}

TEST_F(RecordEditorFixture, OKStoresAnUnchangedRecordUnlessViewOnly) {
  for (bool viewOnly : {false, true}) {
    SCOPED_TRACE(viewOnly ? "view only" : "full access");
    TDBListView* view = OpenWith([viewOnly](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Text, "Name"});
      if (viewOnly) db.SetAccessLevel(AccessAction::EditRecords, AccessLevel::ViewRecordsOnly);
      AddTestRecord(db, {{0, "Robin"}});
    });
    ASSERT_NE(view, nullptr);
    TEditRecord* editor = Click(*view, 1);
    ASSERT_NE(editor, nullptr);
    // The text is changed in both passes. Read-only controls stop typing but not a value set by
    // code, so under "View Records Only" it is OK itself that must decline to store it.
    editor->TextMemos[0]->SetStoredText("Changed");
    const std::size_t shownBefore = prompts.shown.size();
    editor->OKButtonClick();
    EXPECT_EQ(view->Database->IsModified(), !viewOnly);
    EXPECT_EQ(StoredText(*view->Database, 0, 0), viewOnly ? "Robin" : "Changed");
    // In the view-only pass the change is dropped without a message; the count was taken before OK
    // for this comparison.
    EXPECT_EQ(prompts.shown.size(), shownBefore);
    view->Database->SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

// The Note box takes exactly what a Note value can hold; nothing it shows is dropped on OK.
TEST_F(RecordEditorFixture, TheNoteBoxTakesWhatIsStoredAndNoMore) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Note, "Notes"});
    AddTestRecord(db, {{0, "short"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  FieldTextBox* box = editor->TextMemos[0];
  ASSERT_NE(box, nullptr);
  // 2010 characters are put in and 1999 are kept, one less than the slot size. The cut happens in
  // the box, where the user sees it, and not later when the value is stored.
  box->setPlainText(QString(kNoteSlotSize + 10, 'n'));
  const std::string shown = box->StoredText();
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(kNoteSlotSize - 1));
  editor->OKButtonClick();
  EXPECT_EQ(StoredText(*view->Database, 0, 0), shown);
}

// Under "View Records Only" a stored record can be looked at, not changed: its controls
// take no input and the caption says why.  A new record (Add Records) is typed as ever.
TEST_F(RecordEditorFixture, ViewRecordsOnlyShowsAReadOnlyRecordAndSaysWhy) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name"},
                      {1, FieldType::Integer, "Count"},
                      {2, FieldType::CheckBox, "Seen"},
                      {3, FieldType::Date, "Day"}});
    db.SetAccessLevel(AccessAction::EditRecords, AccessLevel::ViewRecordsOnly);
    AddTestRecord(db, {{0, "Robin"}, {1, "3"}, {2, "1"}, {3, "43000"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  // Reads the state of the controls anew at each call, so the same test serves before and after
  // New. Text and number boxes are made read-only, which still lets their contents be selected and
  // copied; the check box, date picker and popup button have no such state and are disabled.
  auto editable = [editor] {
    return std::vector<bool>{
        !editor->TextMemos[0]->isReadOnly(), !editor->NumberEdits[1]->isReadOnly(),
        editor->CheckBoxes[2]->isEnabled(), editor->DateTimePickers[3]->isEnabled(),
        editor->PopupButtons[0]->isEnabled()};
  };
  EXPECT_EQ(editable(), std::vector<bool>(5, false));
  // When the editor sits inside another widget, that one is the window and carries the caption.
  const QWidget* window = editor->parentWidget() ? editor->parentWidget() : editor;
  EXPECT_EQ(window->windowTitle().toStdString(), TEditRecord::kViewOnlyTitle);
  // What is typed anyway (a key the box does not take) changes nothing.
  editor->TextMemos[0]->setFocus();
  QTest::keyClicks(editor->TextMemos[0], "xyz");
  EXPECT_EQ(editor->TextMemos[0]->StoredText(), "Robin");

  // New turns the same editor from a locked record to an open one. The lock must therefore be set
  // again for each record shown, in both directions, and the caption with it.
  editor->NewButtonClick();
  EXPECT_TRUE(editor->IsNew);
  EXPECT_EQ(editable(), std::vector<bool>(5, true));
  EXPECT_EQ(window->windowTitle().toStdString(), TEditRecord::kTitle);
}

// OK on a record nobody changed stores nothing: the record keeps its bytes and its marks,
// and the database stays unmodified.
TEST_F(RecordEditorFixture, OKOnAnUntouchedRecordChangesNothing) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    AddTestRecord(db, {{0, "Robin"}});
  });
  ASSERT_NE(view, nullptr);
  // The bytes are copied because they are compared after OK, when the database may have written
  // the record anew.
  const std::vector<std::uint8_t> before(view->Database->GetRecordData(0).begin(),
                                         view->Database->GetRecordData(0).end());
  // Kept beside the bytes, since a record rewritten with the same contents could still have had
  // its marks changed.
  const std::uint8_t attributes = view->Database->Records()[0].attributes;
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  ASSERT_FALSE(view->Database->IsModified());
  editor->OKButtonClick();
  EXPECT_FALSE(view->Database->IsModified());
  const auto after = view->Database->GetRecordData(0);
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.end()), before);
  EXPECT_EQ(view->Database->Records()[0].attributes, attributes);
  EXPECT_EQ(view->StatusText(1), "");
}

// A Note as long as its slot holds, with many line ends, opened and OK'd and saved: every
// character stays (the box counts stored line feeds against its limit, not the CR LF it
// shows).  So does a stored text in a form the box would not write (CR LF line ends).
TEST_F(RecordEditorFixture, ALongNoteOpenedAndOKdUnchangedIsNeverCut) {
  std::string note;
  for (int line = 0; line < 40; ++line) note += "Zeile f\xfcr " + std::to_string(line) + "\n";
  // The 40 lines take 510 characters and "x" fills the rest up to 1999. Counted with CR LF, the
  // same text would be 2039 long and over the limit, which is the case this note is built for.
  note.resize(kNoteSlotSize - 1, 'x');
  ASSERT_EQ(note.size(), 1999u);
  const std::string crlf = "first\r\nsecond\r\nthird";
  TDBListView* view = OpenWith([&](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Note, "Note"}, {1, FieldType::Text, "Name"}});
    AddTestRecord(db, {{0, note}, {1, "long"}});
    AddTestRecord(db, {{0, crlf}, {1, "crlf"}});
  });
  ASSERT_NE(view, nullptr);
  for (int row : {1, 2}) {
    TEditRecord* editor = Click(*view, row);
    ASSERT_NE(editor, nullptr);
    editor->OKButtonClick();
    QApplication::processEvents();
  }
  EXPECT_EQ(StoredText(*view->Database, 0, 0), note);
  EXPECT_EQ(StoredText(*view->Database, 1, 0), crlf);
  EXPECT_FALSE(view->Database->IsModified());
  // Typing in it stores what is shown, in the stored form.
  TEditRecord* editor = Click(*view, 2);
  ASSERT_NE(editor, nullptr);
  // A real change makes OK write the field again, and it is then stored with plain line feeds. The
  // CR LF ends survived above because that text was not touched.
  editor->TextMemos[0]->SetStoredText("one\ntwo");
  editor->OKButtonClick();
  EXPECT_EQ(StoredText(*view->Database, 1, 0), "one\ntwo");
}

TEST_F(RecordEditorFixture, DeletingANewRecordOnlyClosesTheWindow) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    AddTestRecord(db, {{0, "Robin"}});
  });
  ASSERT_NE(view, nullptr);
  view->NewRecordClick();
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsNew);
  // A new record is not in the database yet, so there is nothing to delete and no question to ask.
  // The record count stays at 1 and the view lets go of the editor.
  editor->DeleteClick();
  QApplication::processEvents();
  EXPECT_TRUE(prompts.Questions().empty());
  EXPECT_EQ(view->Database->GetRecordCount(), 1);
  EXPECT_EQ(view->Editor, nullptr);
}

TEST_F(RecordEditorFixture, StepsReuseTheControlsAndNextOnTheLastHidesPlus) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    AddTestRecord(db, {{0, "A"}});
    AddTestRecord(db, {{0, "B"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  QPushButton* next = editor->Button("NextRecordButton");
  QPushButton* previous = editor->Button("PrevRecordButton");
  // isHidden() tells whether the button itself was hidden. isVisible() would also be false for a
  // button whose window is not on screen.
  EXPECT_TRUE(previous->isHidden());
  EXPECT_FALSE(next->isHidden());
  editor->NextRecordButtonClick();
  EXPECT_EQ(view->CurrentRecord, 1);
  EXPECT_EQ(editor->TextMemos[0]->StoredText(), "B");
  EXPECT_TRUE(next->isHidden());
  EXPECT_FALSE(previous->isHidden());
  // The button is hidden by now, so the handler is called directly: a step past the last record
  // must stay on it.
  editor->NextRecordButtonClick();
  EXPECT_EQ(view->CurrentRecord, 1);
  EXPECT_TRUE(next->isHidden());
  // The controls were built once and refilled at each step, which is why the button pointers taken
  // at the start are still good.
  EXPECT_EQ(editor->BuildCount(), 1);
}

TEST_F(RecordEditorFixture, ADrawnLineAndAPastedPictureBecomeTheImageBits) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Image, "Sketch"});
    AddTestRecord(db, {});
    AddTestRecord(db, {});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  ImageSurface* surface = editor->Images[0];
  auto send = [surface](QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
    // A mouse event names the button that caused it and the buttons held afterwards. A move has no
    // causing button but may have one held; a release has a cause and nothing held. Drawing
    // depends on the held buttons, as the last move shows.
    QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
  };
  send(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, {7, 0}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {7, 0}, Qt::LeftButton, Qt::NoButton);
  // A move without the button draws nothing.
  send(QEvent::MouseMove, {7, 50}, Qt::NoButton, Qt::NoButton);
  editor->OKButtonClick();
  QApplication::processEvents();
  auto stored = view->Database->CreateEditBuffer(0);
  ASSERT_TRUE(stored);
  // In a picture value byte 0 is 1 when there is a picture, and the rows of pixels follow, eight
  // to a byte with a set bit for black. The line from x = 0 to 7 includes both ends and so fills
  // byte 1.
  std::vector<std::uint8_t> expected(kImageValueSize, 0);
  expected[0] = 1;
  expected[1] = 0xFF;  // the top row's first eight pixels
  auto bytes = stored->Slot(0);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);

  // A picture on the clipboard: a black square of 16 x 2 pixels at the top left.
  QImage picture(16, 2, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QApplication::clipboard()->setImage(picture);
  editor = Click(*view, 2);
  ASSERT_NE(editor, nullptr);
  // The menu handlers work on this target. Opening the menu would set it, so a test that calls a
  // handler directly must do so first.
  editor->ImageMenuTarget = editor->Images[0];
  editor->PasteFromClipboard1Click();
  editor->OKButtonClick();
  stored = view->Database->CreateEditBuffer(1);
  ASSERT_TRUE(stored);
  expected.assign(kImageValueSize, 0);
  expected[0] = 1;
  // A row of 160 pixels takes 20 bytes, so the second row starts at byte 21. Sixteen black pixels
  // fill two bytes in each of the two rows: 1 and 2, then 21 and 22.
  expected[1] = expected[2] = expected[21] = expected[22] = 0xFF;
  bytes = stored->Slot(0);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST_F(RecordEditorFixture, OKThenSaveGivesTheEditedValuesAfterReloading) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    DefineField(db, {1, FieldType::Note, "Notes"});
    DefineField(db, {2, FieldType::CheckBox, "Done"});
    DefineField(db, {3, FieldType::Date, "Due"});
    db.Field(3).behaviour = 0;
    AddTestRecord(db, {{0, "Robin"}, {1, "first\n\nthird"}, {3, "0"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->SetStoredText("Wren");
  editor->CheckBoxes[2]->setChecked(true);
  // Days are counted from January 1, 1904 as day 0, so January 11 is the 10 expected below. The
  // record starts without a date, and the picker has to be ticked for its date to count.
  editor->DateTimePickers[3]->SetDate(QDate(1904, 1, 11));
  editor->DateTimePickers[3]->SetTicked(true);
  editor->OKButtonClick();
  // What an editor would store, built through the engine alone.
  CorvellaPDB expected;
  expected.InitMasterRecord();
  DefineField(expected, {0, FieldType::Text, "Name"});
  DefineField(expected, {1, FieldType::Note, "Notes"});
  DefineField(expected, {2, FieldType::CheckBox, "Done"});
  DefineField(expected, {3, FieldType::Date, "Due"});
  AddTestRecord(expected, {{0, "Wren"}, {1, "first\n\nthird"}, {2, "1"}, {3, "10"}});
  ASSERT_TRUE(view->Database->SaveToFile());
  CorvellaPDB reloaded;
  // Loaded into a second database, so that the comparison is with the bytes of the file and not
  // with those still in memory.
  ASSERT_TRUE(reloaded.LoadFromFile(view->Database->GetFileName()));
  auto got = reloaded.GetRecordData(0);
  auto want = expected.GetRecordData(0);
  EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()),
            std::vector<std::uint8_t>(want.begin(), want.end()));
}

TEST_F(RecordEditorFixture, TheDateAndTimeMenusSetThePickersWhichOKStores) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Date, "Due"});
    DefineField(db, {1, FieldType::Time, "At"});
    db.Field(0).behaviour = 0;
    db.Field(1).behaviour = 0;
    AddTestRecord(db, {{0, "0"}, {1, std::to_string(0x00FF0000)}});
  });
  ASSERT_NE(view, nullptr);
  FixedClock clock(0, {2024, 2, 28, 13, 45, 30});
  // The database's own context is copied and the clock alone exchanged, which leaves its other
  // services in place.
  EngineContext fixed = view->Database->Context();
  fixed.clock = &clock;
  view->Database->SetContext(fixed);
  const DayNumber today = DateToDayNumber(2, 28, 2024);
  struct Case {
    const char* item;
    void (TEditRecord::*click)();
    DayNumber stored;
  };
  // The clock stands at February 28 of a leap year, so Tomorrow is the 29th and One Week is March
  // 6. "No Date" comes last and thus has a real date to clear.
  const Case cases[] = {{"Today", &TEditRecord::TodayClick, today},
                        {"Tomorrow", &TEditRecord::TomorrowClick, today + 1},
                        {"One Week", &TEditRecord::OneWeekClick, today + 7},
                        {"No Date", &TEditRecord::NoDate1Click, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TEditRecord* editor = Click(*view, 1);
    ASSERT_NE(editor, nullptr);
    editor->DateMenuTarget = 0;
    (editor->*c.click)();
    editor->TimeMenuTarget = 1;
    editor->CurrentTimeClick();
    editor->OKButtonClick();
    QApplication::processEvents();
    EXPECT_EQ(StoredNumber(*view->Database, 0, 0), c.stored);
    // The braces give second, minute and hour, the reverse of the clock above.
    EXPECT_EQ(StoredNumber(*view->Database, 0, 1), TimeValue({30, 45, 13}).ToBytes());
  }
  TEditRecord* editor = Click(*view, 1);
  editor->TimeMenuTarget = 1;
  editor->NoTimeClick();
  editor->OKButtonClick();
  EXPECT_EQ(StoredNumber(*view->Database, 0, 1), 0x00FF0000u);
}

TEST_F(RecordEditorFixture, CopyRecordToNewStoresTheShownValuesAsANewRecord) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    DefineField(db, {1, FieldType::Unique, "Id"});
    AddTestRecord(db, {{0, "Robin"}, {1, "100000001"}});
    // The next unique value is 100000000 plus this counter, so the copy gets 100000005 and not the
    // number of its original. Setting it after the record was added fixes it whatever adding did.
    db.Master().uniqueCounter = 5;
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->SetStoredText("Wren");
  // Two records are written: the edited text goes back into the original, and the copy is added
  // after it. The editor then stands on the copy, which is already stored and so no longer counts
  // as new.
  editor->CopyRecordToNew();
  ASSERT_EQ(view->Database->GetRecordCount(), 2);
  EXPECT_EQ(StoredText(*view->Database, 0, 0), "Wren");
  EXPECT_EQ(StoredText(*view->Database, 1, 0), "Wren");
  EXPECT_EQ(StoredNumber(*view->Database, 1, 1), 100000005u);
  EXPECT_EQ(view->CurrentRecord, 1);
  EXPECT_FALSE(editor->IsNew);
  EXPECT_EQ(editor->ValueLabels[1]->text(), "100000005");
}

TEST_F(RecordEditorFixture, ThePictureSavedToAFileLoadsBackAsTheSameBits) {
  TEditRecord* editor = EditorOnAPicture();
  ASSERT_NE(editor, nullptr);
  ImageSurface* surface = editor->Images[0];
  surface->MoveTo({3, 2});
  surface->LineTo({150, 90});
  std::vector<std::uint8_t> drawn(kImageValueSize);
  surface->StoreValue(drawn);
  editor->ImageMenuTarget = surface;
  for (const char* name : {"sketch.png", "sketch.bmp"}) {
    SCOPED_TRACE(name);
    const std::string path = files.PathOf(name);
    prompts.files.push_back(path);
    editor->SaveToFile1Click();
    // Cleared between saving and loading, and checked to be all zeros. Otherwise a load that did
    // nothing would leave the drawn picture in place and pass.
    editor->ClearImage1Click();
    std::vector<std::uint8_t> cleared(kImageValueSize);
    surface->StoreValue(cleared);
    EXPECT_EQ(cleared, std::vector<std::uint8_t>(kImageValueSize, 0));
    // The name is queued a second time, once for the save prompt and once for the load prompt.
    prompts.files.push_back(path);
    editor->LoadfromFile1Click();
    std::vector<std::uint8_t> loaded(kImageValueSize);
    surface->StoreValue(loaded);
    EXPECT_EQ(loaded, drawn);
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

// A file name is the system's bytes, whatever they are: a picture of any kind Qt reads loads
// from a name that is no UTF-8 (a JPEG picture only Qt's reader knows).
TEST_F(RecordEditorFixture, APictureLoadsFromAFileWhoseNameIsNoUtf8) {
  TEditRecord* editor = EditorOnAPicture();
  ASSERT_NE(editor, nullptr);
  // The left half black, the right half white, its edge on a JPEG block's edge.
  QImage picture(160, 100, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 80; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
  }
  for (const char* format : {"JPEG", "PNG"}) {
    SCOPED_TRACE(format);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, format, 100));
    const std::string path = files.PathOf(std::string("Skizze-\xe9\xff.") + format);
    // The file is written through the standard stream, so the name reaches the disk as these exact
    // bytes with no conversion by Qt. The unnamed stream closes at the end of the statement,
    // before the editor reads the file.
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
    editor->ImageMenuTarget = editor->Images[0];
    editor->ClearImage1Click();
    prompts.files.push_back(path);
    editor->LoadfromFile1Click();
    const QImage& shown = editor->Images[0]->Picture();
    // The pixels compared lie far from the edge at x = 80, where JPEG could blur black into white.
    EXPECT_EQ(shown.pixel(10, 50), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(150, 50), qRgb(255, 255, 255));
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(RecordEditorFixture, ALargePictureIsScaledDownAndMadeBlackAndWhite) {
  TEditRecord* editor = EditorOnAPicture();
  ASSERT_NE(editor, nullptr);
  // 640 x 200, twice as wide as the surface's proportions: its left half dark grey, its
  // right half light grey.  Scaled to 160 x 50, the dark half gives black pixels.
  QImage picture(640, 200, QImage::Format_RGB32);
  picture.fill(qRgb(200, 200, 200));
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) picture.setPixel(x, y, qRgb(60, 60, 60));
  }
  editor->Images[0]->TakePicture(picture);
  const QImage& shown = editor->Images[0]->Picture();
  // The scale is 1 to 4, so x = 10 comes from column 40 in the dark half and x = 150 from column
  // 600 in the light one. Grey 60 turns black and grey 200 white.
  EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(150, 10), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(10, 60), qRgb(255, 255, 255));  // below the scaled picture
}

TEST_F(RecordEditorFixture, TheEditorKeepsItsSizeForTheNextOneAndShrinksToFewFields) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    AddTestRecord(db, {{0, "Robin"}});
  });
  ASSERT_NE(view, nullptr);
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  // One 50-pixel row leaves the scroll box room to spare: the window shrank to fit.
  EXPECT_NE(editor->FittedClientHeight, -1);
  EXPECT_LT(editor->height(), TEditRecord::kDefaultHeight);
  QWidget* window = editor->parentWidget();
  ASSERT_NE(window, nullptr);
  // The surrounding window is what a user resizes. Its size is handed to the view when the editor
  // closes, and the next editor starts from there.
  window->resize(600, 350);
  editor->CancelButtonClick();
  QApplication::processEvents();
  EXPECT_EQ(view->EditorWidth, 600);
  EXPECT_EQ(view->EditorHeight, 350);
  editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->parentWidget()->width(), 600);
}

TEST_F(RecordEditorFixture, TabWalksTheFieldsEnterIsOKAndTheEditMenuWorksOnThem) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    DefineField(db, {1, FieldType::Integer, "Count"});
    DefineField(db, {2, FieldType::CheckBox, "Done"});
    AddTestRecord(db, {{0, "Robin"}, {1, "5"}});
  });
  ASSERT_NE(view, nullptr);
  frame->resize(1000, 700);
  frame->show();
  frame->activateWindow();
  // Without an active window QApplication::focusWidget() is null, and the key presses and Edit
  // actions below depend on it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to the control that has the focus at that moment, so a wrong step of Tab also
    // sends the later keys astray.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  };
  ASSERT_EQ(QApplication::focusWidget(), editor->TextMemos[0]);
  editor->TextMemos[0]->selectAll();
  frame->Actions().EditCopy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "Robin");
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), editor->NumberEdits[1]);
  editor->NumberEdits[1]->selectAll();
  frame->Actions().EditPaste->trigger();
  // The number box takes any text while it has the focus. "Robin" becomes 0 when Tab leaves the
  // box.
  EXPECT_EQ(editor->NumberEdits[1]->text(), "Robin");
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), editor->CheckBoxes[2]);
  EXPECT_EQ(view->EditBuffer.Text(1), "0");  // left: read as a number
  press(Qt::Key_Space);
  // Shift+Tab, which Qt reports as Backtab, goes back to the number box so that Return is pressed
  // in an edit line and not on the check box.
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  press(Qt::Key_Return);  // OK
  QApplication::processEvents();
  EXPECT_EQ(view->Editor, nullptr);
  EXPECT_EQ(StoredText(*view->Database, 0, 1), "0");
  EXPECT_EQ(view->Database->CreateEditBuffer(0)->Byte(2), 1);
}

TEST_F(RecordEditorFixture, F4OpensTheMenusOfTheFieldsWithoutAMouse) {
  TDBListView* view = OpenWith([](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Date, "Due"});
    DefineField(db, {1, FieldType::Time, "At"});
    DefineField(db, {2, FieldType::Image, "Sketch"});
    AddTestRecord(db, {});
  });
  ASSERT_NE(view, nullptr);
  frame->resize(1000, 700);
  frame->show();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  TEditRecord* editor = Click(*view, 1);
  ASSERT_NE(editor, nullptr);
  struct Case {
    QWidget* control;
    QMenu* menu;
  };
  const Case cases[] = {{editor->DateTimePickers[0]->Editor(), editor->DatePopupMenu()},
                        {editor->DateTimePickers[1]->Editor(), editor->TimePopupMenu()},
                        {editor->Images[2], editor->ImageMenu()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu->objectName().toStdString());
    c.control->setFocus();
    // The key goes to the edit line inside a picker, since that is the part which has the focus
    // when a user types.
    QTest::keyClick(c.control, Qt::Key_F4);
    EXPECT_TRUE(c.menu->isVisible());
    // An open menu takes the keyboard, so it is hidden before the next control is tried.
    c.menu->hide();
  }
  // Opening a menu also records which field it belongs to, and the menu's handlers rely on that.
  // The three targets are separate, so opening the image menu leaves the date and time targets as
  // they were.
  EXPECT_EQ(editor->DateMenuTarget, 0);
  EXPECT_EQ(editor->TimeMenuTarget, 1);
  EXPECT_EQ(editor->ImageMenuTarget, editor->Images[2]);
}

}  // namespace
}  // namespace corvella::test
