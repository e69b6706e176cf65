#pragma once
// "Export Database": the options of the CSV export and its output file.  The options are
// loaded from and stored into the preferences' export settings, so they carry over
// between exports and runs.

#include <QDialog>
#include <string>

#include "app/Preferences.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvella {

class UserPrompts;

class TExportDatabase : public QDialog {
  Q_OBJECT
 public:
  // The browse dialog is shown through prompts, which must outlive the dialog.
  explicit TExportDatabase(UserPrompts& prompts, QWidget* parent = nullptr);

  // Shows settings, and databasePath with its extension replaced by "CSV" as the output.
  void Load(const CsvExportDialogSettings& settings, const std::string& databasePath);
  void Store(CsvExportDialogSettings& settings) const;
  std::string OutputFile() const;
  // Whether the output file was chosen with Browse, whose dialog asked before replacing it.
  bool ReplaceConfirmed() const;

  // The save dialog preset with the output file; the chosen name replaces it.
  void BrowseCSVClick();

  QLineEdit* CSVFileName;
  QPushButton* BrowseCSV;
  QCheckBox* UseQuotes;
  QCheckBox* FirstRecordFieldNames;
  QCheckBox* ExportWithinFilters;
  QRadioButton* FieldOrder;     // "Export Using" item 0
  QRadioButton* PhysicalOrder;  // "Export Using" item 1
  QComboBox* CsvEncodingChoice;  // "Windows-1252", "UTF-8", "UTF-8 with BOM"
  QPushButton* ToCSVButton;
  QPushButton* Cancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UserPrompts& prompts_;
  std::string browsedFile_;  // the last file Browse chose, "" after Load
};

}  // namespace corvella
