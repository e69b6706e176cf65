// Find and Replace from the list view: Ctrl+H opens it at its Find box, Find Next shows each
// value found in the grid, Replace and Replace All change the records (the shown ones or
// all) as one step each, checked against the Edit Records right, with what a field refuses
// listed afterwards and what an open editor holds stored first.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "SearchFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/FilterBar.h"
#include "views/TEditRecord.h"
#include "views/TFindReplaceForm.h"

namespace corvella::test {
namespace {

// Towns: 0 Name (Text), 1 Town (Text, 12 characters), 2 Notes (Note).
class FindReplaceFixture : public FrameFixture {
 protected:
  void SetUp() override {
    view = Open(files.Write("Towns.PDB", "Towns", [](CorvellaPDB& db) {
      DefineFields(db, {{0, FieldType::Text, "Name", 60},
                        {1, FieldType::Text, "Town", 60},
                        {2, FieldType::Note, "Notes", 60}});
      db.Field(1).maxChars = 12;
      AddTestRecord(db, {{0, "Anna"}, {1, "Bern"}, {2, "from Bern"}});
      AddTestRecord(db, {{0, "Bert"}, {1, "Basel"}, {2, ""}});
      AddTestRecord(db, {{0, "Carla"}, {1, "Bern-Nord"}, {2, ""}});
      AddTestRecord(db, {{0, "Dora"}, {1, "Zug"}, {2, "Bern?"}});
    }));
    ASSERT_NE(view, nullptr);
    ShowActive();
    view->FocusGrid();
  }
  TFindReplaceForm& OpenForm() {
    frame->Actions().EditReplace->trigger();
    TFindReplaceForm* form = view->FindReplaceForm();
    EXPECT_NE(form, nullptr);
    EXPECT_TRUE(WaitUntilActive(*form));
    return *form;
  }
  // The window system activates a window a moment after it was asked to.
  static bool WaitUntilActive(QWidget& window) {
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
  }
  // Back in the frame, as a click on it does: its commands act there again.
  void BackToTheFrame() {
    frame->activateWindow();
    ASSERT_TRUE(WaitUntilActive(*frame));
    view->FocusGrid();
  }
  TFindReplaceForm& Fill(const char* find, const char* replacement) {
    TFindReplaceForm& form = OpenForm();
    form.FindText()->setText(QString::fromLatin1(find));
    form.ReplaceText()->setText(QString::fromLatin1(replacement));
    return form;
  }
  std::vector<std::string> Towns() const { return TextsOf(*view->Database, 1); }
  std::string Text(int record, int slot) const {
    std::string text;
    view->Database->GetFieldText(record, slot, text);
    return text;
  }

  TDBListView* view = nullptr;
};

TEST_F(FindReplaceFixture, OpensAtTheFindBoxWithTheReplaceBoxNext) {
  QTest::keyClick(view->Grid(), Qt::Key_H, Qt::ControlModifier);
  TFindReplaceForm* form = view->FindReplaceForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitUntilActive(*form));
  EXPECT_EQ(QApplication::focusWidget(), form->FindText());
  QTest::keyClick(form->FindText(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->ReplaceText());
  // Every text field, and the text fields one by one, in the display order.
  QStringList fields;
  for (int i = 0; i < form->Field()->count(); ++i) fields << form->Field()->itemText(i);
  EXPECT_EQ(fields, (QStringList{"Every text field", "Name", "Town", "Notes"}));
  QTest::keyClick(form->ReplaceText(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(FindReplaceFixture, FindNextShowsEachValueFoundInTheGrid) {
  TFindReplaceForm& form = Fill("bern", "");
  form.FindNextClick();
  EXPECT_EQ(view->CurrentRecord, 0);
  EXPECT_EQ(view->Grid()->currentIndex().column(), 1);  // the Town column
  EXPECT_EQ(form.Outcome()->text(), "Found in record 1, field Town.");
  form.FindNextClick();
  EXPECT_EQ(view->Grid()->currentIndex().column(), 2);  // then its note
  form.FindNextClick();
  EXPECT_EQ(view->CurrentRecord, 2);
  form.FindNextClick();
  EXPECT_EQ(view->CurrentRecord, 3);
  form.FindNextClick();  // round to the first again
  EXPECT_EQ(view->CurrentRecord, 0);
  form.MatchCase()->setChecked(true);
  form.FindNextClick();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Not Found in Database!"});
}

TEST_F(FindReplaceFixture, ReplaceChangesTheValueFoundAndGoesOn) {
  TFindReplaceForm& form = Fill("Bern", "Genf");
  form.Field()->setCurrentIndex(form.Field()->findText("Town"));
  form.ReplaceClick();  // nothing found yet: it finds first
  EXPECT_EQ(Towns(), (std::vector<std::string>{"Bern", "Basel", "Bern-Nord", "Zug"}));
  form.ReplaceClick();
  EXPECT_EQ(Towns(), (std::vector<std::string>{"Genf", "Basel", "Bern-Nord", "Zug"}));
  EXPECT_EQ(view->CurrentRecord, 2);  // the next one is shown
  EXPECT_EQ(view->Database->UndoStepName(), "Replace");
  EXPECT_EQ(view->StatusText(0), "Replaced 1 value");
}

TEST_F(FindReplaceFixture, ReplaceAllIsOneStepOverTheRecordsShown) {
  frame->Actions().ViewFilterBar->trigger();
  QTest::keyClicks(view->WordsBar()->Edit(), "nord");
  ASSERT_EQ(view->RowRecords, (std::vector<int>{2}));
  TFindReplaceForm& form = Fill("bern", "Genf");
  ASSERT_TRUE(form.RecordsShown()->isChecked());
  form.ReplaceAllClick();
  EXPECT_EQ(Towns(), (std::vector<std::string>{"Bern", "Basel", "Genf-Nord", "Zug"}));
  EXPECT_EQ(view->StatusText(0), "Replaced 1 value");

  form.AllRecords()->setChecked(true);
  form.ReplaceAllClick();
  EXPECT_EQ(Towns(), (std::vector<std::string>{"Genf", "Basel", "Genf-Nord", "Zug"}));
  EXPECT_EQ(Text(0, 2), "from Genf");
  EXPECT_EQ(Text(3, 2), "Genf?");
  EXPECT_EQ(view->StatusText(0), "Replaced 3 values");
  EXPECT_EQ(form.Outcome()->text(), "Replaced 3 values");
  EXPECT_EQ(view->Database->UndoStepName(), "Replace All");
  BackToTheFrame();
  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(Towns(), (std::vector<std::string>{"Bern", "Basel", "Genf-Nord", "Zug"}));
  EXPECT_EQ(Text(0, 2), "from Bern");
}

TEST_F(FindReplaceFixture, WhatAFieldCannotHoldIsListedAfterwards) {
  TFindReplaceForm& form = Fill("bern", "Schaffhausen");  // 12 characters
  form.AllRecords()->setChecked(true);
  form.ReplaceAllClick();
  EXPECT_EQ(Towns(), (std::vector<std::string>{"Schaffhausen", "Basel", "Bern-Nord", "Zug"}));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "INFO");
  const std::string message = prompts.shown[0].text;
  EXPECT_NE(message.find("1 value was not replaced"), std::string::npos) << message;
  EXPECT_NE(message.find("Record 3, Town: longer than the 12 characters the field holds"),
            std::string::npos)
      << message;
  EXPECT_EQ(view->StatusText(0), "Replaced 3 values");
}

TEST_F(FindReplaceFixture, TheEditRecordsRightIsCheckedOnce) {
  CorvellaPDB& database = *view->Database;
  database.Master().SetPassword("pw");
  database.SetAccessLevel(AccessAction::EditRecords, AccessLevel::PasswordRequired);
  TFindReplaceForm& form = Fill("bern", "Genf");
  prompts.passwords = {std::string("pw")};
  form.ReplaceAllClick();
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::Password).size(), 1u);
  EXPECT_EQ(Towns()[0], "Genf");

  // Cancelled: nothing changes.
  prompts.passwords = {std::nullopt};
  form.FindText()->setText("genf");
  form.ReplaceText()->setText("Bern");
  form.ReplaceAllClick();
  EXPECT_EQ(Towns()[0], "Genf");

  for (AccessLevel level : {AccessLevel::NoAccess, AccessLevel::ViewRecordsOnly}) {
    prompts.shown.clear();
    database.SetAccessLevel(AccessAction::EditRecords, level);
    form.ReplaceAllClick();
    EXPECT_EQ(Towns()[0], "Genf");
    EXPECT_EQ(prompts.Messages(),
              std::vector<std::string>{
                  "Sorry, You do Not have Security Access to Perform this Operation!"});
  }
}

TEST_F(FindReplaceFixture, TypingInAnOpenEditorIsStoredFirst) {
  view->GridClickCell(2, 0);  // Bert
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  FieldTextBox* town = editor->TextMemos[1];
  ASSERT_NE(town, nullptr);
  town->setPlainText("Bern West");  // typed, not stored
  TFindReplaceForm& form = Fill("bern", "Genf");
  form.AllRecords()->setChecked(true);
  form.ReplaceAllClick();
  EXPECT_EQ(Towns(), (std::vector<std::string>{"Genf", "Genf West", "Genf-Nord", "Zug"}));
  // The editor stays open and shows its record as it is now.
  ASSERT_NE(view->Editor, nullptr);
  EXPECT_EQ(view->Editor->TextMemos[1]->toPlainText(), "Genf West");
}

TEST_F(FindReplaceFixture, ReplaceAllAnswersAltA) {
  TFindReplaceForm& form = Fill("zug", "Chur");
  form.AllRecords()->setChecked(true);
  QTest::keyClick(form.FindText(), Qt::Key_A, Qt::AltModifier);
  QTest::qWait(150);  // a button's key shows it pressed, then clicks it
  EXPECT_EQ(Towns()[3], "Chur");
}

}  // namespace
}  // namespace corvella::test
