#include "views/TPlugInConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/OkCancelRow.h"
#include "views/QtPath.h"
#include "views/QtText.h"

namespace corvella {

namespace {

// An entry's index is cast to PlugInKind and back, so the order here has to follow that
// enumeration's values. The macro only marks the texts for translation; tr() looks them up when
// the constructor fills the lists.
const char* const kKindItems[] = {
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Do Nothing"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Export Records"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Import Records"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Run External Program"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Save Current File"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Load File"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Reload Current File"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Close Current File")};
// Tied to CsvImportMode in the same way: the index of an entry is the value of the mode.
const char* const kImportItems[] = {
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Into New Database"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Replacing Records"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig", "Appending Records")};
// Help texts only: this dialog neither expands nor checks the macros, and stores the fields as
// typed.
const char* const kMacroHelp[] = {
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig",
                      "PREVIOUSACTIONFILENAME - File Name used in Previous action"),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig",
                      "CURRENTFILENAME - File name of currently active database."),
    QT_TRANSLATE_NOOP(
        "corvella::TPlugInConfig",
        "CURRENTFILENAMEONLY - File name (minus .PDB extension) of currently active database."),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig",
                      "DATABASENAME - Database Name of currently active database."),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig",
                      "BROWSEOPENFILENAME - Present user with an open file dialog box, asking "
                      "which file to open."),
    QT_TRANSLATE_NOOP("corvella::TPlugInConfig",
                      "BROWSESAVEFILENAME - Present user with a save file dialog box, asking which "
                      "file to save."),
};

// Object names count actions from 1 while the code counts from 0: Named("Plug1Action%1", 0) gives
// "Plug1Action1".
QString Named(const char* format, int action) {
  return QString(format).arg(action + 1);
}

}  // namespace

// The flags follow the order of Shown's members, so ExportRecords shows the four check boxes and
// the file name but no import options or command line. The switch has no default, which lets a
// compiler warn about a kind without a case; such a value ends at the last return with everything
// hidden.
TPlugInConfig::Shown TPlugInConfig::ShownFor(PlugInKind kind) {
  switch (kind) {
    case PlugInKind::ExportRecords:
      return {true, true, false, false, true};
    case PlugInKind::ImportRecords:
      return {true, false, true, false, true};
    case PlugInKind::RunExternal:
      return {false, false, false, true, false};
    case PlugInKind::SaveCurrentFile:
    case PlugInKind::LoadFile:
      return {false, false, false, false, true};
    case PlugInKind::DoNothing:
    case PlugInKind::ReloadFile:
    case PlugInKind::CloseFile:
      break;
  }
  return {false, false, false, false, false};
}

TPlugInConfig::TPlugInConfig(QWidget* parent) : QDialog(parent) {
  setObjectName("TPlugInConfig");
  setWindowTitle(tr("Plug-In Configuration"));
  auto* layout = new QVBoxLayout(this);

  // One grid for the plug-in and its three actions, so that their controls line up.
  auto* grid = new QGridLayout;
  PlugIn = new QComboBox(this);
  PlugIn->setObjectName("PlugIn");
  for (int i = 1; i <= kPlugInSlotCount; ++i) PlugIn->addItem(tr("Plug-In %1").arg(i));
  PlugInName = new QLineEdit(this);
  PlugInName->setObjectName("PlugInName");
  PlugInName->setMaxLength(static_cast<int>(PlugInSlot::kMaxName));
  auto* plugInLabel = new QLabel(tr("&Select Plug-In"), this);
  plugInLabel->setBuddy(PlugIn);
  auto* nameLabel = new QLabel(tr("&Name:"), this);
  nameLabel->setBuddy(PlugInName);
  grid->addWidget(plugInLabel, 0, 0);
  grid->addWidget(PlugIn, 0, 1);
  grid->addWidget(nameLabel, 1, 0);
  grid->addWidget(PlugInName, 1, 1, 1, 2);

  constexpr int maxText = static_cast<int>(PlugInAction::kMaxText);
  for (int a = 0; a < PlugInSlot::kActionCount; ++a) {
    ActionControls& c = Actions[a];
    const int row = 2 + 4 * a;  // the action's kind, command line, parameters and file name
    c.kind = new QComboBox(this);
    c.kind->setObjectName(Named("Plug1Action%1", a));
    for (const char* item : kKindItems) c.kind->addItem(tr(item));
    auto check = [this, a](const char* caption, const char* suffix) {
      auto* box = new QCheckBox(tr(caption), this);
      box->setObjectName(Named("Plug1Action%1", a) + suffix);
      return box;
    };
    c.fieldNames = check(QT_TR_NOOP("Field Names"), "FieldNames");
    c.physicalOrder = check(QT_TR_NOOP("Physical Order"), "PhysicalOrder");
    c.filtered = check(QT_TR_NOOP("Filtered Only"), "Filtered");
    c.quotes = check(QT_TR_NOOP("Quotes"), "Quotes");
    c.importOptions = new QComboBox(this);
    c.importOptions->setObjectName(Named("Plug1Action%1ImportOptions", a));
    for (const char* item : kImportItems) c.importOptions->addItem(tr(item));
    auto edit = [this](const QString& name) {
      auto* line = new QLineEdit(this);
      line->setObjectName(name);
      line->setMaxLength(maxText);
      return line;
    };
    c.commandLineLabel = new QLabel(tr("Command Line"), this);
    c.commandLine = edit(Named("Plug1Action%1CommandLine", a));
    c.parametersLabel = new QLabel(tr("Parameters"), this);
    c.parameters = edit(Named("Plug1Action%1CommandLineParams", a));
    c.fileNameLabel = new QLabel(tr("FileName:"), this);
    c.fileName = edit(Named("Action%1FileName", a));

    c.commandLineLabel->setBuddy(c.commandLine);
    c.parametersLabel->setBuddy(c.parameters);
    c.fileNameLabel->setBuddy(c.fileName);
    auto* kindLabel = new QLabel(tr("Action&%1:").arg(a + 1), this);
    kindLabel->setBuddy(c.kind);
    c.importOptions->setAccessibleName(tr("Action%1: import options").arg(a + 1));
    grid->addWidget(kindLabel, row, 0);
    grid->addWidget(c.kind, row, 1);
    auto* options = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(c.fieldNames), static_cast<QWidget*>(c.physicalOrder),
                       static_cast<QWidget*>(c.filtered), static_cast<QWidget*>(c.quotes),
                       static_cast<QWidget*>(c.importOptions)}) {
      options->addWidget(w);
    }
    options->addStretch(1);
    grid->addLayout(options, row, 2);
    grid->addWidget(c.commandLineLabel, row + 1, 0);
    grid->addWidget(c.commandLine, row + 1, 1, 1, 2);
    grid->addWidget(c.parametersLabel, row + 2, 0);
    grid->addWidget(c.parameters, row + 2, 1, 1, 2);
    grid->addWidget(c.fileNameLabel, row + 3, 0);
    grid->addWidget(c.fileName, row + 3, 1, 1, 2);
    connect(c.kind, &QComboBox::currentIndexChanged, this, [this, a] { ActionKindChange(a); });
  }

  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);

  auto* help = new QGroupBox(
      tr("These can be used as macros for inserting various information into the Command Line, "
         "Parameters, and File Name fields."),
      this);
  auto* helpLayout = new QVBoxLayout(help);
  for (const char* text : kMacroHelp) helpLayout->addWidget(new QLabel(tr(text), help));
  layout->addWidget(help);

  OkCancelNames names;
  names.cancel = tr("C&ancel");
  OkCancelRow row = OkCancelRow::Make(*this, names);
  OK = row.ok;
  Cancel = row.cancel;
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(row.layout);

  connect(PlugIn, &QComboBox::activated, this, &TPlugInConfig::PlugInChange);
  Load(PlugInSlots{});
}

void TPlugInConfig::Load(const PlugInSlots& plugIns) {
  slots_ = plugIns;
  PlugIn->setCurrentIndex(0);
  LoadSlot(0);
}

void TPlugInConfig::Store(PlugInSlots& plugIns) {
  // Edits to the shown slot exist only in the controls until now; without this step they would be
  // missing from the result.
  StoreSlot(shown_);
  plugIns = slots_;
}

void TPlugInConfig::PlugInChange(int index) {
  if (index < 0 || index >= kPlugInSlotCount) return;
  // Has to precede LoadSlot, which overwrites the controls and shown_. Going from slot 0 to slot 2
  // writes the controls to slots_[0], then fills them from slots_[2].
  StoreSlot(shown_);
  // Changes nothing after the user's own choice, but keeps the list in step when code calls this
  // method.
  PlugIn->setCurrentIndex(index);
  LoadSlot(index);
}

void TPlugInConfig::ActionKindChange(int action) {
  const ActionControls& c = Actions[action];
  // With no entry selected the index is -1, which counts as kind 0.
  const Shown shown = ShownFor(static_cast<PlugInKind>(std::max(0, c.kind->currentIndex())));
  c.fieldNames->setVisible(shown.fieldNamesAndOrder);
  c.physicalOrder->setVisible(shown.fieldNamesAndOrder);
  c.filtered->setVisible(shown.filteredAndQuotes);
  c.quotes->setVisible(shown.filteredAndQuotes);
  c.importOptions->setVisible(shown.importOptions);
  for (QWidget* w :
       {static_cast<QWidget*>(c.commandLineLabel), static_cast<QWidget*>(c.commandLine),
        static_cast<QWidget*>(c.parametersLabel), static_cast<QWidget*>(c.parameters)}) {
    w->setVisible(shown.commandLine);
  }
  c.fileNameLabel->setVisible(shown.fileName);
  c.fileName->setVisible(shown.fileName);
}

void TPlugInConfig::LoadSlot(int index) {
  shown_ = index;
  const PlugInSlot& slot = slots_[index];
  PlugInName->setText(QtText::ToQt(slot.name));
  for (int a = 0; a < PlugInSlot::kActionCount; ++a) {
    const PlugInAction& action = slot.actions[a];
    ActionControls& c = Actions[a];
    c.kind->setCurrentIndex(static_cast<int>(action.kind));
    c.fieldNames->setChecked(action.fieldNames);
    c.physicalOrder->setChecked(action.physicalOrder);
    c.filtered->setChecked(action.filtered);
    c.quotes->setChecked(action.quotes);
    c.importOptions->setCurrentIndex(static_cast<int>(action.importMode));
    // A command, its parameters and its file are the system's text, as it runs them.
    c.commandLine->setText(QtPath::ToQt(action.command));
    c.parameters->setText(QtPath::ToQt(action.parameters));
    c.fileName->setText(QtPath::ToQt(action.file));
    ActionKindChange(a);
  }
}

void TPlugInConfig::StoreSlot(int index) {
  PlugInSlot& slot = slots_[index];
  slot.name = QtText::FromQt(PlugInName->text());
  for (int a = 0; a < PlugInSlot::kActionCount; ++a) {
    PlugInAction& action = slot.actions[a];
    const ActionControls& c = Actions[a];
    action.kind = static_cast<PlugInKind>(std::max(0, c.kind->currentIndex()));
    action.fieldNames = c.fieldNames->isChecked();
    action.physicalOrder = c.physicalOrder->isChecked();
    action.filtered = c.filtered->isChecked();
    action.quotes = c.quotes->isChecked();
    action.importMode = static_cast<CsvImportMode>(std::max(0, c.importOptions->currentIndex()));
    action.command = QtPath::FromQt(c.commandLine->text());
    action.parameters = QtPath::FromQt(c.parameters->text());
    action.file = QtPath::FromQt(c.fileName->text());
  }
}

}  // namespace corvella
