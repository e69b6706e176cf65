#pragma once
// The record printer's page on a Qt printer (a real printer or a PDF file): 10-point
// "Times New Roman", or the nearest serif font the system has, in printer pixels.

#include <QFont>
#include <QPainter>

#include "exchange/PrintCanvas.h"

class QPrinter;

namespace corvella {

class QtPrintCanvas : public PrintCanvas {
 public:
  // Paints on printer with painter, which must be active on it.
  QtPrintCanvas(QPrinter& printer, QPainter& painter);

  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  int PixelsPerInch() override;
  int PageHeight() override;
  void DrawText(int x, int y, std::string_view text) override;
  void DrawImage(int x, int y, std::span<const std::uint8_t> imageValue, int scale) override;
  void NewPage() override;

  static QFont PrintFont();

 private:
  QPrinter& printer_;
  QPainter& painter_;
};

}  // namespace corvella
