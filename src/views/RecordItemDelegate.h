#pragma once
// Draws the list view's cells.  The grid only ever shows a text, a check box or a picture
// per cell, so each cell asks the model for the one value it shows and lays its text out
// once; the general item painting asks for every role and lays each text out twice, which
// made the first paint of a window the slowest part of opening a database.

#include <QStyledItemDelegate>

namespace corvella {

class RecordItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;


 private:
  void PaintText(QPainter* painter, const QStyleOptionViewItem& option, const QString& text,
                 QPalette::ColorGroup group) const;
  void PaintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool ticked) const;
};

}  // namespace corvella
