// The list view from the keyboard: Tab between the grid and the buttons, the arrow keys
// and Enter in the grid, the column menu, and Copy of the selected rows.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "SearchFixture.h"
#include "views/TEditRecord.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

class KeyboardFixture : public SearchFixture {
 protected:
  void SetUp() override {
    SearchFixture::SetUp();
    if (HasFatalFailure()) return;
    frame->resize(1000, 700);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    grid = view->Grid();
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }

  QTableView* grid = nullptr;
};

TEST_F(KeyboardFixture, TabMovesBetweenTheGridAndTheButtons) {
  Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->Button("Done"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view->Button("NewRecord"));
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(KeyboardFixture, ArrowsMoveTheSelectionAndEnterChoosesTheRow) {
  ASSERT_EQ(SelectedRow(), 0);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(CurrentName(), "Owl");  // Find Again would go on from here
  Press(Qt::Key_Up);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(view->CurrentRecord, 0);  // only a click or Enter chooses the record

  // Enter opens the record editor on the row, as a click does; Escape cancels it.
  Press(Qt::Key_Return);
  EXPECT_EQ(view->CurrentRecord, 1);
  EXPECT_EQ(SelectedRow(), 1);
  ASSERT_NE(view->Editor, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), view->Editor->FirstInputControl());
  Press(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(view->Editor, nullptr);
  grid->setFocus();
  Press(Qt::Key_Down);
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(view->CurrentRecord, 2);
  EXPECT_NE(view->Editor, nullptr);
}

// The menu of a column's heading opens from the keyboard on the current cell's column: the
// Menu key or Shift+F10 in the grid, and the desktop's context menu request on the heading.
TEST_F(KeyboardFixture, TheColumnMenuOpensOnTheCurrentColumnFromTheKeyboard) {
  TDBListView* stock = Open(files.Write("Stock.PDB", "Stock", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Item"});
    DefineField(db, {1, FieldType::Integer, "Count"});
    DefineField(db, {2, FieldType::Text, "Shelf"});
    AddTestRecord(db, {{0, "Bolt"}, {1, "3"}, {2, "Upper"}});
    AddTestRecord(db, {{0, "Nut"}, {1, "7"}, {2, "Lower"}});
  }));
  ASSERT_NE(stock, nullptr);
  QTableView* table = stock->Grid();
  const int last = table->model()->columnCount() - 1;
  ASSERT_GT(last, 0);
  QMenu* menu = stock->ColumnMenu();
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"Menu key", [&] { Press(Qt::Key_Menu); }},
      {"Shift+F10", [&] { Press(Qt::Key_F10, Qt::ShiftModifier); }},
      {"context menu request",
       [&] {
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                   table->mapToGlobal(QPoint(0, 0)));
         QApplication::sendEvent(table, &request);
       }},
  };
  for (const auto& [name, press] : ways) {
    SCOPED_TRACE(name);
    for (int column : {last, 0}) {
      table->setFocus();
      table->setCurrentIndex(table->model()->index(1, column));
      stock->SelectedField = -1;
      press();
      EXPECT_TRUE(menu->isVisible());
      EXPECT_EQ(stock->SelectedField, stock->FieldOfColumn(column));
      // Below its column's heading.
      const QHeaderView* header = table->horizontalHeader();
      const int left = header->viewport()->mapToGlobal(
          QPoint(header->sectionViewportPosition(column), 0)).x();
      EXPECT_GE(menu->x(), left - 1);
      EXPECT_LE(menu->x(), left + header->sectionSize(column));
      QTest::keyClick(menu, Qt::Key_Escape);
      EXPECT_FALSE(menu->isVisible());
    }
  }
  // A right click on a heading opens that heading's menu.
  const QHeaderView* header = table->horizontalHeader();
  const QPoint onLast(header->sectionViewportPosition(last) + 2, header->height() / 2);
  QContextMenuEvent click(QContextMenuEvent::Mouse, onLast, header->viewport()->mapToGlobal(onLast));
  QApplication::sendEvent(header->viewport(), &click);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(stock->SelectedField, stock->FieldOfColumn(last));
  menu->hide();
}

TEST_F(KeyboardFixture, CopyPutsTheSelectedRowsWithTheColumnNamesOnTheClipboard) {
  CorvellaPDB& database = *view->Database;
  DefineField(database, {1, FieldType::Note, "Notes", 40});
  DefineField(database, {2, FieldType::CheckBox, "Seen", 10});
  EditBuffer robin = *database.CreateEditBuffer(1);
  robin.SetText(1, "says \"hi\"\nloudly");
  robin.SetByte(2, 1);
  int record = 1;
  ASSERT_TRUE(database.StoreRecord(record, robin, false));
  view->FillGrid();
  QGuiApplication::clipboard()->clear();

  Press(Qt::Key_Down, Qt::ShiftModifier);  // Wren and Robin
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "Name\tNotes\tSeen\n"
            "Wren\t\t0\n"
            "Robin\t\"says \"\"hi\"\"\nloudly\"\t1\n");
}

}  // namespace
}  // namespace corvella::test
