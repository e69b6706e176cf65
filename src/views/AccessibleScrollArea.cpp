/*
 * Presents a scroll area's viewport, visible scroll bars and corner widget as accessible children.
 * The list is built anew for each query, so an index holds only while the same parts are showing.
 */
#include "views/AccessibleScrollArea.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace corvella {

AccessibleScrollArea::AccessibleScrollArea(QAbstractScrollArea* area)
    : QAccessibleWidget(area, QAccessible::Client) {}

// With only the vertical bar showing, it has index 1; once the horizontal one appears, it moves to
// 2.
QWidgetList AccessibleScrollArea::Children() const {
  auto* area = qobject_cast<QAbstractScrollArea*>(object());
  if (!area) return {};
  QWidgetList children;
  if (QWidget* viewport = area->viewport()) children.append(viewport);
  // A scroll bar lies in a container of the area's own.
  for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
    if (bar && bar->isVisible() && bar->parentWidget() && bar->parentWidget() != area) {
      children.append(bar->parentWidget());
    } else if (bar && bar->isVisible()) {
      children.append(bar);
    }
  }
  if (QWidget* corner = area->cornerWidget(); corner && corner->isVisible()) {
    children.append(corner);
  }
  return children;
}

int AccessibleScrollArea::childCount() const {
  return static_cast<int>(Children().size());
}

QAccessibleInterface* AccessibleScrollArea::child(int index) const {
  const QWidgetList children = Children();
  if (index < 0 || index >= children.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleScrollArea::indexOfChild(const QAccessibleInterface* child) const {
  if (!child || !child->object()) return -1;
  // A bar listed through its container is not found by itself and gives -1, as does an object that
  // is no widget.
  return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* AccessibleScrollArea::childAt(int x, int y) const {
  for (QWidget* child : Children()) {
    const QRect shown(child->mapToGlobal(QPoint(0, 0)), child->size());
    // Children() lists the viewport even when hidden, so visibility is tested here too.
    if (child->isVisible() && shown.contains(x, y)) {
      return QAccessible::queryAccessibleInterface(child);
    }
  }
  return nullptr;
}

}  // namespace corvella
