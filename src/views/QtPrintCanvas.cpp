/*
 * Measures and draws text lines and black-and-white images in printer pixels on a paged device.
 * The constructor sets font and pen on the borrowed painter and reads the metrics once, so the
 * font must stay unchanged while the canvas is in use. Text goes first to the layout that reuses
 * shapes, if there is one, and to the painter's own shaping when that declines a line.
 */
#include "views/QtPrintCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <string>

#include "engine/ImageValue.h"
#include "views/QtText.h"

namespace corvella {

namespace {

QString ToQt(std::string_view text) {
  return QtText::ToQt(std::string(text));
}

}  // namespace

QtPrintCanvas::QtPrintCanvas(QPagedPaintDevice& printer, QPainter& painter, bool reusedShaping)
    : printer_(printer), painter_(painter) {
  // Built for the printer so that points are resolved at its resolution: 10 points at 600 dpi are
  // about 83 pixels.
  painter_.setFont(QFont(PrintFont(), &printer_));
  painter_.setPen(Qt::black);
  ascent_ = painter_.fontMetrics().ascent();
  pixelsPerInch_ = printer_.logicalDpiY();
  pageHeight_ = printer_.pageLayout().paintRectPixels(pixelsPerInch_).height();
  // Takes the painter's font, so this must follow setFont.
  if (reusedShaping) layout_.emplace(painter_.font(), painter_.device());
}

QFont QtPrintCanvas::PrintFont() {
  QFont font("Times New Roman", 10);
  // Where Times New Roman is missing, fontconfig picks the nearest serif font.
  font.setStyleHint(QFont::Serif);
  // Without shaping no ligatures are drawn, so the words of a PDF file are found as typed.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

int QtPrintCanvas::TextWidth(std::string_view text) {
  if (layout_) {
    if (const std::optional<int> width = layout_->Width(text)) return *width;
  }
  return painter_.fontMetrics().horizontalAdvance(ToQt(text));
}

int QtPrintCanvas::TextHeight(std::string_view text) {
  return painter_.fontMetrics().boundingRect(ToQt(text)).height();
}

int QtPrintCanvas::PixelsPerInch() {
  return pixelsPerInch_;
}

int QtPrintCanvas::PageHeight() {
  return pageHeight_;
}

void QtPrintCanvas::DrawText(int x, int y, std::string_view text) {
  if (text.empty()) return;  // as the painter does: nothing to draw
  // y is the top of the line but Qt places text by its baseline: y 100 with an ascent of 70 gives
  // 170. The run's positions already hold x and baseline, hence the zero origin below.
  if (layout_ && layout_->Glyphs(text, x, y + ascent_, run_)) {
    painter_.drawGlyphRun(QPointF(0, 0), run_);
    return;
  }
  painter_.drawText(x, y + ascent_, ToQt(text));
}

void QtPrintCanvas::DrawImage(int x, int y, std::span<const std::uint8_t> imageValue, int scale) {
  ImagePixels pixels;
  BitsToImage(pixels, imageValue);
  QImage image(ImagePixels::kWidth, ImagePixels::kHeight, QImage::Format_RGB32);
  for (int row = 0; row < ImagePixels::kHeight; ++row) {
    for (int column = 0; column < ImagePixels::kWidth; ++column) {
      image.setPixel(column, row,
                     pixels.At(column, row) == ImagePixels::kBlack ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
  painter_.drawImage(QRect(x, y, ImagePixels::kWidth * scale, ImagePixels::kHeight * scale), image);
}

void QtPrintCanvas::NewPage() {
  printer_.newPage();
}

}  // namespace corvella
