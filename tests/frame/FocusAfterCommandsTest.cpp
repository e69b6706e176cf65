// Where the keyboard is after a command: the record editor's own list view is active when
// the editor closes, and after every list-view command and dialog the grid has the focus
// with its current row shown, so that Enter opens that row.  A row clicked while the editor
// it opened is open changes nothing and brings the editor back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TEditRecord.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TSelectReportFieldForm.h"
#include "views/TSortingForm.h"

namespace corvella::test {
namespace {

class FocusAfterCommands : public FrameFixture {
 public:
  using FrameFixture::dialogs;
  using FrameFixture::frame;
  // A click with the mouse, which gives the button the keyboard as well.
  void ClickButton(TDBListView& view, const char* name) {
    QPushButton* button = view.Button(name);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }

 protected:
  void SetUp() override { ShowActive(); }

  TDBListView* OpenBirds(const char* file, std::vector<std::string> names) {
    TDBListView* view = Open(files.Write(file, file, names));
    QApplication::processEvents();
    return view;
  }
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    // A button's mnemonic presses it at once and clicks it when the press is shown; the
    // wait also lets closed windows go.
    QTest::qWait(modifiers & Qt::AltModifier ? 150 : 0);
  }
  static std::string NameOf(const TDBListView& view, int record) {
    std::string text;
    view.Database->GetFieldText(record, 0, text);
    return text;
  }
  static int CurrentRow(const TDBListView& view) { return view.Grid()->currentIndex().row(); }
  // The grid has the keyboard, and its current row is selected.
  static void ExpectGridReady(const TDBListView& view) {
    EXPECT_EQ(QApplication::focusWidget(), view.Grid());
    const int row = CurrentRow(view);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(view.Grid()->selectionModel()->isRowSelected(row, {}));
  }
  // Enter on the grid opens the editor on the grid's current row; Escape closes it again.
  void ExpectEnterOpensCurrentRow(TDBListView& view) {
    ExpectGridReady(view);
    const int row = CurrentRow(view);
    if (row < 0) return;
    Press(Qt::Key_Return);
    ASSERT_NE(view.Editor, nullptr);
    EXPECT_EQ(view.Editor->RecordIndex, view.RowRecords[row]);
    Press(Qt::Key_Escape);
    EXPECT_EQ(view.Editor, nullptr);
  }
};

// Two databases, an edit in the second, OK: the second stays the one Save works on.
TEST_F(FocusAfterCommands, TheEditorsOwnListViewIsActiveAfterItCloses) {
  struct Case {
    const char* name;
    std::function<void(TEditRecord&)> close;
  };
  const Case cases[] = {
      {"OK", [](TEditRecord&) { Press(Qt::Key_O, Qt::AltModifier); }},
      {"Cancel", [](TEditRecord&) { Press(Qt::Key_Escape); }},
      {"Enter on OK",
       [](TEditRecord& editor) {
         editor.Button("OKButton")->setFocus();
         Press(Qt::Key_Return);
       }},
  };
  TDBListView* first = OpenBirds("First.PDB", {"Finch", "Robin"});
  TDBListView* second = OpenBirds("Second.PDB", {"Wren", "Owl", "Heron"});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->ShowListView(*second);
    second->ShowRecord(second->RowRecords[0]);
    second->Grid()->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    ASSERT_NE(second->Editor, nullptr);
    c.close(*second->Editor);
    EXPECT_EQ(second->Editor, nullptr);
    EXPECT_EQ(frame->ActiveListViewOnly(), second);
    ExpectGridReady(*second);
    EXPECT_EQ(CurrentRow(*second), 1);
  }
  // Save goes to the database that was edited.
  second->Database->SetModified(true);
  first->Database->SetModified(false);
  frame->Actions().FileSave->trigger();
  EXPECT_EQ(second->StatusText(0), "Saved");
  EXPECT_FALSE(second->Database->IsModified());
}

// Ctrl+S with an editor in front stores its record and saves its database, also when the
// window in front before was another, unchanged database (Save was left disabled).
TEST_F(FocusAfterCommands, SaveWorksFromAnEditorInFrontOfAnUnchangedDatabase) {
  TDBListView* changed = OpenBirds("Changed.PDB", {"Wren", "Owl"});
  ASSERT_NE(changed, nullptr);
  changed->Grid()->setFocus();
  Press(Qt::Key_Return);
  ASSERT_NE(changed->Editor, nullptr);
  changed->Editor->TextMemos[0]->SetStoredText("Sparrow");
  TDBListView* unchanged = OpenBirds("Unchanged.PDB", {"Finch"});
  ASSERT_NE(unchanged, nullptr);
  auto* editorWindow = qobject_cast<QMdiSubWindow*>(changed->Editor->parentWidget());
  ASSERT_NE(editorWindow, nullptr);
  frame->MdiArea()->setActiveSubWindow(editorWindow);
  QApplication::processEvents();
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(changed->Database->IsModified());
  CorvellaPDB saved;
  ASSERT_TRUE(saved.LoadFromFile(changed->Database->GetFileName()));
  std::string first;
  saved.GetFieldText(0, 0, first);
  EXPECT_EQ(first, "Sparrow");
}

// After each command started from the list view's buttons (clicked, so that they had the
// keyboard) or the frame's keys, Enter opens the row the grid shows as current.
TEST_F(FocusAfterCommands, TheGridHasTheKeyboardAfterEveryListCommand) {
  struct Case {
    const char* name;
    std::function<void(FocusAfterCommands&, TDBListView&)> run;
  };
  const Case cases[] = {
      {"editor OK",
       [](FocusAfterCommands&, TDBListView&) {
         Press(Qt::Key_Return);
         Press(Qt::Key_O, Qt::AltModifier);
       }},
      {"Filters",
       [](FocusAfterCommands& t, TDBListView& view) {
         t.dialogs.steps.push_back(DialogScript::For<TFiltersForm>([](TFiltersForm& form) {
           form.Filter(0).enabled->setChecked(true);
           form.EnabledClick(0);
           form.Filter(0).fieldList->setCurrentIndex(0);
           form.SelectFieldListChange(0);
           form.Filter(0).lowerText->setText("o");
           return int(QDialog::Accepted);
         }));
         t.ClickButton(view, "FiltersButton");
       }},
      {"Sorting",
       [](FocusAfterCommands& t, TDBListView& view) {
         t.dialogs.steps.push_back(DialogScript::For<TSortingForm>([](TSortingForm& form) {
           form.FieldList(0)->setCurrentIndex(1);
           form.SetForward(0, false);
           form.OKClick();
           return form.result();
         }));
         t.ClickButton(view, "SortingButton");
       }},
      {"Find",
       [](FocusAfterCommands& t, TDBListView& view) {
         t.dialogs.steps.push_back(DialogScript::For<TFindForm>([](TFindForm& form) {
           form.SearchForString()->setText("Owl");
           return int(QDialog::Accepted);
         }));
         t.ClickButton(view, "FindButton");
       }},
      {"Run Report",
       [](FocusAfterCommands& t, TDBListView& view) {
         // From the Actions menu while a button of the list has the keyboard, as its column
         // menu's Run Report does.
         view.Button("Done")->setFocus();
         t.dialogs.steps.push_back(
             DialogScript::For<TSelectReportFieldForm>([](TSelectReportFieldForm& chooser) {
               chooser.SelectField(0);
               chooser.OKClick();
               return chooser.result();
             }));
         t.dialogs.steps.push_back(DialogScript::Accept());
         t.frame->Actions().ActionsRunReports->trigger();
       }},
      {"Find Again", [](FocusAfterCommands&, TDBListView&) { Press(Qt::Key_G, Qt::AltModifier); }},
      {"To Top", [](FocusAfterCommands&, TDBListView&) { Press(Qt::Key_T, Qt::ControlModifier); }},
      {"To Bottom",
       [](FocusAfterCommands&, TDBListView&) { Press(Qt::Key_B, Qt::ControlModifier); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDBListView* view = OpenBirds("Birds.PDB", {"Wren", "Robin", "Owl", "Heron", "Swift"});
    ASSERT_NE(view, nullptr);
    view->Grid()->setFocus();
    Press(Qt::Key_Down);
    c.run(*this, *view);
    EXPECT_TRUE(dialogs.steps.empty());
    ExpectEnterOpensCurrentRow(*view);
    view->Database->SetModified(false);
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

// A row clicked while the editor that a row click opened is open: the data stays as it is,
// the highlighted row stays the editor's record and the editor comes back in front.
TEST_F(FocusAfterCommands, ARowClickedWhileTheEditorIsOpenBringsTheEditorBack) {
  TDBListView* view = OpenBirds("Birds.PDB", {"Wren", "Robin", "Owl"});
  ASSERT_NE(view, nullptr);
  view->Grid()->setFocus();
  Press(Qt::Key_Return);
  TEditRecord* editor = view->Editor;
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->SetStoredText("Sparrow");

  QTableView* grid = view->Grid();
  const QRect third = grid->visualRect(view->Model()->index(2, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
  QApplication::processEvents();

  EXPECT_EQ(view->Editor, editor);
  EXPECT_EQ(editor->RecordIndex, 0);
  EXPECT_EQ(frame->ActiveEditor(), editor);
  EXPECT_EQ(CurrentRow(*view), 0);
  EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
  EXPECT_FALSE(grid->selectionModel()->isRowSelected(2, {}));
  // Enter on the list does the same as the click.
  frame->ShowListView(*view);
  grid->setFocus();
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_EQ(frame->ActiveEditor(), editor);
  EXPECT_EQ(CurrentRow(*view), 0);

  editor->OKButtonClick();
  QApplication::processEvents();
  EXPECT_EQ(NameOf(*view, 0), "Sparrow");
  EXPECT_EQ(NameOf(*view, 2), "Owl");
}

// A window whose database another window's command changed is refilled when the change is
// made, not again when a click activates it: the refill scrolled to the current record under
// the pointer, and the click opened another record than the one it was aimed at.
TEST_F(FocusAfterCommands, AClickThatActivatesAChangedWindowOpensTheRowAimedAt) {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back("Bird" + std::to_string(100 + i));
  const std::string birdsPath = files.Write("Birds.PDB", "Birds", names);
  TDBListView* birds = Open(birdsPath);
  TDBListView* others = OpenBirds("Others.PDB", {"Kite", "Swift"});
  ASSERT_NE(birds, nullptr);
  ASSERT_NE(others, nullptr);
  frame->ShowListView(*others);
  prompts.files.push_back(birdsPath);
  frame->Actions().ActionsMoveRecordsTo->trigger();
  QApplication::processEvents();
  ASSERT_EQ(birds->Database->GetRecordCount(), 62);

  // The user scrolls the inactive window down and clicks a row far from the current one.
  QTableView* grid = birds->Grid();
  const QModelIndex aimed = birds->Model()->index(55, 0);
  grid->scrollTo(aimed);
  const std::string aimedName = NameOf(*birds, birds->RowRecords[55]);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(aimed).center());
  QApplication::processEvents();

  ASSERT_NE(birds->Editor, nullptr);
  EXPECT_EQ(NameOf(*birds, birds->Editor->RecordIndex), aimedName);
}

}  // namespace
}  // namespace corvella::test
