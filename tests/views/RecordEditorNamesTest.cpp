// The record editor as a screen reader's user meets it: every control is named by its
// field (through the label beside it or a name of its own), and Tab reaches each control,
// the check boxes that switch a date or time on included.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FrameFixture.h"
#include "support/TestDatabases.h"
#include "views/DateTimePicker.h"
#include "views/FieldTextBox.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

// Builds a one-file database with two dates or times, a check box, a number, a pop-up and a text
// field, clicks its first record and shows the resulting editor as the active window. One test
// then asks Qt's accessibility layer which name a screen reader would get for the controls; the
// other presses Tab again and again and notes where the focus lands. Both work on the `editor`
// pointer that SetUp takes from the list view after the click.
class RecordEditorNamesTest : public FrameFixture {
 protected:
  void SetUp() override {
    TDBListView* view = Open(files.Write("Names.PDB", "Names", [](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Text, "Item", 40});
      DefineField(db, {1, FieldType::Date, "Last counted", 40});
      DefineField(db, {2, FieldType::CheckBox, "Reorder", 20});
      DefineField(db, {3, FieldType::Time, "Counted at", 30});
      DefineField(db, {4, FieldType::Integer, "In stock", 30});
      DefineField(db, {5, FieldType::PopUp, "Category", 30});
      AddTestRecord(db, {});
      AddTestRecord(db, {});
    }));
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use `editor`
    // without checking it.
    ASSERT_NE(view, nullptr);
    // Answers a dialog at once with 1 (accepted), so no modal window waits for a user.
    view->runDialog = [](QDialog&) { return 1; };
    view->GridClickCell(1, 0);
    editor = view->Editor;
    ASSERT_NE(editor, nullptr);
    editor->window()->show();
    // QApplication::focusWidget() gives null unless a window of the application is active, and the
    // Tab test depends on it.
    QApplication::setActiveWindow(editor->window());
  }
  // A widget without an accessible interface gives an empty name, so the comparison fails instead
  // of crashing.
  static QString NameOf(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
  }
  // The position is that of the field, not a count of pickers: here 1 and 3 hold one.
  DateTimePicker* Picker(int position) const { return editor->DateTimePickers[position]; }

  TEditRecord* editor = nullptr;
};

TEST_F(RecordEditorNamesTest, EveryControlIsNamedByItsField) {
  struct Expected {
    QWidget* control;
    const char* name;
  };
  // A picker has two controls for one field. Its tick box needs a name of its own, or it would be
  // read out just like the editor beside it.
  const Expected expected[] = {
      {static_cast<QWidget*>(editor->TextMemos[0]), "Item"},
      {Picker(1)->Editor(), "Last counted"},
      {Picker(1)->TickBox(), "Last counted: date set"},
      {editor->CheckBoxes[2], "Reorder"},
      {Picker(3)->Editor(), "Counted at"},
      {Picker(3)->TickBox(), "Counted at: time set"},
      {editor->NumberEdits[4], "In stock"},
      {editor->PopupCombos[5], "Category"},
      {editor->PopupButtons[0], "Item: field menu"},
      {editor->PopupButtons[1], "Last counted: field menu"},
      {editor->Button("NextRecordButton"), "Next record"},
      {editor->Button("PrevRecordButton"), "Previous record"},
  };
  for (const Expected& e : expected) {
    ASSERT_NE(e.control, nullptr) << e.name;
    EXPECT_EQ(NameOf(e.control), e.name);
  }
  // The labels lead to their controls (Alt+letter, and the screen reader's "labelled by").
  EXPECT_EQ(editor->NameLabels[0]->buddy(), static_cast<QWidget*>(editor->TextMemos[0]));
  EXPECT_EQ(editor->NameLabels[2]->buddy(), editor->CheckBoxes[2]);
}

TEST_F(RecordEditorNamesTest, TabReachesTheDateAndTimeCheckBoxes) {
  QWidget* first = editor->FirstInputControl();
  ASSERT_NE(first, nullptr);
  first->setFocus();
  QApplication::processEvents();
  std::vector<QWidget*> reached;
  // Tab goes round in a circle, so the loop needs a bound. Thirty steps may visit a control twice,
  // which does no harm, as only membership in `reached` is asked.
  for (int step = 0; step < 30; ++step) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) break;
    reached.push_back(focused);
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  auto wasReached = [&](QWidget* widget) {
    return std::find(reached.begin(), reached.end(), widget) != reached.end();
  };
  EXPECT_TRUE(wasReached(Picker(1)->TickBox()));
  EXPECT_TRUE(wasReached(Picker(1)->Editor()));
  EXPECT_TRUE(wasReached(Picker(3)->TickBox()));
  EXPECT_TRUE(wasReached(Picker(3)->Editor()));
  EXPECT_TRUE(wasReached(editor->CheckBoxes[2]));
}

}  // namespace
}  // namespace corvella::test
