// The filter bar over the grid, from the keyboard: Ctrl+Shift+F puts the cursor there,
// typing narrows the grid, Escape clears it and Enter goes to the first match; it works on
// top of the filters and never changes the database.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "SearchFixture.h"
#include "engine/ChangeStep.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/FilterBar.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

class FilterBarFixture : public SearchFixture {
 protected:
  void SetUp() override {
    SearchFixture::SetUp();
    if (HasFatalFailure()) return;
    ShowActive();
    view->FocusGrid();
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }
  // Typed character by character, also letters no key of the test's keyboard has.
  void Type(const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(QApplication::focusWidget(), &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
  }
  QLineEdit* Words() const { return view->WordsBar()->Edit(); }
};

TEST_F(FilterBarFixture, TypingNarrowsTheGridAndEscapeGivesEveryRowBack) {
  view->Database->SetModified(false);
  const std::uint64_t revision = view->Database->Revision();
  Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(view->WordsBar()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Words());
  Type("ROB");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robin", "Robinet"}));
  EXPECT_EQ(view->StatusText(3), "2 / 4");
  Type("inet");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robinet"}));
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robin", "Robinet"}));
  // Nothing of it is a change of the database.
  EXPECT_FALSE(view->Database->IsModified());
  EXPECT_EQ(view->StatusText(1), "");
  EXPECT_EQ(view->Database->Revision(), revision);
  EXPECT_FALSE(frame->Actions().FileSave->isEnabled());

  Press(Qt::Key_Escape);
  EXPECT_FALSE(view->WordsBar()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), view->Grid());
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_EQ(view->StatusText(3), "4/4");
  EXPECT_FALSE(view->IsNarrowedByWords());
}

TEST_F(FilterBarFixture, EnterGoesToTheFirstMatchInTheGrid) {
  frame->Actions().ViewFilterBar->trigger();
  Type("o");  // Robin, Owl, Robinet
  Press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), view->Grid());
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(CurrentName(), "Robin");
  // The words stay while the grid has the keyboard; Enter there opens the row.
  EXPECT_TRUE(view->WordsBar()->isVisible());
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  ASSERT_NE(view->Editor, nullptr);
  EXPECT_EQ(view->CurrentRecord, 2);  // Owl
}

TEST_F(FilterBarFixture, TabGoesFromTheWordsToTheGridAndOnToTheButtons) {
  frame->Actions().ViewFilterBar->trigger();
  Type("r");
  Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->Grid());
  Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->Button("Done"));
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Words());
  EXPECT_EQ(Words()->text(), "r");
}

TEST_F(FilterBarFixture, NarrowsWhatTheFiltersLeave) {
  FilterWithDialog("rob");
  frame->Actions().ViewFilterBar->trigger();
  Type("net");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robinet"}));
  EXPECT_EQ(view->StatusText(2), "Filtered");
  Words()->clear();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robin", "Robinet"}));
  Type("wren");
  EXPECT_EQ(Names(), (std::vector<std::string>{}));
  EXPECT_EQ(view->StatusText(3), "0 / 4");
}

TEST_F(FilterBarFixture, AccentsAndLettersTheDatabaseCannotHoldAreIgnored) {
  TDBListView* people =
      Open(files.Write("People.PDB", "People", {"Anna M\xFCller", "Bernd Muller", "Carla Dogan"}));
  ASSERT_NE(people, nullptr);
  frame->Actions().ViewFilterBar->trigger();
  ASSERT_EQ(QApplication::focusWidget(), people->WordsBar()->Edit());
  Type(QString::fromUtf8("MÜLLER"));
  EXPECT_EQ(people->RowRecords, (std::vector<int>{0, 1}));
  people->WordsBar()->Edit()->clear();
  Type(QString::fromUtf8("Doğan"));  // ğ is no letter of the stored code page
  EXPECT_EQ(people->RowRecords, (std::vector<int>{2}));
}

TEST_F(FilterBarFixture, EachWindowKeepsItsOwnWords) {
  frame->Actions().ViewFilterBar->trigger();
  Type("owl");
  TDBListView* other = Open(files.Write("More.PDB", "More", {"Owl", "Emu"}));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->RowRecords.size(), 2u);
  EXPECT_FALSE(other->WordsBar()->isVisible());
  Activate(*view);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Owl"}));
  EXPECT_EQ(Words()->text(), "owl");
}

TEST_F(FilterBarFixture, TheGridFollowsChangesOfTheRecordsShown) {
  frame->Actions().ViewFilterBar->trigger();
  Type("robin");
  ASSERT_EQ(Names().size(), 2u);
  // A record stored so that it no longer holds the words leaves the grid.
  CorvellaPDB& database = *view->Database;
  EditBuffer buffer = *database.CreateEditBuffer(1);
  buffer.SetText(0, "Thrush");
  int record = 1;
  {
    const ChangeStep step(database, "Edit Record");
    ASSERT_TRUE(database.StoreRecord(record, buffer, false));
  }
  view->CatchUp();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robinet"}));
  // Undo (from the grid: in the bar it takes back the typing) brings it back.
  view->FocusGrid();
  ASSERT_TRUE(frame->Actions().EditUndo->isEnabled());
  frame->Actions().EditUndo->trigger();
  view->CatchUp();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robin", "Robinet"}));
}

TEST_F(FilterBarFixture, FindShowsARecordTheWordsHide) {
  frame->Actions().ViewFilterBar->trigger();
  Type("wren");
  FindWithDialog("Owl");
  EXPECT_EQ(CurrentName(), "Owl");
  EXPECT_FALSE(view->IsNarrowedByWords());
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_EQ(SelectedRow(), 2);
}

// Find goes to the first match of every record in view; the words give way only when they
// hide that record, whatever they do to the other matches.
TEST_F(FilterBarFixture, FindClearsTheWordsOnlyWhenTheyHideTheRecordFound) {
  struct Case {
    const char* words;
    const char* find;
    const char* found;
    bool narrowed;  // the words stay
  };
  for (const Case& c : {Case{"wren", "r", "Wren", true}, Case{"robinet", "robin", "Robin", false},
                        Case{"robin", "robin", "Robin", true}}) {
    SCOPED_TRACE(c.words);
    frame->Actions().ViewFilterBar->trigger();
    Words()->selectAll();
    Type(c.words);
    FindWithDialog(c.find);
    EXPECT_EQ(CurrentName(), c.found);
    EXPECT_EQ(view->IsNarrowedByWords(), c.narrowed);
  }
}

TEST_F(FilterBarFixture, TheRecordEditorStepsThroughTheRecordsShown) {
  frame->Actions().ViewFilterBar->trigger();
  Type("robin");
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  ASSERT_NE(view->Editor, nullptr);
  EXPECT_EQ(view->CurrentRecord, 1);
  view->Editor->NextRecordButtonClick();
  EXPECT_EQ(view->CurrentRecord, 3);  // Robinet, not Owl
  EXPECT_TRUE(view->Editor->Button("NextRecordButton")->isHidden());
}

TEST_F(FilterBarFixture, TheBarHasANameForAScreenReader) {
  frame->Actions().ViewFilterBar->trigger();
  const QLabel* label = nullptr;
  for (const QLabel* candidate : view->WordsBar()->findChildren<QLabel*>()) {
    if (candidate->buddy() == Words()) label = candidate;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->text().isEmpty());
  EXPECT_FALSE(view->WordsBar()->findChild<QWidget*>("CloseFilterBar")->accessibleName().isEmpty());
}

}  // namespace
}  // namespace corvella::test
