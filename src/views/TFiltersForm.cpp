/*
 * Edits the two record filters kept in the master record. Each filter has one set of input widgets
 * for the different field types, and the type of the selected field decides which of them are
 * shown. LoadFilters fills the widgets from the record, and StoreFilters writes them back after
 * the dialog is accepted. In between, clicks lead through Prepare, which sets default limits when
 * a filter's field changes, and ApplyVisibility, which shows the matching inputs. The field list
 * is filled in slot order, so a position in it is used directly as a field slot.
 */
#include "views/TFiltersForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "engine/CorvellaPDB.h"
#include "engine/FormatSettings.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"
#include "views/TPopupListForm.h"

namespace corvella {

namespace {

// These two dates bound what the date pickers accept. The last one also limits which stored dates
// are shown.
const QDate kFirstDate(1904, 1, 1);
const QDate kLastDate(2031, 12, 31);
// A popup field's list holds at most this many entries, "No Value" included.
constexpr int kMaxPopupItems = 60;
// Stored in lowerNumber in place of an item index when a popup filter looks for "No Value". It
// lies above the largest index, 59, so the two cannot be confused.
constexpr std::uint32_t kNoValueItem = 255;

QDate DateOfDayNumber(DayNumber dayNumber) {
  int month = 1, day = 1, year = 1904;
  DayNumberToDate(dayNumber, month, day, year);
  return QDate(year, month, day);
}

DayNumber DayNumberOf(const QDate& date) {
  return DateToDayNumber(date.month(), date.day(), date.year());
}

// A stored date is shown only when it lies before the picker's last day.
bool ShowableDayNumber(DayNumber dayNumber) {
  return dayNumber != 0 && dayNumber < DayNumberOf(kLastDate);
}

// Day 0 means that the limit is not set, which clears the tick. A date that cannot be shown still
// sets the tick but leaves the picker at the date it held; for an enabled filter that is the
// default Prepare has just put there.
void LoadDate(DayNumber dayNumber, QCheckBox* tick, QDateEdit* picker) {
  tick->setChecked(dayNumber != 0);
  if (ShowableDayNumber(dayNumber)) picker->setDate(DateOfDayNumber(dayNumber));
}

// The reverse of LoadDate: a cleared tick gives 0, whatever date the picker still holds.
DayNumber DayOf(const QCheckBox* tick, const QDateEdit* picker) {
  return tick->isChecked() ? DayNumberOf(picker->date()) : 0;
}

void LoadTime(const TimeValue& time, QCheckBox* tick, QTimeEdit* picker) {
  tick->setChecked(!time.IsNoTime());
  if (time.IsNoTime()) return;
  // Counting seconds from midnight builds the time in one step: 3661 seconds give 01:01:01.
  picker->setTime(QTime(0, 0).addSecs(static_cast<int>(time.SecondsSinceMidnight())));
}

TimeValue TimeOf(const QCheckBox* tick, const QTimeEdit* picker) {
  if (!tick->isChecked()) return kNoTime;
  const QTime time = picker->time();
  // The members are in the order seconds, minutes, hours, so 13:05:09 becomes {9, 5, 13}.
  return {static_cast<std::uint8_t>(time.second()), static_cast<std::uint8_t>(time.minute()),
          static_cast<std::uint8_t>(time.hour())};
}

// A limit typed as a whole number.  Anything unreadable is 0; a number beyond 32 bits is
// held at the nearest 32-bit value; negative limits keep their two's-complement bits.
std::uint32_t WholeNumber(const QString& text) {
  const std::string digits = QtText::FromQt(text.trimmed());
  errno = 0;
  char* end = nullptr;
  // Reading stops at the first character that does not belong to the number, so "12abc" gives 12.
  // When nothing could be read, end stays at the start of the text and the result is 0.
  long long value = std::strtoll(digits.c_str(), &end, 10);
  if (end == digits.c_str()) return 0;
  // The template argument is needed because the three values have different types. Examples:
  // 5000000000 is held at 4294967295, and -1 passes unchanged and becomes 4294967295 in the cast,
  // which LoadValues shows as -1 again for an integer field.
  value = std::clamp<long long>(value, INT32_MIN, UINT32_MAX);
  return static_cast<std::uint32_t>(value);
}

}  // namespace

TFiltersForm::TFiltersForm(const CorvellaPDB& database, TPopupListForm& picker, QWidget* parent)
    : QDialog(parent), database_(database), picker_(picker) {
  setWindowTitle(tr("Edit Filters"));
  setObjectName("TFiltersForm");
  auto* layout = new QVBoxLayout(this);
  for (int filter = 0; filter < 2; ++filter) {
    filters_[filter] = MakeFilter(filter);
    FilterControls& c = filters_[filter];
    auto* box = new QGroupBox(this);
    // The box has no visible title, so this name is what tells the two groups apart for a screen
    // reader.
    box->setAccessibleName(tr("Filter %1").arg(filter + 1));
    auto* grid = new QGridLayout(box);
    grid->addWidget(c.enabled, 0, 0);
    grid->addWidget(c.negate, 0, 2);
    grid->addWidget(c.selectLabel, 1, 0);
    grid->addWidget(c.fieldList, 1, 1, 1, 2);
    grid->addWidget(c.lowerLabel, 2, 0);
    auto* lower = new QHBoxLayout;
    // The inputs for the different kinds share one row. ShowInputs hides those that do not fit the
    // field, so the shown ones close up beside the label.
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.lowerText, c.popupList, c.checkBox, c.lowerTick,
                                         c.lowerDate, c.lowerTime, c.lowerPopupButton}) {
      lower->addWidget(w);
    }
    grid->addLayout(lower, 2, 1, 1, 2);
    grid->addWidget(c.upperLabel, 3, 0);
    auto* upper = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{c.upperText, c.upperTick, c.upperDate,
                                                      c.upperTime, c.upperPopupButton}) {
      upper->addWidget(w);
    }
    grid->addLayout(upper, 3, 1, 1, 2);
    layout->addWidget(box);
    // Adding the AND/OR group right after the first filter's box places it between the two
    // filters.
    if (filter == 0) {
      andOrGroup_ = new QGroupBox(this);
      andOrGroup_->setObjectName("OrAndGroup");
      auto* row = new QHBoxLayout(andOrGroup_);
      andOrLabels_[0] = new QLabel(tr("Filter 1"), this);
      andOrLabels_[0]->setObjectName("Filter1AndOrLabel");
      and_ = new QRadioButton(tr("&AND"), andOrGroup_);
      or_ = new QRadioButton(tr("O&R"), andOrGroup_);
      and_->setChecked(true);
      andOrLabels_[1] = new QLabel(tr("Filter 2"), this);
      andOrLabels_[1]->setObjectName("Filter2AndOrLabel");
      row->addWidget(andOrLabels_[0]);
      row->addWidget(and_);
      row->addWidget(or_);
      row->addWidget(andOrLabels_[1]);
      layout->addWidget(andOrGroup_);
    }
  }
  OkCancelRow buttons = OkCancelRow::Make(*this);
  buttons.ok->setObjectName("OKButton");
  buttons.cancel->setObjectName("CancelButton");
  auto* disable = new QPushButton(tr("&Disable Filters"), this);
  disable->setObjectName("DisableButton");
  // Accepting just closes the dialog; the caller then calls StoreFilters to get the values.
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(disable, &QPushButton::clicked, this, &TFiltersForm::DisableButtonClick);
  buttons.layout->insertWidget(0, disable);
  layout->addLayout(buttons.layout);
  // Both filters start unticked, so this hides everything but the two "Enabled" boxes and the
  // buttons until LoadFilters runs.
  ApplyVisibility();
}

// Creates the widgets of one filter and connects them; the constructor places them in the layout.
// The filter index is 0 or 1, while texts and object names count from 1.
TFiltersForm::FilterControls TFiltersForm::MakeFilter(int filter) {
  const QString n = QString::number(filter + 1);
  FilterControls c;
  // Appends the filter's number, so "LowerText" becomes "LowerText1" or "LowerText2". It returns
  // the plain QWidget, which the callers cast back to the type they have just created. Names with
  // the number in the middle, such as "Filter1Enabled", are set directly.
  auto named = [&](QWidget* widget, const QString& name) {
    widget->setObjectName(name + n);
    return widget;
  };
  c.enabled = new QCheckBox(tr("Filter &%1 Enabled").arg(n), this);
  c.enabled->setObjectName("Filter" + n + "Enabled");
  c.enabled->setToolTip(tr("Filter %1 Enabled").arg(n));
  c.negate = new QCheckBox(tr("Not (Negate Filter %1)").arg(n), this);
  c.negate->setObjectName("Not" + n);
  c.negate->setToolTip(c.negate->text());
  c.selectLabel = new QLabel(tr("Select Field"), this);
  c.fieldList = new QComboBox(this);
  c.fieldList->setObjectName("SelectField" + n + "List");
  c.selectLabel->setBuddy(c.fieldList);
  c.lowerLabel = static_cast<QLabel*>(named(new QLabel(this), "LowerLabel"));
  c.upperLabel = static_cast<QLabel*>(named(new QLabel(tr("Upper Limit:"), this), "UpperLabel"));
  c.lowerText = static_cast<QLineEdit*>(named(new QLineEdit(this), "LowerText"));
  c.upperText = static_cast<QLineEdit*>(named(new QLineEdit(this), "UpperText"));
  c.popupList = static_cast<QComboBox*>(named(new QComboBox(this), "PopupList"));
  c.checkBox = static_cast<QCheckBox*>(named(new QCheckBox(this), "CheckBox"));
  c.lowerTick = static_cast<QCheckBox*>(named(new QCheckBox(this), "LowerTick"));
  c.upperTick = static_cast<QCheckBox*>(named(new QCheckBox(this), "UpperTick"));
  c.lowerDate = static_cast<QDateEdit*>(named(new QDateEdit(this), "LowerDate"));
  c.upperDate = static_cast<QDateEdit*>(named(new QDateEdit(this), "UpperDate"));
  c.lowerTime = static_cast<QTimeEdit*>(named(new QTimeEdit(this), "LowerTime"));
  c.upperTime = static_cast<QTimeEdit*>(named(new QTimeEdit(this), "UpperTime"));
  for (QDateEdit* date : {c.lowerDate, c.upperDate}) {
    date->setDateRange(kFirstDate, kLastDate);
    date->setCalendarPopup(true);
  }
  // The format shows seconds, since the stored limits hold them and the default upper limit is
  // 23:59:59.
  for (QTimeEdit* time : {c.lowerTime, c.upperTime}) time->setDisplayFormat("HH:mm:ss");
  c.lowerPopupButton = static_cast<QToolButton*>(named(new QToolButton(this), "LowerPopupButton"));
  c.upperPopupButton = static_cast<QToolButton*>(named(new QToolButton(this), "UpperPopupButton"));
  for (QToolButton* button : {c.lowerPopupButton, c.upperPopupButton}) {
    button->setArrowType(Qt::DownArrow);
    button->setFixedSize(17, 17);
  }
  // The signals clicked and activated come from the user's actions and not from setChecked or
  // setCurrentIndex, so LoadFilters can set these widgets without starting Prepare. The lambdas
  // capture the index and not c, which is a local copy that ends with this method.
  connect(c.enabled, &QCheckBox::clicked, this, [this, filter] { EnabledClick(filter); });
  connect(c.fieldList, &QComboBox::activated, this,
          [this, filter] { SelectFieldListChange(filter); });
  connect(c.lowerPopupButton, &QToolButton::clicked, this,
          [this, filter] { PopupButtonClick(filter, false); });
  connect(c.upperPopupButton, &QToolButton::clicked, this,
          [this, filter] { PopupButtonClick(filter, true); });
  return c;
}

// Groups the field types by the inputs they need. Loading, storing, defaults and visibility all go
// by this result, so a type moved to another group changes in all four. A slot outside the record,
// including the -1 of an empty field list, gives None, as does a type that has no inputs.
TFiltersForm::InputKind TFiltersForm::KindOf(int field) const {
  if (field < 0 || field >= kFieldSlots) return InputKind::None;
  switch (database_.GetEffectiveType(field)) {
    case FieldType::Text:
    case FieldType::Linked:
    case FieldType::Note:
    case FieldType::DBPopup:
      return InputKind::Text;
    case FieldType::Integer:
      return InputKind::Integer;
    case FieldType::Unique:
      return InputKind::Unique;
    case FieldType::Float:
    case FieldType::Calculated:
      return InputKind::Float;
    case FieldType::PopUp:
      return InputKind::PopUp;
    case FieldType::CheckBox:
      return InputKind::CheckBox;
    case FieldType::Date:
      return InputKind::Date;
    case FieldType::Time:
      return InputKind::Time;
    default:
      return InputKind::None;
  }
}

// Shows the inputs for one kind and hides the rest; None hides them all. The lowerText box serves
// both as the "Must Contain" text and as the lower limit of a number.
void TFiltersForm::ShowInputs(int filter, InputKind kind) {
  FilterControls& c = filters_[filter];
  bool text = kind == InputKind::Text;
  bool limits = kind == InputKind::Integer || kind == InputKind::Unique || kind == InputKind::Float;
  bool popup = kind == InputKind::PopUp;
  bool check = kind == InputKind::CheckBox;
  bool date = kind == InputKind::Date;
  bool time = kind == InputKind::Time;
  c.lowerLabel->setText(text               ? tr("Must Contain:")
                        : (popup || check) ? tr("Value Must Be:")
                                           : tr("Lower Limit:"));
  c.lowerLabel->setVisible(kind != InputKind::None);
  c.upperLabel->setVisible(limits || date || time);
  c.lowerText->setVisible(text || limits);
  c.upperText->setVisible(limits);
  // Only a shown kind sets the lengths: shortening a box cuts its text, and a hidden
  // filter's stored text must survive until it is enabled again.
  if (text) c.lowerText->setMaxLength(39);
  if (limits) {
    c.lowerText->setMaxLength(15);
    c.upperText->setMaxLength(15);
  }
  c.popupList->setVisible(popup);
  c.checkBox->setVisible(check);
  c.lowerTick->setVisible(date || time);
  c.upperTick->setVisible(date || time);
  c.lowerDate->setVisible(date);
  c.upperDate->setVisible(date);
  c.lowerTime->setVisible(time);
  c.upperTime->setVisible(time);
  // The list button is offered for text and numbers too, where a chosen item's text is copied into
  // the box.
  c.lowerPopupButton->setVisible(text || limits || popup);
  c.upperPopupButton->setVisible(limits);
  // Must come last: it looks at which inputs were hidden above and reads the lower label's new
  // text.
  NameInputs(c, date);
}

void TFiltersForm::NameInputs(FilterControls& c, bool date) {
  // Each limit label names the input shown beside it; the tick boxes and list buttons,
  // which have no label of their own, say which limit they belong to.
  for (QWidget* input : {static_cast<QWidget*>(c.lowerText), static_cast<QWidget*>(c.popupList),
                         static_cast<QWidget*>(c.checkBox), static_cast<QWidget*>(c.lowerDate),
                         static_cast<QWidget*>(c.lowerTime)}) {
    // The test uses isHidden and not isVisible, because isVisible is false for every input while
    // the dialog itself is not yet on the screen, as during construction and loading.
    if (!input->isHidden()) c.lowerLabel->setBuddy(input);
  }
  for (QWidget* input : {static_cast<QWidget*>(c.upperText), static_cast<QWidget*>(c.upperDate),
                         static_cast<QWidget*>(c.upperTime)}) {
    if (!input->isHidden()) c.upperLabel->setBuddy(input);
  }
  // The label's text is put in front, giving names such as "Lower Limit: date set".
  const QString set = date ? tr("%1 date set") : tr("%1 time set");
  c.lowerTick->setAccessibleName(set.arg(c.lowerLabel->text()));
  c.upperTick->setAccessibleName(set.arg(c.upperLabel->text()));
  c.lowerPopupButton->setAccessibleName(tr("%1 choose from list").arg(c.lowerLabel->text()));
  c.upperPopupButton->setAccessibleName(tr("%1 choose from list").arg(c.upperLabel->text()));
}

// Brings what is shown in line with the "Enabled" boxes and the selected fields. It changes no
// values, so a filter that is switched off keeps its inputs behind the scenes.
void TFiltersForm::ApplyVisibility() {
  for (int filter = 0; filter < 2; ++filter) {
    FilterControls& c = filters_[filter];
    bool on = c.enabled->isChecked();
    c.selectLabel->setVisible(on);
    c.fieldList->setVisible(on);
    c.negate->setVisible(on);
    ShowInputs(filter, on ? KindOf(c.fieldList->currentIndex()) : InputKind::None);
  }
  // AND and OR have a meaning only between two filters, so the choice appears when both are
  // enabled.
  bool both = filters_[0].enabled->isChecked() && filters_[1].enabled->isChecked();
  andOrGroup_->setVisible(both);
  andOrLabels_[0]->setVisible(both);
  andOrLabels_[1]->setVisible(both);
}

void TFiltersForm::FillPopupList(int filter, int field) {
  QComboBox* list = filters_[filter].popupList;
  // clear() loses the selection, so it is remembered here and set again at the end if the new list
  // is long enough.
  int kept = list->currentIndex();
  list->clear();
  if (field < 0 || field >= kFieldSlots) return;
  // The clamp keeps a count outside 0 to 60 from the database from running the loop too far.
  int count = std::clamp(database_.GetPopupItemCount(field), 0, kMaxPopupItems);
  for (int item = 0; item < count; ++item) {
    list->addItem(QtText::ToQt(database_.GetPopupItemText(field, item)));
  }
  // List position = stored item index; "No Value" only fits below 60 items.
  if (count < kMaxPopupItems) list->addItem(tr("No Value"));
  if (kept >= 0 && kept < list->count()) list->setCurrentIndex(kept);
}

// Gives the inputs of a kind their starting values, mostly limits wide enough to let ordinary
// values through. For a popup field the list must already be filled, because its first entry is
// selected here.
void TFiltersForm::SetDefaults(int filter, InputKind kind) {
  FilterControls& c = filters_[filter];
  switch (kind) {
    case InputKind::Text:
      c.lowerText->clear();
      break;
    case InputKind::Integer:
      c.lowerText->setText("0");
      c.upperText->setText("65535");
      break;
    case InputKind::Unique:
      c.lowerText->setText("0");
      c.upperText->setText("200000");
      break;
    case InputKind::Float:
      c.lowerText->setText("0.0");
      c.upperText->setText("99999.9999");
      break;
    case InputKind::PopUp:
      // An empty list has no first entry, so nothing is selected.
      c.popupList->setCurrentIndex(c.popupList->count() > 0 ? 0 : -1);
      break;
    case InputKind::CheckBox:
      c.checkBox->setChecked(false);
      break;
    case InputKind::Date:
      c.lowerTick->setChecked(true);
      c.upperTick->setChecked(true);
      c.lowerDate->setDate(kFirstDate);
      c.upperDate->setDate(filter == 0 ? QDate(2031, 12, 30) : kLastDate);
      break;
    case InputKind::Time:
      c.lowerTick->setChecked(true);
      c.upperTick->setChecked(true);
      c.lowerTime->setTime(QTime(0, 0, 0));
      c.upperTime->setTime(QTime(23, 59, 59));
      break;
    case InputKind::None:
      break;
  }
}

// Makes a filter ready for a field. Defaults are set only when the field differs from shownField,
// the one the inputs were last set up for; switching a filter off and on again therefore keeps
// what the user typed.
void TFiltersForm::Prepare(int filter, int field) {
  FilterControls& c = filters_[filter];
  InputKind kind = KindOf(field);
  if (field != c.shownField) {
    c.shownField = field;
    // The list comes before the defaults, since SetDefaults selects an entry in it.
    if (kind == InputKind::PopUp) FillPopupList(filter, field);
    SetDefaults(filter, kind);
  }
  // The same field again keeps what the inputs hold.
  ApplyVisibility();
}

void TFiltersForm::EnabledClick(int filter) {
  if (filters_[filter].enabled->isChecked()) {
    // Enabling goes through Prepare because the inputs may not have been set up for this field
    // yet; disabling just hides them.
    Prepare(filter, filters_[filter].fieldList->currentIndex());
  } else {
    ApplyVisibility();
  }
}

void TFiltersForm::SelectFieldListChange(int filter) {
  Prepare(filter, filters_[filter].fieldList->currentIndex());
}

// Closes the dialog with a result of its own, which the caller can tell from OK and Cancel. Both
// boxes are unticked first, so a StoreFilters after it switches the filters off and leaves their
// fields and values in the record.
void TFiltersForm::DisableButtonClick() {
  filters_[0].enabled->setChecked(false);
  filters_[1].enabled->setChecked(false);
  done(kDisableFilters);
}

void TFiltersForm::PopupButtonClick(int filter, bool upper) {
  FilterControls& c = filters_[filter];
  int field = c.fieldList->currentIndex();
  if (field < 0) return;
  // The picker belongs to the caller and is reached by reference, so its settings are made anew
  // before each use.
  picker_.FieldSlot = field;
  picker_.Database = &database_;
  picker_.WithEditEntry = false;
  picker_.WithNoValue = false;
  QToolButton* button = upper ? c.upperPopupButton : c.lowerPopupButton;
  // The list opens directly below the button that was clicked, in screen coordinates.
  picker_.Position = button->mapToGlobal(QPoint(0, button->height()));
  // Leaving the list without a choice changes nothing.
  if (picker_.Execute() != TPopupListForm::kChosen) return;
  if (KindOf(field) == InputKind::PopUp) {
    // The entries of popupList are in item order, so the chosen item's index is also its position
    // there.
    if (!upper) c.popupList->setCurrentIndex(picker_.ChosenItem);
    return;
  }
  // For the other kinds the item's text is copied into the box, which cuts it at its maximum
  // length: 39 characters for a text, 15 for a limit. StoreValues later reads it as if it had been
  // typed.
  QString text = QtText::ToQt(database_.GetPopupItemText(field, picker_.ChosenItem));
  (upper ? c.upperText : c.lowerText)->setText(text);
}

// Puts stored values into the inputs that fit the stored field. It goes by setting.field and not
// by the field list, and it also runs for disabled filters, whose inputs are hidden.
void TFiltersForm::LoadValues(int filter, const FilterSetting& setting) {
  FilterControls& c = filters_[filter];
  switch (KindOf(setting.field)) {
    case InputKind::Text:
      c.lowerText->setText(QtText::ToQt(setting.LowerText()));
      break;
    case InputKind::Integer:
      // An integer limit is shown with its sign and a unique one without: the stored bits
      // 4294967295 appear as -1 here and as 4294967295 in the case below.
      c.lowerText->setText(QString::number(static_cast<std::int32_t>(setting.lowerNumber)));
      c.upperText->setText(QString::number(static_cast<std::int32_t>(setting.upperNumber)));
      break;
    case InputKind::Unique:
      c.lowerText->setText(QString::number(setting.lowerNumber));
      c.upperText->setText(QString::number(setting.upperNumber));
      break;
    case InputKind::Float:
      c.lowerText->setText(QtText::ToQt(setting.LowerText()));
      c.upperText->setText(QtText::ToQt(setting.UpperText()));
      break;
    case InputKind::PopUp:
      if (c.popupList->count() == 0) FillPopupList(filter, setting.field);
      // "No Value" is the entry after the items; a full list has none, and then nothing is
      // selected (which is written back as "No Value" again).
      if (setting.lowerNumber == kNoValueItem) {
        // The list is longer than the item count only when the "No Value" entry was added. With 3
        // items it has 4 entries and position 3 is selected; a full list of 60 gives -1.
        bool hasNoValue = c.popupList->count() > database_.GetPopupItemCount(setting.field);
        c.popupList->setCurrentIndex(hasNoValue ? c.popupList->count() - 1 : -1);
      } else {
        // An index beyond the list, for instance after items were removed from the field, selects
        // nothing.
        c.popupList->setCurrentIndex(setting.lowerNumber <
                                             static_cast<std::uint32_t>(c.popupList->count())
                                         ? static_cast<int>(setting.lowerNumber)
                                         : -1);
      }
      break;
    case InputKind::CheckBox:
      c.checkBox->setChecked(setting.lowerNumber != 0);
      break;
    case InputKind::Date:
      LoadDate(setting.LowerDay(), c.lowerTick, c.lowerDate);
      LoadDate(setting.UpperDay(), c.upperTick, c.upperDate);
      break;
    case InputKind::Time:
      LoadTime(setting.LowerTime(), c.lowerTick, c.lowerTime);
      LoadTime(setting.UpperTime(), c.upperTick, c.upperTime);
      break;
    case InputKind::None:
      break;
  }
}

// Fills the dialog from the record. The order matters: the field lists must be filled before the
// kinds can be worked out, and Prepare must run before LoadValues, because it sets defaults that
// the stored values then replace.
void TFiltersForm::LoadFilters(const MasterRecord& master) {
  for (int filter = 0; filter < 2; ++filter) {
    FilterControls& c = filters_[filter];
    const FilterSetting& setting = master.filters[filter];
    // No field has this number, so Prepare below sees a change and sets up the inputs afresh, even
    // if the dialog was used before.
    c.shownField = -1;
    c.enabled->setChecked(setting.active != 0);
    // Prepare runs below only for enabled filters, so the list of a disabled popup filter is
    // filled here.
    if (!setting.active && KindOf(setting.field) == InputKind::PopUp) {
      FillPopupList(filter, setting.field);
    }
    c.fieldList->clear();
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      c.fieldList->addItem(QtText::ToQt(database_.Field(slot).Name()));
    }
    // A stored field outside the record falls back to the first field. LoadValues is then skipped
    // below, so an enabled filter shows that field's defaults.
    c.fieldList->setCurrentIndex(setting.field < kFieldSlots ? setting.field : 0);
  }
  ApplyVisibility();
  filters_[0].negate->setChecked(master.filterFlags & MasterRecord::kNegateFilter1);
  filters_[1].negate->setChecked(master.filterFlags & MasterRecord::kNegateFilter2);
  (master.filterFlags & MasterRecord::kCombineWithOr ? or_ : and_)->setChecked(true);
  for (int filter = 0; filter < 2; ++filter) {
    if (filters_[filter].enabled->isChecked()) {
      // This also sets the boxes' length limits for the new kind before the stored texts are put
      // in.
      Prepare(filter, filters_[filter].fieldList->currentIndex());
    }
  }
  for (int filter = 0; filter < 2; ++filter) {
    const FilterSetting& setting = master.filters[filter];
    if (setting.field < kFieldSlots) LoadValues(filter, setting);
    // Records the inputs as belonging to the stored field. If a disabled filter on field 4 holds
    // "abc" and the user enables it, Prepare finds the same field and keeps "abc" instead of
    // clearing it.
    filters_[filter].shownField = setting.field;
  }
}

// The reverse of LoadValues. It writes just the members that the kind uses, and setting.field must
// already hold the new field, because the kind is taken from it.
void TFiltersForm::StoreValues(int filter, FilterSetting& setting) const {
  const FilterControls& c = filters_[filter];
  switch (KindOf(setting.field)) {
    case InputKind::Text:
      setting.SetLowerText(QtText::FromQt(c.lowerText->text()));
      break;
    case InputKind::Integer:
    case InputKind::Unique:
      // Both number kinds are stored as 32 bits; the sign matters again only when LoadValues shows
      // them.
      setting.lowerNumber = WholeNumber(c.lowerText->text());
      setting.upperNumber = WholeNumber(c.upperText->text());
      break;
    case InputKind::Float:
      setting.SetLowerText(QtText::FromQt(c.lowerText->text()));
      setting.SetUpperText(QtText::FromQt(c.upperText->text()));
      break;
    case InputKind::PopUp: {
      // Positions past the items are the "No Value" entry.
      int index = c.popupList->currentIndex();
      // A negative index means that nothing is selected, which is stored as "No Value" as well.
      // With 3 items, positions 0 to 2 are stored as they are, and position 3 and -1 as 255.
      bool noValue = index < 0 || index >= database_.GetPopupItemCount(setting.field);
      setting.lowerNumber = noValue ? kNoValueItem : static_cast<std::uint32_t>(index);
      break;
    }
    case InputKind::CheckBox:
      setting.lowerNumber = c.checkBox->isChecked() ? 1 : 0;
      break;
    case InputKind::Date:
      setting.SetLowerDay(DayOf(c.lowerTick, c.lowerDate));
      setting.SetUpperDay(DayOf(c.upperTick, c.upperDate));
      break;
    case InputKind::Time:
      setting.SetLowerTime(TimeOf(c.lowerTick, c.lowerTime));
      setting.SetUpperTime(TimeOf(c.upperTick, c.upperTime));
      break;
    case InputKind::None:
      break;
  }
}

// Writes the dialog's state into the record. The negation and AND/OR choices are stored even for a
// disabled filter, unlike its field and values.
void TFiltersForm::StoreFilters(MasterRecord& master) const {
  for (int filter = 0; filter < 2; ++filter) {
    const FilterControls& c = filters_[filter];
    FilterSetting& setting = master.filters[filter];
    setting.active = c.enabled->isChecked() ? 1 : 0;
    // A disabled filter keeps its stored field and values.
    if (!c.enabled->isChecked()) continue;
    // An empty field list has index -1, which would wrap to 65535 in the unsigned member; it is
    // stored as field 0 instead. The field is set before StoreValues, which depends on it.
    setting.field = static_cast<std::uint16_t>(std::max(c.fieldList->currentIndex(), 0));
    StoreValues(filter, setting);
  }
  // The three filter bits are cleared and then set again from the controls, so the other bits of
  // filterFlags keep their values.
  std::uint16_t flags =
      master.filterFlags &
      ~(MasterRecord::kNegateFilter1 | MasterRecord::kNegateFilter2 | MasterRecord::kCombineWithOr);
  if (filters_[0].negate->isChecked()) flags |= MasterRecord::kNegateFilter1;
  if (filters_[1].negate->isChecked()) flags |= MasterRecord::kNegateFilter2;
  if (or_->isChecked()) flags |= MasterRecord::kCombineWithOr;
  master.filterFlags = flags;
}

}  // namespace corvella
