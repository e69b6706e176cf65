/*
 * Prints a table as a ruled grid in two passes over its rows. The first measures each row and
 * deals the rows out to pages; the second draws page by page, with the heading line, column names,
 * rows and page number. Both passes share the column widths, the cell font and the row height
 * function, so what is drawn agrees with what was measured. The printer's orientation and margins
 * must be set and the painter active on it before Print, because sizes are read at its start.
 */
#include "views/GridPrinter.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPagedPaintDevice>
#include <vector>

#include "engine/ImageValue.h"
#include "exchange/OutputTable.h"
#include "views/QtText.h"

namespace corvella {

namespace {

constexpr int kCellPadding = 4;

QImage PictureOf(std::span<const std::uint8_t> value) {
  ImagePixels pixels;
  BitsToImage(pixels, value);
  QImage image(ImagePixels::kWidth, ImagePixels::kHeight, QImage::Format_RGB32);
  for (int y = 0; y < ImagePixels::kHeight; ++y) {
    for (int x = 0; x < ImagePixels::kWidth; ++x) {
      // Values other than kBlack come out white; both colours are opaque.
      image.setPixel(x, y, pixels.At(x, y) == ImagePixels::kBlack ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
  return image;
}

// A font in points at the printer's resolution, drawn without ligatures so that the words
// of a PDF file are found as typed.
QFont PrintingFont(const QFont& font, QPagedPaintDevice& printer) {
  QFont printing(font, &printer);
  printing.setStyleStrategy(QFont::PreferNoShaping);
  return printing;
}

QString CellText(const OutputCell& cell, const OutputColumn& column) {
  if (column.IsCheckBox()) return cell.checked ? "[X]" : "[ ]";
  return QtText::ToQt(cell.text);
}

}  // namespace

// The database's name stands in only for an unset title; a title set to an empty text prints as
// empty.
GridPrinter::GridPrinter(const OutputTable& table, const GridPrintSettings& settings,
                         const QString& databaseName)
    : table_(table), settings_(settings), title_(settings.title.value_or(databaseName)) {}

bool GridPrinter::Print(QPagedPaintDevice& printer, QPainter& painter,
                        const std::function<bool(int done)>& goOn) {
  // Fonts in points keep their size at the printer's resolution.
  const QFont titleFont = PrintingFont(settings_.titleFont, printer);
  const QFont headingFont = PrintingFont(settings_.headingFont, printer);
  const QFont cellFont = PrintingFont(settings_.cellFont, printer);
  const int titleHeight = QFontMetrics(titleFont).height();
  const int headingHeight = QFontMetrics(headingFont).height();
  painter.setFont(cellFont);
  // Taken from the painter after its font is set, so that measuring uses the device and font the
  // cells are drawn with.
  const QFontMetrics metrics = painter.fontMetrics();
  const QRect page = printer.pageLayout().paintRectPixels(printer.logicalDpiY());
  const int lineHeight = metrics.height();
  // The heading line (title, date, time) and the page number line, each with half a cell
  // line of room before the grid.
  const int headingLine = std::max(titleHeight, headingHeight);
  const int top = headingLine + lineHeight / 2;
  // Without page numbers the grid gets their room as well.
  const int bottom =
      page.height() - (settings_.printPageNumbers ? headingHeight + lineHeight / 2 : 0);

  // Column widths scaled so that all columns fill the page's width.
  std::vector<int> widths;
  int total = 0;
  for (const OutputColumn& column : table_.Columns()) total += column.width;
  for (const OutputColumn& column : table_.Columns()) {
    // Columns of 100 and 200 on a page 600 wide become 200 and 400. Multiplying first keeps the
    // precision; the division rounds down, so the grid may end a few pixels short of the right
    // edge. A total of zero gives zero widths instead of a division by zero.
    widths.push_back(total > 0 ? column.width * page.width() / total : 0);
  }
  // Each row's height: its tallest cell, at least one line.
  OutputCell cell;
  auto rowHeight = [&](int row) {
    int height = lineHeight;
    for (int c = 0; c < table_.ColumnCount(); ++c) {
      const OutputColumn& column = table_.Columns()[static_cast<std::size_t>(c)];
      if (row < 0) continue;
      table_.GetCell(row, c, cell);
      // A column narrower than its padding still gets one pixel, so the text is never measured in
      // a width of zero or less.
      const int inner = std::max(1, widths[static_cast<std::size_t>(c)] - 2 * kCellPadding);
      // A picture fills the column's inner width and takes its height from the image's
      // proportions; a picture cell without data is measured as text.
      const int cellHeight = column.IsPicture() && !cell.picture.empty()
                                 ? inner * ImagePixels::kHeight / ImagePixels::kWidth
                                 : metrics
                                       .boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap,
                                                     CellText(cell, column))
                                       .height();
      height = std::max(height, cellHeight);
    }
    // A row is never split between pages, so its height is limited by the room for the grid.
    return std::min(height + 2 * kCellPadding, bottom - top - lineHeight);
  };
  // Rows laid out into pages first, so that every page knows how many there are.
  const int headerHeight = lineHeight + 2 * kCellPadding;
  // Starting with one page means that a table without rows still prints its headings and column
  // names.
  std::vector<std::vector<int>> pages(1);
  int y = top + headerHeight;
  const int rows = table_.RowCount();
  for (int row = 0; row < rows; ++row) {
    // The layout pass reports 0 to rows - 1 and the drawing pass rows to 2 * rows - 1, so 10 rows
    // count from 0 to 19. Stopping here leaves the pages undrawn; stopping later leaves those
    // drawn so far.
    if (goOn && !goOn(row)) return false;
    const int height = rowHeight(row);
    // A row too tall even for a fresh page is placed there all the same; without the check for an
    // empty page a blank one would come before it.
    if (y + height > bottom && !pages.back().empty()) {
      pages.emplace_back();
      y = top + headerHeight;
    }
    pages.back().push_back(row);
    y += height;
  }

  // Read once, so that all pages carry the same date and time.
  const QDateTime now = QDateTime::currentDateTime();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The painter starts on the first page, so a new one is begun only between pages.
    if (p > 0) printer.newPage();
    const QRect headingRect(0, 0, page.width(), headingLine);
    painter.setFont(headingFont);
    if (settings_.printDate) {
      painter.drawText(headingRect, Qt::AlignLeft | Qt::AlignBottom, now.toString("dd/MM/yyyy"));
    }
    if (settings_.printTime) {
      painter.drawText(headingRect, Qt::AlignRight | Qt::AlignBottom, now.toString("hh:mm"));
    }
    if (settings_.printPageNumbers) {
      painter.drawText(QRect(0, page.height() - headingHeight, page.width(), headingHeight),
                       Qt::AlignHCenter, QString("%1/%2").arg(p + 1).arg(pages.size()));
    }
    painter.setFont(titleFont);
    painter.drawText(headingRect, Qt::AlignHCenter | Qt::AlignBottom, title_);
    // The headings changed the painter's font; the rows need the measured one again.
    painter.setFont(cellFont);
    int rowTop = top;
    // Row -1 stands for the column names. Each call moves rowTop down, so rows must be drawn in
    // page order.
    auto drawRow = [&](int row, int height) {
      int x = 0;
      for (int c = 0; c < table_.ColumnCount(); ++c) {
        const OutputColumn& column = table_.Columns()[static_cast<std::size_t>(c)];
        const int width = widths[static_cast<std::size_t>(c)];
        const QRect box(x, rowTop, width, height);
        painter.drawRect(box);
        const QRect inner = box.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding);
        if (row < 0) {
          painter.drawText(inner, Qt::AlignLeft | Qt::TextWordWrap, QtText::ToQt(column.name));
        } else {
          table_.GetCell(row, c, cell);
          if (column.IsPicture() && !cell.picture.empty()) {
            painter.drawImage(QRect(inner.x(), inner.y(), inner.width(),
                                    inner.width() * ImagePixels::kHeight / ImagePixels::kWidth),
                              PictureOf(cell.picture));
          } else {
            painter.drawText(inner, Qt::AlignLeft | Qt::TextWordWrap, CellText(cell, column));
          }
        }
        x += width;
      }
      rowTop += height;
    };
    drawRow(-1, headerHeight);
    for (int row : pages[p]) {
      if (goOn && !goOn(rows + row)) return false;
      // The height is worked out again rather than stored. This overwrites the shared cell, which
      // drawRow fills afresh for each column.
      drawRow(row, rowHeight(row));
    }
  }
  return true;
}

}  // namespace corvella
