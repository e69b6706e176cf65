#pragma once
// A modal dialog holding one group of exclusive choices with OK and Cancel: the "Import
// Data" mode choice and the "Export Output Types" format choice.  The first choice is
// selected when the dialog is made.

#include <QDialog>
#include <vector>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace corvella {

class ChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  ChoiceDialog(const QString& title, const QString& groupTitle, const QStringList& choices,
               QWidget* parent = nullptr, const QString& cancelCaption = QString());

  // The selected choice, counted from 0.
  int Choice() const;
  void SetChoice(int index);
  // No choice selected: OK then takes none (Choice() is -1).
  void ClearChoice();
  QRadioButton* ChoiceButton(int index) const;

  QPushButton* OK;
  QPushButton* Cancel;

 protected:
  // Opens with the focus frame shown on its choice, as after a Tab: a dialog that starts
  // with no choice made (the print format's) showed no sign of where the keyboard was.
  void showEvent(QShowEvent* event) override;

 private:
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
};

// "Import Data": where the CSV file's records go (the values of CsvImportMode).
class TImportDataForm : public ChoiceDialog {
  Q_OBJECT
 public:
  explicit TImportDataForm(QWidget* parent = nullptr);
};

// "Export Output Types": which file the active database is exported to.
class TExportOutputForm : public ChoiceDialog {
  Q_OBJECT
 public:
  enum Format { Csv = 0, Workbook = 1, Document = 2, Html = 3, Xml = 4, Sqlite = 5, Json = 6 };
  explicit TExportOutputForm(QWidget* parent = nullptr);
};

}  // namespace corvella
