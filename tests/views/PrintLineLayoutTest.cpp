// The record printout measures and draws its lines from shaping done once per character
// and pair of characters.  Printed that way and with every line shaped by the painter, a
// PDF file must hold the same page contents (glyphs and positions) and the same text.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QPainter>
#include <QPrinter>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/LinkedDatabases.h"
#include "exchange/RecordViewPrinter.h"
#include "support/PdfTools.h"
#include "support/TestDatabases.h"
#include "views/QtPrintCanvas.h"

namespace corvella::test {
namespace {

// Values that wrap, kern, join into ligatures, use characters beyond ASCII or control
// characters, and blanks where lines are cut.
const std::vector<std::string> kValues = {
    "alpha 123",
    "AV To Yo LT P. W, Ta Te Tr Ty Vo We Yu L' \"quoted\" ff fi ffi fl office affluent",
    "caf\xe9 \x80 5 \x93quoted\x94 \x85 na\xefve \xe6sop \xdf \xa0no-break",
    "tab\there and\x01control and\x7f delete",
    std::string(150, 'W') + " " + std::string(40, 'i'),
    "words that run on well past the seven inches of one printed line, so that the printer "
    "cuts them at blanks, again and again, until the rest fits at last on one line   ",
    "   leading blanks and trailing blanks   ",
    "one\ntwo\r\nthree",
    "",
    "1/2/2015 12:34 -42 3.14159 C000123 note, with comma 7",
};

std::string Inflate(const std::string& compressed) {
  std::string out(compressed.size() * 20 + 4096, '\0');
  for (;;) {
    uLongf size = static_cast<uLongf>(out.size());
    const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                  reinterpret_cast<const Bytef*>(compressed.data()),
                                  static_cast<uLong>(compressed.size()));
    if (result == Z_OK) return out.substr(0, size);
    if (result != Z_BUF_ERROR) return {};
    out.resize(out.size() * 2);
  }
}

// The page streams of a PDF file, uncompressed, in file order.
std::vector<std::string> PageStreams(const std::string& pdf) {
  std::vector<std::string> streams;
  constexpr std::string_view kStart = "stream\n";
  constexpr std::string_view kEnd = "endstream";
  for (std::size_t at = 0; (at = pdf.find(kStart, at)) != std::string::npos;) {
    const std::size_t start = at + kStart.size();
    const std::size_t end = pdf.find(kEnd, start);
    if (end == std::string::npos) break;
    const std::string text = Inflate(pdf.substr(start, end - start));
    if (text.find(" Tj") != std::string::npos) streams.push_back(text);
    at = end + kEnd.size();  // past the "stream" that ends "endstream"
  }
  return streams;
}

std::string PrintAll(CorvellaPDB& database, const std::string& path, bool reusedShaping) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  QPainter painter;
  EXPECT_TRUE(painter.begin(&printer));
  QtPrintCanvas canvas(printer, painter, reusedShaping);
  LinkedDatabases links;
  RecordViewPrinter document(canvas, links);
  document.PrintHeader(database.GetDatabaseName(), "01/02/03", "04:05");
  for (int depth = 0; depth < 3; ++depth) {
    for (int record = 0; record < database.GetRecordCount(); ++record) {
      document.PrintRecord(database, record, depth);
    }
  }
  painter.end();
  return ReadFileBytes(path);
}

TEST(PrintLineLayoutTest, PagesAreThoseOfShapingEveryLine) {
  TempFolder folder;
  CorvellaPDB database;
  DefineFields(database, {{0, FieldType::Text, "Name"},
                          {1, FieldType::Note, "A long Field Name"},
                          {2, FieldType::Text, "Tiff"}});
  database.Field(0).maxChars = 254;
  database.Field(2).maxChars = 254;
  for (const std::string& value : kValues) {
    AddTestRecord(database, {{0, value}, {1, value + " " + value}, {2, value}});
  }
  const std::string shapedOnce = PrintAll(database, folder.File("once.pdf"), true);
  const std::string shapedEach = PrintAll(database, folder.File("each.pdf"), false);
  const std::vector<std::string> once = PageStreams(shapedOnce);
  const std::vector<std::string> each = PageStreams(shapedEach);
  ASSERT_GT(each.size(), 1u);
  ASSERT_EQ(once.size(), each.size());
  for (std::size_t page = 0; page < each.size(); ++page) {
    EXPECT_EQ(once[page], each[page]) << "page " << page;
  }
  EXPECT_EQ(PdfText(folder.File("once.pdf")), PdfText(folder.File("each.pdf")));
}

}  // namespace
}  // namespace corvella::test
