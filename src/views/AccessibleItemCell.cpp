/*
 * Answers a screen reader's questions about one place in an item view: its text, screen rectangle,
 * role, state and headers. A cell keeps only its view, part, place and model index and reads the
 * rest when asked, so changed data needs no new cell. The view is held by a guarded pointer that
 * turns null when the view is destroyed, which is why methods test it before use. The role and the
 * header lookups go back through Table() to the AccessibleItemView that makes the cells and drops
 * them when rows or columns shift.
 */
#include "views/AccessibleItemCell.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QWindow>

#include "views/AccessibleItemView.h"

namespace corvella {

// The persistent index follows its item when rows move, but row and column stay as given, so a
// cell's place holds only until the view's interface drops the cell in Invalidate().
AccessibleItemCell::AccessibleItemCell(QAbstractItemView* view, Part part, int row, int column,
                                       const QModelIndex& index)
    : view_(view), part_(part), row_(row), column_(column), index_(index) {}

// A cell whose view is gone belongs to no view, not even when the caller passes null.
bool AccessibleItemCell::BelongsTo(const QAbstractItemView* view) const {
  return view_ && view_ == view;
}

// Null when the view is gone or its registered interface is of another class, so test the result
// before using it.
AccessibleItemView* AccessibleItemCell::Table() const {
  if (!view_) return nullptr;
  return dynamic_cast<AccessibleItemView*>(QAccessible::queryAccessibleInterface(view_));
}

// Headers and the placeholder are valid as long as the view lives; a data cell also ends when its
// item leaves the model.
bool AccessibleItemCell::isValid() const {
  if (!view_) return false;
  return part_ != Part::Cell || index_.isValid();
}

QWindow* AccessibleItemCell::window() const {
  return view_ && view_->window() ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleItemCell::parent() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
}

QAccessibleInterface* AccessibleItemCell::table() const {
  return Table();
}

QString AccessibleItemCell::text(QAccessible::Text type) const {
  if (!view_ || !view_->model()) return {};
  QAbstractItemModel* model = view_->model();
  switch (part_) {
    case Part::Cell:
      if (!index_.isValid()) return {};
      if (type == QAccessible::Name) {
        // Text the model gives for speech wins; the displayed text stands in when there is none.
        const QString spoken = index_.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? index_.data(Qt::DisplayRole).toString() : spoken;
      }
      if (type == QAccessible::Description) {
        return index_.data(Qt::AccessibleDescriptionRole).toString();
      }
      return {};
    case Part::ColumnHeader:
      // The model may have shrunk since the cell was made: header 4 gets no text once only columns
      // 0 to 3 remain.
      if (type != QAccessible::Name || column_ >= model->columnCount(view_->rootIndex())) {
        return {};
      }
      return model->headerData(column_, Qt::Horizontal).toString();
    case Part::RowHeader:
      if (type != QAccessible::Name || row_ >= model->rowCount(view_->rootIndex())) return {};
      return model->headerData(row_, Qt::Vertical).toString();
    case Part::None:
      break;
  }
  return {};
}

QRect AccessibleItemCell::rect() const {
  if (!view_) return {};
  // The section's scrolled position and size give one side, the header's own thickness the other:
  // in a horizontal header 24 high, a section at 120 and 80 wide gives (120, 0, 80, 24), which is
  // then moved to screen coordinates.
  auto headerRect = [](QHeaderView* header, int section) {
    if (!header || section < 0 || section >= header->count()) return QRect();
    const int start = header->sectionViewportPosition(section);
    const int size = header->sectionSize(section);
    const QRect local = header->orientation() == Qt::Horizontal
                            ? QRect(start, 0, size, header->height())
                            : QRect(0, start, header->width(), size);
    return QRect(header->viewport()->mapToGlobal(local.topLeft()), local.size());
  };
  auto* table = qobject_cast<QTableView*>(view_);
  switch (part_) {
    case Part::Cell: {
      if (!index_.isValid()) return {};
      // visualRect() answers in viewport coordinates, while accessibility clients expect those of
      // the screen.
      const QRect local = view_->visualRect(index_);
      return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    case Part::ColumnHeader:
      if (auto* tree = qobject_cast<QTreeView*>(view_)) return headerRect(tree->header(), column_);
      return headerRect(table ? table->horizontalHeader() : nullptr, column_);
    case Part::RowHeader:
      return headerRect(table ? table->verticalHeader() : nullptr, row_);
    case Part::None:
      break;
  }
  return {};
}

QAccessible::Role AccessibleItemCell::role() const {
  switch (part_) {
    case Part::ColumnHeader:
      return QAccessible::ColumnHeader;
    case Part::RowHeader:
      return QAccessible::RowHeader;
    case Part::Cell:
    case Part::None:
      break;
  }
  if (AccessibleItemView* table = Table()) {
    if (table->ViewKind() == AccessibleItemView::Kind::List) return QAccessible::ListItem;
    if (table->ViewKind() == AccessibleItemView::Kind::Tree) return QAccessible::TreeItem;
  }
  return QAccessible::Cell;
}

QAccessible::State AccessibleItemCell::state() const {
  QAccessible::State state;
  if (!view_ || part_ == Part::None) {
    state.invisible = true;
    return state;
  }
  const QRect shown(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size());
  // A data cell scrolled out of the viewport still exists for the client but is reported as
  // invisible; both rectangles are in screen coordinates here.
  if (!view_->isVisible() || !shown.intersects(rect())) state.invisible = true;
  if (part_ != Part::Cell || !index_.isValid()) return state;
  QItemSelectionModel* selection = view_->selectionModel();
  if (selection && selection->isSelected(index_)) state.selected = true;
  if (selection && selection->currentIndex() == index_) state.focused = true;
  // An invalid value means the cell has no check box at all, which differs from an unchecked one.
  const QVariant check = index_.data(Qt::CheckStateRole);
  if (check.isValid() && check.toInt() == Qt::Checked) state.checked = true;
  // A cell with a check box can be checked, even where only the record editor changes it.
  if (check.isValid()) state.checkable = true;
  const Qt::ItemFlags flags = index_.flags();
  if (flags & Qt::ItemIsSelectable) {
    state.selectable = true;
    state.focusable = true;
    state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
    state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
  }
  if (flags & Qt::ItemIsEditable) state.editable = true;
  // The tree keeps the open state of a branch on its first column, so the other cells of the row
  // do not report it.
  if (auto* tree = qobject_cast<QTreeView*>(view_); tree && index_.column() == 0) {
    if (index_.model()->hasChildren(index_)) state.expandable = true;
    if (tree->isExpanded(index_)) state.expanded = true;
  }
  return state;
}

// The cast must come before the conversion to void*: the table cell interface is a second base
// class with an address of its own.
void* AccessibleItemCell::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableCellInterface) {
    return static_cast<QAccessibleTableCellInterface*>(this);
  }
  return nullptr;
}

bool AccessibleItemCell::isSelected() const {
  if (!view_ || part_ != Part::Cell || !index_.isValid() || !view_->selectionModel()) {
    return false;
  }
  return view_->selectionModel()->isSelected(index_);
}

// Only data cells have headers; the result is also empty when the view does not show its column
// header.
QList<QAccessibleInterface*> AccessibleItemCell::columnHeaderCells() const {
  AccessibleItemView* table = Table();
  if (!table || part_ != Part::Cell) return {};
  return table->ColumnHeaderCells(column_);
}

QList<QAccessibleInterface*> AccessibleItemCell::rowHeaderCells() const {
  AccessibleItemView* table = Table();
  if (!table || part_ != Part::Cell) return {};
  return table->RowHeaderCells(row_);
}

}  // namespace corvella
