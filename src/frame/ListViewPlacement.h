#pragma once
// Where a new list view opens in the frame's MDI area (opened by the person, through a link
// or by a second start): one title bar below and right of the window opened last (back at
// the top left once the cascade reaches the middle of the area, or where the window would
// not fit whole), large enough for kRows rows of its grid where the area allows, and wholly
// inside the area, so that its buttons and status bar show.  Until the person moves or
// resizes it, a new window stays inside the area when the area shrinks.

#include <QPoint>
#include <QRect>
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
  // A window of the wanted size at a place, made to fit a room of the given size: no larger
  // than the room, and at the top left when it does not fit whole at the place.
  static QRect Inside(const QSize& room, const QPoint& at, const QSize& wanted);
};

}  // namespace corvella
