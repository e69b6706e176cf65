#pragma once
// The 160 x 100 drawing surface of an Image field in the record editor: the left mouse
// button draws black lines one pixel wide, the right button (or the menu key, or F4 while
// it has the focus) asks for the image menu.  The picture is black on white.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <span>

namespace corvella {

class ImageSurface : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 100;

  explicit ImageSurface(QWidget* parent = nullptr);

  // Shows a stored value (white where it has no bits).
  void ShowValue(std::span<const std::uint8_t> imageValue);
  // The surface's top left 160 x 100 pixels as a stored value (2001 bytes).
  void StoreValue(std::span<std::uint8_t> imageValue) const;
  void Clear();
  const QImage& Picture() const { return picture_; }
  // Takes a picture: one larger than the surface is scaled down keeping its proportions;
  // every pixel becomes black or white by its brightness (below half: black).
  void TakePicture(const QImage& picture);
  // Draws a line from the pen position to the point and moves the pen there.
  void LineTo(const QPoint& point);
  void MoveTo(const QPoint& point) { pen_ = point; }

 signals:
  // The user started drawing (the field changes).
  void DrawingStarted();
  // The image menu is asked for at a point of the surface.
  void MenuRequested(const QPoint& position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QImage picture_;
  QPoint pen_;
};

}  // namespace corvella
