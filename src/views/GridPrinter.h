#pragma once
// The list view's grid on paper ("List View Format"): the database name centred at the
// top of each page, the date (dd/mm/yyyy) at the top left, the time at the top right and
// "page/pages" centred at the bottom; one column per field of the table, their widths
// scaled to the page; a row is never split across pages.

#include <QString>

class QPainter;
class QPrinter;

namespace corvella {

class OutputTable;

class GridPrinter {
 public:
  GridPrinter(const OutputTable& table, QString title);
  // Paints every page on printer (the painter must be active on it).
  void Print(QPrinter& printer, QPainter& painter);

 private:
  const OutputTable& table_;
  QString title_;
};

}  // namespace corvella
