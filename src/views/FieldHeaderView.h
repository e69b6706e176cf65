#pragma once
// The list view's column headers: a field name that is wider than its column is broken at
// a blank over two lines, and a line that is still too wide ends in "…"; the header row
// grows to hold two lines.  The whole name is the header's tooltip (the model gives it).

#include <QHeaderView>

namespace corvella {

class FieldHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  explicit FieldHeaderView(QWidget* parent = nullptr);

  // name as the header of a column with width pixels for its text.
  static QString FittedText(const QString& name, const QFontMetrics& metrics, int width);
  // The text the header shows for a column.
  QString ShownText(int logicalIndex) const;

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  // The room for text in a section: its width without the style's margins.
  int TextWidth(int logicalIndex) const;
  // A resized column may need another number of lines: the header's height follows.
  void SectionWidthChanged(int logicalIndex);
};

}  // namespace corvella
