#include "frame/ListViewPlacement.h"

#include <QEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "views/TDBListView.h"

namespace corvella {

namespace {

// The window opened last that is still open, shown and in its normal state.
const QMdiSubWindow* LastOpened(const QMdiArea& area, const QMdiSubWindow& except) {
  const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const QMdiSubWindow* window = *it;
    if (window == &except || !window->isVisible()) continue;
    if (window->isMinimized() || window->isMaximized()) continue;
    return window;
  }
  return nullptr;
}

// Keeps a new list view no larger than the area while the area changes size (the window
// system puts its borders around the frame after the first windows were placed, which makes
// the area smaller), until the person moves or resizes the window.
class FitToArea : public QObject {
 public:
  FitToArea(const QMdiArea& area, QMdiSubWindow& window, QSize wanted)
      : QObject(&window), area_(area), window_(window), wanted_(wanted) {
    area.viewport()->installEventFilter(this);
    placed_ = window.geometry();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize) return false;
    if (window_.geometry() != placed_ || window_.isMinimized() || window_.isMaximized()) {
      area_.viewport()->removeEventFilter(this);
      deleteLater();
      return false;
    }
    window_.setGeometry(
        ListViewPlacement::Inside(area_.viewport()->size(), window_.pos(), wanted_));
    placed_ = window_.geometry();
    return false;
  }

 private:
  const QMdiArea& area_;
  QMdiSubWindow& window_;
  QSize wanted_;
  QRect placed_;
};

}  // namespace

QSize ListViewPlacement::ContentSize(const TDBListView& view, int rows) {
  const QTableView& grid = *view.Grid();
  const int frame = 2 * grid.frameWidth();
  const int gridHeight = frame + grid.horizontalHeader()->sizeHint().height() +
                         rows * grid.verticalHeader()->defaultSectionSize() +
                         grid.horizontalScrollBar()->sizeHint().height();
  const int gridWidth =
      frame + grid.horizontalHeader()->length() + grid.verticalScrollBar()->sizeHint().width();
  // The buttons and the status bar below the grid keep the height the layout gives them.
  const QSize hint = view.sizeHint();
  const int belowGrid = hint.height() - grid.sizeHint().height();
  return QSize(std::max(hint.width(), gridWidth), belowGrid + gridHeight);
}

QPoint ListViewPlacement::NextPosition(const QMdiArea& area, const QMdiSubWindow& window) {
  const QMdiSubWindow* last = LastOpened(area, window);
  if (!last) return QPoint(0, 0);
  // One title bar (with the border above it) further down and right.
  int step = last->widget() ? last->widget()->geometry().top() : 0;
  if (step <= 0) step = 24;
  const QPoint next = last->pos() + QPoint(step, step);
  const QSize room = area.viewport()->size();
  if (next.x() > room.width() / 2 || next.y() > room.height() / 2) return QPoint(0, 0);
  return next;
}

QRect ListViewPlacement::Inside(const QSize& room, const QPoint& at, const QSize& wanted) {
  const QSize size = wanted.boundedTo(room);
  // Where it does not fit whole, it starts at the top left, as the cascade does.
  const bool fits = at.x() >= 0 && at.y() >= 0 && at.x() + size.width() <= room.width() &&
                    at.y() + size.height() <= room.height();
  return QRect(fits ? at : QPoint(0, 0), size);
}

void ListViewPlacement::Place(const QMdiArea& area, QMdiSubWindow& window,
                              const TDBListView& view) {
  const QSize borders = window.sizeHint() - view.sizeHint();
  const QSize wanted = ContentSize(view, kRows) + borders;
  const QPoint at = NextPosition(area, window);
  // The area has its size only once the frame is shown.
  if (area.isVisible()) {
    window.setGeometry(Inside(area.viewport()->size(), at, wanted));
  } else {
    window.resize(wanted);
    window.move(at);
  }
  new FitToArea(area, window, wanted);
}

}  // namespace corvella
