/*
 * Supplies the default print fonts and hands the paper settings to the printer.
 */
#include "views/GridPrintSettings.h"

#include <QPagedPaintDevice>

#include "views/QtPrintCanvas.h"

namespace corvella {

QFont GridPrintSettings::HeadingFont() {
  QFont font = CellFont();
  // This is 12.75 points, a fraction that the whole-number setter could not take.
  font.setPointSizeF(17.0 * 72.0 / 96.0);
  return font;
}

QFont GridPrintSettings::CellFont() {
  return QtPrintCanvas::PrintFont();
}

void GridPrintSettings::ApplyTo(QPagedPaintDevice& printer) const {
  printer.setPageOrientation(orientation);
  printer.setPageMargins(marginsMm, QPageLayout::Millimeter);
}

}  // namespace corvella
