#pragma once
// A print job of records as the record editor shows them ("Record View Format") on a Qt
// printer: each copy a whole document that starts with the database's header line.

#include <span>
#include <string>

#include "engine/CorvellaPDB.h"
#include "exchange/LinkedDatabases.h"

class QPainter;
class QPrinter;

namespace corvella {

class RecordViewPrintJob {
 public:
  // Paints `copies` documents on printer; the painter must be active on it.
  static void Paint(QPrinter& printer, QPainter& painter, CorvellaPDB& database,
                    std::span<const int> records, LinkedDatabases& links, int copies);

  // One document into a new PDF file at path (an existing file is replaced); false when
  // the file could not be written.
  static bool PrintToPdf(CorvellaPDB& database, std::span<const int> records,
                         LinkedDatabases& links, const std::string& path);
};

}  // namespace corvella
