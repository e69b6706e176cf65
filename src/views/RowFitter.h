#pragma once
// The height each grid row needs: its tallest text (laid out as the cells draw it) and the
// grid line below it, plus a little air, never lower than the grid's uniform row height; a
// row with a picture is at least as tall as the picture.

#include <vector>

#include "views/CellTextLayout.h"

class QTableView;

namespace corvella {

class RecordTableModel;

class RowFitter {
 public:
  static constexpr int kExtraHeight = 5;
  static constexpr int kPictureRowHeight = 100 + kExtraHeight;

  // For the grid's current font, columns and uniform row height.
  RowFitter(const QTableView& grid, const RecordTableModel& model);

  int Height(int row);
  // Sets the row's height when it differs from what it needs.
  void Fit(QTableView& grid, int row);

 private:
  const QTableView& grid_;
  const RecordTableModel& model_;
  CellTextLayout texts_;
  std::vector<int> textColumns_;
  std::vector<int> imageColumns_;
  int gridLine_;
  int uniform_;
};

}  // namespace corvella
