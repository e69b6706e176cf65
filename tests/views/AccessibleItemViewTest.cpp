// What a screen reader is told about a table, list or tree view: every cell asked for at or
// past an edge answers (the accessibility bus dereferences the answer), and the child index
// of a cell gives back that cell's row and column.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <memory>

#include "views/AccessibleItemView.h"

namespace corvella::test {
namespace {

// One kind of view and what its accessible table must report. The rows are those of the table, not
// the model's top level: the tree has 3 top rows and 2 children, which makes 5.
struct ViewCase {
  const char* name;
  // A function and not a view, because kViews is built before the QApplication exists and widgets
  // need one. It also gives each test a fresh view, so a test may remove rows without touching the
  // next.
  std::function<std::unique_ptr<QAbstractItemView>()> make;
  int rows;
  int columns;
  QAccessible::Role role;
  QAccessible::Role cellRole;
};

// Fills a model with texts that name their place, such as "r1c2" for row 1, column 2. The parent
// owns the model, and the model owns its items, so all of it goes with the view.
QStandardItemModel* Model(int rows, int columns, QObject* parent) {
  auto* model = new QStandardItemModel(rows, columns, parent);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      model->setItem(row, column, new QStandardItem(QString("r%1c%2").arg(row).arg(column)));
    }
  }
  for (int column = 0; column < columns; ++column) {
    model->setHorizontalHeaderItem(column, new QStandardItem(QString("Column %1").arg(column)));
  }
  return model;
}

const ViewCase kViews[] = {
    {"Grid",
     [] {
       auto view = std::make_unique<QTableView>();
       view->setModel(Model(36, 4, view.get()));
       view->verticalHeader()->hide();
       return std::unique_ptr<QAbstractItemView>(std::move(view));
     },
     36, 4, QAccessible::Table, QAccessible::Cell},
    {"TableWithRowHeaders",
     [] {
       auto view = std::make_unique<QTableView>();
       view->setModel(Model(5, 3, view.get()));
       return std::unique_ptr<QAbstractItemView>(std::move(view));
     },
     5, 3, QAccessible::Table, QAccessible::Cell},
    {"List",
     [] {
       auto view = std::make_unique<QListWidget>();
       for (int row = 0; row < 7; ++row) view->addItem(QString("item %1").arg(row));
       return std::unique_ptr<QAbstractItemView>(std::move(view));
     },
     7, 1, QAccessible::List, QAccessible::ListItem},
    {"Tree",
     [] {
       auto view = std::make_unique<QTreeView>();
       QStandardItemModel* model = Model(3, 2, view.get());
       // Both children hang under row 1, so the open tree reads r0, r1, child a, child b, r2 from
       // top to bottom.
       model->item(1, 0)->appendRow({new QStandardItem("child a"), new QStandardItem("a2")});
       model->item(1, 0)->appendRow({new QStandardItem("child b"), new QStandardItem("b2")});
       view->setModel(model);
       // Expanding comes after setModel, as it opens the items present at that moment. The 5 rows
       // expected below count the children as well.
       view->expandAll();
       return std::unique_ptr<QAbstractItemView>(std::move(view));
     },
     5, 2, QAccessible::Tree, QAccessible::TreeItem},
    {"EmptyTable",
     [] {
       // Columns without rows: every position asked for in this table is an outside one.
       auto view = std::make_unique<QTableView>();
       view->setModel(Model(0, 3, view.get()));
       return std::unique_ptr<QAbstractItemView>(std::move(view));
     },
     0, 3, QAccessible::Table, QAccessible::Cell},
};

class AccessibleItemViewTest : public ::testing::TestWithParam<ViewCase> {
 protected:
  // Both pointers belong to Qt's accessibility cache and are only borrowed here, so no test
  // deletes them. The ASSERTs end a test before it would use a null interface.
  void SetUp() override {
    view = GetParam().make();
    view->resize(400, 300);
    view->show();
    iface = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(iface, nullptr);
    table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
  }
  std::unique_ptr<QAbstractItemView> view;
  QAccessibleInterface* iface = nullptr;
  QAccessibleTableInterface* table = nullptr;
};

TEST_P(AccessibleItemViewTest, IsTheProgramsOwnTable) {
  // Qt has an accessible table of its own for such views; the cast tells whether the program's
  // class was made in its place.
  EXPECT_NE(dynamic_cast<AccessibleItemView*>(iface), nullptr);
  EXPECT_EQ(iface->role(), GetParam().role);
  EXPECT_EQ(table->rowCount(), GetParam().rows);
  EXPECT_EQ(table->columnCount(), GetParam().columns);
}

// Every position around the table, the corners and one past each edge included, answers
// with a cell interface; those outside the table are the empty cell.
TEST_P(AccessibleItemViewTest, EveryPositionAtAndPastTheEdgesAnswers) {
  const int rows = GetParam().rows;
  const int columns = GetParam().columns;
  // For the grid of 36 rows these are -2, -1, 0, 18, 35, 36, 37 and 65000. With no rows some
  // values coincide, and 0 is already past the edge.
  for (int row : {-2, -1, 0, rows / 2, rows - 1, rows, rows + 1, 65000}) {
    for (int column : {-1, 0, columns - 1, columns, columns + 5}) {
      SCOPED_TRACE(testing::Message() << row << "," << column);
      QAccessibleInterface* cell = table->cellAt(row, column);
      ASSERT_NE(cell, nullptr);
      QAccessibleTableCellInterface* position = cell->tableCellInterface();
      ASSERT_NE(position, nullptr);
      // Everything expected below follows from this one flag: a real cell reports its own place
      // and an extent of 1, the empty cell reports -1 and an extent of 0.
      const bool inside = row >= 0 && row < rows && column >= 0 && column < columns;
      EXPECT_EQ(position->rowIndex(), inside ? row : -1);
      EXPECT_EQ(position->columnIndex(), inside ? column : -1);
      EXPECT_EQ(position->rowExtent(), inside ? 1 : 0);
      EXPECT_EQ(position->columnExtent(), inside ? 1 : 0);
      // Only an outside cell claiming to be selected fails. The discarded calls that follow have
      // no expected value; they need only return without crashing.
      EXPECT_FALSE(!inside && position->isSelected());
      (void)position->columnHeaderCells();
      (void)position->rowHeaderCells();
      (void)cell->text(QAccessible::Name);
      (void)cell->rect();
      (void)cell->state();
      // Cells are numbered row by row: in the grid, row 35 and column 3 give 35 * 4 + 3 = 143.
      EXPECT_EQ(iface->indexOfChild(cell), inside ? row * columns + column : -1);
      // Only a row outside the table must not be selected. For a valid row with a column past the
      // edge, either answer passes.
      EXPECT_FALSE(table->isRowSelected(row) && !inside && (row < 0 || row >= rows));
      (void)table->isColumnSelected(column);
      (void)table->rowDescription(row);
      (void)table->columnDescription(column);
    }
  }
}

// The index a client gets for a cell names that cell again: row = index / columns and
// column = index % columns, as the accessibility bus computes them.
TEST_P(AccessibleItemViewTest, ChildIndexAndCellPositionAgree) {
  const int rows = GetParam().rows;
  const int columns = GetParam().columns;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      QAccessibleInterface* cell = table->cellAt(row, column);
      const int index = iface->indexOfChild(cell);
      ASSERT_EQ(index, row * columns + column);
      // The pointers themselves are compared: a cell reached by its index must be the same object
      // as the one reached by its position.
      EXPECT_EQ(iface->child(index), cell);
      EXPECT_EQ(cell->role(), GetParam().cellRole);
      EXPECT_EQ(cell->parent(), iface);
      // In the tree, index 7 leads back to row 7 / 2 = 3 and column 7 % 2 = 1.
      QAccessibleTableCellInterface* back =
          table->cellAt(index / columns, index % columns)->tableCellInterface();
      EXPECT_EQ(back->rowIndex(), row);
      EXPECT_EQ(back->columnIndex(), column);
    }
  }
  // These two hold for the empty table too, where the loops above do not run.
  EXPECT_EQ(iface->child(-1), nullptr);
  EXPECT_EQ(iface->child(iface->childCount()), nullptr);
}

TEST_P(AccessibleItemViewTest, SelectionThroughTheTableChecksItsRow) {
  const int rows = GetParam().rows;
  EXPECT_FALSE(table->selectRow(-1));
  EXPECT_FALSE(table->selectRow(rows));
  EXPECT_FALSE(table->unselectRow(rows + 3));
  EXPECT_FALSE(table->selectColumn(GetParam().columns));
  // The refusals above apply to an empty table as well, but it has no last row to select.
  if (rows == 0) return;
  EXPECT_TRUE(table->selectRow(rows - 1));
  EXPECT_TRUE(table->isRowSelected(rows - 1));
  EXPECT_TRUE(table->cellAt(rows - 1, 0)->tableCellInterface()->isSelected());
  // The list must hold this row and no other, so the refused calls above may not have selected
  // anything.
  EXPECT_EQ(table->selectedRows(), QList<int>{rows - 1});
}

// Rows that come and go make the cells again: none keeps an old place.
TEST_P(AccessibleItemViewTest, RowsRemovedLeaveNoCellBehind) {
  const int rows = GetParam().rows;
  if (rows == 0) return;
  QAccessibleInterface* last = table->cellAt(rows - 1, 0);
  // The id is taken while the cell is alive. Once the row is gone the pointer may dangle, so only
  // the id is looked up again.
  const QAccessible::Id lastId = QAccessible::uniqueId(last);
  // The model's last top row is the table's last row in each case. In the tree that is r2, since
  // the children stand under row 1, and the table goes from 5 rows to 4.
  view->model()->removeRow(view->model()->rowCount() - 1);
  EXPECT_EQ(QAccessible::accessibleInterface(lastId), nullptr);
  const int now = table->rowCount();
  EXPECT_LT(now, rows);
  // The new count is the first row past the end, so a cell remembered from before the removal
  // would show itself here.
  EXPECT_EQ(table->cellAt(now, 0)->tableCellInterface()->rowIndex(), -1);
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Views, AccessibleItemViewTest, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

// A combo box says what it is for (its label) and holds its text as the value.
TEST(AccessibleComboBoxTest, NamedByItsLabelNotItsValue) {
  QWidget window;
  auto* label = new QLabel("&Category", &window);
  auto* combo = new QComboBox(&window);
  combo->addItems({"Fasteners", "Tools"});
  // The buddy link is what joins label and combo box; the name expected below is the label's text
  // without its "&".
  label->setBuddy(combo);
  auto* unlabelled = new QComboBox(&window);
  unlabelled->addItem("No Field");
  auto* named = new QComboBox(&window);
  named->addItem("No Field");
  named->setAccessibleName("Secondary sort field");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::ComboBox);
  EXPECT_EQ(iface->text(QAccessible::Name), "Category");
  EXPECT_EQ(iface->text(QAccessible::Value), "Fasteners");
  // Screen readers read a combo box's choice as its text.
  QAccessibleTextInterface* shown = iface->textInterface();
  ASSERT_NE(shown, nullptr);
  // "Fasteners" has 9 characters. An end of -1 means up to the last one, an end past the text
  // stops at 9, and a negative start counts as 0.
  EXPECT_EQ(shown->characterCount(), 9);
  EXPECT_EQ(shown->text(0, -1), "Fasteners");
  EXPECT_EQ(shown->text(3, 100), "teners");
  EXPECT_EQ(shown->text(-5, 2), "Fa");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name),
            "Secondary sort field");
  // With neither a label nor a name of its own, the combo box is named by its current text.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(unlabelled)->text(QAccessible::Name), "No Field");
  // The list that drops down is the combo box's first child and a list of its own.
  QAccessibleInterface* list = iface->child(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(iface->indexOfChild(list), 0);
  ASSERT_NE(list->tableInterface(), nullptr);
  EXPECT_EQ(list->tableInterface()->rowCount(), 2);
  // The list has rows 0 and 1, so row 2 is one past the end and must be the empty cell.
  EXPECT_EQ(list->tableInterface()->cellAt(2, 0)->tableCellInterface()->rowIndex(), -1);
}

}  // namespace
}  // namespace corvella::test
