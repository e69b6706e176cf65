#pragma once
// What a screen reader sees of a combo box: named by its label (its buddy) or its
// accessible name, with the text shown as its value and as its (read-only) text, which is
// where screen readers read a combo box's choice.  The toolkit's own combo box takes its
// current text for its name on Linux, so that a Pop-Up field's list said "Fasteners"
// instead of "Category".  A combo box without either name keeps its text as the name.

#include <QAccessibleWidget>

class QComboBox;

namespace corvella {

class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleComboBox(QComboBox* combo);

  QString text(QAccessible::Text type) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QStringList actionNames() const override;
  QString localizedActionDescription(const QString& action) const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTextInterface: the text shown, which cannot be selected or edited here.
  void selection(int, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override;

 private:
  QString Shown() const;
  QComboBox* Combo() const;
};

}  // namespace corvella
