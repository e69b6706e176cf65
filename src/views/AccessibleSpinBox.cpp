/*
 * Presents a spin box to accessibility clients along two paths. Value, range and step come from
 * the spin box itself, and only for QSpinBox and QDoubleSpinBox; questions about characters, caret
 * and selection are passed to the interface of its child line edit. That interface is looked up
 * again on each call, and without one the answers are empty, 0 or -1. Text edits take a separate
 * lookup that also refuses a read-only spin box.
 */
#include "views/AccessibleSpinBox.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

namespace corvella {

AccessibleSpinBox::AccessibleSpinBox(QAbstractSpinBox* spinBox)
    : QAccessibleWidget(spinBox, QAccessible::SpinBox) {}

QAbstractSpinBox* AccessibleSpinBox::SpinBox() const {
  return qobject_cast<QAbstractSpinBox*>(object());
}

// False for date and time edits, which are abstract spin boxes too but have no numeric value to
// report.
bool AccessibleSpinBox::IsNumber() const {
  return qobject_cast<QSpinBox*>(object()) || qobject_cast<QDoubleSpinBox*>(object());
}

// The spin box's line edit is its own child; its interface is an AccessibleLineEdit.
QAccessibleTextInterface* AccessibleSpinBox::EditText() const {
  QAbstractSpinBox* spinBox = SpinBox();
  if (!spinBox) return nullptr;
  // Direct children only, so a line edit nested deeper, such as one inside a popup, is not taken
  // for the spin box's own.
  auto* edit = spinBox->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  QAccessibleInterface* face = edit ? QAccessible::queryAccessibleInterface(edit) : nullptr;
  return face ? face->textInterface() : nullptr;
}

QAccessibleEditableTextInterface* AccessibleSpinBox::EditEditableText() const {
  QAbstractSpinBox* spinBox = SpinBox();
  // Null for a read-only spin box makes deleteText, insertText and replaceText do nothing, so none
  // of them needs its own check.
  if (!spinBox || spinBox->isReadOnly()) return nullptr;
  auto* edit = spinBox->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  QAccessibleInterface* face = edit ? QAccessible::queryAccessibleInterface(edit) : nullptr;
  return face ? face->editableTextInterface() : nullptr;
}

QString AccessibleSpinBox::text(QAccessible::Text type) const {
  QAbstractSpinBox* spinBox = SpinBox();
  if (!spinBox) return {};
  // This text includes prefix and suffix: a value of 5 with the suffix " kg" reads "5 kg" here,
  // while currentValue() gives 5.
  if (type == QAccessible::Value) return spinBox->text();
  return QAccessibleWidget::text(type);
}

QAccessible::State AccessibleSpinBox::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (QAbstractSpinBox* spinBox = SpinBox()) {
    if (spinBox->isReadOnly()) {
      state.readOnly = true;
    } else {
      state.editable = true;
    }
  }
  return state;
}

void* AccessibleSpinBox::interface_cast(QAccessible::InterfaceType type) {
  // Offered for numbers only, since for other spin boxes the value methods below would return
  // nothing but invalid variants.
  if (type == QAccessible::ValueInterface && IsNumber()) {
    return static_cast<QAccessibleValueInterface*>(this);
  }
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleSpinBox::currentValue() const {
  if (auto* numbers = qobject_cast<QSpinBox*>(object())) return numbers->value();
  if (auto* numbers = qobject_cast<QDoubleSpinBox*>(object())) return numbers->value();
  return {};
}

// Out-of-range values are brought into the range by the spin box itself.
void AccessibleSpinBox::setCurrentValue(const QVariant& value) {
  QAbstractSpinBox* spinBox = SpinBox();
  // An invalid variant would convert to 0 and overwrite the value, so it is turned away first.
  if (!spinBox || spinBox->isReadOnly() || !value.isValid()) return;
  if (auto* numbers = qobject_cast<QSpinBox*>(spinBox)) {
    // Read as a double so that a request beyond the range of int can be clamped before the cast,
    // which would otherwise be undefined. With a range of 0 to 99, 1e12 becomes 99, and 7.9 is cut
    // to 7.
    const double wanted = value.toDouble();
    // NaN alone differs from itself. It would slip through std::clamp unchanged and reach the cast
    // to int.
    if (wanted != wanted) return;  // not a number
    numbers->setValue(static_cast<int>(
        std::clamp(wanted, double(numbers->minimum()), double(numbers->maximum()))));
  } else if (auto* decimals = qobject_cast<QDoubleSpinBox*>(spinBox)) {
    const double wanted = value.toDouble();
    if (wanted != wanted) return;
    // No cast here, so the spin box can bound the value itself; it also rounds it to its number of
    // decimals.
    decimals->setValue(wanted);
  }
}

QVariant AccessibleSpinBox::maximumValue() const {
  if (auto* numbers = qobject_cast<QSpinBox*>(object())) return numbers->maximum();
  if (auto* numbers = qobject_cast<QDoubleSpinBox*>(object())) return numbers->maximum();
  return {};
}

QVariant AccessibleSpinBox::minimumValue() const {
  if (auto* numbers = qobject_cast<QSpinBox*>(object())) return numbers->minimum();
  if (auto* numbers = qobject_cast<QDoubleSpinBox*>(object())) return numbers->minimum();
  return {};
}

QVariant AccessibleSpinBox::minimumStepSize() const {
  if (auto* numbers = qobject_cast<QSpinBox*>(object())) return numbers->singleStep();
  if (auto* numbers = qobject_cast<QDoubleSpinBox*>(object())) return numbers->singleStep();
  return {};
}

// Both offsets are set before the lookup, so the caller gets -1 rather than leftover values when
// there is no line edit to answer.
void AccessibleSpinBox::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = -1;
  *endOffset = -1;
  if (QAccessibleTextInterface* edit = EditText()) {
    edit->selection(selectionIndex, startOffset, endOffset);
  }
}

int AccessibleSpinBox::selectionCount() const {
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->selectionCount() : 0;
}

void AccessibleSpinBox::addSelection(int startOffset, int endOffset) {
  if (QAccessibleTextInterface* edit = EditText()) edit->addSelection(startOffset, endOffset);
}

void AccessibleSpinBox::removeSelection(int selectionIndex) {
  if (QAccessibleTextInterface* edit = EditText()) edit->removeSelection(selectionIndex);
}

// Offsets count in the line edit's whole text, prefix included: with the prefix "$" and the value
// 15, offset 1 is the "1". The line edit resolves -1 and -2 and clamps the rest.
void AccessibleSpinBox::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (QAccessibleTextInterface* edit = EditText()) {
    edit->setSelection(selectionIndex, startOffset, endOffset);
  }
}

int AccessibleSpinBox::cursorPosition() const {
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->cursorPosition() : 0;
}

void AccessibleSpinBox::setCursorPosition(int position) {
  if (QAccessibleTextInterface* edit = EditText()) edit->setCursorPosition(position);
}

QString AccessibleSpinBox::text(int startOffset, int endOffset) const {
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->text(startOffset, endOffset) : QString();
}

QString AccessibleSpinBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = -1;
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->textBeforeOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString AccessibleSpinBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = -1;
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->textAfterOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString AccessibleSpinBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = -1;
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->textAtOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

int AccessibleSpinBox::characterCount() const {
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->characterCount() : 0;
}

// The line edit already answers in screen coordinates, so the rectangle is passed on without
// mapping it again.
QRect AccessibleSpinBox::characterRect(int offset) const {
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->characterRect(offset) : QRect();
}

// A point over the arrow buttons lies outside the line edit and gives -1, though it is within the
// spin box.
int AccessibleSpinBox::offsetAtPoint(const QPoint& point) const {
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->offsetAtPoint(point) : -1;
}

void AccessibleSpinBox::scrollToSubstring(int startIndex, int endIndex) {
  if (QAccessibleTextInterface* edit = EditText()) edit->scrollToSubstring(startIndex, endIndex);
}

QString AccessibleSpinBox::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = -1;
  QAccessibleTextInterface* edit = EditText();
  return edit ? edit->attributes(offset, startOffset, endOffset) : QString();
}

void AccessibleSpinBox::deleteText(int startOffset, int endOffset) {
  // The line edit judges the whole resulting text by its own length limit and validator, so a
  // deletion can be refused without any sign to the caller.
  if (QAccessibleEditableTextInterface* edit = EditEditableText()) {
    edit->deleteText(startOffset, endOffset);
  }
}

void AccessibleSpinBox::insertText(int offset, const QString& text) {
  if (QAccessibleEditableTextInterface* edit = EditEditableText()) edit->insertText(offset, text);
}

void AccessibleSpinBox::replaceText(int startOffset, int endOffset, const QString& text) {
  if (QAccessibleEditableTextInterface* edit = EditEditableText()) {
    edit->replaceText(startOffset, endOffset, text);
  }
}

}  // namespace corvella
