/*
 * Edits one field definition of a database. LoadField copies a slot's stored values into the
 * controls, and ShowTypeControls must follow it; each later change of type calls it again to show
 * what ControlsOf lists for that type. The controls themselves hold what the user enters: OK
 * merely closes the form, and the opener then calls ApplyField, which gathers them with Entries
 * and passes them to FieldDefinitionChange. Popup items are the exception, since their editor
 * works on the database directly.
 */
#include "views/TEditFieldForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "exchange/DatabaseSecurity.h"
#include "views/CoreText.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"
#include "views/TEditPopupList.h"

namespace corvella {

namespace {

// Only marked for translation here and translated where shown; the context must stay the class
// name, or tr() and translate() would not find the texts.
const char* const kNoField = QT_TRANSLATE_NOOP("corvella::TEditFieldForm", "No Field");
const char* const kNoValue = QT_TRANSLATE_NOOP("corvella::TEditFieldForm", "No Value");

// Which optional controls a type shows.
struct TypeControls {
  // Order matters: ControlsOf fills these flags by position, so a flag added or moved here needs
  // the same change in each row of its table.
  bool pixels, maxCharacters, decimalPlaces, defaultValue, exportField, visible, dateBehaviour,
      timeBehaviour, otherDatabase, otherFieldNumber, showValueFrom, group, editPopups,
      popupsAppend, calculation;
};

// clang-format off
TypeControls ControlsOf(FieldType type) {
  //                                    pix    max    dec    deflt  export visib  date   time   othDB  othNo  show   group  edPop  append calc
  switch (type) {
    case FieldType::Text:       return {true,  true,  false, false, true,  true,  false, false, false, false, false, false, true,  true,  false};
    case FieldType::Integer:    return {true,  false, false, false, true,  true,  false, false, false, false, false, false, true,  true,  false};
    case FieldType::Float:      return {true,  false, true,  false, true,  true,  false, false, false, false, false, false, true,  true,  false};
    case FieldType::PopUp:      return {true,  false, false, true,  true,  true,  false, false, false, false, false, false, true,  false, false};
    case FieldType::CheckBox:
    case FieldType::Unique:     return {true,  false, false, false, true,  true,  false, false, false, false, false, false, false, false, false};
    case FieldType::Image:      return {false, false, false, false, false, true,  false, false, false, false, false, false, false, false, false};
    case FieldType::Date:       return {true,  false, false, false, true,  true,  true,  false, false, false, false, false, false, false, false};
    case FieldType::Time:       return {true,  false, false, false, true,  true,  false, true,  false, false, false, false, false, false, false};
    case FieldType::Link:       return {false, false, false, false, true,  true,  false, false, true,  true,  true,  false, false, false, false};
    case FieldType::Linked:     return {true,  false, false, false, true,  true,  false, false, true,  true,  false, false, false, false, false};
    case FieldType::Note:       return {true,  false, false, false, true,  true,  false, false, false, false, false, false, true,  true,  false};
    case FieldType::Heading:    return {false, false, false, false, true,  true,  false, false, false, false, false, false, false, false, false};
    case FieldType::DBPopup:    return {true,  true,  false, false, true,  true,  false, false, true,  true,  false, true,  false, true,  false};
    case FieldType::Calculated: return {true,  false, false, false, true,  true,  false, false, false, false, false, false, false, false, true};
    // A type without a row shows none of the optional controls, which leaves the name and the type
    // list.
    default:                    return {};
  }
}
// clang-format on

// The file last chosen with Browse, offered again next time.
std::string& LastOtherDatabase() {
  // One string for the whole process, so a choice outlives the form it was made in; it starts
  // empty.
  static std::string last;
  return last;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(items);
  return list;
}

QLineEdit* Edit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

void FillFieldNames(QComboBox* list, const MasterRecord& settings) {
  list->clear();
  // This puts each slot one entry further down: slot 0 is entry 1. As the first entry of an empty
  // list it also becomes the current one, so a fill leaves the list at "No Field".
  list->addItem(QCoreApplication::translate("corvella::TEditFieldForm", kNoField));
  for (const FieldDefinition& field : settings.fields) list->addItem(QtText::ToQt(field.Name()));
}

// "No Field" for a stored 255 (or any byte that names no slot), else the slot's entry.
int PositionOfSlot(std::uint8_t slot) {
  return slot < kFieldSlots ? slot + 1 : 0;
}

}  // namespace

TEditFieldForm::DatabaseChooser& TEditFieldForm::DatabaseBrowser() {
  // Shared by all forms. While a chooser is set, Browse asks it instead of showing the file
  // prompt; it starts unset.
  static DatabaseChooser browser;
  return browser;
}

TEditFieldForm::TEditFieldForm(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName("TEditFieldForm");
  setWindowTitle(tr("Edit Field"));
  runDialog = [](QDialog& dialog) { return dialog.exec(); };

  FieldName = Edit(this, "FieldName", 19);
  FieldTypesList = new QComboBox(this);
  FieldTypesList->setObjectName("FieldTypesList");
  // Entries go in by type code, so an entry's index is its FieldType, and SelectedType and
  // LoadField can cast between the two.
  for (int code = 0; code < kFieldTypeCount; ++code) {
    FieldTypesList->addItem(CoreText::Translate(FieldTypeName(static_cast<FieldType>(code))));
  }
  FieldTypesList->setMaxVisibleItems(kFieldTypeCount);
  Visible = Box(this, "Visible", tr("&Visible in Edit Record Screen"));
  Export = Box(this, "Export", tr("E&xport Field to Text/Print Field"));
  PixelsShown = Edit(this, "PixelsShown", 3);
  MaxCharacters = Edit(this, "MaxCharacters", 0);
  DecimalPlaces = List(this, "DecimalPlaces", {"0", "1", "2", "3", "4"});
  DefaultValue = List(this, "DefaultValue", {});
  // The index is the stored behaviour number, so the order of the entries is fixed. Dates use 0 to
  // 3, and the times below 0 to 2.
  DateBehavior = List(this, "DateBehavior",
                      {tr("Ask User for Date"), tr("Date Record Added"), tr("Date Record Modified"),
                       tr("Current Date")});
  TimeBehavior =
      List(this, "TimeBehavior",
           {tr("Ask User for Time"), tr("Time Record Added"), tr("Time Record Modified")});
  OtherDatabase = Edit(this, "OtherDatabase", 20);
  BrowseOtherDatabaseButton = new QPushButton(tr("&Browse"), this);
  BrowseOtherDatabaseButton->setObjectName("BrowseOtherDatabaseButton");
  OtherFieldNumber = Edit(this, "OtherFieldNumber", 2);
  ShowValueFrom = List(this, "ShowValueFrom", {});
  Group = Edit(this, "Group", 3);
  PopupsAppend = Box(this, "PopupsAppend", tr("Pop&ups Append"));
  EditPopupsButton = new QPushButton(tr("&Edit Popups"), this);
  EditPopupsButton->setObjectName("EditPopupsButton");
  Value1 = List(this, "Value1", {});
  Value2 = List(this, "Value2", {});
  Operation = new QComboBox(this);
  Operation->setObjectName("Operation");
  // Relies on the operations being numbered from 0 without gaps and ending with Average; the index
  // is then the stored code. The result formats below work the same way, up to OneDecimal.
  for (int op = 0; op <= static_cast<int>(CalcOperation::Average); ++op) {
    Operation->addItem(CoreText::Translate(CalcOperationName(static_cast<CalcOperation>(op))));
  }
  ResultFormat = new QComboBox(this);
  ResultFormat->setObjectName("ResultFormat");
  for (int format = 0; format <= static_cast<int>(CalcResultFormat::OneDecimal); ++format) {
    ResultFormat->addItem(
        CoreText::Translate(CalcResultFormatName(static_cast<CalcResultFormat>(format))));
  }
  Operand1 = Edit(this, "Operand1", 8);
  Operand2 = Edit(this, "Operand2", 8);
  PrevRecord1 = Box(this, "PrevRecord1", tr("Prev&ious Record"));
  PrevRecord2 = Box(this, "PrevRecord2", tr("Previo&us Record"));
  OkCancelRow buttons = OkCancelRow::Make(*this, {tr("&OK"), "OK", tr("C&ancel"), "Cancel"});
  OK = buttons.ok;
  Cancel = buttons.cancel;
  disconnect(Cancel, nullptr, this, nullptr);

  // One row per control, top to bottom in the order the tab key walks them.
  auto* grid = new QGridLayout;
  int row = 0;
  std::vector<QWidget*> tabOrder;
  // A labelled row has its label in column 0 and its control in column 1. With an empty label the
  // control starts at column 0 and spans both. A widget given as beside shares the control's cell
  // and follows it in the tab order.
  auto addRow = [&](const QString& label, QWidget* control, QWidget* beside = nullptr) {
    tabOrder.push_back(control);
    if (beside) tabOrder.push_back(beside);
    if (!label.isEmpty()) grid->addWidget(AddLabel(label, control), row, 0);
    if (beside) {
      auto* pair = new QHBoxLayout;
      pair->addWidget(control, 1);
      pair->addWidget(beside);
      grid->addLayout(pair, row, label.isEmpty() ? 0 : 1, 1, label.isEmpty() ? 2 : 1);
    } else {
      grid->addWidget(control, row, label.isEmpty() ? 0 : 1, 1, label.isEmpty() ? 2 : 1);
    }
    ++row;
  };
  addRow(tr("Field &Name:"), FieldName);
  addRow(tr("Field T&ype:"), FieldTypesList);
  addRow(QString(), Visible);
  addRow(QString(), Export);
  addRow(tr("&Pixels Shown in List View"), PixelsShown);
  addRow(tr("&Max Characters"), MaxCharacters);
  addRow(tr("Places after &Decimal"), DecimalPlaces);
  addRow(tr("De&fault Value"), DefaultValue);
  // One "Behavior" label for whichever of the two lists is shown.
  behaviourLabel_ = new QLabel(tr("Be&havior"), this);
  behaviourLabel_->setObjectName("BehaviorLabel");
  auto* behaviours = new QHBoxLayout;
  behaviours->addWidget(DateBehavior, 1);
  behaviours->addWidget(TimeBehavior, 1);
  // These two lists bypass addRow because they share a label, so they enter the tab order by hand,
  // between DefaultValue and OtherDatabase.
  tabOrder.push_back(DateBehavior);
  tabOrder.push_back(TimeBehavior);
  grid->addWidget(behaviourLabel_, row, 0);
  grid->addLayout(behaviours, row++, 1);
  addRow(tr("Other Da&tabase Name"), OtherDatabase, BrowseOtherDatabaseButton);
  addRow(tr("Other F&ield Number"), OtherFieldNumber);
  addRow(tr("&Show Value From"), ShowValueFrom);
  addRow(tr("&Group (Value of 0 = None)"), Group);
  addRow(QString(), PopupsAppend, EditPopupsButton);
  addRow(tr("Value &1"), Value1);
  addRow(tr("&Constant Value"), Operand1);
  addRow(QString(), PrevRecord1);
  addRow(tr("Opera&tion"), Operation);
  addRow(tr("Value &2"), Value2);
  addRow(tr("Constant Va&lue"), Operand2);
  addRow(QString(), PrevRecord2);
  addRow(tr("&Result Format"), ResultFormat);
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons.layout);
  // Rows come and go with the field type; this keeps the window from being smaller than the rows
  // now shown need.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  // The controls are made in another order than they are laid out; the tab key follows the
  // rows from top to bottom.
  tabOrder.push_back(OK);
  tabOrder.push_back(Cancel);
  // Each call links one pair of neighbours, so the chain is built from the front.
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  // Connected after the lists are filled above, so that filling them runs none of these handlers.
  connect(FieldTypesList, &QComboBox::currentIndexChanged, this,
          &TEditFieldForm::FieldTypesListChange);
  connect(Value1, &QComboBox::currentIndexChanged, this, &TEditFieldForm::Value1Change);
  connect(Value2, &QComboBox::currentIndexChanged, this, &TEditFieldForm::Value2Change);
  connect(EditPopupsButton, &QPushButton::clicked, this, &TEditFieldForm::EditPopupsButtonClick);
  connect(BrowseOtherDatabaseButton, &QPushButton::clicked, this,
          &TEditFieldForm::BrowseOtherDatabaseButtonClick);
  connect(OK, &QPushButton::clicked, this, &TEditFieldForm::OKClick);
  connect(Cancel, &QPushButton::clicked, this, &TEditFieldForm::CancelClick);
}

QLabel* TEditFieldForm::AddLabel(const QString& text, QWidget* control) {
  auto* label = new QLabel(text, this);
  label->setObjectName(control->objectName() + "Label");
  label->setBuddy(control);
  labels_[control] = label;
  return label;
}

QLabel* TEditFieldForm::LabelOf(QWidget* control) const {
  auto found = labels_.find(control);
  // Null for a control without a label of its own: the check boxes, the buttons and the two
  // behaviour lists, which share behaviourLabel_.
  return found == labels_.end() ? nullptr : found->second;
}

void TEditFieldForm::Show(QWidget* control, bool shown) {
  control->setVisible(shown);
  if (QLabel* label = LabelOf(control)) label->setVisible(shown);
}

void TEditFieldForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FieldName->selectAll();
  FieldName->setFocus();
}

FieldType TEditFieldForm::SelectedType() const {
  // No selection is -1 and counts as type code 0 here. ApplyField tests for that case itself and
  // then applies nothing.
  return static_cast<FieldType>(std::max(FieldTypesList->currentIndex(), 0));
}

void TEditFieldForm::LoadField(MasterRecord& settings, int slot, CorvellaPDB& database) {
  // Both addresses are kept, so the objects must live until the last use of the form. slot is used
  // as an index without a check and has to be valid already.
  settings_ = &settings;
  database_ = &database;
  FieldSlot = slot;
  const FieldDefinition& field = settings.fields[slot];
  FillFieldNames(Value1, settings);
  FillFieldNames(Value2, settings);
  FillFieldNames(ShowValueFrom, settings);
  setWindowTitle(tr("Edit Field %1").arg(slot + 1));

  // The type is set before ShownType, so that loading causes no side effect of a change.
  ShownType = field.type;
  {
    // Silences the list for this block only. Its signal would otherwise call ShowTypeControls
    // while the remaining controls still hold old values.
    QSignalBlocker quiet(FieldTypesList);
    const int code = static_cast<int>(field.type);
    FieldTypesList->setCurrentIndex(code < kFieldTypeCount ? code : 0);
  }
  FieldName->setText(QtText::ToQt(field.Name()));
  Visible->setChecked(field.visible != 0);
  Export->setChecked(field.exportFlag != 0);
  PopupsAppend->setChecked(field.popupsAppend != 0);
  MaxCharacters->setText(QString::number(field.maxChars));
  // maxChars serves both controls, as a character limit in one and as decimal places in the other.
  // A stored 2 selects entry 2; a stored 20 selects entry 4, the last.
  DecimalPlaces->setCurrentIndex(field.maxChars <= 4 ? field.maxChars : 4);
  PixelsShown->setText(QString::number(field.pixelsShown));

  // operand1 means something else in other types, such as a slot in a Link, so it counts as an
  // item number only for a PopUp. A stored 255 and all other types give -1, which
  // FillDefaultValues turns into "No Value".
  DefaultItem = field.type == FieldType::PopUp && field.operand1 != 255 ? field.operand1 : -1;
  FillDefaultValues();
  // One stored number feeds both lists. A 3 selects "Current Date" here but lies past the end of
  // the times, which then fall back to entry 0.
  DateBehavior->setCurrentIndex(field.behaviour < DateBehavior->count() ? field.behaviour : 0);
  TimeBehavior->setCurrentIndex(field.behaviour < TimeBehavior->count() ? field.behaviour : 0);

  const bool linking = field.type == FieldType::Link || field.type == FieldType::Linked ||
                       field.type == FieldType::DBPopup;
  OtherDatabase->setText(linking ? QtText::ToQt(field.OtherDatabaseName()) : QString());
  // Field numbers are stored from 0 and shown from 1: a stored 4 appears as 5.
  OtherFieldNumber->setText(linking ? QString::number(field.otherField + 1) : QString());
  Group->setText(field.type == FieldType::DBPopup ? QString::number(field.dbPopupGroup) : "0");
  ShowValueFrom->setCurrentIndex(field.type == FieldType::Link ? PositionOfSlot(field.operand1)
                                                               : 0);

  const bool calculated = field.type == FieldType::Calculated;
  // Other types get neutral values in the calculation controls, so that a switch to Calculated
  // starts from "No Field" and empty constants instead of reading their operands as slots.
  Operation->setCurrentIndex(calculated && field.operation < Operation->count() ? field.operation
                                                                                : 0);
  const int format = static_cast<int>(field.ResultFormat());
  ResultFormat->setCurrentIndex(calculated && format <= 6 ? format : 0);
  Value1->setCurrentIndex(calculated ? PositionOfSlot(field.operand1) : 0);
  Value2->setCurrentIndex(calculated ? PositionOfSlot(field.operand2) : 0);
  // An operand of kFieldSlots or more names no field, which marks it as a constant: its list then
  // stands at "No Field" and the edit takes the constant's text. Below that limit the edit stays
  // empty and the previous-record flag is used instead.
  const bool constant1 = calculated && field.operand1 >= kFieldSlots;
  const bool constant2 = calculated && field.operand2 >= kFieldSlots;
  Operand1->setText(constant1 ? QtText::ToQt(field.Constant1()) : QString());
  Operand2->setText(constant2 ? QtText::ToQt(field.Constant2()) : QString());
  PrevRecord1->setChecked(calculated && !constant1 && field.UsesPreviousRecord(0));
  PrevRecord2->setChecked(calculated && !constant2 && field.UsesPreviousRecord(1));
}

void TEditFieldForm::FillDefaultValues() {
  DefaultValue->clear();
  if (database_) {
    for (int item = 0; item < database_->GetPopupItemCount(FieldSlot); ++item) {
      DefaultValue->addItem(QtText::ToQt(database_->GetPopupItemText(FieldSlot, item)));
    }
  }
  DefaultValue->addItem(tr(kNoValue));
  const int noValue = DefaultValue->count() - 1;
  // "No Value" comes last. With three items it is entry 3: a DefaultItem of 1 selects entry 1,
  // while -1, or 3 and above, selects "No Value".
  DefaultValue->setCurrentIndex(DefaultItem >= 0 && DefaultItem < noValue ? DefaultItem : noValue);
}

void TEditFieldForm::ShowTypeControls() {
  // ShownType holds the previous type until the end of this method, and the resets below compare
  // it with the new one. On the first call after loading a known type the two are equal, so the
  // loaded values stay.
  const FieldType type = SelectedType();
  const TypeControls shown = ControlsOf(type);
  Show(PixelsShown, shown.pixels);
  Show(MaxCharacters, shown.maxCharacters);
  Show(DecimalPlaces, shown.decimalPlaces);
  Show(DefaultValue, shown.defaultValue);
  Show(Export, shown.exportField);
  Show(Visible, shown.visible);
  DateBehavior->setVisible(shown.dateBehaviour);
  TimeBehavior->setVisible(shown.timeBehaviour);
  behaviourLabel_->setVisible(shown.dateBehaviour || shown.timeBehaviour);
  // The label's shortcut key must lead to the list that is visible now.
  behaviourLabel_->setBuddy(shown.timeBehaviour ? TimeBehavior : DateBehavior);
  Show(OtherDatabase, shown.otherDatabase);
  BrowseOtherDatabaseButton->setVisible(shown.otherDatabase);
  Show(OtherFieldNumber, shown.otherFieldNumber);
  Show(ShowValueFrom, shown.showValueFrom);
  Show(Group, shown.group);
  Show(EditPopupsButton, shown.editPopups);
  Show(PopupsAppend, shown.popupsAppend);
  for (QWidget* calc : {static_cast<QWidget*>(Value1), static_cast<QWidget*>(Value2),
                        static_cast<QWidget*>(Operation), static_cast<QWidget*>(ResultFormat)}) {
    Show(calc, shown.calculation);
  }
  // The constants and previous-record boxes depend on the chosen operand as well as on the type,
  // so the table alone cannot decide them.
  UpdateOperand(Value1, Operand1, PrevRecord1);
  UpdateOperand(Value2, Operand2, PrevRecord2);

  const bool textLike = type == FieldType::Text || type == FieldType::Integer ||
                        type == FieldType::Float || type == FieldType::DBPopup;
  // Turning a field into a Note, or a Note into one of the text-like types, clears the append box;
  // going from Text to Integer keeps it.
  if ((type == FieldType::Note && ShownType != FieldType::Note) ||
      (ShownType == FieldType::Note && textLike)) {
    PopupsAppend->setChecked(false);
  }
  // The default starts again at "No Value" when the type becomes PopUp, even on the way from PopUp
  // to Text and back.
  if (type == FieldType::PopUp && ShownType != FieldType::PopUp) {
    DefaultItem = -1;
    FillDefaultValues();
  }
  // Must come last: set earlier, it would make the comparisons above see no change of type.
  ShownType = type;
}

// A field operand offers "Previous Record"; "No Field" offers the constant instead.  Only
// a Calculated field shows either.
void TEditFieldForm::UpdateOperand(QComboBox* value, QLineEdit* constant, QCheckBox* previous) {
  const bool calculation = SelectedType() == FieldType::Calculated;
  // Entry 0 is "No Field" and an empty list gives -1, so only an index from 1 up names a field.
  const bool isField = value->currentIndex() > 0;
  Show(constant, calculation && !isField);
  Show(previous, calculation && isField);
}

void TEditFieldForm::FieldTypesListChange() {
  ShowTypeControls();
}
void TEditFieldForm::Value1Change() {
  UpdateOperand(Value1, Operand1, PrevRecord1);
}
void TEditFieldForm::Value2Change() {
  UpdateOperand(Value2, Operand2, PrevRecord2);
}

void TEditFieldForm::EditPopupsButtonClick() {
  if (!database_) return;
  if (DatabaseSecurity::CheckAccess(*database_, AccessAction::EditPopups, true) ==
      DatabaseSecurity::kRefused) {
    return;
  }
  TEditPopupList editor(*database_, FieldSlot, prompts_, this);
  if (!editor.Execute(runDialog)) return;
  // The editor wrote its choice into the database; the settings edited here follow it, so
  // that writing them back keeps it.
  if (settings_ && settings_ != &database_->Master()) {
    settings_->sortPopups[FieldSlot] = database_->Master().sortPopups[FieldSlot];
  }
  FillDefaultValues();
}

void TEditFieldForm::BrowseOtherDatabaseButtonClick() {
  std::optional<std::string> chosen;
  if (DatabaseBrowser()) {
    chosen = DatabaseBrowser()();
  } else {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = CORVELLA_TEXT("Core", "Other Database");
    request.filter = CORVELLA_TEXT("Core", "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");
    request.defaultExtension = "PDB";
    request.presetName = LastOtherDatabase();
    chosen = prompts_.ChooseFile(request);
    if (chosen && !chosen->empty()) LastOtherDatabase() = *chosen;
  }
  if (!chosen || chosen->empty()) return;
  PdbHeader header;
  // A file that is no database of ours leaves the name as it was, without a message.
  if (CorvellaPDB::ReadPdbHeader(*chosen, header) != 1) return;
  // The name comes from the file's header and not from its path, so a renamed file still gives the
  // name stored inside it.
  OtherDatabase->setText(QtText::ToQt(header.Name()));
}

FieldEntries TEditFieldForm::Entries() const {
  // Takes the controls as they stand, hidden ones included, and leaves texts such as the pixel
  // count unparsed. Nothing here depends on the field type, which ApplyField passes on separately.
  FieldEntries entries;
  entries.name = QtText::FromQt(FieldName->text());
  entries.visible = Visible->isChecked();
  entries.exportField = Export->isChecked();
  entries.popupsAppend = PopupsAppend->isChecked();
  entries.maxCharacters = QtText::FromQt(MaxCharacters->text());
  entries.pixelsShown = QtText::FromQt(PixelsShown->text());
  entries.decimalPlaces = DecimalPlaces->currentIndex();
  entries.defaultValue = DefaultValue->currentIndex();
  // The index alone cannot tell an item from "No Value", so the count goes with it: with three
  // items the count is 4, and index 3 is "No Value".
  entries.defaultValueCount = DefaultValue->count();
  entries.dateBehaviour = DateBehavior->currentIndex();
  entries.timeBehaviour = TimeBehavior->currentIndex();
  entries.otherDatabase = QtText::FromQt(OtherDatabase->text());
  entries.otherFieldNumber = QtText::FromQt(OtherFieldNumber->text());
  entries.group = QtText::FromQt(Group->text());
  // Here and in value1 and value2, 0 is "No Field" and n stands for slot n - 1.
  entries.showValueFrom = ShowValueFrom->currentIndex();
  entries.value1 = Value1->currentIndex();
  entries.value2 = Value2->currentIndex();
  entries.previousRecord1 = PrevRecord1->isChecked();
  entries.previousRecord2 = PrevRecord2->isChecked();
  entries.operand1 = QtText::FromQt(Operand1->text());
  entries.operand2 = QtText::FromQt(Operand2->text());
  entries.operation = Operation->currentIndex();
  entries.resultFormat = ResultFormat->currentIndex();
  return entries;
}

FieldApplied TEditFieldForm::ApplyField() {
  // Before LoadField there is no record to write to, and without a chosen type there is nothing to
  // apply; the caller gets Unchanged for both.
  if (!settings_ || !database_ || FieldTypesList->currentIndex() < 0) {
    return FieldApplied::Unchanged;
  }
  return FieldDefinitionChange::ApplyField(Entries(), SelectedType(), *settings_, FieldSlot,
                                           *database_);
}

void TEditFieldForm::OKClick() {
  // Nothing is checked or stored at this point; the controls keep their contents for the
  // ApplyField call that follows.
  done(QDialog::Accepted);
}
void TEditFieldForm::CancelClick() {
  // The entries are dropped because the opener applies them only after Accepted; popup edits
  // already made in the database remain.
  done(QDialog::Rejected);
}

}  // namespace corvella
