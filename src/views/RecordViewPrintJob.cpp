#include "views/RecordViewPrintJob.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include "exchange/RecordViewPrinter.h"
#include "views/QtPrintCanvas.h"
#include "views/QtText.h"

namespace corvella {

namespace {

// The PDF writer does not report a failed write (a full disk): a file it finished ends
// with the document's end-of-file mark, one that lost bytes does not.
bool EndsComplete(const std::string& path) {
  QFile file(QFile::decodeName(path.c_str()));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray end = "%%EOF";
  if (file.size() < end.size()) return false;
  file.seek(file.size() - end.size() - 1);
  return file.readAll().trimmed().endsWith(end);
}

}  // namespace

void RecordViewPrintJob::Paint(QPrinter& printer, QPainter& painter, CorvellaPDB& database,
                               std::span<const int> records, LinkedDatabases& links, int copies) {
  QtPrintCanvas canvas(printer, painter);
  const QDateTime now = QDateTime::currentDateTime();
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) printer.newPage();
    RecordViewPrinter document(canvas, links);
    document.PrintHeader(database.GetDatabaseName(), QtText::FromQt(now.toString("MM/dd/yy")),
                         QtText::FromQt(now.toString("HH:mm")));
    for (int record : records) document.PrintRecord(database, record, 0);
  }
}

bool RecordViewPrintJob::PrintToPdf(CorvellaPDB& database, std::span<const int> records,
                                    LinkedDatabases& links, const std::string& path) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The path's bytes as the file system has them, whatever their encoding.
  printer.setOutputFileName(QFile::decodeName(path.c_str()));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QtText::ToQt(database.GetDatabaseName()) +
                     ": All Records Within Filter Range");
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  Paint(printer, painter, database, records, links, 1);
  return painter.end() && printer.printerState() != QPrinter::Error && EndsComplete(path);
}

}  // namespace corvella
