// Edit > Undo and Redo as a person uses them: from the keyboard and the menu, on the
// database of the active window, with captions that name the step; the typing of a text
// box is its own; the modified flag and Save follow the history back to the last save.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "FrameFixture.h"
#include "engine/ChangeStep.h"
#include "engine/Clock.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TDeleteRecords.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"
#include "views/TFindForm.h"

namespace corvella::test {
namespace {

// The records as they are held, bytes, attributes and keys.
struct Records {
  std::vector<std::vector<std::uint8_t>> bytes;
  std::vector<std::uint8_t> attributes;
  std::vector<std::uint32_t> keys;
  bool operator==(const Records&) const = default;
};

// What a window shows: its column captions, then each row's texts.
std::vector<std::vector<QString>> Shown(const TDBListView& view) {
  QApplication::processEvents();  // a window catches up with its database when idle
  const QAbstractItemModel& model = *view.Model();
  std::vector<std::vector<QString>> shown(1);
  for (int column = 0; column < model.columnCount(); ++column) {
    shown[0].push_back(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
  }
  for (int row = 0; row < model.rowCount(); ++row) {
    std::vector<QString>& texts = shown.emplace_back();
    for (int column = 0; column < model.columnCount(); ++column) {
      texts.push_back(model.data(model.index(row, column), Qt::DisplayRole).toString());
    }
  }
  return shown;
}

Records RecordsOf(const CorvellaPDB& database) {
  Records records;
  for (const RecordEntry& entry : database.Records()) {
    records.bytes.emplace_back(entry.bytes.begin(), entry.bytes.end());
    records.attributes.push_back(entry.attributes);
    records.keys.push_back(entry.key);
  }
  return records;
}

class UndoTest : public FrameFixture {
 protected:
  UndoTest() {
    context.clock = &clock;  // saved files carry the same date, so they can be compared
    MakeFrame();
  }

  TDBListView* OpenBirds() {
    path = files.Write("Birds.PDB", "Birds", [](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name", 60}, {1, FieldType::Integer, "Seen"}});
      int seen = 1;
      for (const char* name : {"Robin", "Wren", "Heron", "Swift", "Kite"}) {
        AddTestRecord(database, {{0, name}, {1, std::to_string(seen++)}});
      }
    });
    TDBListView* view = Open(path);
    if (view) view->runDialog = [this](QDialog& dialog) { return dialogs.Run(dialog); };
    return view;
  }
  // A second database of the same fields with one record, Kite, in a window of its own.
  TDBListView* OpenOther() {
    otherPath = files.Write("Other.PDB", "Other", [](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name", 60}, {1, FieldType::Integer, "Seen"}});
      AddTestRecord(database, {{0, "Kite"}, {1, "9"}});
    });
    return Open(otherPath);
  }

  void ShowFrame() {
    frame->resize(1000, 700);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }
  void DeleteAllRecords() {
    dialogs.steps.push_back(DialogScript::For<TDeleteRecords>([](TDeleteRecords& dialog) {
      dialog.SetChoice(TDeleteRecords::AllRecords);
      return static_cast<int>(QDialog::Accepted);
    }));
    frame->Actions().ActionsDeleteRecords->trigger();
  }
  QString UndoCaption() const {
    frame->Actions().EditMenu->aboutToShow();
    return frame->Actions().EditUndo->isEnabled() ? frame->Actions().EditUndo->text()
                                                  : "(off) " + frame->Actions().EditUndo->text();
  }
  QString RedoCaption() const {
    frame->Actions().EditMenu->aboutToShow();
    return frame->Actions().EditRedo->isEnabled() ? frame->Actions().EditRedo->text()
                                                  : "(off) " + frame->Actions().EditRedo->text();
  }

  FixedClock clock{1700000000, LocalDateTime{}};
  std::string path;
  std::string otherPath;
};

// What a new user does: Delete Records of all, Ctrl+Z, Ctrl+Shift+Z, Ctrl+Z again, save.
TEST_F(UndoTest, CtrlZBringsEveryDeletedRecordBackAndCtrlShiftZDeletesThemAgain) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  ShowFrame();
  view->Grid()->setFocus();
  CorvellaPDB& database = *view->Database;
  const Records before = RecordsOf(database);
  const std::string fileBefore = ReadFileBytes(path);
  EXPECT_EQ(UndoCaption(), "(off) &Undo");
  EXPECT_EQ(RedoCaption(), "(off) &Redo");

  DeleteAllRecords();
  ASSERT_EQ(database.GetRecordCount(), 0);
  EXPECT_EQ(UndoCaption(), "&Undo Delete Records");
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());

  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(RecordsOf(database), before);
  EXPECT_FALSE(database.IsModified());
  EXPECT_FALSE(frame->Actions().FileSave->isEnabled()) << "back at the saved state";
  EXPECT_EQ(view->StatusText(1), "");
  EXPECT_EQ(view->Model()->rowCount(), 5) << "the grid follows";
  EXPECT_EQ(UndoCaption(), "(off) &Undo");
  EXPECT_EQ(RedoCaption(), "&Redo Delete Records");

  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(database.GetRecordCount(), 0);
  EXPECT_TRUE(database.IsModified());
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
  EXPECT_EQ(view->Model()->rowCount(), 0);

  Press(Qt::Key_Z, Qt::ControlModifier);
  Press(Qt::Key_Y, Qt::ControlModifier);  // the other Redo key
  EXPECT_EQ(database.GetRecordCount(), 0);
  Press(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(RecordsOf(database), before);

  // Saved after undoing everything, the file is the one read (the save's date apart).
  ASSERT_TRUE(database.SaveToFile());
  std::string fileAfter = ReadFileBytes(path);
  ASSERT_EQ(fileAfter.size(), fileBefore.size());
  fileAfter.replace(40, 4, fileBefore.substr(40, 4));
  EXPECT_EQ(fileAfter, fileBefore);
}

TEST_F(UndoTest, TheModifiedFlagAndSaveFollowTheHistoryToTheLastSave) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  CorvellaPDB& database = *view->Database;
  database.DeleteRecord(0);
  frame->Actions().FileSave->trigger();
  ASSERT_FALSE(database.IsModified());
  database.DeleteRecord(0);
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
  frame->Actions().EditUndo->trigger();
  EXPECT_FALSE(database.IsModified());
  EXPECT_FALSE(frame->Actions().FileSave->isEnabled());
  frame->Actions().EditUndo->trigger();
  EXPECT_TRUE(database.IsModified()) << "before the save: not what the file holds";
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
  EXPECT_EQ(view->StatusText(1), "Modified");
  frame->Actions().EditRedo->trigger();
  EXPECT_FALSE(database.IsModified());
}

// Each command is one step with its name, and undoing it alone gives the database back.
TEST_F(UndoTest, EveryCommandIsOneNamedStep) {
  struct Case {
    const char* step;
    std::function<void(TDBListView&)> command;
  };
  const Case cases[] = {
      {"Sort",
       [](TDBListView& v) {
         v.SelectedField = 0;
         v.SortForwardClick();
       }},
      {"Hide Field",
       [](TDBListView& v) {
         v.SelectedField = 0;
         v.HideFieldClick();
       }},
      {"Column Width", [](TDBListView& v) { v.GridEndColumnSize(0, 300); }},
      {"Delete Records", [this](TDBListView&) { DeleteAllRecords(); }},
      {"Find",
       [this](TDBListView& v) {
         dialogs.steps.push_back(DialogScript::For<TFindForm>([](TFindForm& form) {
           form.SearchForString()->setText("Heron");
           return static_cast<int>(QDialog::Accepted);
         }));
         v.FindButtonClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    TDBListView* view = OpenBirds();
    ASSERT_NE(view, nullptr);
    CorvellaPDB& database = *view->Database;
    const Records records = RecordsOf(database);
    const MasterRecord master = database.Master();
    c.command(*view);
    EXPECT_EQ(database.History().UndoCount(), 1u);
    EXPECT_EQ(database.UndoStepName(), c.step);
    frame->Actions().EditUndo->trigger();
    EXPECT_EQ(RecordsOf(database), records);
    EXPECT_EQ(database.Master(), master);
    EXPECT_FALSE(database.IsModified());
    frame->Actions().FileClose->trigger();
    ASSERT_EQ(OpenCount(), 0);
  }
}

TEST_F(UndoTest, TheFocusedTextBoxUndoesItsOwnTyping) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  ShowFrame();
  CorvellaPDB& database = *view->Database;
  database.DeleteRecord(4);  // a step of the database's, to show it is left alone
  view->GridClickCell(1, 0);
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  QPlainTextEdit* name = editor->TextMemos[0];
  ASSERT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(UndoCaption(), "(off) &Undo") << "nothing typed yet";
  QTest::keyClicks(name, "xy");
  const QString typed = name->toPlainText();
  ASSERT_NE(typed, "Robin");
  EXPECT_EQ(UndoCaption(), "&Undo");
  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(name->toPlainText(), "Robin");
  EXPECT_EQ(RedoCaption(), "&Redo");
  frame->Actions().EditRedo->trigger();
  EXPECT_EQ(name->toPlainText(), typed);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(name->toPlainText(), "Robin");
  EXPECT_EQ(database.GetRecordCount(), 4) << "the database's step stays";
  EXPECT_EQ(database.UndoStepName(), "Delete Record");
}

// Outside its text boxes, an editor is committed as for every command on the database:
// its record becomes a step, and Undo takes back exactly that.
TEST_F(UndoTest, AnActiveEditorIsCommittedAndItsEditIsTheFirstStepUndone) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  ShowFrame();
  CorvellaPDB& database = *view->Database;
  const Records before = RecordsOf(database);
  view->GridClickCell(2, 0);
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->setPlainText("Wagtail");
  editor->Button("OKButton")->setFocus();
  EXPECT_EQ(UndoCaption(), "&Undo Edit Record");
  EXPECT_EQ(RedoCaption(), "(off) &Redo");
  frame->Actions().EditUndo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(view->Editor, nullptr);
  EXPECT_EQ(RecordsOf(database), before);
  EXPECT_EQ(RedoCaption(), "&Redo Edit Record");
  frame->Actions().EditRedo->trigger();
  std::string text;
  database.GetFieldText(1, 0, text);
  EXPECT_EQ(text, "Wagtail");
}

// An editor left open on a record that an undo takes away stores nothing anywhere.
TEST_F(UndoTest, AnEditorOnARecordThatUndoRemovedStoresNowhere) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  CorvellaPDB& database = *view->Database;
  view->NewRecordClick();
  ASSERT_NE(view->Editor, nullptr);
  view->Editor->TextMemos[0]->setPlainText("Plover");
  view->Editor->CommitAndClose();
  QApplication::processEvents();
  ASSERT_EQ(database.GetRecordCount(), 6);
  const int plover = database.GetRecordCount() - 1;
  view->GridClickCell(plover + 1, 0);
  ASSERT_NE(view->Editor, nullptr);
  view->Editor->TextMemos[0]->setPlainText("Stored nowhere");
  // Undo from the list window, the editor staying open.
  frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(view->parentWidget()));
  database.Undo();
  const Records afterUndo = RecordsOf(database);
  ASSERT_EQ(database.GetRecordCount(), 5);
  view->Editor->CommitAndClose();
  QApplication::processEvents();
  EXPECT_EQ(RecordsOf(database), afterUndo);
  ASSERT_FALSE(prompts.Messages().empty());
  EXPECT_NE(prompts.Messages().back().find("deleted"), std::string::npos);
}

TEST_F(UndoTest, WindowsOnOneDatabaseShareItsHistory) {
  TDBListView* first = OpenBirds();
  ASSERT_NE(first, nullptr);
  first->Database->DeleteRecord(0);
  // Opened again through the same file: the same database, one history.
  TDBListView* linked = frame->ShowOpenedDatabase(frame->FindFreeSlot(), first->Database);
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->Database, first->Database);
  EXPECT_EQ(UndoCaption(), "&Undo Delete Record");
  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(first->Database->GetRecordCount(), 5);
}

// The commands a slip is most often made with, as a person gives them: Undo gives back the
// database as it was and every window on it shows that again; Redo gives back the change.
TEST_F(UndoTest, UndoAndRedoOfACommandGiveBackTheDatabaseAndEveryWindowShowsIt) {
  struct Case {
    const char* step;
    std::function<void(TDBListView&)> command;
    bool clicksARow = false;
  };
  const Case cases[] = {
      {"Delete Records", [this](TDBListView&) { DeleteAllRecords(); }},
      {"Field Properties",  // a Text field converted to Integer: its values are lost
       [this](TDBListView& v) {
         dialogs.steps.push_back(DialogScript::For<TEditFieldForm>([](TEditFieldForm& form) {
           form.FieldTypesList->setCurrentIndex(static_cast<int>(FieldType::Integer));
           return static_cast<int>(QDialog::Accepted);
         }));
         v.SelectedField = 0;
         v.FieldPropertiesClick();
       }},
      {"Edit Record",
       [](TDBListView& v) {
         v.GridClickCell(3, 0);
         ASSERT_NE(v.Editor, nullptr);
         v.Editor->TextMemos[0]->setPlainText("Wagtail");
         v.Editor->Button("OKButton")->click();
       },
       true},
      {"Sort",
       [](TDBListView& v) {
         v.SelectedField = 0;
         v.SortReverseClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    TDBListView* view = OpenBirds();
    ASSERT_NE(view, nullptr);
    // A second window on the same database, as a linked child or Window > New shows it.
    TDBListView* other = frame->ShowOpenedDatabase(frame->FindFreeSlot(), view->Database);
    ASSERT_NE(other, nullptr);
    frame->ShowListView(*view);
    CorvellaPDB& database = *view->Database;
    const Records records = RecordsOf(database);
    MasterRecord master = database.Master();
    const auto shownBefore = Shown(*view);
    ASSERT_EQ(Shown(*other), shownBefore);

    c.command(*view);
    QApplication::processEvents();
    ASSERT_EQ(database.UndoStepName(), c.step);
    // A click on a row is no step: the record it made current stays current.
    if (c.clicksARow) master.currentRecord = database.Master().currentRecord;
    const Records changed = RecordsOf(database);
    const MasterRecord changedMaster = database.Master();
    const auto shownChanged = Shown(*view);
    ASSERT_NE(shownChanged, shownBefore) << "the command shows";

    frame->Actions().EditUndo->trigger();
    EXPECT_EQ(RecordsOf(database), records);
    EXPECT_EQ(database.Master(), master);
    EXPECT_FALSE(database.IsModified());
    EXPECT_FALSE(frame->Actions().FileSave->isEnabled());
    EXPECT_EQ(Shown(*view), shownBefore);
    EXPECT_EQ(Shown(*other), shownBefore);
    EXPECT_EQ(RedoCaption(), QString("&Redo ") + c.step);

    frame->Actions().EditRedo->trigger();
    EXPECT_EQ(RecordsOf(database), changed);
    EXPECT_EQ(database.Master(), changedMaster);
    EXPECT_TRUE(database.IsModified());
    EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
    EXPECT_EQ(Shown(*view), shownChanged);
    EXPECT_EQ(Shown(*other), shownChanged);

    prompts.answers.push_back(Answer::No);  // ended without saving
    frame->close();
    prompts.answers.clear();
    MakeFrame();
  }
}

// Moving records into another open database changes both: each keeps its side of the move
// as a step of its own, undone from its own window, and the other side stays.
TEST_F(UndoTest, EachDatabaseOfAMoveUndoesItsOwnSide) {
  TDBListView* birds = OpenBirds();
  ASSERT_NE(birds, nullptr);
  TDBListView* other = OpenOther();
  ASSERT_NE(other, nullptr);
  const Records birdsBefore = RecordsOf(*birds->Database);
  const Records otherBefore = RecordsOf(*other->Database);
  const auto otherShownBefore = Shown(*other);

  frame->ShowListView(*birds);
  prompts.files.push_back(otherPath);
  frame->Actions().ActionsMoveRecordsTo->trigger();
  ASSERT_EQ(birds->Database->GetRecordCount(), 0);
  ASSERT_EQ(other->Database->GetRecordCount(), 6);
  const Records otherAfter = RecordsOf(*other->Database);
  const auto otherShownAfter = Shown(*other);
  EXPECT_EQ(UndoCaption(), "&Undo Move Records");
  EXPECT_EQ(other->Database->UndoStepName(), "Move Records");

  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(RecordsOf(*birds->Database), birdsBefore);
  EXPECT_FALSE(birds->Database->IsModified());
  EXPECT_EQ(Shown(*birds).size(), 6u) << "the captions and five rows";
  EXPECT_EQ(RecordsOf(*other->Database), otherAfter) << "the other side is not this history's";
  EXPECT_EQ(Shown(*other), otherShownAfter);
  EXPECT_TRUE(other->Database->IsModified());
  EXPECT_EQ(UndoCaption(), "(off) &Undo");

  frame->ShowListView(*other);
  EXPECT_EQ(UndoCaption(), "&Undo Move Records");
  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(RecordsOf(*other->Database), otherBefore);
  EXPECT_FALSE(other->Database->IsModified());
  EXPECT_FALSE(frame->Actions().FileSave->isEnabled());
  EXPECT_EQ(Shown(*other), otherShownBefore);
  EXPECT_EQ(RecordsOf(*birds->Database), birdsBefore);

  frame->Actions().EditRedo->trigger();
  EXPECT_EQ(RecordsOf(*other->Database), otherAfter);
  EXPECT_EQ(Shown(*other), otherShownAfter);
}

// Copy Records To leaves the source as it was: the source's earlier step stays the one Undo
// offers, and Ctrl+Z (a disabled command takes no shortcut) is enabled once the copy ended.
TEST_F(UndoTest, UndoStaysOfferedInTheSourceWindowAfterCopyRecordsTo) {
  TDBListView* birds = OpenBirds();
  ASSERT_NE(birds, nullptr);
  TDBListView* other = OpenOther();
  ASSERT_NE(other, nullptr);
  frame->ShowListView(*birds);
  const Records birdsBefore = RecordsOf(*birds->Database);
  {
    const ChangeStep step(*birds->Database, "Delete Record");
    birds->Database->DeleteRecord(0);
  }
  prompts.files.push_back(otherPath);
  frame->Actions().ActionsCopyRecordsTo->trigger();
  QApplication::processEvents();
  ASSERT_EQ(other->Database->GetRecordCount(), 5);

  // As Ctrl+Z finds it, before the Edit menu was opened.
  EXPECT_TRUE(frame->Actions().EditUndo->isEnabled());
  EXPECT_EQ(frame->Actions().EditUndo->text(), "&Undo Delete Record");
  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(RecordsOf(*birds->Database), birdsBefore);
}

// A command that changes no byte leaves the history as it was: OK on an editor nobody typed
// in, and the recalculation a window runs when it is activated after another window changed
// its database, when every result is already right.
TEST_F(UndoTest, ACommandThatChangesNothingKeepsRedo) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  CorvellaPDB& database = *view->Database;
  database.DeleteRecord(4);
  frame->Actions().EditUndo->trigger();
  ASSERT_EQ(RedoCaption(), "&Redo Delete Record");
  view->GridClickCell(2, 0);
  ASSERT_NE(view->Editor, nullptr);
  view->Editor->Button("OKButton")->click();
  QApplication::processEvents();
  EXPECT_EQ(RedoCaption(), "&Redo Delete Record");
  EXPECT_FALSE(database.IsModified());

  const std::string totals = files.Write("Totals.PDB", "Totals", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Integer, "Count"}, {1, FieldType::Calculated, "Total"}});
    FieldDefinition& total = db.Field(1);  // a running total: the previous total + Count
    total.operand1 = 1;
    total.operand2 = 0;
    total.operation = static_cast<std::uint8_t>(CalcOperation::Add);
    total.previousRecordBits = 1;
    total.SetResultFormat(CalcResultFormat::Integer);
    for (const char* count : {"5", "7", "9"}) AddTestRecord(db, {{0, count}});
    db.Recalculate(0);
  });
  TDBListView* sums = Open(totals);
  ASSERT_NE(sums, nullptr);
  CorvellaPDB& sumsDatabase = *sums->Database;
  ASSERT_FALSE(sumsDatabase.IsModified());
  sumsDatabase.DeleteRecord(2);
  frame->ShowListView(*sums);
  frame->Actions().EditUndo->trigger();
  ASSERT_EQ(RedoCaption(), "&Redo Delete Record");
  frame->MarkForRefresh(totals);  // as after a transfer into it from another window
  frame->ShowListView(*view);
  frame->ShowListView(*sums);
  QApplication::processEvents();
  EXPECT_EQ(RedoCaption(), "&Redo Delete Record");
  EXPECT_FALSE(sumsDatabase.IsModified());
}

// An editor whose record went with Delete Records closes inside its own Delete, a step that
// changed nothing: Undo is offered again once that step ended.
TEST_F(UndoTest, UndoIsOfferedAfterAnEditorClosedInsideItsOwnEmptyStep) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  ShowFrame();
  view->GridClickCell(2, 0);
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  frame->ShowListView(*view);
  DeleteAllRecords();
  QApplication::processEvents();
  ASSERT_EQ(view->Database->GetRecordCount(), 0);
  ASSERT_EQ(view->Editor, editor);
  Activate(*editor);
  QApplication::processEvents();
  prompts.answers.push_back(Answer::Yes);
  editor->Button("Delete")->click();
  QApplication::processEvents();
  ASSERT_EQ(view->Editor, nullptr);
  EXPECT_TRUE(frame->Actions().EditUndo->isEnabled()) << "as Ctrl+Z finds it";
  EXPECT_EQ(frame->Actions().EditUndo->text(), "&Undo Delete Records");
  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(view->Database->GetRecordCount(), 5);
}

// A New Record editor open across an undo: its record and every later one get Unique
// numbers no record had, whatever the undo took back.
TEST_F(UndoTest, ANewRecordEditorAcrossAnUndoNeverRepeatsAUniqueNumber) {
  path = files.Write("Tickets.PDB", "Tickets", [](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}, {1, FieldType::Unique, "Number"}});
  });
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  CorvellaPDB& database = *view->Database;
  auto addFromTheList = [&](const char* name) {
    view->NewRecordClick();
    ASSERT_NE(view->Editor, nullptr);
    view->Editor->TextMemos[0]->SetStoredText(name);
    view->Editor->Button("OKButton")->click();
    QApplication::processEvents();
  };
  addFromTheList("first");
  view->NewRecordClick();
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  frame->ShowListView(*view);
  frame->Actions().EditUndo->trigger();  // the first record
  ASSERT_EQ(database.GetRecordCount(), 0);
  ASSERT_EQ(view->Editor, editor);
  editor->TextMemos[0]->SetStoredText("second");
  editor->Button("OKButton")->click();
  QApplication::processEvents();
  addFromTheList("third");
  frame->ShowListView(*view);
  frame->Actions().EditUndo->trigger();
  frame->Actions().EditRedo->trigger();
  addFromTheList("fourth");
  std::vector<std::string> numbers = TextsOf(database, 1);
  ASSERT_EQ(numbers.size(), 3u);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
  EXPECT_GT(numbers.front(), std::string("100000001")) << "the undone record's number stays taken";
}

TEST_F(UndoTest, TheMemoryBoundComesFromThePreferences) {
  settings.undoMemoryMegabytes = 0;
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  view->Database->DeleteRecord(0);
  EXPECT_FALSE(view->Database->CanUndo()) << "a bound of 0 keeps nothing";
  settings.undoMemoryMegabytes = 1;
  frame->ApplyUndoMemoryLimit();
  view->Database->DeleteRecord(0);
  EXPECT_TRUE(view->Database->CanUndo());
  EXPECT_EQ(view->Database->History().MemoryLimit(), std::size_t{1} << 20);
}

}  // namespace
}  // namespace corvella::test
