/*
 * Presents a Qt item view to accessibility clients as a grid of cells and answers queries by
 * place, child index, screen point or selection. IndexAt() turns a shown place into a model index,
 * and RowOf() and ColumnOf() turn it back, because a tree's shown rows are not its model rows.
 * MakeCell() makes a cell on first request and keeps its id in cells_ for later ones. The counts
 * and MakeCell() call Watch() first, which follows the view's current model and root; signals of
 * change lead to Invalidate(), which drops the cells and the cached tree rows.
 */
#include "views/AccessibleItemView.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <limits>
#include <utility>

#include "views/AccessibleItemCell.h"

namespace corvella {

namespace {

using Part = AccessibleItemCell::Part;

// Packs a place into one number: the part in the top two bits, the row in the next 31 and the
// column in the low 31. Data cell (2, 5) gives 2 × 2147483648 + 5 = 4294967301. Row and column
// must not be negative, since the sign bits would spill over the other fields.
quint64 CellKey(Part part, int row, int column) {
  return (static_cast<quint64>(part) << 62) | (static_cast<quint64>(row) << 31) |
         static_cast<quint64>(column);
}

// Child counts and indices are ints in Qt's interface, but a large model can exceed them: 100000
// rows of 30000 columns make 3000000000 cells, reported as 2147483647.
int ClampedCount(qint64 count) {
  return static_cast<int>(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

}  // namespace

// Kind::List may be given only for a QListView, because the methods below cast the view to that
// class without a check.
AccessibleItemView::AccessibleItemView(QAbstractItemView* view, Kind kind)
    : QAccessibleWidget(view, kind == Kind::List   ? QAccessible::List
                              : kind == Kind::Tree ? QAccessible::Tree
                                                   : QAccessible::Table),
      kind_(kind),
      watchConnections_(std::make_unique<QObject>()) {}

// The placeholder is not in cells_, so Invalidate() leaves it alone and it has to be deleted
// separately.
AccessibleItemView::~AccessibleItemView() {
  Invalidate();
  if (noCell_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(noCell_));
}

QAbstractItemView* AccessibleItemView::View() const {
  return qobject_cast<QAbstractItemView*>(object());
}

QModelIndex AccessibleItemView::Root() const {
  QAbstractItemView* view = View();
  return view ? view->rootIndex() : QModelIndex();
}

// Deletes the interfaces themselves, so a cell pointer obtained earlier must not be used after
// this call. The map is emptied before the first deletion, so a call that comes back here
// meanwhile finds no ids that are about to die. The placeholder stays, as it has no place that
// could shift.
void AccessibleItemView::Invalidate() {
  const QHash<quint64, QAccessible::Id> cells = std::exchange(cells_, {});
  for (QAccessible::Id id : cells) QAccessible::deleteAccessibleInterface(id);
  treeRows_.clear();
  treeRowsValid_ = false;
}

// Const because the const queries call it; only the caches change. When model and root are the
// same as last time it returns at once, so calling it on every query is cheap.
void AccessibleItemView::Watch() const {
  QAbstractItemView* view = View();
  QAbstractItemModel* model = view ? view->model() : nullptr;
  // The guarded pointer turns null when its model is destroyed, so a new model that happens to get
  // the same address is still noticed.
  if (model == watchedModel_ && Root() == watchedRoot_) return;
  const_cast<AccessibleItemView*>(this)->Invalidate();
  QObject::disconnect(watchConnections_.get(), nullptr, nullptr, nullptr);
  watchedModel_ = model;
  watchedRoot_ = Root();
  if (!model) return;
  // Any change of the rows or columns shifts the cells' places: they are made again.
  auto* self = const_cast<AccessibleItemView*>(this);
  QObject* context = watchConnections_.get();
  auto forget = [self] { self->Invalidate(); };
  // Changes of data alone need no connection, because the cells read their text and state from the
  // model at each call.
  QObject::connect(model, &QAbstractItemModel::rowsInserted, context, forget);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, forget);
  QObject::connect(model, &QAbstractItemModel::rowsMoved, context, forget);
  QObject::connect(model, &QAbstractItemModel::columnsInserted, context, forget);
  QObject::connect(model, &QAbstractItemModel::columnsRemoved, context, forget);
  QObject::connect(model, &QAbstractItemModel::columnsMoved, context, forget);
  QObject::connect(model, &QAbstractItemModel::modelReset, context, forget);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, context, forget);
  // Opening or closing a branch changes which rows are shown without any change in the model, so
  // the view's own signals are needed too.
  if (auto* tree = qobject_cast<QTreeView*>(view)) {
    QObject::connect(tree, &QTreeView::expanded, context, forget);
    QObject::connect(tree, &QTreeView::collapsed, context, forget);
  }
}

QHeaderView* AccessibleItemView::ShownHeader(Qt::Orientation orientation) const {
  QHeaderView* header = nullptr;
  if (auto* table = qobject_cast<QTableView*>(View())) {
    header = orientation == Qt::Horizontal ? table->horizontalHeader() : table->verticalHeader();
  } else if (auto* tree = qobject_cast<QTreeView*>(View())) {
    if (orientation == Qt::Horizontal) header = tree->header();
  }
  // isHidden() speaks of the header itself and not of its parents, so a header does not lose its
  // child indices merely because the window around it is hidden.
  return header && !header->isHidden() ? header : nullptr;
}

// The list is built once and kept until Invalidate(). It does not call Watch() itself; rowCount()
// does that before it comes here. The reference returned is good only until the next Invalidate().
const std::vector<QPersistentModelIndex>& AccessibleItemView::TreeRows() const {
  if (treeRowsValid_) return treeRows_;
  treeRows_.clear();
  // Set before the walk, so that an empty result is remembered as well.
  treeRowsValid_ = true;
  auto* tree = qobject_cast<QTreeView*>(View());
  QAbstractItemModel* model = tree ? tree->model() : nullptr;
  if (!model) return treeRows_;
  // Depth first, as the tree shows its rows: a branch's rows follow it when it is open.
  std::vector<std::pair<QModelIndex, int>> stack{{Root(), 0}};
  // Each entry is a parent and the next of its rows to visit. With top rows A and B, where A is
  // open and holds A1, the walk adds A, enters A and adds A1, leaves A and adds B: shown rows 0, 1
  // and 2.
  while (!stack.empty()) {
    auto& [parent, next] = stack.back();
    if (next >= model->rowCount(parent)) {
      stack.pop_back();
      continue;
    }
    // The row is copied and the counter advanced before anything is pushed, because growing the
    // stack can leave the references parent and next dangling.
    const int row = next++;
    // Skipping a hidden row also skips everything below it, since its branch is never pushed.
    if (tree->isRowHidden(row, parent)) continue;
    const QModelIndex index = model->index(row, 0, parent);
    treeRows_.emplace_back(index);
    if (tree->isExpanded(index) && model->hasChildren(index)) stack.emplace_back(index, 0);
  }
  return treeRows_;
}

// For a tree this counts the rows of all open branches; for a table or list it is the model's row
// count under the root.
int AccessibleItemView::rowCount() const {
  Watch();
  QAbstractItemView* view = View();
  if (!view || !view->model()) return 0;
  if (kind_ == Kind::Tree) return static_cast<int>(TreeRows().size());
  return view->model()->rowCount(Root());
}

int AccessibleItemView::columnCount() const {
  Watch();
  QAbstractItemView* view = View();
  if (!view || !view->model()) return 0;
  if (kind_ == Kind::List) return 1;  // the list shows one column of its model
  return view->model()->columnCount(Root());
}

// The bounds come from rowCount(), which also brings the tree rows up to date before they are
// indexed below.
QModelIndex AccessibleItemView::IndexAt(int row, int column) const {
  QAbstractItemView* view = View();
  if (!view || !view->model() || row < 0 || column < 0) return {};
  if (row >= rowCount() || column >= columnCount()) return {};
  QAbstractItemModel* model = view->model();
  switch (kind_) {
    case Kind::List:
      return model->index(row, static_cast<QListView*>(view)->modelColumn(), Root());
    case Kind::Tree: {
      // The stored index is in the first column; its row and parent lead to the wanted column of
      // the same item row.
      const QModelIndex first = TreeRows()[static_cast<std::size_t>(row)];
      return model->index(first.row(), column, first.parent());
    }
    case Kind::Table:
      break;
  }
  return model->index(row, column, Root());
}

// The inverse of IndexAt(). An index of another model, such as the source behind a proxy model,
// gives -1, as does one outside the root. In a tree the search runs through all shown rows, so its
// cost grows with their number.
int AccessibleItemView::RowOf(const QModelIndex& index) const {
  QAbstractItemView* view = View();
  if (!view || !index.isValid() || index.model() != view->model()) return -1;
  if (kind_ == Kind::Tree) {
    const std::vector<QPersistentModelIndex>& rows = TreeRows();
    // The cached rows hold first-column indices only, so an index in another column is moved there
    // before comparing.
    const QModelIndex first = index.siblingAtColumn(0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row] == first) return static_cast<int>(row);
    }
    return -1;
  }
  if (index.parent() != Root()) return -1;
  if (kind_ == Kind::List && index.column() != static_cast<QListView*>(view)->modelColumn()) {
    return -1;
  }
  return index.row() < rowCount() ? index.row() : -1;
}

// Asks RowOf() first, so row and column are -1 together for an index that is not shown. A list's
// only column is 0, whichever model column it shows.
int AccessibleItemView::ColumnOf(const QModelIndex& index) const {
  if (RowOf(index) < 0) return -1;
  return kind_ == Kind::List ? 0 : index.column();
}

// Multiplied in 64 bits, as the product can overflow an int before it is clamped.
int AccessibleItemView::CellCount() const {
  return ClampedCount(static_cast<qint64>(rowCount()) * columnCount());
}

// With 3 columns, row 2 and column 1 give 2 × 3 + 1 = 7, and child(7) goes back to 7 / 3 = 2 and 7
// % 3 = 1. A cell past the clamped count has no index and gives -1.
int AccessibleItemView::ChildIndexOf(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return -1;
  const qint64 index = static_cast<qint64>(row) * columnCount() + column;
  return index < CellCount() ? static_cast<int>(index) : -1;
}

// Finds the corner cells by their position on the screen, so the cost depends on what is in view
// and not on the size of the model. With 4 columns, rows 10 to 11 and columns 0 to 1 in view give
// 40, 41, 44 and 45. Empty when no item lies at the top left corner.
QList<int> AccessibleItemView::ChildrenInView() const {
  QAbstractItemView* view = View();
  if (!view) return {};
  const QRect area = view->viewport()->rect();
  const QModelIndex first = view->indexAt(area.topLeft());
  if (!first.isValid()) return {};
  // The two probes below go through the middle of the first cell, so one stays in its column and
  // the other in its row.
  const QPoint inFirst = view->visualRect(first).center();
  // The last row and column reached by the view's bottom and right edges, or the last ones
  // when the view reaches past them.
  const QModelIndex bottom = view->indexAt(QPoint(inFirst.x(), area.bottom()));
  const QModelIndex right = view->indexAt(QPoint(area.right(), inFirst.y()));
  const int firstRow = RowOf(first);
  const int firstColumn = ColumnOf(first);
  const int lastRow = bottom.isValid() ? RowOf(bottom) : rowCount() - 1;
  const int lastColumn = right.isValid() ? ColumnOf(right) : columnCount() - 1;
  QList<int> children;
  for (int row = std::max(firstRow, 0); row <= lastRow; ++row) {
    for (int column = std::max(firstColumn, 0); column <= lastColumn; ++column) {
      const int child = ChildIndexOf(row, column);
      if (child >= 0) children.append(child);
    }
  }
  return children;
}

// The order of the parts must match child() and indexOfChild(): cells, then column headers, then
// row headers. With 2 rows, 3 columns and both headers shown there are 6 + 3 + 2 = 11 children.
int AccessibleItemView::childCount() const {
  qint64 count = CellCount();
  if (ShownHeader(Qt::Horizontal)) count += columnCount();
  if (ShownHeader(Qt::Vertical)) count += rowCount();
  return ClampedCount(count);
}

QAccessibleInterface* AccessibleItemView::child(int index) const {
  const int columns = columnCount();
  if (index < 0 || columns <= 0) return nullptr;
  const int cells = CellCount();
  if (index < cells) return MakeCell(Part::Cell, index / columns, index % columns);
  // What is left counts into the headers. With 2 rows and 3 columns, index 7 leaves 1, column
  // header 1; index 9 leaves 3, which is past the 3 column headers and becomes row header 0.
  int rest = index - cells;
  if (ShownHeader(Qt::Horizontal)) {
    if (rest < columns) return MakeCell(Part::ColumnHeader, -1, rest);
    rest -= columns;
  }
  if (ShownHeader(Qt::Vertical) && rest < rowCount()) return MakeCell(Part::RowHeader, rest, -1);
  return nullptr;
}

// The inverse of child(). Interfaces of another class, cells of another view and the placeholder
// are no children and give -1.
int AccessibleItemView::indexOfChild(const QAccessibleInterface* child) const {
  const auto* cell = dynamic_cast<const AccessibleItemCell*>(child);
  if (!cell || !cell->BelongsTo(View())) return -1;
  const int row = cell->rowIndex();
  const int column = cell->columnIndex();
  switch (cell->CellPart()) {
    case Part::Cell:
      return ChildIndexOf(row, column);
    case Part::ColumnHeader:
      if (!ShownHeader(Qt::Horizontal) || column < 0 || column >= columnCount()) return -1;
      return ClampedCount(static_cast<qint64>(CellCount()) + column);
    case Part::RowHeader: {
      if (!ShownHeader(Qt::Vertical) || row < 0 || row >= rowCount()) return -1;
      // Row headers follow the column headers only if those are shown. With 2 rows, 3 columns and
      // both headers, row header 1 is at 6 + 3 + 1 = 10.
      const qint64 before = ShownHeader(Qt::Horizontal) ? columnCount() : 0;
      return ClampedCount(CellCount() + before + row);
    }
    case Part::None:
      break;
  }
  return -1;
}

// Null for a data cell that does not exist. Header sections are not checked here, so callers must
// have done so.
QAccessibleInterface* AccessibleItemView::MakeCell(Part part, int row, int column) const {
  // Must come before the lookup, or a cell made for the former model or root could be found.
  Watch();
  QModelIndex index;
  if (part == Part::Cell) {
    index = IndexAt(row, column);
    if (!index.isValid()) return nullptr;
  }
  // A header passes -1 for the side it lacks, which the key cannot hold; 0 does no harm there,
  // because the part already keeps headers and cells apart.
  const quint64 key = CellKey(part, std::max(row, 0), std::max(column, 0));
  if (auto found = cells_.constFind(key); found != cells_.constEnd()) {
    // An id whose interface has since been deleted gives null; a new cell is then made and takes
    // over the key.
    if (QAccessibleInterface* made = QAccessible::accessibleInterface(*found)) return made;
  }
  auto* cell = new AccessibleItemCell(View(), part, row, column, index);
  // Registering hands the cell to Qt's cache, which owns it until Invalidate() deletes it by its
  // id.
  cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

// One placeholder, made when first needed, serves every place that does not exist.
QAccessibleInterface* AccessibleItemView::cellAt(int row, int column) const {
  if (QAccessibleInterface* cell = MakeCell(Part::Cell, row, column)) return cell;
  if (!noCell_) {
    noCell_ = new AccessibleItemCell(View(), Part::None, -1, -1, {});
    QAccessible::registerAccessibleInterface(noCell_);
  }
  return noCell_;
}

QList<QAccessibleInterface*> AccessibleItemView::ColumnHeaderCells(int column) const {
  if (!ShownHeader(Qt::Horizontal) || column < 0 || column >= columnCount()) return {};
  return {MakeCell(Part::ColumnHeader, -1, column)};
}

QList<QAccessibleInterface*> AccessibleItemView::RowHeaderCells(int row) const {
  if (!ShownHeader(Qt::Vertical) || row < 0 || row >= rowCount()) return {};
  return {MakeCell(Part::RowHeader, row, -1)};
}

QAccessible::Role AccessibleItemView::role() const {
  switch (kind_) {
    case Kind::List:
      return QAccessible::List;
    case Kind::Tree:
      return QAccessible::Tree;
    case Kind::Table:
      break;
  }
  return QAccessible::Table;
}

// The selection mode decides both bits; a view that allows only one selected item has neither.
QAccessible::State AccessibleItemView::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (QAbstractItemView* view = View()) {
    state.multiSelectable = view->selectionMode() == QAbstractItemView::MultiSelection;
    state.extSelectable = view->selectionMode() == QAbstractItemView::ExtendedSelection;
  }
  return state;
}

// Takes screen coordinates, looks for a data cell first and then for a header section. Past the
// last section the header gives -1, which the header lookups answer with an empty list, and so the
// result is null.
QAccessibleInterface* AccessibleItemView::childAt(int x, int y) const {
  QAbstractItemView* view = View();
  if (!view) return nullptr;
  const QPoint global(x, y);
  const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(global));
  if (index.isValid()) return cellAt(RowOf(index), ColumnOf(index));
  for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    QHeaderView* header = ShownHeader(orientation);
    if (!header) continue;
    const QPoint local = header->viewport()->mapFromGlobal(global);
    if (!header->viewport()->rect().contains(local)) continue;
    const int section =
        header->logicalIndexAt(orientation == Qt::Horizontal ? local.x() : local.y());
    if (orientation == Qt::Horizontal) {
      const QList<QAccessibleInterface*> cells = ColumnHeaderCells(section);
      return cells.isEmpty() ? nullptr : cells.front();
    }
    const QList<QAccessibleInterface*> cells = RowHeaderCells(section);
    return cells.isEmpty() ? nullptr : cells.front();
  }
  return nullptr;
}

// Gives the view's current cell; null when there is none or when it lies in a closed branch.
QAccessibleInterface* AccessibleItemView::focusChild() const {
  QAbstractItemView* view = View();
  if (!view) return nullptr;
  const QModelIndex current = view->currentIndex();
  const int row = RowOf(current);
  return row < 0 ? nullptr : MakeCell(Part::Cell, row, ColumnOf(current));
}

void* AccessibleItemView::interface_cast(QAccessible::InterfaceType type) {
  // The cast picks the table interface's own base object, whose address differs from that of the
  // widget interface; a bare this as void* would be wrong.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleItemView::columnDescription(int column) const {
  QAbstractItemView* view = View();
  // The range check also covers a view without a model, since columnCount() is then 0.
  if (kind_ == Kind::List || !view || column < 0 || column >= columnCount()) return {};
  return view->model()->headerData(column, Qt::Horizontal).toString();
}

QString AccessibleItemView::rowDescription(int row) const {
  QAbstractItemView* view = View();
  if (!ShownHeader(Qt::Vertical) || !view || row < 0 || row >= rowCount()) return {};
  return view->model()->headerData(row, Qt::Vertical).toString();
}

// Counts only what selectedCells() returns, so selected items in closed branches are left out; an
// interface is made for each cell counted.
int AccessibleItemView::selectedCellCount() const {
  return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> AccessibleItemView::selectedCells() const {
  QAbstractItemView* view = View();
  QList<QAccessibleInterface*> cells;
  if (!view || !view->selectionModel()) return cells;
  for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
    const int row = RowOf(index);
    if (row >= 0) cells.append(MakeCell(Part::Cell, row, ColumnOf(index)));
  }
  return cells;
}

QList<int> AccessibleItemView::selectedRows() const {
  QAbstractItemView* view = View();
  QList<int> rows;
  if (!view || !view->selectionModel()) return rows;
  // RowOf() turns down any column of a list but the one shown, so the selection is asked for in
  // that column.
  const int column = kind_ == Kind::List ? static_cast<QListView*>(view)->modelColumn() : 0;
  for (const QModelIndex& index : view->selectionModel()->selectedRows(column)) {
    const int row = RowOf(index);
    if (row >= 0) rows.append(row);
  }
  return rows;
}

QList<int> AccessibleItemView::selectedColumns() const {
  QAbstractItemView* view = View();
  QList<int> columns;
  if (!view || !view->selectionModel()) return columns;
  // ColumnOf() brings a list's model column back to 0, the only column clients know.
  for (const QModelIndex& index : view->selectionModel()->selectedColumns()) {
    const int column = ColumnOf(index);
    if (column >= 0) columns.append(column);
  }
  return columns;
}

int AccessibleItemView::selectedRowCount() const {
  return static_cast<int>(selectedRows().size());
}

int AccessibleItemView::selectedColumnCount() const {
  return static_cast<int>(selectedColumns().size());
}

// The shown row is first turned into the model's row and parent: in a tree with A open above A1,
// shown row 1 is row 0 under A.
bool AccessibleItemView::isRowSelected(int row) const {
  QAbstractItemView* view = View();
  const QModelIndex index = IndexAt(row, 0);
  if (!view || !view->selectionModel() || !index.isValid()) return false;
  return view->selectionModel()->isRowSelected(index.row(), index.parent());
}

// Tested under the parent of the first shown row, so without rows the answer is false.
bool AccessibleItemView::isColumnSelected(int column) const {
  QAbstractItemView* view = View();
  const QModelIndex index = IndexAt(0, column);
  if (!view || !view->selectionModel() || !index.isValid()) return false;
  return view->selectionModel()->isColumnSelected(index.column(), index.parent());
}

// True means that the request was passed to the selection model, not that the selection changed.
bool AccessibleItemView::Select(const QModelIndex& index,
                                QItemSelectionModel::SelectionFlags flags) {
  QAbstractItemView* view = View();
  if (!view || !view->selectionModel() || !index.isValid()) return false;
  if (view->selectionMode() == QAbstractItemView::NoSelection) return false;
  // The selection model does not know the view's mode and would add a second selection, so the old
  // one is cleared. Deselecting never clears the rest.
  if ((flags & QItemSelectionModel::Select) &&
      view->selectionMode() == QAbstractItemView::SingleSelection) {
    flags |= QItemSelectionModel::Clear;
  }
  view->selectionModel()->select(index, flags);
  return true;
}

bool AccessibleItemView::selectRow(int row) {
  return Select(IndexAt(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool AccessibleItemView::unselectRow(int row) {
  return Select(IndexAt(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// The selection model extends a column under one parent only, so in a tree this selects the top
// rows' cells and not those in branches.
bool AccessibleItemView::selectColumn(int column) {
  if (kind_ == Kind::List) return false;
  return Select(IndexAt(0, column), QItemSelectionModel::Select | QItemSelectionModel::Columns);
}

bool AccessibleItemView::unselectColumn(int column) {
  if (kind_ == Kind::List) return false;
  return Select(IndexAt(0, column), QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
}

// Whatever the event says, all cells are dropped; they are made again when next asked for.
void AccessibleItemView::modelChange(QAccessibleTableModelChangeEvent*) {
  Invalidate();
}

}  // namespace corvella
