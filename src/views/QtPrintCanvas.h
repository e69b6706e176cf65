#pragma once
// The record printer's page on a Qt printer or PDF writer: 10-point
// "Times New Roman", or the nearest serif font the system has, in printer pixels.  What
// stays the same for the whole job is measured once: the font's metrics and the page, and
// the shaping of each character and pair of characters (PrintLineLayout), so that a line
// is measured and drawn without being shaped again.

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <optional>

#include "exchange/PrintCanvas.h"
#include "views/PrintLineLayout.h"

class QPagedPaintDevice;

namespace corvella {

class QtPrintCanvas : public PrintCanvas {
 public:
  // Paints on printer with painter, which must be active on it.  Without reusedShaping
  // every line is shaped by the painter, as a check of the shaping that is reused.
  QtPrintCanvas(QPagedPaintDevice& printer, QPainter& painter, bool reusedShaping = true);

  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  int PixelsPerInch() override;
  int PageHeight() override;
  void DrawText(int x, int y, std::string_view text) override;
  void DrawImage(int x, int y, std::span<const std::uint8_t> imageValue, int scale) override;
  void NewPage() override;

  static QFont PrintFont();

 private:
  QPagedPaintDevice& printer_;
  QPainter& painter_;
  int ascent_;
  int pixelsPerInch_;
  int pageHeight_;
  std::optional<PrintLineLayout> layout_;
  QGlyphRun run_;
};

}  // namespace corvella
