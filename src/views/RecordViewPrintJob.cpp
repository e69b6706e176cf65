/*
 * Paints records through a canvas laid over the caller's printer and painter, one document per
 * copy. The PDF path sets up its own writer and painter, then runs the same painting for a single
 * copy.
 */
#include "views/RecordViewPrintJob.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "exchange/RecordViewPrinter.h"
#include "views/PdfOutput.h"
#include "views/QtPrintCanvas.h"
#include "views/QtText.h"

namespace corvella {

namespace {

// The pages of a PDF file printed without a printer: A4 at the resolution the printer
// pages have, with Qt's usual margins.
constexpr int kPdfResolution = 96;

}  // namespace

bool RecordViewPrintJob::Paint(QPagedPaintDevice& printer, QPainter& painter, CorvellaPDB& database,
                               std::span<const int> records, LinkedDatabases& links, int copies,
                               const std::function<bool(int done)>& goOn) {
  QtPrintCanvas canvas(printer, painter);
  // Read once, so that all copies carry the same date and time however long the job takes.
  const QDateTime now = QDateTime::currentDateTime();
  int done = 0;
  for (int copy = 0; copy < copies; ++copy) {
    // The active painter already stands on a first page; a new one is needed just between copies.
    if (copy > 0) printer.newPage();
    RecordViewPrinter document(canvas, links);
    document.PrintHeader(database.GetDatabaseName(), QtText::FromQt(now.toString("MM/dd/yy")),
                         QtText::FromQt(now.toString("HH:mm")));
    for (int record : records) {
      // Asked before each record, so two copies of three records report 0 to 5, not the final 6.
      // Pages painted before a stop remain.
      if (goOn && !goOn(done)) return false;
      document.PrintRecord(database, record, 0);
      ++done;
    }
  }
  return true;
}

bool RecordViewPrintJob::PrintToPdf(CorvellaPDB& database, std::span<const int> records,
                                    LinkedDatabases& links, ByteSink& output) {
  PdfOutput pdf(output);
  QPdfWriter& writer = pdf.Writer();
  // Resolution and layout are set before the painter begins so that the first page has them. A4
  // less 10 mm each side leaves 190 mm, about 718 units at 96 per inch.
  writer.setResolution(kPdfResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  writer.setTitle(QtText::ToQt(database.GetDatabaseName()) + ": All Records Within Filter Range");
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  Paint(writer, painter, database, records, links, 1);
  // The painter must end first, as that completes the PDF's content; Finish is skipped if ending
  // fails. Paint's result needs no check, because without goOn it cannot be stopped.
  return painter.end() && pdf.Finish();
}

}  // namespace corvella
