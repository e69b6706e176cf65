/*
 * Answers from the combo box as it is at that moment and keeps no copy of its text. Shown() feeds
 * the value, the text interface and, where no other name exists, the name, so these agree with
 * each other. The children have fixed places, the drop-down list at 0 and the line edit at 1, and
 * childCount(), child() and indexOfChild() must keep to the same order. Combo() gives null once
 * the combo box is gone, so its callers check it before use.
 */
#include "views/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "views/AccessibleTextItems.h"

namespace corvella {

AccessibleComboBox::AccessibleComboBox(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox* AccessibleComboBox::Combo() const {
  return qobject_cast<QComboBox*>(object());
}

// Text typed into an editable combo box counts even if it matches no item.
QString AccessibleComboBox::Shown() const {
  QComboBox* combo = Combo();
  if (!combo) return {};
  return combo->isEditable() && combo->lineEdit() ? combo->lineEdit()->text()
                                                  : combo->currentText();
}

QString AccessibleComboBox::text(QAccessible::Text type) const {
  if (!Combo()) return {};
  if (type == QAccessible::Value) return Shown();
  const QString own = QAccessibleWidget::text(type);
  if (type == QAccessible::Name && own.isEmpty()) return Shown();
  return own;
}

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType type) {
  // The caller gets a bare void pointer and reads it as the text interface, so the cast has to
  // pick out that base of the object; a plain this would point to the other base.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void AccessibleComboBox::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString AccessibleComboBox::text(int startOffset, int endOffset) const {
  const QString shown = Shown();
  const int start = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
  // A negative end means the end of the text, and an end before the start gives an empty string.
  // For "Fasteners", 4 and -1 give "eners", while 4 and 2 give nothing.
  const int end = endOffset < 0 ? static_cast<int>(shown.size())
                                : std::clamp(endOffset, start, static_cast<int>(shown.size()));
  return shown.mid(start, end - start);
}

// The caret (-2) stands at the start: the text cannot be edited here.
QString AccessibleComboBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  return AccessibleTextItems::Before(Shown(), offset == -2 ? 0 : offset, boundaryType, startOffset,
                                     endOffset);
}

QString AccessibleComboBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  return AccessibleTextItems::After(Shown(), offset == -2 ? 0 : offset, boundaryType, startOffset,
                                    endOffset);
}

QString AccessibleComboBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  return AccessibleTextItems::At(Shown(), offset == -2 ? 0 : offset, boundaryType, startOffset,
                                 endOffset);
}

int AccessibleComboBox::characterCount() const {
  return static_cast<int>(Shown().size());
}

// No attributes are reported, so the run is empty and lies at the offset brought inside the text:
// 20 in a text of 9 characters gives 9 for both ends.
QString AccessibleComboBox::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = std::clamp(offset, 0, characterCount());
  *endOffset = *startOffset;
  return {};
}

// The list that drops down, then the line edit of an editable combo box.
int AccessibleComboBox::childCount() const {
  QComboBox* combo = Combo();
  if (!combo) return 0;
  return combo->isEditable() && combo->lineEdit() ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
  QComboBox* combo = Combo();
  if (!combo) return nullptr;
  if (index == 0 && combo->view()) return QAccessible::queryAccessibleInterface(combo->view());
  if (index == 1 && combo->isEditable() && combo->lineEdit()) {
    return QAccessible::queryAccessibleInterface(combo->lineEdit());
  }
  return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
  QComboBox* combo = Combo();
  if (!combo || !child) return -1;
  // Compares the widgets, not the interface pointers; an interface without an object is no child
  // here.
  if (child->object() && child->object() == combo->view()) return 0;
  if (combo->isEditable() && child->object() && child->object() == combo->lineEdit()) return 1;
  return -1;
}

QAccessibleInterface* AccessibleComboBox::childAt(int x, int y) const {
  QComboBox* combo = Combo();
  if (!combo || !combo->isEditable() || !combo->lineEdit()) return nullptr;
  // The point is in screen coordinates, so the line edit's corner is mapped to the screen first.
  // The drop-down list is not looked for here.
  const QRect edit(combo->lineEdit()->mapToGlobal(QPoint(0, 0)), combo->lineEdit()->size());
  return edit.contains(x, y) ? child(1) : nullptr;
}

// An editable combo box is the focus proxy of its line edit, which is what is typed into.
QAccessibleInterface* AccessibleComboBox::focusChild() const {
  QComboBox* combo = Combo();
  return combo && combo->isEditable() ? child(1) : nullptr;
}

QStringList AccessibleComboBox::actionNames() const {
  return {showMenuAction(), pressAction()};
}

QString AccessibleComboBox::localizedActionDescription(const QString& action) const {
  if (action == showMenuAction() || action == pressAction()) {
    return QComboBox::tr("Open the combo box selection popup");
  }
  return {};
}

void AccessibleComboBox::doAction(const QString& action) {
  QComboBox* combo = Combo();
  if (!combo || (action != showMenuAction() && action != pressAction())) return;
  // Both actions do the same, so a second press closes the list that the first one opened.
  if (combo->view() && combo->view()->isVisible()) {
    combo->hidePopup();
  } else {
    combo->showPopup();
  }
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString&) const {
  return {};
}

}  // namespace corvella
