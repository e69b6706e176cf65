#pragma once
// What a screen reader sees of a combo box: named by its label (its buddy) or its
// accessible name, with the text shown as its value.  The toolkit's own combo box takes its
// current text for its name on Linux, so that a Pop-Up field's list said "Fasteners"
// instead of "Category".  A combo box without either name keeps its text as the name.

#include <QAccessibleWidget>

class QComboBox;

namespace corvella {

class AccessibleComboBox : public QAccessibleWidget {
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

 private:
  QComboBox* Combo() const;
};

}  // namespace corvella
