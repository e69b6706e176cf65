#include "views/TImportSelectFile.h"

#include <QCheckBox>
#include <filesystem>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "views/FieldOrderChoice.h"
#include "views/OkCancelRow.h"
#include "views/QtPath.h"
#include "views/QtText.h"

namespace corvella {

TImportSelectFile::TImportSelectFile(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName("TImportSelectFile");
  setWindowTitle(tr("Import File Information"));

  CSVFileName = new QLineEdit(this);
  CSVFileName->setObjectName("CSVFileName");
  CSVFileName->setMinimumWidth(300);
  BrowseCSV2 = new QPushButton(tr("&Browse"), this);
  BrowseCSV2->setObjectName("BrowseCSV2");
  BrowseCSV2->setAutoDefault(false);
  DatabaseNameLabel = new QLabel(tr("&Database Name"), this);
  DatabaseNameLabel->setObjectName("DatabaseNameLabel");
  DatabaseName = new QLineEdit(this);
  DatabaseName->setObjectName("DatabaseName");
  DatabaseName->setMaxLength(kDatabaseNameLength);

  auto* fields = new QGridLayout;
  auto* fileLabel = new QLabel(tr("I&nput File (.CSV)"), this);
  fileLabel->setBuddy(CSVFileName);
  DatabaseNameLabel->setBuddy(DatabaseName);
  fields->addWidget(fileLabel, 0, 0);
  fields->addWidget(CSVFileName, 0, 1);
  fields->addWidget(BrowseCSV2, 0, 2);
  fields->addWidget(DatabaseNameLabel, 1, 0);
  fields->addWidget(DatabaseName, 1, 1);

  HasFieldNames =
      new QCheckBox(tr("Input (.CSV) File &has Field Names as first Line of File"), this);
  HasFieldNames->setObjectName("HasFieldNames");
  HasFieldNames->setChecked(true);

  FieldOrderChoice importUsing = FieldOrderChoice::Make(*this, tr("Import Using"), "ImportUsing");
  FieldOrder = importUsing.fieldOrder;
  PhysicalOrder = importUsing.physicalOrder;

  OkCancelRow buttons =
      OkCancelRow::Make(*this, {.ok = tr("&Import from .CSV File"), .okName = "ToPDBButton"});
  ToPDBButton = buttons.ok;
  Cancel = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(HasFieldNames);
  layout->addWidget(importUsing.box);
  layout->addLayout(buttons.layout);

  SetDatabaseNameVisible(false);
  connect(BrowseCSV2, &QPushButton::clicked, this, &TImportSelectFile::BrowseCSV2Click);
  connect(ToPDBButton, &QPushButton::clicked, this, &TImportSelectFile::ToPDBButtonClick);
}

void TImportSelectFile::Load(const CsvImportDialogSettings& settings) {
  CSVFileName->setText(QtPath::ToQt(settings.csvFileName));
  DatabaseName->setText(QtText::ToQt(settings.databaseName));
  HasFieldNames->setChecked(settings.hasFieldNames);
  (settings.importUsing == 1 ? PhysicalOrder : FieldOrder)->setChecked(true);
}

// The database name is stored even while its edit is hidden, so the name loaded earlier is not
// lost by an import that does not ask for one.
void TImportSelectFile::Store(CsvImportDialogSettings& settings) const {
  settings.csvFileName = CsvFile();
  settings.databaseName = NameOfDatabase();
  settings.hasFieldNames = HasNames();
  settings.importUsing = PhysicalOrderChosen() ? 1 : 0;
}

void TImportSelectFile::SetDatabaseNameVisible(bool visible) {
  DatabaseNameLabel->setVisible(visible);
  DatabaseName->setVisible(visible);
}

// isHidden tells only whether the edit itself was hidden. isVisible would also be false as long as
// the dialog is not on the screen, and the answer would then be wrong before it is shown.
bool TImportSelectFile::DatabaseNameVisible() const {
  return !DatabaseName->isHidden();
}

std::string TImportSelectFile::CsvFile() const {
  return QtPath::FromQt(CSVFileName->text());
}
std::string TImportSelectFile::NameOfDatabase() const {
  return QtText::FromQt(DatabaseName->text());
}
bool TImportSelectFile::HasNames() const {
  return HasFieldNames->isChecked();
}
bool TImportSelectFile::PhysicalOrderChosen() const {
  return PhysicalOrder->isChecked();
}

void TImportSelectFile::BrowseCSV2Click() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  request.title = CORVELLA_TEXT("Core", "Import File Information");
  request.filter = CORVELLA_TEXT("Core",
                                 "Comma Separated Value (CSV) Files (*.CSV)|*.CSV|SQLite "
                                 "Databases (*.SQLITE;*.DB)|*.SQLITE;*.DB|All Files (*.*)|*.*");
  request.defaultExtension = "CSV";
  request.presetName = CsvFile();
  std::optional<std::string> chosen = prompts_.ChooseFile(request);
  if (chosen && !chosen->empty()) CSVFileName->setText(QtPath::ToQt(*chosen));
}

void TImportSelectFile::ToPDBButtonClick() {
  std::error_code error;
  if (CSVFileName->text().isEmpty() || !std::filesystem::is_regular_file(CsvFile(), error)) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "You must select a valid CSV file name above!"),
                         CORVELLA_TEXT("Core", "Error"), MessageIcon::Warning);
    return;
  }
  if (DatabaseNameVisible() && DatabaseName->text().isEmpty()) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "You must first enter a database name above!"),
                         CORVELLA_TEXT("Core", "Error"), MessageIcon::Warning);
    return;
  }
  accept();
}

// Runs at each showing, so a dialog opened again starts in the file name and not where the focus
// was last.
void TImportSelectFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CSVFileName->setFocus();
}

}  // namespace corvella
