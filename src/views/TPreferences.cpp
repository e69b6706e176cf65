#include "views/TPreferences.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/PreferencesChoices.h"
#include "views/CoreText.h"
#include "views/GridFontConversion.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"

namespace corvella {

namespace {

// N is deduced from the table, so the list gets exactly its entries. Their order matters, since
// the settings are loaded and stored by index.
template <std::size_t N>
QComboBox* MakeList(QWidget* parent, const char* name, const std::array<const char*, N>& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (const char* item : items) list->addItem(CoreText::Translate(item));
  return list;
}

}  // namespace

TPreferences::TPreferences(QWidget* parent) : QDialog(parent) {
  setObjectName("TPreferences");
  setWindowTitle(tr("Preferences"));
  chooseFont = [](const QFont& current, QWidget* owner) -> std::optional<QFont> {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, current, owner, tr("Font"));
    if (!ok) return std::nullopt;
    return chosen;
  };

  DateFormat = MakeList(this, "DateFormat", PreferencesChoices::kDateFormats);
  TimeFormat = MakeList(this, "TimeFormat", PreferencesChoices::kTimeFormats);
  NumericFormat = MakeList(this, "NumericFormat", PreferencesChoices::kNumericFormats);
  auto* formats = new QFormLayout;
  formats->addRow(tr("&Date Format"), DateFormat);
  formats->addRow(tr("Time &Format"), TimeFormat);
  formats->addRow(tr("Nu&meric Format"), NumericFormat);
  UndoMemory = new QSpinBox(this);
  UndoMemory->setObjectName("UndoMemory");
  UndoMemory->setRange(0, Preferences::kMaxUndoMemoryMegabytes);
  UndoMemory->setSuffix(tr(" MB"));
  UndoMemory->setToolTip(
      tr("How much memory the undo history of each open database may keep; the oldest changes "
         "are forgotten first, and 0 keeps none."));
  formats->addRow(tr("&Undo Memory per Database"), UndoMemory);

  auto* separatorBox = new QGroupBox(tr(".CSV Separator Symbol"), this);
  separatorBox->setObjectName("CSVSeparatorSymbol");
  auto* separatorGroup = new QButtonGroup(this);
  auto* separatorLayout = new QHBoxLayout(separatorBox);
  for (std::size_t i = 0; i < CSVSeparatorSymbol.size(); ++i) {
    CSVSeparatorSymbol[i] =
        new QRadioButton(CoreText::Translate(PreferencesChoices::kSeparators[i]), separatorBox);
    separatorGroup->addButton(CSVSeparatorSymbol[i], static_cast<int>(i));
    separatorLayout->addWidget(CSVSeparatorSymbol[i]);
  }
  CSVSeparator = new QLineEdit(separatorBox);
  CSVSeparator->setObjectName("CSVSeparator");
  CSVSeparator->setMaxLength(1);
  CSVSeparator->setFixedWidth(30);
  separatorLayout->addWidget(CSVSeparator);
  connect(separatorGroup, &QButtonGroup::idClicked, this, &TPreferences::SeparatorChoiceClick);

  MinimizeToTray = new QCheckBox(tr("M&inimize Application To System Tray"), this);
  MinimizeToTray->setObjectName("MinimizeToTray");
  MinimizeToTray->setToolTip(tr("Needs a system tray (notification area) on the desktop."));
  TrayNote = new QLabel(
      tr("This desktop has no system tray: the program is minimized as other windows are."), this);
  TrayNote->setObjectName("TrayNote");
  TrayNote->setWordWrap(true);
  TrayNote->setIndent(20);
  TrayNote->hide();
  AutoInstallOption = new QCheckBox(
      tr("Automatically install file to Palm OS handheld user when file saved to a Palm user's "
         "&backup folder"),
      this);
  AutoInstallOption->setObjectName("AutoInstallOption");
  AutoSaveFiles = new QCheckBox(tr("Automatically save modifications &when file is closed."), this);
  AutoSaveFiles->setObjectName("AutoSaveFiles");

  auto* linkedBox =
      new QGroupBox(CoreText::Translate(PreferencesChoices::kExportLinkedAsTitle), this);
  linkedBox->setObjectName("ExportLinkedAs");
  auto* linkedLayout = new QVBoxLayout(linkedBox);
  for (std::size_t i = 0; i < ExportLinkedAs.size(); ++i) {
    ExportLinkedAs[i] =
        new QRadioButton(CoreText::Translate(PreferencesChoices::kExportLinkedAs[i]), linkedBox);
    linkedLayout->addWidget(ExportLinkedAs[i]);
  }

  FontSelectButton = new QPushButton(tr("&Select Font"), this);
  FontSelectButton->setObjectName("FontSelectButton");
  FontSelectButton->setAutoDefault(false);
  FontSample = new QLabel(this);
  FontSample->setObjectName("FontSample");
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(FontSelectButton);
  fontRow->addWidget(FontSample, 1);
  connect(FontSelectButton, &QPushButton::clicked, this, &TPreferences::FontSelectButtonClick);

  Advanced = new QPushButton(tr("Ad&vanced"), this);
  Advanced->setObjectName("Advanced");
  Advanced->setAutoDefault(false);
  connect(Advanced, &QPushButton::clicked, this, &TPreferences::AdvancedClick);
  OkCancelRow buttons = OkCancelRow::Make(*this, {.cancel = tr("C&ancel")});
  buttons.layout->insertWidget(0, Advanced);
  OK = buttons.ok;
  Cancel = buttons.cancel;
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(formats);
  layout->addWidget(separatorBox);
  layout->addWidget(MinimizeToTray);
  layout->addWidget(TrayNote);
  layout->addWidget(AutoInstallOption);
  layout->addWidget(AutoSaveFiles);
  layout->addWidget(linkedBox);
  layout->addLayout(fontRow);
  layout->addLayout(buttons.layout);
}

void TPreferences::AdvancedClick() {
  // The callback works on a copy, so a cancel leaves plugIns_ as it was even if the copy was
  // changed.
  PlugInSlots copy = plugIns_;
  if (!editPlugIns || !editPlugIns(copy)) return;
  plugIns_ = copy;
  // The program already uses the new plug-ins: the preferences can only be confirmed now.
  Cancel->setEnabled(false);
}

void TPreferences::reject() {
  // Ignoring the request keeps the dialog open. OK still works, as it goes through accept().
  if (Cancel->isEnabled()) QDialog::reject();
}

void TPreferences::Load(const Preferences& preferences, const FormatSettings& formats) {
  plugIns_ = preferences.plugIns;
  // Lifts the block left by an earlier AdvancedClick when the same dialog is loaded again.
  Cancel->setEnabled(true);
  auto select = [](QComboBox* list, int index) {
    // An index outside the list selects the first entry: with three entries, both -1 and 3 give 0.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
  };
  select(DateFormat, formats.dateFormat);
  select(TimeFormat, formats.timeFormat);
  // Entry 1 stands for the decimal comma; Store tests the same index.
  select(NumericFormat, formats.decimalComma ? 1 : 0);

  // A zero character counts as a comma, the same value Store gives an empty edit.
  char separator = preferences.csvSeparator == '\0' ? ',' : preferences.csvSeparator;
  CSVSeparator->setText(QtText::ToQt(std::string(1, separator)));
  PreferencesChoices::Separator choice = PreferencesChoices::SeparatorChoice(separator);
  CSVSeparatorSymbol[choice]->setChecked(true);
  // Checking the button from code does not run SeparatorChoiceClick, so the edit's visibility has
  // to be set here too.
  CSVSeparator->setVisible(PreferencesChoices::SeparatorEditVisible(choice));

  MinimizeToTray->setChecked(preferences.minimizeToTray);
  AutoInstallOption->setChecked(preferences.autoInstall);
  AutoSaveFiles->setChecked(preferences.autoSaveFiles);
  UndoMemory->setValue(preferences.undoMemoryMegabytes);
  // Any value but 0 selects the second button, and Store then writes 1: a loaded 5 comes back as
  // 1.
  ExportLinkedAs[preferences.exportLinkedAs != 0 ? 1 : 0]->setChecked(true);
  font_ = preferences.gridFont;
  ShowFont();
}

void TPreferences::Store(Preferences& preferences, FormatSettings& formats) const {
  preferences.plugIns = plugIns_;
  // With nothing selected the index is -1, stored as 0, which is also Load's fallback.
  formats.dateFormat = DateFormat->currentIndex() < 0 ? 0 : DateFormat->currentIndex();
  formats.timeFormat = TimeFormat->currentIndex() < 0 ? 0 : TimeFormat->currentIndex();
  formats.decimalComma = NumericFormat->currentIndex() == 1;

  // The edit decides, not the radio buttons: a named choice has already put its character there,
  // even while the edit is hidden.
  const std::string typed = QtText::FromQt(CSVSeparator->text());
  // An empty edit would write no separator at all; the comma is what reading makes of it.
  preferences.csvSeparator = typed.empty() ? ',' : typed[0];
  preferences.minimizeToTray = MinimizeToTray->isChecked();
  preferences.autoInstall = AutoInstallOption->isChecked();
  preferences.autoSaveFiles = AutoSaveFiles->isChecked();
  preferences.undoMemoryMegabytes = UndoMemory->value();
  preferences.exportLinkedAs = ExportLinkedAs[1]->isChecked() ? 1 : 0;
  preferences.gridFont = font_;
}

void TPreferences::ShowTrayAvailable(bool available) {
  // Only the note changes; the check box stays usable and its value is still stored.
  TrayNote->setVisible(!available);
}

void TPreferences::SeparatorChoiceClick(int choice) {
  if (choice < 0 || choice >= static_cast<int>(CSVSeparatorSymbol.size())) return;
  auto separator = static_cast<PreferencesChoices::Separator>(choice);
  const std::string typed = QtText::FromQt(CSVSeparator->text());
  char character =
      PreferencesChoices::SeparatorOfChoice(separator, typed.empty() ? '\0' : typed[0]);
  // A zero character means there is nothing to put in, so the text already in the edit stays.
  if (character != '\0') CSVSeparator->setText(QtText::ToQt(std::string(1, character)));
  // Already true after a click, but needed when code calls this method directly.
  CSVSeparatorSymbol[choice]->setChecked(true);
  CSVSeparator->setVisible(PreferencesChoices::SeparatorEditVisible(separator));
}

void TPreferences::FontSelectButtonClick() {
  if (!chooseFont) return;
  std::optional<QFont> chosen = chooseFont(ToQtFont(font_), this);
  if (!chosen) return;
  // Only what GridFont holds is kept; ShowFont converts it back, so the sample shows the stored
  // font rather than the one picked.
  font_ = FromQtFont(*chosen);
  ShowFont();
}

void TPreferences::ShowFont() {
  // A font named Sans at 10 points reads "Sans, 10", drawn in that font.
  FontSample->setText(QtText::ToQt(font_.name) + ", " + QString::number(font_.pointSize));
  FontSample->setFont(ToQtFont(font_));
}

}  // namespace corvella
