/*
 * Measures a text's height by the cheapest route that is sure to be right. Height splits the text
 * at its line breaks and has SurelyFits add up character advances; a QTextLayout is built only
 * when wrapping may add lines. LayOut is static and works on the caller's layout, so the same line
 * breaking serves measuring and cutting at a maximum height. The advances cached in advances_
 * belong to the one font the object was made with.
 */
#include "views/CellTextLayout.h"

#include <QApplication>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>
#include <limits>

namespace corvella {

CellTextLayout::CellTextLayout(const QFont& font, const QWidget* widget)
    : font_(font), metrics_(font), margin_(Margin(widget)) {
  advances_.fill(-1);
}

int CellTextLayout::Margin(const QWidget* widget) {
  QStyle* style = widget ? widget->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

QString CellTextLayout::WithLineSeparators(const QString& text) {
  QString lines = text;
  // QTextLayout breaks at U+2028, not at a newline. One character replaces one, so positions such
  // as elidedFrom hold for the original text too.
  lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return lines;
}

int CellTextLayout::LayOut(QTextLayout& layout, int width, qreal maxHeight, bool wrap,
                           int& elidedFrom, qreal& height) {
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  layout.setTextOption(option);
  const qsizetype length = layout.text().size();
  int shownLines = 0;
  elidedFrom = -1;
  height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    const qreal next = height + line.height();
    const bool moreFollow = line.textStart() + line.textLength() < length;
    if (moreFollow && next + line.height() > maxHeight) {
      elidedFrom = line.textStart();
      break;
    }
    ++shownLines;
    height = next;
    if (height >= maxHeight) break;
  }
  layout.endLayout();
  return shownLines;
}

bool CellTextLayout::SurelyFits(QStringView line, int width) {
  qreal total = 0;
  for (QChar c : line) {
    // Only characters below 256 have a slot; one beyond that sends the whole text to the layout.
    if (c.unicode() >= advances_.size()) return false;
    qreal& advance = advances_[c.unicode()];
    if (advance < 0) advance = metrics_.horizontalAdvance(c);
    total += advance;
    if (total > width) return false;
  }
  return true;
}

int CellTextLayout::Height(const QString& text, int cellWidth, bool wrap) {
  if (text.isEmpty()) return 0;
  const int width = cellWidth - 2 * margin_;
  // Line by line: without wrapping, or when every line fits, each takes one line's height.
  bool allFit = true;
  int lines = 0;
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    ++lines;
    if (wrap && allFit && !SurelyFits(line, width)) allFit = false;
  }
  // Rounded up once, after multiplying: three lines of 15.5 give 47, not 48. An empty line counts
  // as well, so "a\n" has two. A cell narrower than its margins leaves no width to wrap in and is
  // measured unwrapped.
  if (allFit || width <= 0) return qCeil(lines * metrics_.height());
  QTextLayout layout(WithLineSeparators(text), font_);
  int elidedFrom = -1;
  qreal height = 0;
  LayOut(layout, width, std::numeric_limits<qreal>::max(), wrap, elidedFrom, height);
  return qCeil(height);
}

}  // namespace corvella
