#pragma once
// What a screen reader sees of a table, list or tree view: a table of cells whose child
// index is row × columns + column (the header cells follow the cells), so that the index a
// client is given for a cell and the row and column it asks back for that index agree.
// Every call checks its row, column and index against the model: a cell that does not
// exist is answered by an empty placeholder cell, never by a null interface, because the
// accessibility bus dereferences what cellAt() returns without looking.

#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <memory>
#include <vector>

#include "views/AccessibleItemCell.h"

class QAbstractItemModel;
class QAbstractItemView;
class QHeaderView;

namespace corvella {

class AccessibleItemView : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  enum class Kind { Table, List, Tree };

  AccessibleItemView(QAbstractItemView* view, Kind kind);

  QAbstractItemView* View() const;
  Kind ViewKind() const { return kind_; }

  // The model index at a row and column, invalid when there is none.
  QModelIndex IndexAt(int row, int column) const;
  // The row (in the order shown) and column of a model index; -1 when it is not shown.
  int RowOf(const QModelIndex& index) const;
  int ColumnOf(const QModelIndex& index) const;
  // The child index of the cell at row and column, -1 when there is none.
  int ChildIndexOf(int row, int column) const;
  // The header cells of a column or row, empty when that header is not shown.
  QList<QAccessibleInterface*> ColumnHeaderCells(int column) const;
  QList<QAccessibleInterface*> RowHeaderCells(int row) const;
  // The child indices of the cells in view, row by row: what a client that asks for every
  // child of a table too large to list is given.
  QList<int> ChildrenInView() const;
  // Forgets every cell made so far; the model or the rows shown have changed.
  void Invalidate();

  // QAccessibleInterface
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 protected:
  ~AccessibleItemView() override;

 private:
  using Part = AccessibleItemCell::Part;

  // Forgets the cells when the view has another model or root since the last call, and
  // follows the new model's changes.
  void Watch() const;
  // The header shown above the columns or beside the rows, or null.
  QHeaderView* ShownHeader(Qt::Orientation orientation) const;
  int CellCount() const;
  QAccessibleInterface* MakeCell(Part part, int row, int column) const;
  // The rows of a tree as they are shown, expanded branches included.
  const std::vector<QPersistentModelIndex>& TreeRows() const;
  QModelIndex Root() const;
  bool Select(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags);

  Kind kind_;
  // Cells made so far by part, row and column; the ids of their interfaces.
  mutable QHash<quint64, QAccessible::Id> cells_;
  mutable AccessibleItemCell* noCell_ = nullptr;
  mutable std::vector<QPersistentModelIndex> treeRows_;
  mutable bool treeRowsValid_ = false;
  mutable QPointer<QAbstractItemModel> watchedModel_;
  mutable QPersistentModelIndex watchedRoot_;
  // The context of the connections to the model's and view's signals that change the
  // rows; deleted with this interface.
  std::unique_ptr<QObject> watchConnections_;
};

}  // namespace corvella
