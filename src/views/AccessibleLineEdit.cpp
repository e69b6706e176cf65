/*
 * Answers accessibility queries about a QLineEdit and carries out the edits asked for through
 * them. No text or position is kept here: Edit() finds the live widget on each call, and queries
 * read Shown(), so offsets count in what is displayed. Offset() resolves -1 and -2 before a query
 * goes on to AccessibleTextItems. Partial changes go through Replace(), which builds the whole new
 * text and, like setText() for the value, writes only what Accepts() allows.
 */
#include "views/AccessibleLineEdit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "views/AccessibleTextItems.h"

namespace corvella {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

// Null once the widget is gone, so callers test the result before using it.
QLineEdit* AccessibleLineEdit::Edit() const {
  return qobject_cast<QLineEdit*>(object());
}

QString AccessibleLineEdit::Shown() const {
  QLineEdit* edit = Edit();
  if (!edit) return {};
  return edit->echoMode() == QLineEdit::Normal ? edit->text() : edit->displayText();
}

// Only -1 and -2 are translated. Other values come back unchanged, even outside the text, so
// callers must clamp or reject them: with 5 characters and the caret at 2, -1 gives 5, -2 gives 2
// and 9 stays 9.
int AccessibleLineEdit::Offset(int offset) const {
  const int size = characterCount();
  if (offset == -1) return size;
  if (offset == -2) return std::clamp(cursorPosition(), 0, size);
  return offset;
}

QString AccessibleLineEdit::text(QAccessible::Text type) const {
  QLineEdit* edit = Edit();
  if (!edit) return {};
  if (type == QAccessible::Value) return Shown();
  QString own = QAccessibleWidget::text(type);
  if (own.isEmpty() && type == QAccessible::Description) own = edit->placeholderText();
  return own;
}

void AccessibleLineEdit::setText(QAccessible::Text type, const QString& text) {
  if (type != QAccessible::Value) {
    QAccessibleWidget::setText(type, text);
    return;
  }
  // Accepts() comes first because QLineEdit::setText heeds neither the read-only flag nor the
  // validator, and cuts text that is too long.
  if (QLineEdit* edit = Edit(); edit && Accepts(text)) edit->setText(text);
}

QAccessible::State AccessibleLineEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  QLineEdit* edit = Edit();
  if (!edit) return state;
  if (edit->isReadOnly()) {
    state.readOnly = true;
  } else {
    state.editable = true;
  }
  if (edit->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
  state.selectableText = true;
  return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = -1;
  *endOffset = -1;
  QLineEdit* edit = Edit();
  if (!edit || selectionIndex != 0 || !edit->hasSelectedText()) return;
  *startOffset = edit->selectionStart();
  *endOffset = edit->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const {
  QLineEdit* edit = Edit();
  return edit && edit->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
  if (QLineEdit* edit = Edit(); edit && selectionIndex == 0) edit->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  QLineEdit* edit = Edit();
  if (!edit || selectionIndex != 0) return;
  const int size = characterCount();
  const int start = std::clamp(Offset(startOffset), 0, size);
  const int end = std::clamp(Offset(endOffset), 0, size);
  // A reversed range gives a negative length, which QLineEdit selects backwards: 4 to 1 becomes
  // start 4, length -3, with the caret at 1.
  edit->setSelection(start, end - start);
}

int AccessibleLineEdit::cursorPosition() const {
  QLineEdit* edit = Edit();
  return edit ? edit->cursorPosition() : 0;
}

void AccessibleLineEdit::setCursorPosition(int position) {
  if (QLineEdit* edit = Edit()) edit->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
  const QString shown = Shown();
  const int size = static_cast<int>(shown.size());
  const int start = std::clamp(startOffset, 0, size);
  const int end = std::clamp(endOffset == -1 ? size : endOffset, 0, size);
  return end > start ? shown.mid(start, end - start) : QString();
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  // AccessibleTextItems knows -1 as the end but takes -2 as outside the text, so Offset() must put
  // in the caret's place first.
  return AccessibleTextItems::Before(Shown(), Offset(offset), boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  return AccessibleTextItems::After(Shown(), Offset(offset), boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  return AccessibleTextItems::At(Shown(), Offset(offset), boundaryType, startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const {
  return static_cast<int>(Shown().size());
}

// Measured from the caret, whose place the edit knows with its scrolling.
QRect AccessibleLineEdit::characterRect(int offset) const {
  QLineEdit* edit = Edit();
  const QString shown = Shown();
  if (!edit || offset < 0 || offset >= shown.size()) return {};
  const QFontMetrics metrics(edit->font());
  const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int caretAt = std::clamp(edit->cursorPosition(), 0, static_cast<int>(shown.size()));
  // The difference of the two widths leads from the caret to offset. With characters 8 pixels wide
  // and the caret at offset 5 and x 50, offset 2 lies at 50 + 16 - 40 = 26.
  const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) -
                metrics.horizontalAdvance(shown.left(caretAt));
  const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
  return QRect(edit->mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height()));
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
  QLineEdit* edit = Edit();
  if (!edit) return -1;
  const QPoint local = edit->mapFromGlobal(point);
  if (!edit->rect().contains(local)) return -1;
  const QString shown = Shown();
  const QFontMetrics metrics(edit->font());
  const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int caretAt = std::clamp(edit->cursorPosition(), 0, static_cast<int>(shown.size()));
  // Begins at the text's left edge, which may be negative after scrolling. With the numbers in
  // characterRect it is 50 - 40 = 10; a point at x 20 is past 18 but before 26, so the answer is
  // 1.
  int right = caret.x() - metrics.horizontalAdvance(shown.left(caretAt));
  for (int offset = 0; offset < shown.size(); ++offset) {
    right += metrics.horizontalAdvance(shown[offset]);
    if (local.x() < right) return offset;
  }
  return static_cast<int>(shown.size());
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
  QLineEdit* edit = Edit();
  if (!edit) return;
  const int size = characterCount();
  // The edit scrolls to follow its caret, so this moves the caret itself: it ends at startIndex
  // and a selection is lost.
  edit->setCursorPosition(std::clamp(endIndex, 0, size));
  edit->setCursorPosition(std::clamp(startIndex, 0, size));
}

// One run without attributes over the whole text.
QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const {
  const int size = characterCount();
  const int at = Offset(offset);
  if (at < 0 || at > size) {
    *startOffset = -1;
    *endOffset = -1;
  } else {
    *startOffset = 0;
    *endOffset = size;
  }
  return {};
}

bool AccessibleLineEdit::Accepts(const QString& text) const {
  QLineEdit* edit = Edit();
  if (!edit || edit->isReadOnly() || text.size() > edit->maxLength()) return false;
  if (const QValidator* validator = edit->validator()) {
    // validate() may change what it is given, so it gets a copy that is then dropped. Intermediate
    // passes too: for a range of 10 to 99, "1" is accepted.
    QString checked = text;
    int position = static_cast<int>(checked.size());
    if (validator->validate(checked, position) == QValidator::Invalid) return false;
  }
  return true;
}

void AccessibleLineEdit::Replace(int startOffset, int endOffset, const QString& text) {
  QLineEdit* edit = Edit();
  if (!edit) return;
  // The real text, not Shown(), or a password's bullets would be written back as the password.
  QString changed = edit->text();
  const int size = static_cast<int>(changed.size());
  int start = std::clamp(Offset(startOffset), 0, size);
  int end = std::clamp(Offset(endOffset), 0, size);
  // The length below must not be negative. Replacing 4 to 1 in "12345" with "9" thus gives "195",
  // and the caret goes to 2.
  if (end < start) std::swap(start, end);
  changed.replace(start, end - start, text);
  if (!Accepts(changed)) return;
  edit->setText(changed);
  // setText() leaves the caret at the end, so it is placed behind the new piece afterwards.
  edit->setCursorPosition(start + static_cast<int>(text.size()));
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
  Replace(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
  // Equal offsets make an empty range, so nothing is removed; -2 inserts at the caret.
  Replace(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  Replace(startOffset, endOffset, text);
}

}  // namespace corvella
