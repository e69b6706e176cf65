#pragma once
// How the list view's grid is printed: the title centred at the top of each page, the date
// (dd/mm/yyyy) at the top left, the time at the top right and "page/pages" centred at the
// bottom, the paper's orientation and margins, and the fonts of the title, of the date,
// time and page number, and of the cells.  Each list view keeps its own.

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <optional>

class QPagedPaintDevice;

namespace corvella {

struct GridPrintSettings {
  static constexpr double kDefaultMarginMm = 10.0;

  // Unset: the database's name when the grid is printed.
  std::optional<QString> title;
  bool printDate = true;
  bool printTime = true;
  bool printPageNumbers = true;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF marginsMm{kDefaultMarginMm, kDefaultMarginMm, kDefaultMarginMm, kDefaultMarginMm};
  QFont titleFont = HeadingFont();
  QFont headingFont = HeadingFont();  // the date, the time and the page number
  QFont cellFont = CellFont();

  // 17 pixels of a 96-dot screen, given in points so that it keeps its size on paper.
  static QFont HeadingFont();
  // The record printout's font: 10-point "Times New Roman" or the nearest serif.
  static QFont CellFont();

  // Sets the printer's orientation and margins; call before painting starts.
  void ApplyTo(QPagedPaintDevice& printer) const;
};

}  // namespace corvella
