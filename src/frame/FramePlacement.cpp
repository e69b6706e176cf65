/*
 * Places a frame window by its outer geometry and reads that geometry back. Apply chooses a
 * rectangle on an existing screen and leaves a placer object with the frame, which sizes it with
 * the borders known so far. The placer then watches the native window and repeats the sizing once,
 * at the first expose, if the borders have changed.
 */
#include "frame/FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace corvella {

namespace {

// Without a native window there are no margins to ask for, and the borders count as zero.
QMargins BordersOf(const QWidget& frame) {
  const QWindow* window = frame.windowHandle();
  return window ? window->frameMargins() : QMargins();
}

}  // namespace

FramePlacement::FramePlacement(QWidget& frame, const QRect& outer)
    : QObject(&frame), frame_(frame), outer_(outer) {}

// Example: a 400x300 frame at (1800, 100) on a 1920x1080 area at the origin moves to left 1919 + 1
// - 400 = 1520. QRect::right() is one less than left + width, hence the + 1. Shrinking first keeps
// the upper bound of std::clamp from falling below the lower one.
QRect FramePlacement::FitInside(const QRect& outer, const QRect& available) {
  const int width = std::min(outer.width(), available.width());
  const int height = std::min(outer.height(), available.height());
  const int left = std::clamp(outer.left(), available.left(), available.right() + 1 - width);
  const int top = std::clamp(outer.top(), available.top(), available.bottom() + 1 - height);
  return QRect(left, top, width, height);
}

QRect FramePlacement::Default(const QRect& available) {
  const QSize size = available.size() * 0.8;
  QRect outer(QPoint(), size);
  outer.moveCenter(available.center());
  return outer;
}

// An empty outer overlaps nothing and so gets the primary screen; on equal overlap the earlier
// screen stays. The 640x480 area serves when there is no screen at all.
QRect FramePlacement::AvailableFor(const QRect& outer) {
  QScreen* best = QGuiApplication::primaryScreen();
  int bestArea = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect shared = screen->geometry().intersected(outer);
    const int area = shared.isEmpty() ? 0 : shared.width() * shared.height();
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best ? best->availableGeometry() : QRect(0, 0, 640, 480);
}

void FramePlacement::Apply(QWidget& frame, const WindowPlacement& placement) {
  QRect outer;
  if (placement.hasGeometry) {
    const QRect stored(placement.left, placement.top, placement.width, placement.height);
    outer = FitInside(stored, AvailableFor(stored));
  } else {
    outer = Default(AvailableFor(QRect()));
  }
  // The native window tells its borders, where the platform knows them before showing.
  frame.winId();
  // The frame is the parent and deletes the placer.
  auto* placer = new FramePlacement(frame, outer);
  placer->Place();
  // A window manager draws its borders only when it maps the window: the size is
  // corrected then.
  if (QWindow* window = frame.windowHandle()) window->installEventFilter(placer);
  if (placement.maximized) frame.setWindowState(frame.windowState() | Qt::WindowMaximized);
}

void FramePlacement::Place() {
  placedWith_ = BordersOf(frame_);
  // resize() takes the size without borders: an outer 1000x700 with borders of 4 left, right and
  // below and 30 above gives 992x666.
  frame_.resize(outer_.size().shrunkBy(placedWith_));
  frame_.move(outer_.topLeft());  // a window's position includes its borders
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose) {
    // The filter goes at the first expose, so a later move or resize by the person is not undone.
    watched->removeEventFilter(this);
    const bool normal = !frame_.isMaximized() && !frame_.isFullScreen();
    if (normal && BordersOf(frame_) != placedWith_) Place();
  }
  return QObject::eventFilter(watched, event);
}

WindowPlacement FramePlacement::Remember(const QWidget& frame) {
  WindowPlacement placement;
  placement.maximized = frame.isMaximized();
  // normalGeometry() leaves the borders out while frameGeometry() includes them, so they are added
  // in the maximised case.
  const QRect outer =
      placement.maximized ? frame.normalGeometry() + BordersOf(frame) : frame.frameGeometry();
  placement.hasGeometry = true;
  placement.left = outer.left();
  placement.top = outer.top();
  placement.width = outer.width();
  placement.height = outer.height();
  return placement;
}

}  // namespace corvella
