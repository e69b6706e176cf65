/*
 * Keeps a small black and white picture in memory and lets the user draw in it with the mouse.
 * Stored values and foreign pictures are converted into picture_, drawing changes it directly, and
 * paintEvent copies it to the screen, so each change ends with update(). The widget has exactly
 * the picture's size, which lets mouse positions serve as pixel positions without conversion.
 * Changes of the field and the image menu are left to the receivers of the signals.
 */
#include "views/ImageSurface.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "engine/ImageValue.h"

namespace corvella {

namespace {
constexpr int kBrightnessThreshold = 128;
}

ImageSurface::ImageSurface(QWidget* parent)
    : QWidget(parent), picture_(kWidth, kHeight, QImage::Format_RGB32) {
  // A new QImage holds uninitialised memory, so it is filled before it can be shown.
  picture_.fill(Qt::white);
  setFixedSize(kWidth, kHeight);
  // Reached with Tab too, so that its menu needs no mouse.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::CrossCursor);
}

void ImageSurface::ShowValue(std::span<const std::uint8_t> imageValue) {
  ImagePixels pixels;
  BitsToImage(pixels, imageValue);
  for (int y = 0; y < kHeight; ++y) {
    // Format_RGB32 uses one 32-bit value per pixel, which is what allows a scan line to be
    // accessed as QRgb.
    auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      line[x] = pixels.At(x, y) == ImagePixels::kBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  }
  update();
}

void ImageSurface::StoreValue(std::span<std::uint8_t> imageValue) const {
  ImagePixels pixels;
  for (int y = 0; y < kHeight; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const QRgb c = line[x];
      // ImagePixels keeps blue * 65536 + green * 256 + red.
      pixels.Set(x, y, (std::uint32_t(qBlue(c)) << 16) | (qGreen(c) << 8) | qRed(c));
    }
  }
  ImageToBits(pixels, imageValue);
}

void ImageSurface::Clear() {
  picture_.fill(Qt::white);
  update();
}

void ImageSurface::TakePicture(const QImage& picture) {
  if (picture.isNull()) return;
  // Transparent parts count as the white the picture is laid on.
  QImage source(picture.size(), QImage::Format_RGB32);
  source.fill(Qt::white);
  {
    // The inner block ends the painter before source may be replaced by its scaled copy; an image
    // must not be reassigned while it is being painted on.
    QPainter painter(&source);
    painter.drawImage(0, 0, picture);
  }
  if (source.width() > kWidth || source.height() > kHeight) {
    // A picture of 320 x 100 becomes 160 x 50. Smaller ones are not enlarged; they sit at the top
    // left with white around them.
    source = source.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  picture_.fill(Qt::white);
  for (int y = 0; y < std::min(kHeight, source.height()); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(picture_.scanLine(y));
    for (int x = 0; x < std::min(kWidth, source.width()); ++x) {
      // qGray weighs the colours: pure green gives 127 and turns black, pure yellow gives 215 and
      // turns white.
      out[x] = qGray(in[x]) < kBrightnessThreshold ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  }
  update();
}

void ImageSurface::LineTo(const QPoint& point) {
  QPainter painter(&picture_);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(pen_, point);
  pen_ = point;
  update();
}

void ImageSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void ImageSurface::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    // Sets where the first line of the stroke begins; without it LineTo would draw on from the end
    // of the previous stroke.
    MoveTo(point);
    emit DrawingStarted();
  } else if (event->button() == Qt::RightButton) {
    emit MenuRequested(point);
  }
}

void ImageSurface::mouseMoveEvent(QMouseEvent* event) {
  // A move event has no button of its own, so the buttons held down are tested.
  if (event->buttons() & Qt::LeftButton) LineTo(event->position().toPoint());
}

void ImageSurface::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 || event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && event->modifiers() & Qt::ShiftModifier)) {
    // A key has no position, so the menu is asked for at the centre, (80, 50).
    emit MenuRequested(QPoint(kWidth / 2, kHeight / 2));
    return;
  }
  QWidget::keyPressEvent(event);
}

void ImageSurface::contextMenuEvent(QContextMenuEvent* event) {
  // The right button already asked; a menu key arrives here.
  if (event->reason() == QContextMenuEvent::Keyboard) emit MenuRequested(event->pos());
}

}  // namespace corvella
