#pragma once
// What a screen reader sees of a scroll area (the record editor's "Fields" pane): its
// viewport, then the scroll bars and the corner widget that show.  Every child index is
// checked; the toolkit's interface read past the end of its list for one child too many.

#include <QAccessibleWidget>
#include <QWidgetList>

class QAbstractScrollArea;

namespace corvella {

class AccessibleScrollArea : public QAccessibleWidget {
 public:
  explicit AccessibleScrollArea(QAbstractScrollArea* area);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  QWidgetList Children() const;
};

}  // namespace corvella
