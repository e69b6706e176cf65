#pragma once
// The list view's grid on paper ("List View Format"): the title centred at the top of
// each page, the date (dd/mm/yyyy) at the top left, the time at the top right and
// "page/pages" centred at the bottom, as the print settings ask; one column per field of
// the table, their widths scaled to the page; a row is never split across pages.

#include <QString>
#include <functional>

#include "views/GridPrintSettings.h"

class QPainter;
class QPagedPaintDevice;

namespace corvella {

class OutputTable;

class GridPrinter {
 public:
  // The title is the database's name unless the settings give one.
  GridPrinter(const OutputTable& table, const GridPrintSettings& settings,
              const QString& databaseName);
  // Paints every page on printer (the painter must be active on it); the printer's
  // orientation and margins are the settings' (GridPrintSettings::ApplyTo).  goOn hears
  // how far it came, in rows laid out and then rows painted (2 x the rows in all), and
  // stops it by answering false; false when it was stopped.
  bool Print(QPagedPaintDevice& printer, QPainter& painter,
             const std::function<bool(int done)>& goOn = {});

 private:
  const OutputTable& table_;
  GridPrintSettings settings_;
  QString title_;
};

}  // namespace corvella
