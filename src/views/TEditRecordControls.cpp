/*
 * Builds a column of Qt controls for a record's fields, fills them from the record's edit buffer
 * and brings what the user entered back into it. BuildControls has to run first: the other methods
 * reach the controls through arrays indexed by position, where null means the field has no such
 * control. LoadRecord replaces the owner's buffer and shows it through ShowValue, with loading_
 * set so that change signals are ignored. A user's change goes through FieldChanged or
 * PopupMenuClick into the buffer, then to RecalculateDependents, which refreshes the calculated
 * labels. CollectValues reads the controls again, whether or not their signals have fired.
 */
#include "views/TEditRecord.h"
// The field controls: building them, showing a record in them and taking their values.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/FieldEntryText.h"
#include "engine/AccessLevels.h"
#include "engine/CorvellaPDB.h"
#include "engine/UserPrompts.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/PictureFile.h"
#include "views/CoreText.h"
#include "views/DateTimePicker.h"
#include "views/FieldTextBox.h"
#include "views/ImageSurface.h"
#include "views/ListViewHost.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditPopupList.h"
#include "views/TPopupListForm.h"

namespace corvella {

namespace {

// A Note value is stored with its ending zero byte in a slot of kNoteSlotSize bytes: the box
// takes what will be stored, no character more.
constexpr int kNoteLimit = kNoteSlotSize - 1;
// The longest number text, in characters: it limits typing in the number edits and also cuts what
// PopupMenuClick puts into them.
constexpr int kNumberLength = 14;
constexpr int kNameX = 20;
constexpr int kValueX = 150;
constexpr int kFirstRowY = 10;
constexpr std::uint32_t kNoTimeBytes = 0x00FF0000u;  // hours 255, no time
// A toolkit date counts from this day; day number 0 shows as it.
const QDate kFirstDay(1904, 1, 1);

// Day 366 gives 1 January 1905, since 1904 is a leap year, and DayNumberOfDate turns that date
// back into 366.
QDate DateOfDayNumber(DayNumber day) {
  return kFirstDay.addDays(day);
}

// A date before the first day would give a negative count and is held at 0: 31 December 1903 is -1
// and becomes 0. An invalid date counts 0 days as well. ShowValue takes 0 as no date and leaves
// the picker unticked.
DayNumber DayNumberOfDate(const QDate& date) {
  return static_cast<DayNumber>(std::max<qint64>(kFirstDay.daysTo(date), 0));
}

// A screen reader names each control by its field: the name label is the buddy of the
// control beside it, and the controls without a label of their own say what they are.
void NameFieldControls(TEditRecord& editor, int position, const QString& name) {
  QWidget* controls[] = {editor.TextMemos[position], editor.NumberEdits[position],
                         editor.PopupCombos[position], editor.CheckBoxes[position],
                         editor.Images[position]};
  QLabel* label = editor.NameLabels[position];
  // A position has at most one of these controls, so the label ends up with a single buddy. A
  // heading has a label and no control, a Link field a button and no label; both pass through here
  // unchanged.
  for (QWidget* control : controls) {
    if (control && label) label->setBuddy(control);
  }
  if (DateTimePicker* picker = editor.DateTimePickers[position]) {
    // The picker's parts lie inside it, where the name a label gives its buddy does not
    // reach: they are named, and the label leads to the date or time itself.
    const bool date = picker->PickerKind() == DateTimePicker::Kind::Date;
    if (label) label->setBuddy(picker->Editor());
    picker->Editor()->setAccessibleName(name);
    picker->TickBox()->setAccessibleName(
        (date ? QCoreApplication::translate("corvella::TEditRecord", "%1: date set")
              : QCoreApplication::translate("corvella::TEditRecord", "%1: time set"))
            .arg(name));
  }
  // The buttons of Link and Linked fields have no name label and carry the field's name as their
  // own text, so the test for a label leaves them out.
  if (QAbstractButton* button = editor.PopupButtons[position]; button && label) {
    button->setAccessibleName(
        QCoreApplication::translate("corvella::TEditRecord", "%1: field menu").arg(name));
  }
}

}  // namespace
// ---- Building -------------------------------------------------------------------------

std::string TEditRecord::LayoutKey() const {
  const CorvellaPDB& database = Database();
  // The key holds what the controls are built from, so that equal keys mean the existing controls
  // can serve again. A new setting that BuildControls reads must be added here too, or a change of
  // it would leave the old controls in place.
  std::string key = std::to_string(width()) + "|" + font().toString().toStdString();
  for (int position = 0; position < kPositions; ++position) {
    const int slot = SlotAt(position);
    if (slot < 0) continue;
    const FieldDefinition& field = database.Field(slot);
    // Separators appended on their own: gcc 12 at -O3 warns falsely of "x" + std::string&&.
    key += '|';
    // Slot 3 with type number 1, visible 1, maxChars 40 and the name City adds "3:1:1:40:City"
    // after the separator.
    key += std::to_string(slot) + ":" + std::to_string(static_cast<int>(field.type)) + ":" +
           std::to_string(field.visible) + ":" + std::to_string(field.maxChars) + ":" +
           field.Name();
    // A combo box holds its items from the time it is built, so the sort setting and each item
    // text belong to the key: renaming one item is enough to cause a rebuild.
    if (field.type == FieldType::PopUp) {
      key += ':';
      key += std::to_string(database.Master().sortPopups[slot]);
      for (int item = 0; item < database.GetPopupItemCount(slot); ++item) {
        key += ',';
        key += database.GetPopupItemText(slot, item);
      }
    }
  }
  return key;
}

// The field controls are children of content_, so deleting it deletes them and ends their signal
// connections. The arrays must be cleared in the same step, because the other methods test these
// pointers for null before using them. On the first call content_ is null and the delete does
// nothing.
void TEditRecord::FreeControls() {
  delete content_;
  content_ = new QWidget;
  content_->setObjectName("Fields");
  PopupButtons.fill(nullptr);
  NameLabels.fill(nullptr);
  ValueLabels.fill(nullptr);
  NumberEdits.fill(nullptr);
  PopupCombos.fill(nullptr);
  CheckBoxes.fill(nullptr);
  DateTimePickers.fill(nullptr);
  Images.fill(nullptr);
  TextMemos.fill(nullptr);
  ImageMenuTarget = nullptr;
  // -1 is no possible hour, minute or second: until a time has been shown or stored, any hour
  // StoreTime compares with it counts as changed.
  PickerHours.fill(-1);
  PickerMinutes.fill(-1);
  PickerSeconds.fill(-1);
}

void TEditRecord::BuildControls() {
  if (!owner_ || !owner_->Database) return;
  const std::string layout = LayoutKey();
  // Moving from record to record normally ends here. EditPopupList and PopupMenuClick clear
  // builtLayout_ to force a rebuild; that works because a key is never empty, as it starts with
  // the width.
  if (content_ && layout == builtLayout_) return;  // the same controls serve the next record
  builtLayout_ = layout;
  ++buildCount_;
  // The scroll area deletes the widget it holds when it gets another one.
  if (content_) content_ = scroll_->takeWidget();
  FreeControls();
  CorvellaPDB& database = Database();
  // The value column starts at 150, which leaves 30 pixels free on its right: a window 600 wide
  // gives a width of 420, ending at 570. A narrow window still gets 100.
  const int fullWidth = std::max(width() - 180, 100);
  // -1 means that no field for typing has been found; it stays so when the layout has none.
  FirstInputPosition = -1;
  int y = kFirstRowY;

  auto popupButton = [this](int position, int x, int top, int w, int h) {
    auto* button = new QPushButton(QString(QChar(0x25BC)), content_);
    button->setObjectName(QString("PopupButton%1").arg(position));
    button->setGeometry(x, top, w, h);
    // Not a tab stop: F4 in the field does what it does.
    button->setFocusPolicy(Qt::NoFocus);
    QFont small = button->font();
    small.setPixelSize(8);
    button->setFont(small);
    PopupButtons[position] = button;
    return button;
  };
  auto nameLabel = [this, &database](int position, int slot, int top) {
    auto* label = new QLabel(QtText::ToQt(database.Field(slot).Name()), content_);
    label->setTextFormat(Qt::PlainText);  // a field's name, whatever it holds
    // The label ends 4 pixels before the value column: 150 - 20 - 4 gives a width of 126.
    label->setGeometry(kNameX, top, kValueX - kNameX - 4, 20);
    NameLabels[position] = label;
  };
  auto valueLabel = [this, fullWidth](int position, int top) {
    auto* label = new QLabel(content_);
    label->setTextFormat(Qt::PlainText);  // a record's value
    label->setGeometry(kValueX, top, fullWidth, 20);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ValueLabels[position] = label;
  };
  auto textBox = [this, fullWidth](int position, int maxChars, int top, int height) {
    auto* box = new FieldTextBox(maxChars, content_);
    box->setGeometry(kValueX, top, fullWidth, height);
    box->installEventFilter(this);
    // The lambda holds the box and not its position; FieldChanged finds the position from the
    // control. The text goes into the buffer when the box emits Left.
    connect(box, &FieldTextBox::Left, this, [this, box] { FieldChanged(box); });
    TextMemos[position] = box;
  };

  for (int position = 0; position < kPositions; ++position) {
    const int slot = SlotAt(position);
    if (slot < 0) continue;
    const FieldDefinition& field = database.Field(slot);
    // A hidden or unused field gets no control and takes no height, so the next field moves up
    // into its place. Its array entries stay null, which is why ShowValue and CollectValue return
    // early for hidden fields.
    if (!field.visible || field.type == FieldType::NotUsed) continue;
    int rowHeight = 30;
    switch (field.type) {
      case FieldType::Text:
        nameLabel(position, slot, y);
        // The smaller of the two limits counts: a maxChars of 40 allows 40 characters, one of 255
        // is held at 254.
        textBox(position, std::min<int>(field.maxChars, 254), y, 40);
        connect(popupButton(position, 2, y, 17, 14), &QPushButton::clicked, this,
                [this, position] { PopupMenuClick(position); });
        rowHeight = 50;
        break;
      case FieldType::Note:
        nameLabel(position, slot, y);
        textBox(position, kNoteLimit, y, 100);
        connect(popupButton(position, 2, y, 17, 14), &QPushButton::clicked, this,
                [this, position] { PopupMenuClick(position); });
        rowHeight = 110;
        break;
      case FieldType::DBPopup:
        nameLabel(position, slot, y);
        connect(popupButton(position, 2, y, 17, 17), &QPushButton::clicked, this,
                [this, position] { LinkButtonClick(position); });
        textBox(position, std::min<int>(field.maxChars, 254), y, 40);
        rowHeight = 50;
        break;
      case FieldType::Integer:
      case FieldType::Float: {
        nameLabel(position, slot, y);
        connect(popupButton(position, 2, y, 17, 14), &QPushButton::clicked, this,
                [this, position] { PopupMenuClick(position); });
        auto* edit = new QLineEdit(content_);
        edit->setGeometry(kValueX, y, 125, 22);
        edit->setMaxLength(kNumberLength);
        edit->installEventFilter(this);
        // editingFinished comes on Enter or when the edit loses the focus, so a half-typed number
        // is not rewritten under the user's hands.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { FieldChanged(edit); });
        NumberEdits[position] = edit;
        break;
      }
      case FieldType::PopUp: {
        nameLabel(position, slot, y);
        connect(popupButton(position, 2, y, 17, 14), &QPushButton::clicked, this,
                [this, position] { PopupMenuClick(position); });
        auto* combo = new QComboBox(content_);
        combo->setEditable(false);
        combo->setGeometry(kValueX, y, fullWidth, 22);
        combo->installEventFilter(this);
        // The combo must be in the array before FillPopupCombo runs, which finds it there and
        // returns without filling when the entry is null. The signal is connected after the first
        // filling; later fillings are kept quiet by loading_.
        PopupCombos[position] = combo;
        FillPopupCombo(slot, true);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
          if (!loading_) FieldChanged(combo);
        });
        break;
      }
      case FieldType::CheckBox: {
        nameLabel(position, slot, y);
        auto* box = new QCheckBox(content_);
        box->setGeometry(kValueX, y, fullWidth, 20);
        box->installEventFilter(this);
        // clicked is emitted for the user's action and not for setChecked, so showing a record
        // needs no test of loading_ here.
        connect(box, &QCheckBox::clicked, this, [this, box] { FieldChanged(box); });
        CheckBoxes[position] = box;
        break;
      }
      case FieldType::Unique:
      case FieldType::Calculated:
        nameLabel(position, slot, y);
        valueLabel(position, y);
        break;
      case FieldType::Image: {
        nameLabel(position, slot, y);
        auto* surface = new ImageSurface(content_);
        surface->move(kValueX, y);
        // Starting to draw only marks the field as changed. The picture itself reaches the buffer
        // in CollectValue.
        connect(surface, &ImageSurface::DrawingStarted, this,
                [this, slot] { Database().MarkFieldChanged(slot); });
        connect(surface, &ImageSurface::MenuRequested, this,
                [this, surface](const QPoint& at) { OpenImageMenu(surface, at); });
        Images[position] = surface;
        rowHeight = 110;
        break;
      }
      case FieldType::Date:
      case FieldType::Time: {
        const bool date = field.type == FieldType::Date;
        nameLabel(position, slot, y);
        connect(popupButton(position, 2, y, 17, 14), &QPushButton::clicked, this,
                [this, position, date] { date ? OpenDateMenu(position) : OpenTimeMenu(position); });
        auto* picker = new DateTimePicker(
            date ? DateTimePicker::Kind::Date : DateTimePicker::Kind::Time, content_);
        picker->UseFormats(Database().Context().Formats());
        picker->move(kValueX, y);
        picker->resize(std::max(140, picker->sizeHint().width()), 24);
        picker->Editor()->installEventFilter(this);
        picker->TickBox()->installEventFilter(this);
        // Setting the picker from ShowValue can emit Changed too; without the test, showing a
        // record would store its own date or time again and mark the field as changed.
        connect(picker, &DateTimePicker::Changed, this, [this, picker] {
          if (!loading_) FieldChanged(picker);
        });
        DateTimePickers[position] = picker;
        break;
      }
      case FieldType::Link:
      case FieldType::Linked: {
        // The button shows the field's name itself, so no name label is made. ShowValue fills the
        // value label beside it for a Linked field and leaves that of a Link field alone.
        auto* button = new QPushButton(QtText::ToQt(field.Name()), content_);
        button->setObjectName(QString("LinkButton%1").arg(position));
        button->setGeometry(kNameX, y, 100, 17);
        connect(button, &QPushButton::clicked, this,
                [this, position] { LinkButtonClick(position); });
        PopupButtons[position] = button;
        valueLabel(position, y);
        break;
      }
      case FieldType::Heading: {
        auto* label = new QLabel(QtText::ToQt(field.Name()), content_);
        label->setTextFormat(Qt::PlainText);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignHCenter);
        // A margin of 40 on each side keeps the heading centred in the window, over the names and
        // the values.
        label->setGeometry(40, y, std::max(width() - 80, 40), 20);
        NameLabels[position] = label;
        break;
      }
      case FieldType::NotUsed:
        rowHeight = 0;
        break;
    }
    // This has to follow the switch, since it looks up the label, control and button that the
    // switch has just put into the arrays.
    NameFieldControls(*this, position, QtText::ToQt(field.Name()));
    const FieldType type = field.type;
    // The first field that takes typed text or a number counts; notes, lists, check boxes,
    // pictures, dates and times are passed over.
    if (FirstInputPosition < 0 && (type == FieldType::Text || type == FieldType::Integer ||
                                   type == FieldType::Float || type == FieldType::DBPopup)) {
      FirstInputPosition = position;
    }
    y += rowHeight;
  }
  content_->resize(std::max(width() - 20, 100), y);
  scroll_->setWidget(content_);

  // A short column of fields shrinks the window to fit it.  Measured from the window's
  // size: a window not yet shown has not placed its scroll box.
  const int boxHeight =
      height() - buttons_.front()->parentWidget()->sizeHint().height() - 2 * scroll_->frameWidth();
  // With a window height of 500, a button row of 40 and a frame of 1, the box has 458 pixels. Rows
  // ending at 90 leave 368 spare, and the height becomes 132, which is 90 + 40 + 2. With no spare
  // height the window keeps its size and the fields scroll; with no rows at all it keeps it too.
  const int spare = boxHeight - y;
  if (spare > 0 && y > kFirstRowY) {
    FittedClientHeight = height() - spare;
    SetClientHeight(FittedClientHeight);
  }
}

// Fills the combo and PopupTexts for the field in the same order: a combo index is also a position
// in PopupTexts, and every conversion to a stored item number relies on that. The old selection is
// lost, so a caller that shows a record must select the item again.
void TEditRecord::FillPopupCombo(int field, bool withEditEntry) {
  const int position = PositionOfSlot(field);
  if (position < 0 || !PopupCombos[position]) return;
  PopupComboTexts& texts = PopupTexts[field];
  texts.Fill(Database(), field, withEditEntry);
  QComboBox* combo = PopupCombos[position];
  // Clearing a combo and adding its first item both change the current index and so emit a signal,
  // which loading_ makes the handler ignore. The earlier value is put back instead of false, so
  // that a call made during a load does not end the load's protection.
  const bool wasLoading = loading_;
  loading_ = true;
  combo->clear();
  const std::vector<std::string> shown = texts.ShownTexts();
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    // The two entries of the program's own are shown in the user's language.
    const bool own = i == texts.NoValuePosition() || i == texts.EditEntryPosition();
    combo->addItem(own ? CoreText::Translate(shown[i]) : QtText::ToQt(shown[i]));
  }
  loading_ = wasLoading;
}

// ---- Loading --------------------------------------------------------------------------

void TEditRecord::LoadRecord(bool isNew, int recordIndex) {
  if (!owner_ || !owner_->Database) return;
  CorvellaPDB& database = Database();
  RecordIndex = recordIndex;
  // Key 0 stands for a record that is not stored yet.
  RecordKey = isNew ? 0 : database.RecordKeyAt(recordIndex);
  IsNew = isNew;
  // Both are emptied before anything can fail, so that no values of the previous record remain for
  // comparison when this one cannot be loaded.
  loadedBytes_.clear();
  loadedShown_ = {};
  EditBuffer buffer = database.NewEditBuffer();
  // When loading fails, the new buffer still replaces the owner's, so the previous record's bytes
  // cannot be taken for this one's.
  if (!isNew && !database.LoadEditBuffer(recordIndex, buffer)) {
    owner_->EditBuffer = std::move(buffer);
    loaded_ = owner_->EditBuffer;
    UpdateNavigationButtons();
    return;
  }
  EditContext context;
  context.restriction = database.GetLinkRestriction(owner_->Slot);
  ListViewHost* host = owner_->Host();
  PendingLinkValues taken;
  // The pending values are taken out of the tables, lent to PrepareEditBuffer through pointers in
  // the context, and handed back afterwards. The local variable must therefore outlive the call,
  // and the return must not be skipped. Without a host it stays as it was constructed.
  if (host) host->LinkRequestTables().TakePendingValues(owner_->Slot, RecordKey, taken);
  context.linkRequests = &taken.linkRequests;
  context.popupValues = &taken.popupValues;
  database.PrepareEditBuffer(isNew, buffer, context, true, recordIndex);
  if (host) host->LinkRequestTables().ReturnPendingValues(taken);
  owner_->EditBuffer = std::move(buffer);
  // The copy is made from the owner's buffer because the local one has just been moved away. Later
  // edits change the owner's buffer and leave this copy as it was loaded.
  loaded_ = owner_->EditBuffer;
  loading_ = true;
  for (int position = 0; position < kPositions; ++position) ShowValue(position);
  loading_ = false;
  // These come after the loop has filled the controls: taken earlier, they could still describe
  // the record shown before. They also follow the reset of loading_.
  loadedBytes_ = CollectedBytes();
  loadedShown_ = CaptureShownValues();
  ShowWhetherEditable();
  UpdateNavigationButtons();
}

bool TEditRecord::IsViewOnly() const {
  return owner_ && owner_->Database && !IsNew &&
         Database().GetAccessLevel(AccessAction::EditRecords) == AccessLevel::ViewRecordsOnly;
}

void TEditRecord::ShowWhetherEditable() {
  // What could be typed under "View Records Only" would be thrown away on OK: the controls
  // take nothing and the caption says why.  A new record is governed by "Add Records".
  const bool viewOnly = IsViewOnly();
  setWindowTitle(tr(viewOnly ? kViewOnlyTitle : kTitle));
  for (int position = 0; position < kPositions; ++position) {
    // Text and number boxes become read-only instead of disabled, so their contents can still be
    // selected and copied.
    if (TextMemos[position]) TextMemos[position]->setReadOnly(viewOnly);
    if (NumberEdits[position]) NumberEdits[position]->setReadOnly(viewOnly);
    // A Link button only shows the linked records; every other button changes the value.
    const bool showsLinks = TypeAt(position) == FieldType::Link;
    for (QWidget* control :
         {static_cast<QWidget*>(PopupCombos[position]), static_cast<QWidget*>(CheckBoxes[position]),
          static_cast<QWidget*>(DateTimePickers[position]), static_cast<QWidget*>(Images[position]),
          showsLinks ? nullptr : static_cast<QWidget*>(PopupButtons[position])}) {
      if (control) control->setEnabled(!viewOnly);
    }
  }
}

// Shows one field from the buffer and writes nothing back. Setting a combo or picker can emit a
// change signal, so LoadRecord calls this with loading_ set; ShowCalculatedValues needs no such
// guard, because it only reaches labels.
void TEditRecord::ShowValue(int position) {
  const int slot = SlotAt(position);
  if (slot < 0 || !Database().Field(slot).visible) return;
  const EditBuffer& buffer = Buffer();
  // A slot of size 0 means the record has no value for the field; most types then show a default
  // such as 0, an empty picture or an unticked picker.
  const bool present = buffer.SlotSize(slot) > 0;
  CorvellaPDB& database = Database();
  switch (TypeAt(position)) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
      if (present && TextMemos[position]) TextMemos[position]->SetStoredText(buffer.Text(slot));
      break;
    case FieldType::Integer:
    case FieldType::Float: {
      if (!NumberEdits[position]) break;
      std::string text = present ? buffer.Text(slot) : std::string();
      // A missing number is stored as 0: show that rather than an empty edit.
      if (text.empty()) {
        text = TypeAt(position) == FieldType::Integer
                   ? IntegerEntryText(text)
                   : FloatEntryText(text, database.GetDecimalPlaces(slot),
                                    database.Context().Formats());
      }
      NumberEdits[position]->setText(QtText::ToQt(text));
      break;
    }
    case FieldType::PopUp: {
      QComboBox* combo = PopupCombos[position];
      if (!combo) break;
      const PopupComboTexts& texts = PopupTexts[slot];
      // The buffer holds an item number, which is not the combo index, as the list also has
      // entries of the program's own. The way from one to the other goes through the item's text.
      const std::string text =
          present ? database.GetPopupItemText(slot, buffer.Byte(slot)) : PopupComboTexts::kNoValue;
      combo->setCurrentIndex(texts.PositionOf(text));
      break;
    }
    case FieldType::CheckBox:
      if (CheckBoxes[position]) CheckBoxes[position]->setChecked(present && buffer.Byte(slot));
      break;
    case FieldType::Unique:
      if (ValueLabels[position]) {
        ValueLabels[position]->setText(present ? QString::number(buffer.Number(slot)) : "0");
      }
      break;
    case FieldType::Image:
      if (!Images[position]) break;
      if (present) {
        Images[position]->ShowValue(buffer.Slot(slot));
      } else {
        Images[position]->Clear();
      }
      break;
    case FieldType::Date: {
      DateTimePicker* picker = DateTimePickers[position];
      if (!picker) break;
      const DayNumber day = present ? buffer.Number(slot) : 0;
      // The date is set even for day 0, so an unticked picker stands at the first day and not at
      // the date of the previous record.
      picker->SetDate(DateOfDayNumber(day));
      picker->SetTicked(day != 0);
      break;
    }
    case FieldType::Time: {
      DateTimePicker* picker = DateTimePickers[position];
      if (!picker) break;
      const TimeValue time = TimeValue::FromBytes(present ? buffer.Number(slot) : kNoTimeBytes);
      if (time.IsNoTime()) {
        picker->SetTicked(false);
        break;
      }
      // Hours beyond a day cannot be shown; the time of day they make is.
      const int seconds = static_cast<int>(time.SecondsSinceMidnight() % 86400);
      // A stored 25:30:00 is 91800 seconds; less one day of 86400 that leaves 5400, shown as
      // 01:30:00.
      picker->SetTime(QTime(0, 0).addSecs(seconds));
      picker->SetTicked(true);
      // StoreTime compares the next change with these three to find out which part the user
      // altered.
      PickerHours[position] = picker->Time().hour();
      PickerMinutes[position] = picker->Time().minute();
      PickerSeconds[position] = picker->Time().second();
      break;
    }
    case FieldType::Linked:
      if (present && ValueLabels[position]) {
        ValueLabels[position]->setText(QtText::ToQt(buffer.LinkedText(slot)));
      }
      break;
    case FieldType::Calculated:
      if (!ValueLabels[position]) break;
      if (present) {
        std::string text;
        database.FormatCalculatedValue(slot, text, buffer.Bytes());
        ValueLabels[position]->setText(QtText::ToQt(text));
      } else {
        ValueLabels[position]->setText("0");
      }
      break;
    default:
      break;
  }
}

void TEditRecord::UpdateNavigationButtons() {
  if (!owner_ || !owner_->Database) return;
  owner_->AttachToDatabase();
  const CorvellaPDB& database = Database();
  const int current = StoredIndex();
  // A negative result means there is no record to step to in that direction, and the button is
  // hidden, not just disabled.
  Button("PrevRecordButton")->setVisible(database.StepShownRecord(current, 1, true) >= 0);
  Button("NextRecordButton")->setVisible(database.StepShownRecord(current, 1, false) >= 0);
}

// ---- Changes --------------------------------------------------------------------------

void TEditRecord::StoreText(int slot, const std::string& text) {
  EditBuffer& buffer = Buffer();
  // The comparison has to come before SetText, after which the two would be equal. Leaving a box
  // without changing it therefore does not mark the field.
  if (buffer.Text(slot) != text) Database().MarkFieldChanged(slot);
  buffer.SetText(slot, text);
}

// Takes the value of a control the user has changed, then recalculates. Signals that come during a
// load, or while the buffer is empty, are dropped.
void TEditRecord::FieldChanged(QWidget* control) {
  const int position = PositionOfControl(control);
  const int slot = SlotAt(position);
  if (slot < 0 || loading_ || Buffer().IsEmpty()) return;
  CorvellaPDB& database = Database();
  EditBuffer& buffer = Buffer();
  switch (TypeAt(position)) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
      StoreText(slot, TextMemos[position]->StoredText());
      break;
    case FieldType::Integer: {
      const std::string text = IntegerEntryText(QtText::FromQt(NumberEdits[position]->text()));
      // The edit is given the text that is stored, so the user sees the same number as the buffer
      // holds. setText does not emit editingFinished, so this does not call the method again.
      NumberEdits[position]->setText(QtText::ToQt(text));
      StoreText(slot, text);
      break;
    }
    case FieldType::Float: {
      const std::string text =
          FloatEntryText(QtText::FromQt(NumberEdits[position]->text()),
                         database.GetDecimalPlaces(slot), database.Context().Formats());
      NumberEdits[position]->setText(QtText::ToQt(text));
      StoreText(slot, text);
      break;
    }
    case FieldType::PopUp:
      // The edit entry is a command and no value: it returns before anything is stored, so the
      // buffer still has the old item for EditPopupList to select again.
      if (PopupCombos[position]->currentIndex() == PopupTexts[slot].EditEntryPosition()) {
        EditPopupList(position);
        return;
      }
      StorePopupSelection(position);
      break;
    case FieldType::CheckBox:
      buffer.SetByte(slot, CheckBoxes[position]->isChecked() ? 1 : 0);
      database.MarkFieldChanged(slot);
      break;
    case FieldType::Date:
      StoreDate(position);
      break;
    case FieldType::Time:
      StoreTime(position, true);
      break;
    default:
      return;
  }
  RecalculateDependents(slot);
}

void TEditRecord::StorePopupSelection(int position) {
  const int slot = SlotAt(position);
  QComboBox* combo = PopupCombos[position];
  const PopupComboTexts& texts = PopupTexts[slot];
  if (combo->currentIndex() < 0) {
    // With nothing selected the index is -1, and the combo is moved to its no-value entry before
    // the index is converted. Without the blocker that move would call FieldChanged, and from
    // there this method again.
    QSignalBlocker block(combo);
    combo->setCurrentIndex(texts.NoValuePosition());
  }
  Buffer().SetByte(slot, static_cast<std::uint8_t>(texts.StoredIndexOf(combo->currentIndex())));
  Database().MarkFieldChanged(slot);
}

void TEditRecord::StoreDate(int position) {
  const int slot = SlotAt(position);
  DateTimePicker* picker = DateTimePickers[position];
  // An unticked picker stores 0, whatever date it still shows.
  Buffer().SetNumber(slot, picker->IsTicked() ? DayNumberOfDate(picker->Date()) : 0);
  Database().MarkFieldChanged(slot);
}

// moveOn is true when the user has changed the picker and false when CollectValue gathers the
// values, where the cursor must stay where it is.
void TEditRecord::StoreTime(int position, bool moveOn) {
  const int slot = SlotAt(position);
  DateTimePicker* picker = DateTimePickers[position];
  if (!picker->IsTicked()) {
    Buffer().SetNumber(slot, kNoTimeBytes);
    Database().MarkFieldChanged(slot);
    return;
  }
  const QTime time = picker->Time();
  if (moveOn) {
    // Typing goes on in the part after the one that changed.
    int changed = -1;
    // The first part that differs counts. With 9:15:00 remembered, 10:15:00 gives 0 and 9:16:00
    // gives 1; an equal time leaves -1 and the cursor does not move.
    if (time.hour() != PickerHours[position]) {
      changed = 0;
    } else if (time.minute() != PickerMinutes[position]) {
      changed = 1;
    } else if (time.second() != PickerSeconds[position]) {
      changed = 2;
    }
    // The cursor moves on only if it stands in the part that changed, so a change made in another
    // part does not carry it along.
    if (changed >= 0 && picker->Editor()->currentSectionIndex() == changed) {
      picker->MoveToNextSection(1);
    }
  }
  // The new parts are remembered only after the comparison above, which would otherwise never find
  // a difference.
  PickerHours[position] = time.hour();
  PickerMinutes[position] = time.minute();
  PickerSeconds[position] = time.second();
  const TimeValue value{static_cast<std::uint8_t>(time.second()),
                        static_cast<std::uint8_t>(time.minute()),
                        static_cast<std::uint8_t>(time.hour())};
  Buffer().SetNumber(slot, value.ToBytes());
  Database().MarkFieldChanged(slot);
}

// Must be called after the new value is in the buffer, because the calculation reads it from
// there. When no calculated field depends on the slot, nothing is recalculated or redrawn.
void TEditRecord::RecalculateDependents(int slot) {
  CorvellaPDB& database = Database();
  if (!database.HasDependentCalculations(slot)) return;
  database.RecalculateBuffer(Buffer(), StoredIndex());
  ShowCalculatedValues();
}

void TEditRecord::ShowCalculatedValues() {
  for (int position = 0; position < kPositions; ++position) {
    if (TypeAt(position) == FieldType::Calculated) ShowValue(position);
  }
}

bool TEditRecord::Allows(int action) const {
  return DatabaseSecurity::CheckAccess(Database(), static_cast<AccessAction>(action), true) ==
         DatabaseSecurity::kAllowed;
}

void TEditRecord::EditPopupList(int position) {
  const int slot = SlotAt(position);
  CorvellaPDB& database = Database();
  // The text is kept, not the number, because editing the list can give the item another number.
  // It is read before the editor opens, while the number still fits the list.
  const std::string current = database.GetPopupItemText(slot, Buffer().Byte(slot));
  if (Allows(static_cast<int>(AccessAction::EditPopups))) {
    TEditPopupList editor(database, slot, prompts_, this);
    if (editor.Execute(owner_->runDialog)) {
      builtLayout_.clear();  // the list the controls were built with has changed
      // Clearing the key only affects the next BuildControls; the combo now on the screen has to
      // be refilled here.
      FillPopupCombo(slot, true);
    }
  }
  // The stored value stays; the list shows it again.
  ShowPopupItem(position, current);
}

// Selects an item by its text and stores the number it has now. If Blue was item 3 and an item
// before it was deleted, the text is found again and the buffer gets 2 in place of 3.
void TEditRecord::ShowPopupItem(int position, const std::string& text) {
  const int slot = SlotAt(position);
  QComboBox* combo = PopupCombos[position];
  if (slot < 0 || !combo) return;
  {
    // The signal is held back only for the selection; storing is done below by a direct call,
    // without the recalculation that FieldChanged would add.
    QSignalBlocker block(combo);
    combo->setCurrentIndex(PopupTexts[slot].PositionOf(text));
  }
  // The list may have been renumbered: the edited record keeps the item's new number (no
  // value when the item was deleted).
  if (Buffer().SlotSize(slot) > 0) StorePopupSelection(position);
}

void TEditRecord::PopupMenuClick(int position) {
  const int slot = SlotAt(position);
  if (slot < 0) return;
  CorvellaPDB& database = Database();
  const FieldType type = TypeAt(position);
  TPopupListForm& picker = owner_->PopupPicker();
  // The picker belongs to the owner and is used for one field after another, so each of these
  // settings must be made anew before Execute.
  picker.FieldSlot = slot;
  picker.Database = &database;
  picker.WithEditEntry = true;
  picker.WithNoValue = type == FieldType::PopUp;
  if (QAbstractButton* button = PopupButtons[position]) {
    // The list opens 60 pixels below the top of the button, in screen coordinates.
    picker.Position = button->mapToGlobal(QPoint(0, 60));
  }
  const int result = picker.Execute();
  if (result == TPopupListForm::kChosen) {
    const std::string item = database.GetPopupItemText(slot, picker.ChosenItem);
    const bool append = database.Field(slot).popupsAppend != 0;
    if (type == FieldType::Text || type == FieldType::Note) {
      FieldTextBox* box = TextMemos[position];
      // Appending adds no space or separator: Red and Blue give RedBlue, which a box with a limit
      // of 5 cuts to RedBl. Without the append setting the item replaces the text.
      std::string text = append ? box->StoredText() + item : item;
      text.resize(std::min<std::size_t>(text.size(), box->MaxChars()));
      box->SetStoredText(text);
      // The text is read back from the box, so the buffer gets what the box holds and not the
      // string that was handed to it.
      StoreText(slot, box->StoredText());
    } else if (type == FieldType::Integer || type == FieldType::Float) {
      QLineEdit* edit = NumberEdits[position];
      std::string text = append ? QtText::FromQt(edit->text()) + item : item;
      // The cut matches the edit's own maximum length; otherwise the buffer could hold more
      // characters than the edit shows.
      text.resize(std::min<std::size_t>(text.size(), kNumberLength));
      edit->setText(QtText::ToQt(text));
      StoreText(slot, text);
    } else if (type == FieldType::PopUp) {
      QComboBox* combo = PopupCombos[position];
      // The selection is stored by the next call and recalculated once below; with the signal left
      // on, FieldChanged would do both a second time.
      QSignalBlocker block(combo);
      combo->setCurrentIndex(PopupTexts[slot].PositionOf(item));
      StorePopupSelection(position);
    }
    RecalculateDependents(slot);
  } else if (result == TPopupListForm::kEditList &&
             Allows(static_cast<int>(AccessAction::EditPopups))) {
    // Only a PopUp field stores an item number that a changed list could make stale. The other
    // types store plain text and have no combo to refill.
    const std::string current = type == FieldType::PopUp
                                    ? database.GetPopupItemText(slot, Buffer().Byte(slot))
                                    : std::string();
    TEditPopupList editor(database, slot, prompts_, this);
    if (!editor.Execute(owner_->runDialog)) return;
    builtLayout_.clear();
    if (type == FieldType::PopUp) {
      FillPopupCombo(slot, true);
      ShowPopupItem(position, current);
    }
  }
}

// ---- Collecting -----------------------------------------------------------------------

std::optional<std::string> TEditRecord::EnteredText(int position) const {
  // Returns the text a control would store, without changing the control or the buffer. Numbers go
  // through the same conversion as in FieldChanged, so an edit that still has the focus gives the
  // same result as one already left. No value means the field is not a text or number, or has no
  // control.
  const int slot = SlotAt(position);
  if (slot < 0) return std::nullopt;
  const CorvellaPDB& database = Database();
  switch (TypeAt(position)) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
      if (TextMemos[position]) return TextMemos[position]->StoredText();
      break;
    case FieldType::Integer:
      if (NumberEdits[position])
        return IntegerEntryText(QtText::FromQt(NumberEdits[position]->text()));
      break;
    case FieldType::Float:
      if (NumberEdits[position]) {
        return FloatEntryText(QtText::FromQt(NumberEdits[position]->text()),
                              database.GetDecimalPlaces(slot), database.Context().Formats());
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

void TEditRecord::CollectValue(int position) {
  const int slot = SlotAt(position);
  if (slot < 0 || !Database().Field(slot).visible) return;
  EditBuffer& buffer = Buffer();
  // The test asks whether there is a text, not whether it has characters: an emptied box gives an
  // empty string, which is stored and clears the old value.
  if (const std::optional<std::string> text = EnteredText(position)) {
    buffer.SetText(slot, *text);
    return;
  }
  switch (TypeAt(position)) {
    case FieldType::PopUp:
      if (PopupCombos[position]) {
        buffer.SetByte(slot, static_cast<std::uint8_t>(PopupTexts[slot].StoredIndexOf(
                                 PopupCombos[position]->currentIndex())));
      }
      break;
    case FieldType::CheckBox:
      if (CheckBoxes[position]) buffer.SetByte(slot, CheckBoxes[position]->isChecked() ? 1 : 0);
      break;
    case FieldType::Image:
      // The slot must have room for a whole picture value before the surface writes into it; a
      // missing value has size 0 and is passed over.
      if (Images[position] && buffer.SlotSize(slot) >= kImageValueSize) {
        Images[position]->StoreValue(buffer.Slot(slot));
      }
      break;
    case FieldType::Date:
      if (DateTimePickers[position]) {
        buffer.SetNumber(slot, DateTimePickers[position]->IsTicked()
                                   ? DayNumberOfDate(DateTimePickers[position]->Date())
                                   : 0);
      }
      break;
    case FieldType::Time:
      if (DateTimePickers[position]) {
        const bool wasLoading = loading_;
        StoreTime(position, false);
        loading_ = wasLoading;
      }
      break;
    default:
      break;
  }
}

void TEditRecord::CollectValues() {
  // The buffer is empty while no record is loaded, and then there are no slots to write to.
  if (!owner_ || !owner_->Database || Buffer().IsEmpty()) return;
  for (int position = 0; position < kPositions; ++position) CollectValue(position);
}

}  // namespace corvella
