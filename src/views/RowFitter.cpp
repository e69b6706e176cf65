/*
 * Sorts the grid's columns once into text and picture columns, then measures any row against them;
 * font, grid line and uniform height are fixed at construction, so a change to them needs a new
 * fitter.
 */
#include "views/RowFitter.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "views/RecordTableModel.h"

namespace corvella {

RowFitter::RowFitter(const QTableView& grid, const RecordTableModel& model)
    : grid_(grid),
      model_(model),
      texts_(grid.font(), &grid),
      gridLine_(grid.showGrid() ? 1 : 0),
      uniform_(grid.verticalHeader()->defaultSectionSize()) {
  for (int column = 0; column < model.columnCount(); ++column) {
    FieldType type = model.TypeOfColumn(column);
    if (type == FieldType::Image) {
      imageColumns_.push_back(column);
    } else if (type != FieldType::CheckBox) {
      // Check boxes go in neither list, as the uniform height already suffices for them.
      textColumns_.push_back(column);
    }
  }
}

int RowFitter::Height(int row) {
  int tallest = 0;
  for (int column : textColumns_) {
    QString text = model_.data(model_.index(row, column), Qt::DisplayRole).toString();
    // The grid line takes a pixel of the column: a width of 120 wraps text at 119.
    tallest = std::max(tallest, texts_.Height(text, grid_.columnWidth(column) - gridLine_,
                                              grid_.wordWrap()));
  }
  // A text 30 high with a grid line needs 30 + 1 + 5 = 36.
  int height = std::max(tallest + gridLine_ + kExtraHeight, uniform_);
  for (int column : imageColumns_) {
    if (model_.HasPicture(row, column)) return std::max(height, kPictureRowHeight);
  }
  return height;
}

void RowFitter::Fit(QTableView& grid, int row) {
  const int height = Height(row);
  if (grid.rowHeight(row) != height) grid.setRowHeight(row, height);
}

}  // namespace corvella
