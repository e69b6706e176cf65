#pragma once
// "Run Report": the choice of the field to report on.  A double click acts as OK; OK
// accepts only the field types a report can be made on.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace corvella {

class CorvellaPDB;
class UserPrompts;

class TSelectReportFieldForm : public QDialog {
  Q_OBJECT
 public:
  TSelectReportFieldForm(const CorvellaPDB& database, UserPrompts& prompts,
                         QWidget* parent = nullptr);

  // The slot chosen (the list lists all 30 slots in slot order).
  int SelectedField() const;
  void SelectField(int slot);
  // Accepts (result 1) for a field a report can be made on; otherwise says which types
  // can be and stays open.
  void OKClick();

  QListWidget* FieldsList;
  QPushButton* OK;
  QPushButton* Cancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const CorvellaPDB& database_;
  UserPrompts& prompts_;
};

}  // namespace corvella
