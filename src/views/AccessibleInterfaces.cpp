#include "views/AccessibleInterfaces.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QTableView>
#include <QTreeView>

#include "views/AccessibilityBusGuard.h"
#include "views/AccessibleAnnouncedLabel.h"
#include "views/AccessibleComboBox.h"
#include "views/AccessibleItemView.h"
#include "views/AccessibleLineEdit.h"
#include "views/AccessibleScrollArea.h"
#include "views/AccessibleSpinBox.h"
#include "views/AnnouncedLabel.h"

namespace corvella {

namespace {

// Asked for each class of an object from the most derived up; the first answer wins.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  using Kind = AccessibleItemView::Kind;
  if (className == QLatin1String("QTableView")) {
    return new AccessibleItemView(static_cast<QTableView*>(object), Kind::Table);
  }
  if (className == QLatin1String("QTreeView")) {
    return new AccessibleItemView(static_cast<QTreeView*>(object), Kind::Tree);
  }
  if (className == QLatin1String("QListView")) {
    return new AccessibleItemView(static_cast<QListView*>(object), Kind::List);
  }
  // Any other item view (a header, a column view) is a table of its model's cells.
  if (className == QLatin1String("QAbstractItemView")) {
    return new AccessibleItemView(static_cast<QAbstractItemView*>(object), Kind::Table);
  }
  if (className == QLatin1String("QComboBox")) {
    return new AccessibleComboBox(static_cast<QComboBox*>(object));
  }
  // Asked with the most derived class first, so these come before the toolkit's own
  // interfaces for the spin boxes of each kind.
  if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(object)) {
    return new AccessibleSpinBox(spinBox);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return new AccessibleLineEdit(edit);
  if (auto* label = qobject_cast<AnnouncedLabel*>(object)) {
    return new AccessibleAnnouncedLabel(label);
  }
  // A plain scroll area (the text boxes and item views have interfaces of their own).
  if (className == QLatin1String("QScrollArea") ||
      className == QLatin1String("QAbstractScrollArea")) {
    return new AccessibleScrollArea(static_cast<QAbstractScrollArea*>(object));
  }
  return nullptr;
}

// An item view reports its current cell and its selection with child indices counted the
// toolkit's way (header cells first); AccessibleItemView counts the cells first.  The event
// is sent on with the current cell's index, or about the view itself.
void ForwardEvent(QAccessibleEvent* event) {
  QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(ours);
}

void TranslateItemViewEvent(QAccessibleEvent* event) {
  auto* view = qobject_cast<QAbstractItemView*>(event->object());
  if (!QAccessible::isActive() || !view || event->child() < 0) {
    ForwardEvent(event);
    return;
  }
  auto* table = dynamic_cast<AccessibleItemView*>(QAccessible::queryAccessibleInterface(view));
  if (!table) {
    ForwardEvent(event);
    return;
  }
  const QModelIndex current = view->currentIndex();
  const int child = table->ChildIndexOf(table->RowOf(current), table->ColumnOf(current));
  switch (event->type()) {
    case QAccessible::Focus: {
      QAccessibleEvent focus(view, QAccessible::Focus);
      focus.setChild(child);
      ForwardEvent(&focus);
      return;
    }
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove: {
      QAccessibleEvent changed(view, QAccessible::SelectionWithin);
      ForwardEvent(&changed);
      return;
    }
    default:
      ForwardEvent(event);
      return;
  }
}

}  // namespace

void AccessibleInterfaces::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(MakeInterface);
  QAccessible::installUpdateHandler(TranslateItemViewEvent);
  AccessibilityBusGuard::Install();
}

}  // namespace corvella
