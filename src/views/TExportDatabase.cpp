/*
 * Lets the user choose the options and the output file of a CSV export; the export itself is not
 * done here. Load fills the controls from the stored settings, the user edits them, and after the
 * dialog is accepted Store and OutputFile read them back. Browse writes its choice into the file
 * name box and also remembers it in browsedFile_, so that ReplaceConfirmed can tell whether the
 * name now in the box is the one the save dialog asked about.
 */
#include "views/TExportDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "views/CoreText.h"
#include "views/FieldOrderChoice.h"
#include "views/FileNameExtension.h"
#include "views/OkCancelRow.h"
#include "views/QtPath.h"

namespace corvella {

TExportDatabase::TExportDatabase(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName("TExportDatabase");
  setWindowTitle(tr("Export Database"));

  auto* fileRow = new QHBoxLayout;
  auto* fileLabel = new QLabel(tr("&Output File"), this);
  fileRow->addWidget(fileLabel);
  CSVFileName = new QLineEdit(this);
  // The buddy makes the label's Alt+O shortcut move the focus to the file name box.
  fileLabel->setBuddy(CSVFileName);
  CSVFileName->setObjectName("CSVFileName");
  CSVFileName->setMinimumWidth(300);
  fileRow->addWidget(CSVFileName, 1);
  fileRow->addWidget(new QLabel(tr(" (.CSV)"), this));
  BrowseCSV = new QPushButton(tr("&Browse"), this);
  BrowseCSV->setObjectName("BrowseCSV");
  // Buttons in a QDialog are auto-default unless told otherwise; without this, Enter in the file
  // name box could press Browse instead of the export button.
  BrowseCSV->setAutoDefault(false);
  fileRow->addWidget(BrowseCSV);

  UseQuotes = new QCheckBox(tr("Place &Quotes around each Field"), this);
  UseQuotes->setObjectName("UseQuotes");
  FirstRecordFieldNames = new QCheckBox(tr("Create First &Line with Field Names"), this);
  FirstRecordFieldNames->setObjectName("FirstRecordFieldNames");
  ExportWithinFilters = new QCheckBox(tr("Only Export &Records Within Filter Range"), this);
  ExportWithinFilters->setObjectName("ExportWithinFilters");

  auto* encodingRow = new QHBoxLayout;
  auto* encodingLabel = new QLabel(tr("C&haracter Encoding"), this);
  encodingRow->addWidget(encodingLabel);
  CsvEncodingChoice = new QComboBox(this);
  encodingLabel->setBuddy(CsvEncodingChoice);
  CsvEncodingChoice->setObjectName("CsvEncoding");
  for (CsvEncoding encoding :
       {CsvEncoding::Windows1252, CsvEncoding::Utf8, CsvEncoding::Utf8WithBom}) {
    // The enum value travels as the item's data. Load and Store go by that data, so neither the
    // translated text nor the order of the items matters to the saved settings.
    CsvEncodingChoice->addItem(CoreText::Translate(std::string(CsvEncodingName(encoding))),
                               static_cast<int>(encoding));
  }
  encodingRow->addWidget(CsvEncodingChoice, 1);

  FieldOrderChoice exportUsing = FieldOrderChoice::Make(*this, tr("Export Using"), "ExportUsing");
  FieldOrder = exportUsing.fieldOrder;
  PhysicalOrder = exportUsing.physicalOrder;

  OkCancelRow buttons =
      OkCancelRow::Make(*this, {.ok = tr("&Export Database"), .okName = "ToCSVButton"});
  ToCSVButton = buttons.ok;
  Cancel = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fileRow);
  layout->addWidget(UseQuotes);
  layout->addWidget(FirstRecordFieldNames);
  layout->addWidget(ExportWithinFilters);
  layout->addWidget(exportUsing.box);
  layout->addLayout(encodingRow);
  layout->addLayout(buttons.layout);

  connect(BrowseCSV, &QPushButton::clicked, this, &TExportDatabase::BrowseCSVClick);
  // The button just closes the dialog with the accepted result; acting on it is up to the caller.
  connect(ToCSVButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TExportDatabase::Load(const CsvExportDialogSettings& settings,
                           const std::string& databasePath) {
  CSVFileName->setText(QtPath::ToQt(WithExtension(databasePath, "CSV")));
  // The name set above is a proposal that no save dialog has asked about, so an earlier
  // confirmation must not carry over to it.
  browsedFile_.clear();
  UseQuotes->setChecked(settings.useQuotes);
  FirstRecordFieldNames->setChecked(settings.firstRecordFieldNames);
  ExportWithinFilters->setChecked(settings.exportWithinFilters);
  (settings.exportUsing == 1 ? PhysicalOrder : FieldOrder)->setChecked(true);
  CsvEncodingChoice->setCurrentIndex(
      CsvEncodingChoice->findData(static_cast<int>(settings.csvEncoding)));
}

// Writes the options back in the form Load reads, with 1 for physical order and 0 for field order.
// The output file is not among the settings and is read through OutputFile.
void TExportDatabase::Store(CsvExportDialogSettings& settings) const {
  settings.useQuotes = UseQuotes->isChecked();
  settings.firstRecordFieldNames = FirstRecordFieldNames->isChecked();
  settings.exportWithinFilters = ExportWithinFilters->isChecked();
  settings.exportUsing = PhysicalOrder->isChecked() ? 1 : 0;
  settings.csvEncoding = static_cast<CsvEncoding>(CsvEncodingChoice->currentData().toInt());
}

std::string TExportDatabase::OutputFile() const {
  return QtPath::FromQt(CSVFileName->text());
}

void TExportDatabase::BrowseCSVClick() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = CORVELLA_TEXT("Core", "Export Database");
  request.filter =
      CORVELLA_TEXT("Core", "Comma Separated Value (.CSV) File|*.csv|All Files (*.*)|*.*");
  request.defaultExtension = "CSV";
  // The dialog starts from what the box holds now, including a name typed by hand.
  request.presetName = OutputFile();
  request.promptOverwrite = true;
  std::optional<std::string> chosen = prompts_.ChooseFile(request);
  if (!chosen || chosen->empty()) return;
  CSVFileName->setText(QtPath::ToQt(*chosen));
  // Read back from the box rather than taken from the dialog's answer, so both sides of the
  // comparison in ReplaceConfirmed have gone through the same conversion.
  browsedFile_ = OutputFile();
}

// Compares the box as it is now with the last browsed name. After browsing to a.csv the answer is
// true; changing the box to b.csv makes it false, and the caller then has to ask before replacing
// that file. The test for empty keeps an empty box after Load from counting as confirmed.
bool TExportDatabase::ReplaceConfirmed() const {
  return !browsedFile_.empty() && OutputFile() == browsedFile_;
}

void TExportDatabase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done at each showing, so a dialog that is used again starts in the file name box too.
  CSVFileName->setFocus();
}

}  // namespace corvella
