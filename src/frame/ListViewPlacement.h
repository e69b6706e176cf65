#pragma once
// Where a new list view opens in the frame's MDI area: one title bar below and right of
// the window opened last (back at the top left once the cascade reaches the middle of the
// area), and large enough for kRows rows of its grid where the area allows.  Until the person
// moves or resizes it, a new window stays no larger than the area when the area shrinks.

#include <QPoint>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

namespace corvella {

class TDBListView;

class ListViewPlacement {
 public:
  static constexpr int kRows = 15;

  // Sizes and moves window, which holds view and is not shown yet.
  static void Place(const QMdiArea& area, QMdiSubWindow& window, const TDBListView& view);
  // The size of the list view that shows rows grid rows of the standard height and all its
  // columns.
  static QSize ContentSize(const TDBListView& view, int rows);
  // The place of window: one step after the window opened last, or the top left.
  static QPoint NextPosition(const QMdiArea& area, const QMdiSubWindow& window);
};

}  // namespace corvella
