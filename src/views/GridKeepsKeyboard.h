#pragma once
// However a command of a list view ends (done, cancelled, refused), the grid has the
// keyboard afterwards, so that Enter opens the row it shows as current.

#include <QPointer>

#include "views/TDBListView.h"

namespace corvella {

class GridKeepsKeyboard {
 public:
  explicit GridKeepsKeyboard(TDBListView& view) : view_(&view) {}
  ~GridKeepsKeyboard() {
    if (view_) view_->FocusGrid();
  }
  GridKeepsKeyboard(const GridKeepsKeyboard&) = delete;
  GridKeepsKeyboard& operator=(const GridKeepsKeyboard&) = delete;

 private:
  QPointer<TDBListView> view_;
};

}  // namespace corvella
