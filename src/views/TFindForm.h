/*
 * Declares a dialog that is filled from a MasterRecord, edited by the user and written back on
 * request.
 */
#pragma once
// "Search Database": the find text and where and how to look for it.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace corvella {

class CorvellaPDB;
struct MasterRecord;

class TFindForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFindForm(const CorvellaPDB& database, QWidget* parent = nullptr);

  void LoadFindSettings(const MasterRecord& master);
  void StoreFindSettings(MasterRecord& master) const;
  // Shows or hides the field list to match the "all fields" tick. It takes its state from the tick
  // alone, so calling it again does no harm.
  void SearchAllFieldsClick();

  // The accessors hand out widgets that the dialog still owns.
  QLineEdit* SearchForString() const { return searchFor_; }
  QCheckBox* SearchAllFields() const { return searchAll_; }
  QComboBox* SearchField() const { return searchField_; }
  QLabel* SearchFieldLabel() const { return searchFieldLabel_; }
  QCheckBox* CaseSensitive() const { return caseSensitive_; }
  QCheckBox* FieldBeginsWith() const { return beginsWith_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Held by reference and read on each load for the field names.
  const CorvellaPDB& database_;
  QLineEdit* searchFor_;
  QCheckBox* searchAll_;
  QLabel* searchFieldLabel_;
  QComboBox* searchField_;
  QCheckBox* caseSensitive_;
  QCheckBox* beginsWith_;
};

}  // namespace corvella
