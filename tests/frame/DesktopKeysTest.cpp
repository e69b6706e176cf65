// The desktop's usual keys where the program's own commands have none: Ctrl+Q quits, F3 finds
// again, F2 and Delete in the grid edit and delete the current record, and the Edit menu
// has Find, Find Again, Edit Record and Delete Record beside the program's own commands.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

#include "FrameFixture.h"
#include "engine/CorvellaPDB.h"
#include "frame/FrameActions.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TEditRecord.h"
#include "views/TFindForm.h"

namespace corvella::test {
namespace {

// Sends real key presses to whichever widget has the focus and checks what the list view, its
// record editor and the database did in answer. The fixture opens a four-record database and puts
// the focus on the grid, since a key pressed there must act on the current record while the same
// key in an editor's text box must not. Answers and dialog steps are queued before the key that
// needs them. The last test compares the Edit menu's actions and shortcuts directly.
class DesktopKeys : public FrameFixture {
 protected:
  void SetUp() override {
    ShowActive();
    view = Open(files.Write("Birds.PDB", "Birds", {"Robin red", "Wren", "Robin grey", "Owl"}));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    view->FocusGrid();
    // The tests rely on this focus. If the assertion fails in SetUp, GoogleTest skips the test
    // body.
    ASSERT_EQ(QApplication::focusWidget(), view->Grid());
  }
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    // A failure here returns from Press only; the calling test goes on.
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }
  std::string NameAt(int row) const {
    std::string text;
    // Goes from grid row to record index through RowRecords, then reads field 0. With no current
    // index CurrentRow gives -1, which the cast turns into a huge number, so at() throws instead
    // of reading a wrong record.
    view->Database->GetFieldText(view->RowRecords.at(static_cast<std::size_t>(row)), 0, text);
    return text;
  }
  int CurrentRow() const { return view->Grid()->currentIndex().row(); }
  void GoToRow(int row) {
    view->Grid()->setCurrentIndex(view->Model()->index(row, 0));
    QApplication::processEvents();
  }

  TDBListView* view = nullptr;
};

TEST_F(DesktopKeys, CtrlQQuits) {
  Press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(frame->isVisible());
}

TEST_F(DesktopKeys, F3FindsAgain) {
  dialogs.steps.push_back(DialogScript::For<TFindForm>([](TFindForm& form) {
    form.SearchForString()->setText("Robin");
    return static_cast<int>(QDialog::Accepted);
  }));
  view->FindButtonClick();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TFindForm"});
  EXPECT_EQ(NameAt(CurrentRow()), "Robin red");
  // Press follows the focus, so it is put back on the grid before F3. The second match is row 2;
  // row 1, Wren, is passed over.
  view->FocusGrid();
  Press(Qt::Key_F3);
  EXPECT_EQ(NameAt(CurrentRow()), "Robin grey");
}

TEST_F(DesktopKeys, F2InTheGridOpensTheEditorOnTheCurrentRecord) {
  GoToRow(1);
  Press(Qt::Key_F2);
  ASSERT_NE(view->Editor, nullptr);
  // The editor holds a record index, not a grid row, hence the lookup.
  EXPECT_EQ(view->Editor->RecordIndex, view->RowRecords[1]);
  // In the editor's text box F2 is no command.
  EXPECT_NE(QApplication::focusWidget(), view->Grid());
}

TEST_F(DesktopKeys, DeleteInTheGridDeletesTheCurrentRecordAfterTheQuestion) {
  GoToRow(1);
  prompts.answers = {Answer::No};
  Press(Qt::Key_Delete);
  ASSERT_EQ(prompts.Questions(),
            std::vector<std::string>{"Are you sure you want to delete this record?"});
  EXPECT_EQ(view->Database->GetRecordCount(), 4);

  prompts.answers = {Answer::Yes};
  Press(Qt::Key_Delete);
  // Questions adds up over both presses: one answered No, one answered Yes.
  EXPECT_EQ(prompts.Questions().size(), 2u);
  ASSERT_EQ(view->Database->GetRecordCount(), 3);
  QApplication::processEvents();
  EXPECT_EQ(NameAt(0), "Robin red");
  // With Wren gone, the record from row 2 has moved up to row 1.
  EXPECT_EQ(NameAt(1), "Robin grey");
  EXPECT_TRUE(view->Database->IsModified());

  // Undo brings it back: the deletion is one step.
  frame->Actions().EditUndo->trigger();
  EXPECT_EQ(view->Database->GetRecordCount(), 4);
}

// Delete in a text box deletes text, not the record.
TEST_F(DesktopKeys, DeleteInTheEditorsTextBoxEditsTheText) {
  GoToRow(0);
  Press(Qt::Key_F2);
  ASSERT_NE(view->Editor, nullptr);
  auto* box = qobject_cast<FieldTextBox*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  // With the cursor at the start, Delete takes the R of "Robin red".
  box->moveCursor(QTextCursor::Start);
  Press(Qt::Key_Delete);
  EXPECT_EQ(box->StoredText(), "obin red");
  EXPECT_TRUE(prompts.Questions().empty());
  EXPECT_EQ(view->Database->GetRecordCount(), 4);
}

TEST_F(DesktopKeys, TheEditMenuHasTheListViewsCommandsWithTheirKeys) {
  FrameActions& a = frame->Actions();
  const QList<QAction*> items = a.EditMenu->actions();
  for (QAction* action : {a.EditFind, a.EditFindAgain, a.RecordEdit, a.RecordDelete}) {
    EXPECT_TRUE(items.contains(action)) << action->objectName().toStdString();
    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
  }
  EXPECT_EQ(a.EditFindAgain->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(a.RecordEdit->shortcut(), QKeySequence(Qt::Key_F2));
  // Compared with Qt's standard Delete binding, which comes from the platform, rather than a fixed
  // key.
  EXPECT_EQ(a.RecordDelete->shortcut(), QKeySequence(QKeySequence::Delete));
  EXPECT_EQ(a.FileExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  // The program's own keys stay.
  EXPECT_EQ(a.FilePreferences->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(a.FileClose->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
}

}  // namespace
}  // namespace corvella::test
