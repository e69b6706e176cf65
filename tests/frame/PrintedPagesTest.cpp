// A printout into a PDF file is the same, byte for byte, whether Qt's PDF writer compresses
// its pages itself or stores them for the compressor's workers: on the realistic table
// (accented names and places, line breaks inside values, empty values), in both of the
// printout's formats.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <numeric>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "RealisticTable.h"
#include "engine/Clock.h"
#include "engine/CorvellaPDB.h"
#include "engine/PdbWriter.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/OutputTable.h"
#include "exchange/PdfStreamCompressor.h"
#include "support/ConversionFixture.h"
#include "support/TestDatabases.h"
#include "views/ByteSinkDevice.h"
#include "views/GridPrintSettings.h"
#include "views/GridPrinter.h"
#include "views/RecordViewPrintJob.h"
#include "views/StoredPdfStreams.h"

namespace corvella {
namespace {

using Painting = std::function<void(QPdfWriter&, QPainter&)>;

enum class Compression { ByTheWriter, StoredOnly, OnWorkers };

// The document paint makes, its creation time left out.
std::string Pdf(const Painting& paint, Compression compression) {
  VectorSink file;
  std::optional<PdfStreamCompressor> compressor;
  if (compression == Compression::OnWorkers) compressor.emplace(file);
  ByteSinkDevice device(compressor ? static_cast<ByteSink&>(*compressor) : file);
  std::optional<StoredPdfStreams> stored;
  if (compression != Compression::ByTheWriter) stored.emplace();
  {
    QPdfWriter writer(&device);
    writer.setResolution(96);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    EXPECT_TRUE(painter.begin(&writer));
    paint(writer, painter);
    EXPECT_TRUE(painter.end());
  }
  EXPECT_FALSE(device.Failed());
  if (compressor) EXPECT_TRUE(compressor->Finish());
  const std::string bytes(file.bytes.begin(), file.bytes.end());
  return std::regex_replace(bytes, std::regex("/CreationDate \\(D:[0-9Z]*\\)"), "");
}

class PrintedPagesTest : public test::ConversionFixture {
 protected:
  PrintedPagesTest() : clock_(1700000000, {2023, 11, 14, 22, 13, 20}) {
    setup_.context.clock = &clock_;
    bench::RealisticTable table;
    table.lines = 1200;
    folder_.Write("table.csv", bench::RealisticCsv(table));
    EXPECT_TRUE(Run({"CONVERT:TOPDB", In("table.csv"), Out("table.pdb"), "FIELDNAMES"}));
    EXPECT_TRUE(database_.LoadFromFile(folder_.File("table.pdb")));
    records_.resize(static_cast<std::size_t>(database_.GetRecordCount()));
    std::iota(records_.begin(), records_.end(), 0);
  }

  // The pages compressed on the workers are those the writer compresses itself (painted
  // before or after them, in case the clock's minute, which the header shows, moved on).
  void ExpectTheSamePages(const Painting& paint, const char* format) {
    const std::string before = Pdf(paint, Compression::ByTheWriter);
    const std::string onWorkers = Pdf(paint, Compression::OnWorkers);
    const std::string after = Pdf(paint, Compression::ByTheWriter);
    EXPECT_GT(before.size(), 100000u) << format;
    EXPECT_TRUE(onWorkers == before || onWorkers == after) << format;
    // The writer did store them: compressing was left to the workers.
    EXPECT_GT(Pdf(paint, Compression::StoredOnly).size(), 2 * before.size()) << format;
  }

  FixedClock clock_;
  CorvellaPDB database_;
  std::vector<int> records_;
};

TEST_F(PrintedPagesTest, RecordViewPagesAreTheSameCompressedOnWorkers) {
  LinkedDatabases links;
  ExpectTheSamePages(
      [&](QPdfWriter& writer, QPainter& painter) {
        EXPECT_TRUE(RecordViewPrintJob::Paint(writer, painter, database_, records_, links, 1));
      },
      "record view");
}

TEST_F(PrintedPagesTest, ListViewPagesAreTheSameCompressedOnWorkers) {
  const OutputTable table = OutputTable::ForRecordsInView(database_, OutputMode::Print, false);
  const GridPrintSettings settings;
  ExpectTheSamePages(
      [&](QPdfWriter& writer, QPainter& painter) {
        GridPrinter grid(table, settings, "Realistic");
        EXPECT_TRUE(grid.Print(writer, painter));
      },
      "list view");
}

}  // namespace
}  // namespace corvella
