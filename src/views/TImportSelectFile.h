#pragma once
// "Import File Information": the CSV file to import, whether its first line holds field
// names, how columns map to fields and (for a new database) the database's name.  Loaded
// from and stored into the preferences' import settings.

#include <QDialog>
#include <string>

#include "app/Preferences.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvella {

class UserPrompts;

class TImportSelectFile : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDatabaseNameLength = 19;

  // Messages and the browse dialog go through prompts, which must outlive the dialog.
  explicit TImportSelectFile(UserPrompts& prompts, QWidget* parent = nullptr);

  void Load(const CsvImportDialogSettings& settings);
  void Store(CsvImportDialogSettings& settings) const;
  // The database name is asked for only when the import makes a new database.
  void SetDatabaseNameVisible(bool visible);
  bool DatabaseNameVisible() const;

  std::string CsvFile() const;
  std::string NameOfDatabase() const;
  bool HasNames() const;
  bool PhysicalOrderChosen() const;

  // A file-open dialog preset with the edit's text; the chosen name replaces it.
  void BrowseCSV2Click();
  // Confirms unless the file does not exist or a visible database name is empty (each
  // said in a message, the dialog staying open).
  void ToPDBButtonClick();

  QLineEdit* CSVFileName;
  QPushButton* BrowseCSV2;
  QLabel* DatabaseNameLabel;
  QLineEdit* DatabaseName;
  QCheckBox* HasFieldNames;
  QRadioButton* FieldOrder;     // "Import Using" item 0
  QRadioButton* PhysicalOrder;  // "Import Using" item 1
  QPushButton* ToPDBButton;
  QPushButton* Cancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UserPrompts& prompts_;
};

}  // namespace corvella
