/*
 * Paints the cells of a RecordTableModel directly and leaves those of other models to the base
 * class. Each cell is built up in order: the highlight if selected, then a picture, check box or
 * text by the column's type, then the focus frame. The colour group is worked out once in paint
 * and used for all its colours. Text is broken into lines by CellTextLayout, and check boxes come
 * from QPixmapCache.
 */
#include "views/RecordItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTextLayout>

#include "views/CellTextLayout.h"
#include "views/RecordTableModel.h"

namespace corvella {

namespace {

QStyle* StyleOf(const QStyleOptionViewItem& option) {
  // An option may come without a widget; the application's style then stands in.
  return option.widget ? option.widget->style() : QApplication::style();
}

QPalette::ColorGroup ColorGroupOf(const QStyleOptionViewItem& option) {
  // Disabled is tested first, so a disabled cell in an active window still gets the disabled
  // colours.
  if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
  return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

}  // namespace

void RecordItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const auto* model = qobject_cast<const RecordTableModel*>(index.model());
  if (!model) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // Paired with restore() at the end, so that the clip and pen set here do not reach the next
  // cell. The early returns in PaintText and PaintCheckBox come back here and do not skip it.
  painter->save();
  // Narrows the clip already set and does not replace it, so the cell cannot paint outside the
  // area being redrawn.
  painter->setClipRect(option.rect, Qt::IntersectClip);
  const QPalette::ColorGroup group = ColorGroupOf(option);
  if (option.state & QStyle::State_Selected) {
    painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
  }
  switch (model->TypeOfColumn(index.column())) {
    case FieldType::Image: {
      QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
      if (!picture.isNull()) {
        // The size in layout units: a picture 64 pixels wide with a device pixel ratio of 2 takes
        // 32.
        const QSize size = picture.deviceIndependentSize().toSize();
        painter->drawPixmap(
            QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect), picture);
      }
      break;
    }
    case FieldType::CheckBox:
      PaintCheckBox(painter, option, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
      break;
    default:
      PaintText(painter, option, index.data(Qt::DisplayRole).toString(), group);
      break;
  }
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies only the members that all style options share, such as the rectangle, palette and
    // state; the two option types differ beyond those.
    focus.QStyleOption::operator=(option);
    // Some styles draw the focus frame only when the focus is marked as coming from the keyboard.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    StyleOf(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
  }
  painter->restore();
}

// Lines from the top of the cell, wrapped at words when the grid wraps; a text longer than
// the cell ends its last whole visible line with an ellipsis, as item views do.
void RecordItemDelegate::PaintText(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QString& text, QPalette::ColorGroup group) const {
  if (text.isEmpty()) return;
  const int margin = CellTextLayout::Margin(option.widget);
  // The margin is taken off left and right only: a cell 100 wide with a margin of 3 leaves 94 for
  // text.
  const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
  if (area.width() <= 0) return;

  const QString lines = CellTextLayout::WithLineSeparators(text);
  QTextLayout layout(lines, option.font, painter->device());
  int elidedFrom = -1;
  qreal height = 0;
  // Gives the number of lines to draw as laid out. When more text follows, elidedFrom is where the
  // shortened line starts and height is its distance from the top; otherwise elidedFrom is
  // negative.
  const int shownLines =
      CellTextLayout::LayOut(layout, area.width(), area.height(),
                  option.features & QStyleOptionViewItem::WrapText, elidedFrom, height);

  painter->setPen(option.palette.color(
      group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  for (int i = 0; i < shownLines; ++i) layout.lineAt(i).draw(painter, area.topLeft());
  if (elidedFrom >= 0) {
    // elidedFrom is an offset into lines, the text that was laid out, so the rest is cut from
    // there and not from text. It may hold several lines, whose separators become spaces to make
    // one.
    QString rest = lines.mid(elidedFrom);
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    const QFontMetrics metrics(option.font, painter->device());
    // drawText wants the baseline: a top of 100, a height of 32 and an ascent of 12 give 144.
    painter->drawText(QPointF(area.left(), area.top() + height + metrics.ascent()),
                      metrics.elidedText(rest, Qt::ElideRight, area.width()));
  }
}

// The box at the left of the cell, as item views place it.  The style draws a box with
// gradients; its few looks are drawn once each and kept.
void RecordItemDelegate::PaintCheckBox(QPainter* painter, const QStyleOptionViewItem& option,
                                       bool ticked) const {
  QStyle* style = StyleOf(option);
  const QWidget* widget = option.widget;
  QStyleOptionViewItem check(option);
  // Set before the rectangle is asked for: without this feature the style reserves no place for a
  // box.
  check.features |= QStyleOptionViewItem::HasCheckIndicator;
  check.checkState = ticked ? Qt::Checked : Qt::Unchecked;
  check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, widget);
  // Keeps only the states that matter to the box. Others, such as focus, would give equal boxes
  // different keys and fill the cache with copies.
  check.state &= QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected |
                 QStyle::State_MouseOver;
  check.state |= ticked ? QStyle::State_On : QStyle::State_Off;
  if (check.rect.isEmpty()) return;

  const qreal ratio = painter->device()->devicePixelRatioF();
  // The key holds what the drawing depends on: style, state, size, palette and pixel ratio. The
  // position is left out, since the box is drawn at the origin and can serve each row. Anything
  // new that changes its look must be added here, or an old picture would be shown.
  const QString key = QStringLiteral("corvella-check-%1-%2-%3x%4-%5-%6")
                          .arg(reinterpret_cast<quintptr>(style))
                          .arg(static_cast<uint>(check.state))
                          .arg(check.rect.width())
                          .arg(check.rect.height())
                          .arg(check.palette.cacheKey())
                          .arg(ratio);
  QPixmap box;
  if (!QPixmapCache::find(key, &box)) {
    // Sized in device pixels so that it stays sharp: 13 by 13 at a ratio of 1.5 is 19.5, rounded
    // to 20.
    box = QPixmap((QSizeF(check.rect.size()) * ratio).toSize());
    box.setDevicePixelRatio(ratio);
    box.fill(Qt::transparent);
    QPainter boxPainter(&box);
    QStyleOptionViewItem atOrigin(check);
    atOrigin.rect.moveTo(0, 0);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &atOrigin, &boxPainter, widget);
    // Painting must end before the pixmap is copied into the cache.
    boxPainter.end();
    QPixmapCache::insert(key, box);
  }
  painter->drawPixmap(check.rect.topLeft(), box);
}

}  // namespace corvella
