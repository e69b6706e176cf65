#pragma once
// A print job of records as the record editor shows them ("Record View Format") on a Qt
// printer or PDF writer: each copy a whole document that starts with the database's header
// line.

#include <functional>
#include <span>
#include <string>

#include "engine/CorvellaPDB.h"
#include "engine/PdbWriter.h"
#include "exchange/LinkedDatabases.h"

class QPagedPaintDevice;
class QPainter;

namespace corvella {

class RecordViewPrintJob {
 public:
  // Paints `copies` documents on printer; the painter must be active on it.  goOn hears
  // how many records were printed (the copies one after the other) and stops the job by
  // answering false; false when it was stopped.
  static bool Paint(QPagedPaintDevice& printer, QPainter& painter, CorvellaPDB& database,
                    std::span<const int> records, LinkedDatabases& links, int copies,
                    const std::function<bool(int done)>& goOn = {});

  // One document as a PDF file into output; false when a byte could not be written.
  static bool PrintToPdf(CorvellaPDB& database, std::span<const int> records,
                         LinkedDatabases& links, ByteSink& output);
};

}  // namespace corvella
