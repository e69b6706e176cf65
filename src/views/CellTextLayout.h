#pragma once
// How the list view lays out a cell's text: from the top of the cell, between the item
// views' side margins, wrapped at words when the grid wraps.  The cell delegate draws with
// it and the list view fits its rows with it, so a fitted row always holds its text.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <array>

class QTextLayout;
class QWidget;

namespace corvella {

class CellTextLayout {
 public:
  // Measures texts in font for cells of the given widget.
  CellTextLayout(const QFont& font, const QWidget* widget);

  // The height of text in a cell of the given width (its grid line excluded).  A text whose
  // lines surely fit is not laid out: its characters' widths are added up.
  int Height(const QString& text, int cellWidth, bool wrap);

  // Space between a cell's edges and its text.
  static int Margin(const QWidget* widget);
  // The text with its line breaks as a text layout expects them.
  static QString WithLineSeparators(const QString& text);
  // Breaks the layout's text into lines as wide as width while they fit in maxHeight.
  // Returns how many lines fit; elidedFrom is where the rest of the text starts when more
  // follows the last line that fits (-1 when everything fits); height is the lines' height.
  static int LayOut(QTextLayout& layout, int width, qreal maxHeight, bool wrap,
                    int& elidedFrom, qreal& height);

 private:
  // Whether a line without breaks fits in width; false when that cannot be told cheaply.
  bool SurelyFits(QStringView line, int width);

  QFont font_;
  QFontMetricsF metrics_;
  int margin_;
  // Advances of the first 256 characters, measured on first use (negative until then).
  std::array<qreal, 256> advances_;
};

}  // namespace corvella
