#pragma once
// One cell of an AccessibleItemView: a data cell, a column or row header, or the empty
// placeholder that stands for a cell that does not exist (row and column -1, no extent,
// never selected), so that a client asking past the edge of a table gets an answer.

#include <QAccessible>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;

namespace corvella {

class AccessibleItemView;

class AccessibleItemCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  enum class Part { Cell, ColumnHeader, RowHeader, None };

  // index is the model index of a data cell; a header cell has its section as row (a row
  // header) or column (a column header).
  AccessibleItemCell(QAbstractItemView* view, Part part, int row, int column,
                     const QModelIndex& index);

  Part CellPart() const { return part_; }
  // Whether this cell belongs to the table of view.
  bool BelongsTo(const QAbstractItemView* view) const;

  // QAccessibleInterface
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTableCellInterface
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return part_ == Part::None ? 0 : 1; }
  int rowExtent() const override { return part_ == Part::None ? 0 : 1; }
  QAccessibleInterface* table() const override;

 private:
  AccessibleItemView* Table() const;

  QPointer<QAbstractItemView> view_;
  Part part_;
  int row_;
  int column_;
  QPersistentModelIndex index_;
};

}  // namespace corvella
