#pragma once
// Where the frame window sits on the screen.  The preferences keep its outer geometry (title
// bar and borders included), so a frame comes back where it was; a placement made for a
// screen that is gone, or larger than the screen, is moved onto the screen that is there.

#include <QMargins>
#include <QObject>
#include <QRect>

#include "app/Preferences.h"

class QWidget;

namespace corvella {

class FramePlacement : public QObject {
  Q_OBJECT
 public:
  // Places frame before it is first shown: the stored outer geometry, fitted onto a screen,
  // or without one 80 % of the screen, centred; maximised when stored so.  The placement
  // corrects itself once the window system has put its borders around the frame.
  static void Apply(QWidget& frame, const WindowPlacement& placement);
  // The frame's outer geometry in its normal (not maximised) state, and whether it is
  // maximised.
  static WindowPlacement Remember(const QWidget& frame);

  // outer moved, and shrunk where it is larger, so that it lies wholly inside available.
  static QRect FitInside(const QRect& outer, const QRect& available);
  // The outer geometry of a frame without a stored placement.
  static QRect Default(const QRect& available);
  // The available area of the screen that shows most of outer, or of the primary screen
  // when none does.
  static QRect AvailableFor(const QRect& outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FramePlacement(QWidget& frame, const QRect& outer);
  // Gives the frame outer as its geometry with the borders known now.
  void Place();

  QWidget& frame_;
  QRect outer_;
  QMargins placedWith_;
};

}  // namespace corvella
