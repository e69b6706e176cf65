#pragma once
// What a screen reader sees of a spin box (numbers, dates and times): its value, its text
// and the text's words, answered by its line edit's AccessibleLineEdit, so that asking for
// the word at the end of a spin box's text is answered instead of looping for good in the
// toolkit's interface.  A number spin box also gives its range and step.

#include <QAccessibleWidget>

class QAbstractSpinBox;

namespace corvella {

class AccessibleSpinBox : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleSpinBox(QAbstractSpinBox* spinBox);

  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleValueInterface (number spin boxes only)
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

  // QAccessibleTextInterface and QAccessibleEditableTextInterface: the line edit's.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QAbstractSpinBox* SpinBox() const;
  bool IsNumber() const;
  QAccessibleTextInterface* EditText() const;
  QAccessibleEditableTextInterface* EditEditableText() const;
};

}  // namespace corvella
