/*
 * Fits each column name to the section's current width whenever it is needed, without storing the
 * result. Painting and size calculation both go through ShownText, so the height reserved and the
 * lines drawn agree. A section resize drops the cached size and announces new geometry, which lets
 * the header row grow or shrink as names break or fit again.
 */
#include "views/FieldHeaderView.h"

#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <algorithm>

namespace corvella {

FieldHeaderView::FieldHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  connect(this, &QHeaderView::sectionResized, this,
          [this](int logicalIndex, int, int) { SectionWidthChanged(logicalIndex); });
}

QString FieldHeaderView::FittedText(const QString& name, const QFontMetrics& metrics, int width) {
  auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
  if (fits(name)) return name;
  // The break whose wider line is narrowest; both lines whole when that one fits.
  qsizetype bestBlank = -1;
  int bestWidth = 0;
  for (qsizetype at = name.indexOf(' '); at >= 0; at = name.indexOf(' ', at + 1)) {
    // At 10 pixels a character, "Home phone number" gives 120 for the first blank ("phone number")
    // and 100 for the second ("Home phone"), so it breaks after "phone". On a tie the earlier
    // blank is kept.
    const int wider = std::max(metrics.horizontalAdvance(name.left(at)),
                               metrics.horizontalAdvance(name.mid(at + 1)));
    if (bestBlank < 0 || wider < bestWidth) {
      bestBlank = at;
      bestWidth = wider;
    }
  }
  // A name without a blank stays on one line and is cut there.
  if (bestBlank < 0) return metrics.elidedText(name, Qt::ElideRight, width);
  return metrics.elidedText(name.left(bestBlank), Qt::ElideRight, width) + '\n' +
         metrics.elidedText(name.mid(bestBlank + 1).trimmed(), Qt::ElideRight, width);
}

int FieldHeaderView::TextWidth(int logicalIndex) const {
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  // A section narrower than its two margins would give a zero or negative width; the text is
  // fitted to at least one pixel.
  return std::max(sectionSize(logicalIndex) - 2 * margin, 1);
}

QString FieldHeaderView::ShownText(int logicalIndex) const {
  if (!model()) return {};
  const QString name = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
  return FittedText(name, fontMetrics(), TextWidth(logicalIndex));
}

void FieldHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  // Replaces the full name that the base class has put into the option, so it must come after that
  // call.
  option->text = ShownText(logicalIndex);
  // The text is fitted already; the style must not cut the two lines as one.
  if (auto* withElide = qstyleoption_cast<QStyleOptionHeaderV2*>(option)) {
    withElide->textElideMode = Qt::ElideNone;
  }
}

QSize FieldHeaderView::sectionSizeFromContents(int logicalIndex) const {
  QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  const int lines = static_cast<int>(ShownText(logicalIndex).count('\n')) + 1;
  // The base height allows for one line; each further line adds one line spacing, so 20 with a
  // spacing of 15 becomes 35.
  if (lines > 1) size.rheight() += (lines - 1) * fontMetrics().lineSpacing();
  return size;
}

void FieldHeaderView::SectionWidthChanged(int logicalIndex) {
  if (logicalIndex < 0 || logicalIndex >= count()) return;
  headerDataChanged(orientation(), logicalIndex, logicalIndex);  // forgets the cached height
  // Tells the view holding the header to arrange itself again, now that the height may differ.
  emit geometriesChanged();
}

}  // namespace corvella
