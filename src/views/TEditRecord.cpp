/*
 * Runs the window that edits one record: a scrolling column of field controls above a row of
 * buttons, with the values kept in the edit buffer of the list view that owns the window.
 * BuildControls makes the controls, LoadRecord fills buffer and controls, CollectValues moves what
 * was typed into the buffer, and CommitRecord checks access before StoreBuffer writes it to the
 * database; that order matters at each step. A record is followed by its key, because its index
 * shifts when others are sorted, added or deleted. The list view or its database can go away
 * first, so methods test owner_ and its Database before using them, and closing_ stops a second
 * commit once the window is on its way out.
 */
#include "views/TEditRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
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
#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/LeadingNumber.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/PictureFile.h"
#include "views/DateTimePicker.h"
#include "views/FieldTextBox.h"
#include "views/ImageSurface.h"
#include "views/ListViewHost.h"
#include "views/OwnMnemonics.h"
#include "views/QtText.h"
#include "views/RecordDeletion.h"
#include "views/TDBListView.h"
#include "views/TEditPopupList.h"
#include "views/TPopupListForm.h"

namespace corvella {

namespace {

// One row per button of the bottom panel. The name becomes the object name, which Button()
// searches for, and the handler is a member pointer so that one loop can connect every row.
struct ButtonSpec {
  const char* name;
  const char* caption;
  const char* hint;
  void (TEditRecord::*handler)();
};

// The order of the rows is the order of the buttons in the panel. The captions "-" and "+" double
// as a marker: BuildButtons tests the first character to give those two a spoken name, a bold font
// and a fixed width.
const ButtonSpec kButtons[] = {
    {"OKButton", QT_TRANSLATE_NOOP("corvella::TEditRecord", "&OK"),
     QT_TRANSLATE_NOOP("corvella::TEditRecord",
                       "Press OK to save your changes and return to the List View."),
     &TEditRecord::OKButtonClick},
    {"CancelButton", QT_TRANSLATE_NOOP("corvella::TEditRecord", "C&ancel"),
     QT_TRANSLATE_NOOP("corvella::TEditRecord",
                       "Press Cancel if you do not wish to save your changes."),
     &TEditRecord::CancelButtonClick},
    {"Delete", QT_TRANSLATE_NOOP("corvella::TEditRecord", "&Delete"),
     QT_TRANSLATE_NOOP(
         "corvella::TEditRecord",
         "Press Delete to delete this record.  You will be prompted for a confirmation."),
     &TEditRecord::DeleteClick},
    {"NewButton", QT_TRANSLATE_NOOP("corvella::TEditRecord", "&New"),
     QT_TRANSLATE_NOOP("corvella::TEditRecord", "Press New to add a new record to this database."),
     &TEditRecord::NewButtonClick},
    {"PrevRecordButton", "-",
     QT_TRANSLATE_NOOP("corvella::TEditRecord",
                       "Select this button to go back one record in the database."),
     &TEditRecord::PrevRecordButtonClick},
    {"NextRecordButton", "+",
     QT_TRANSLATE_NOOP("corvella::TEditRecord",
                       "Press this button to go forward one record in the database."),
     &TEditRecord::NextRecordButtonClick},
};

// Shared by the places that can find the record's key gone from the database: CommitRecord,
// StoreBuffer and DeleteClick.
const char* const kRecordGoneMessage = CORVELLA_TEXT(
    "Core", "The record shown here was deleted meanwhile, so your changes to it cannot be stored.");

}  // namespace

// The window deletes itself when closed, so nobody should keep a plain pointer to it beyond that.
// The controls are built and the owner's current record is loaded before the constructor returns.
TEditRecord::TEditRecord(TDBListView& owner, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), owner_(&owner), prompts_(prompts) {
  setObjectName("TEditRecord");
  setWindowTitle(tr(kTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  // The arrays start out zeroed, and 0 is a real hour, minute and second; -1 lies outside all
  // three ranges.
  PickerHours.fill(-1);
  PickerMinutes.fill(-1);
  PickerSeconds.fill(-1);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("ScrollBox");
  scroll_->setAccessibleName(tr("Fields"));
  scroll_->setWidgetResizable(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scroll_, 1);
  BuildButtons();
  auto* panel = new QWidget(this);
  panel->setObjectName("ButtonPanel");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(6, 4, 6, 4);
  for (QPushButton* button : buttons_) row->addWidget(button);
  layout->addWidget(panel);
  BuildMenus();
  resize(kDefaultWidth, kDefaultHeight);

  // Alt+A is Cancel here, not the frame's Actions menu.
  OwnMnemonics::Install(*this);
  // Escape is Cancel wherever the focus is inside the window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &TEditRecord::CancelButtonClick);

  // LoadRecord fills the controls, so they have to exist first.
  BuildControls();
  LoadRecord(owner.EditingNew, owner.CurrentRecord);
}

// owner_ is a QPointer and reads as null when the list view was destroyed first; then nothing is
// left to update. The owner's Editor pointer is cleared only while it still names this window, so
// that a successor already entered there is kept.
TEditRecord::~TEditRecord() {
  if (!owner_) return;
  if (owner_->Editor == this) owner_->Editor = nullptr;
  owner_->ClickEnabled = true;
  owner_->RefreshView();
}

// Precondition: owner_ and its Database are both set. Nothing is tested here, so callers check
// first.
CorvellaPDB& TEditRecord::Database() const {
  return *owner_->Database;
}
// The buffer belongs to the list view and outlives this window. Whatever is written through the
// reference is seen by the owner at once.
EditBuffer& TEditRecord::Buffer() const {
  return owner_->EditBuffer;
}

// Turns the rows of kButtons into push buttons. They are put into the panel's layout later, by the
// constructor, in the order of buttons_.
void TEditRecord::BuildButtons() {
  for (const ButtonSpec& spec : kButtons) {
    auto* button = new QPushButton(tr(spec.caption), this);
    button->setObjectName(spec.name);
    button->setToolTip(tr(spec.hint));
    if (spec.caption[0] == '-' || spec.caption[0] == '+') {
      // A screen reader says what the sign does.
      button->setAccessibleName(spec.caption[0] == '-' ? tr("Previous record") : tr("Next record"));
      QFont bold = button->font();
      bold.setBold(true);
      button->setFont(bold);
      button->setFixedWidth(32);
    }
    auto handler = spec.handler;
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    buttons_.push_back(button);
  }
  Button("OKButton")->setDefault(true);
}

void TEditRecord::BuildMenus() {
  struct Item {
    const char* caption;
    void (TEditRecord::*handler)();
  };
  auto build = [this](const char* name, std::initializer_list<Item> items) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const Item& item : items) {
      QAction* action = menu->addAction(tr(item.caption));
      // Copied out because the item list is gone once build returns, while the connected lambda
      // lives as long as the action.
      auto handler = item.handler;
      connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    return menu;
  };
  dateMenu_ = build("DatePopupMenu", {{QT_TR_NOOP("&Today"), &TEditRecord::TodayClick},
                                      {QT_TR_NOOP("To&morrow"), &TEditRecord::TomorrowClick},
                                      {QT_TR_NOOP("One &Week"), &TEditRecord::OneWeekClick},
                                      {QT_TR_NOOP("&No Date"), &TEditRecord::NoDate1Click},
                                      {QT_TR_NOOP("&Choose Date"), &TEditRecord::ChooseDateClick}});
  timeMenu_ = build("TimePopupMenu", {{QT_TR_NOOP("&Current Time"), &TEditRecord::CurrentTimeClick},
                                      {QT_TR_NOOP("&No Time"), &TEditRecord::NoTimeClick},
                                      {QT_TR_NOOP("C&hoose Time"), &TEditRecord::ChooseTimeClick}});
  imageMenu_ = build("PopupMenu2",
                     {{QT_TR_NOOP("&Copy To Clipboard"), &TEditRecord::CopyToClipboard1Click},
                      {QT_TR_NOOP("&Paste From Clipboard"), &TEditRecord::PasteFromClipboard1Click},
                      {QT_TR_NOOP("&Save To File"), &TEditRecord::SaveToFile1Click},
                      {QT_TR_NOOP("&Load from File"), &TEditRecord::LoadfromFile1Click},
                      {QT_TR_NOOP("Cl&ear Image"), &TEditRecord::ClearImage1Click}});
}

// Gives null for an unknown name. The callers here use the result unchecked, so renaming a row of
// kButtons means changing the names they pass as well.
QPushButton* TEditRecord::Button(const char* objectName) const {
  for (QPushButton* button : buttons_) {
    if (button->objectName() == objectName) return button;
  }
  return nullptr;
}

// ---- Positions ------------------------------------------------------------------------

int TEditRecord::SlotAt(int position) const {
  // A position outside the table, a list view that is gone and a missing database all give -1, so
  // callers can treat them like a place without a field.
  if (position < 0 || position >= kPositions || !owner_ || !owner_->Database) return -1;
  const int slot = Database().Master().fieldOrder[position];
  // An entry of kFieldSlots or above names no field and marks the position as unused.
  return slot < kFieldSlots ? slot : -1;
}

// An unused position reads as FieldType::NotUsed, which lets callers switch on the type without
// testing the slot first.
FieldType TEditRecord::TypeAt(int position) const {
  const int slot = SlotAt(position);
  return slot < 0 ? FieldType::NotUsed : Database().Field(slot).type;
}

// Takes the first visible Text or Note field with a non-blank first line, in display order. It
// reads loaded_ and not the buffer, so the name does not change while the user types. Without such
// a text the record's number is used.
QString TEditRecord::WindowName() const {
  if (!owner_ || !owner_->Database) return tr(kTitle);
  constexpr int kLongestName = 40;
  QString record;
  for (int position = 0; position < kPositions && record.isEmpty() && !IsNew; ++position) {
    const int slot = SlotAt(position);
    const FieldType type = TypeAt(position);
    if (slot < 0 || !Database().Field(slot).visible ||
        (type != FieldType::Text && type != FieldType::Note)) {
      continue;
    }
    // Its first line, cut short.
    record = QtText::ToQt(loaded_.Text(slot)).section(QLatin1Char('\n'), 0, 0).trimmed();
    // A first line of 50 characters becomes its first 39 plus an ellipsis, which is 40 again.
    if (record.size() > kLongestName) record = record.left(kLongestName - 1) + QChar(0x2026);
  }
  if (record.isEmpty()) {
    // RecordIndex counts from 0 and people count from 1: index 0 is shown as "record 1".
    record = IsNew ? tr("new record") : tr("record %1").arg(RecordIndex + 1);
  }
  return tr("Edit Record: %1 - %2").arg(record, QtText::ToQt(Database().GetDatabaseName()));
}

// The test for slot >= 0 is needed because SlotAt gives -1 for unused positions; a search for -1
// would otherwise find the first of them.
int TEditRecord::PositionOfSlot(int slot) const {
  for (int position = 0; position < kPositions; ++position) {
    if (SlotAt(position) == slot && slot >= 0) return position;
  }
  return -1;
}

// The control must not be null: a position has controls for its own field type only, and a null
// argument would match the first empty table entry.
int TEditRecord::PositionOfControl(QObject* control) const {
  for (int p = 0; p < kPositions; ++p) {
    if (control == NumberEdits[p] || control == PopupCombos[p] || control == CheckBoxes[p] ||
        control == DateTimePickers[p] || control == Images[p] || control == TextMemos[p] ||
        control == PopupButtons[p]) {
      return p;
    }
  }
  return -1;
}

// ---- Committing -----------------------------------------------------------------------

int TEditRecord::StoredIndex() {
  // A new record has no key to search for. Callers take a negative result to mean a deleted
  // record, so kNewRecord must not be negative.
  if (IsNew) return CorvellaPDB::kNewRecord;
  if (!owner_ || !owner_->Database) return -1;
  // The key identifies the record; RecordIndex is passed along as the place it was last seen. When
  // the key is not found, RecordIndex keeps its old value.
  const int index = Database().IndexOfRecordKey(RecordKey, RecordIndex);
  if (index >= 0) RecordIndex = index;
  return index;
}

// Stores what is in the buffer, not what the controls show, so CollectValues has to run before it.
// The marks of changed fields are cleared whether the record was stored, refused or found deleted;
// left set, they would count for the next record.
void TEditRecord::CommitRecord() {
  if (!owner_ || !owner_->Database || Buffer().IsEmpty()) return;
  CorvellaPDB& database = Database();
  const AccessAction action = IsNew ? AccessAction::AddRecords : AccessAction::EditRecords;
  if (StoredIndex() < 0) {
    // Stored anywhere else, the values would overwrite another record.
    prompts_.ShowMessage(kRecordGoneMessage, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    database.ClearChangedSlots();
    return;
  }
  // The "View Records Only" level (2) stores nothing, and nothing is said.
  if (DatabaseSecurity::CheckAccess(database, action, false) == DatabaseSecurity::kAllowed) {
    StoreBuffer();
  }
  database.ClearChangedSlots();
}

// The access must have been checked by the caller. On success the editor and its owner both point
// at the stored record; on failure IsNew, the key and the index stay as they were, which
// CopyRecordToNew relies on.
bool TEditRecord::StoreBuffer() {
  CorvellaPDB& database = Database();
  const int oldIndex = StoredIndex();
  if (oldIndex < 0) {
    prompts_.ShowMessage(kRecordGoneMessage, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return false;
  }
  // OK on a record whose values nobody changed stores nothing: no step, no stamps.
  if (!IsNew && !DiffersFromStored(oldIndex)) return true;
  // Opened after the test for unchanged values, so that an OK without edits leaves no step behind.
  // It stays open until the method returns.
  ChangeStep step(
      database, IsNew ? CORVELLA_TEXT("Core", "New Record") : CORVELLA_TEXT("Core", "Edit Record"),
      IsNew ? AccessAction::AddRecords : AccessAction::EditRecords);
  EditBuffer& buffer = Buffer();
  // The stamps go in before the recalculation, so that calculated fields work from the stamped
  // values, and both go in before the buffer is stored.
  database.ApplyModificationStamps(buffer);
  database.RecalculateBuffer(buffer, oldIndex);
  // Asked before the store, while the marks of changed fields are still there; the callers clear
  // them after this method returns.
  const bool reposition = database.IsSortKeyChanged();
  int index = oldIndex;
  owner_->AttachToDatabase();
  if (!database.StoreRecord(index, buffer, reposition)) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "ERROR: Saving record!"),
                         CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return false;
  }
  // A changed sort key can move the record, and a new one has just got its place and key, so the
  // owner and the editor both take the index that StoreRecord left.
  owner_->CurrentRecord = index;
  RecordIndex = index;
  RecordKey = database.RecordKeyAt(index);
  database.EditBufferToStored(buffer, loadedBytes_);  // what it shows is stored now
  loadedShown_ = CaptureShownValues();
  // Stored, the record is no longer new: a second commit changes it in place.
  IsNew = false;
  owner_->EditingNew = false;
  // The old index is limited to the last record, since that of a new record need not be a real
  // position: with 10 records, 12 becomes 9. A record moved from 7 to 2 passes 7 and 2.
  database.RequestRecalculation(std::min(oldIndex, database.GetRecordCount() - 1), index);
  return true;
}

// Compares packed bytes, the form in which the database holds the record. StoreBuffer calls it
// before setting the modification stamps, which would otherwise make each record look changed.
bool TEditRecord::DiffersFromStored(int index) const {
  std::vector<std::uint8_t> packed;
  Database().EditBufferToStored(Buffer(), packed);
  const std::span<const std::uint8_t> stored = Database().GetRecordData(index);
  return !std::ranges::equal(packed, stored);
}

// CollectValues can write into no other place than the owner's buffer, so the buffer is copied
// first and put back after packing. This lets the editor be asked about its typing without
// committing any of it.
std::vector<std::uint8_t> TEditRecord::CollectedBytes() {
  EditBuffer kept = Buffer();
  CollectValues();
  std::vector<std::uint8_t> packed;
  Database().EditBufferToStored(Buffer(), packed);
  Buffer() = std::move(kept);
  return packed;
}

// Measures against the record as it was loaded, so a change made to the stored record from
// elsewhere does not count as typing here. WouldStoreChanges measures against the record as it is
// stored now.
bool TEditRecord::HoldsTyping() {
  if (closing_ || !owner_ || !owner_->Database || Buffer().IsEmpty()) return false;
  return CollectedBytes() != loadedBytes_;
}

// A new record counts even when nothing was typed, because OK would add it. For a stored one the
// bytes shown are compared with the record at its present index, as StoreBuffer does on OK.
bool TEditRecord::WouldStoreChanges() {
  if (closing_ || !owner_ || !owner_->Database || Buffer().IsEmpty()) return false;
  if (IsNew) return true;
  const int index = StoredIndex();
  if (index < 0) return HoldsTyping();  // storing it says that the record is gone
  const std::vector<std::uint8_t> shown = CollectedBytes();
  return !std::ranges::equal(shown, Database().GetRecordData(index));
}

void TEditRecord::CollectAndCommit() {
  // A closing editor has stored its values already, or was cancelled.
  if (closing_) return;
  // Typing in the control that still has the focus may not have reached the buffer yet, and
  // CommitRecord reads the buffer alone.
  CollectValues();
  CommitRecord();
}

// ---- Buttons --------------------------------------------------------------------------

void TEditRecord::OKButtonClick() {
  CommitAndClose();
}

// closing_ is set after the commit, not before: CollectAndCommit returns at once when it is set,
// and the typing would be lost.
void TEditRecord::CommitAndClose() {
  if (closing_) return;
  CollectAndCommit();
  if (owner_) owner_->RebuildVisibleList();
  closing_ = true;
  CloseWindow();
}

// Skips collecting and committing, so what was typed never reaches the database, even where the
// buffer already holds it.
void TEditRecord::CancelButtonClick() {
  if (closing_) return;
  if (owner_) owner_->RebuildVisibleList();
  closing_ = true;
  CloseWindow();
}

// The right to add is checked before anything is stored, so a refusal leaves the record shown as
// it is. The owner's EditingNew and CurrentRecord are set after the commit because StoreBuffer
// overwrites both.
void TEditRecord::NewButtonClick() {
  if (!owner_ || !owner_->Database) return;
  if (!Allows(static_cast<int>(AccessAction::AddRecords))) return;
  CollectAndCommit();
  owner_->EditingNew = true;
  owner_->CurrentRecord = CorvellaPDB::kNewRecord;
  LoadRecord(true, CorvellaPDB::kNewRecord);
  FocusFirstInput();
}

void TEditRecord::PrevRecordButtonClick() {
  Step(true);
}
void TEditRecord::NextRecordButtonClick() {
  Step(false);
}

void TEditRecord::Step(bool backward) {
  if (!owner_ || !owner_->Database) return;
  // Only kRefused stops the step. With a result that is neither refused nor allowed, records can
  // still be paged through, and CommitRecord stores nothing.
  if (DatabaseSecurity::CheckAccess(Database(), AccessAction::EditRecords, true) ==
      DatabaseSecurity::kRefused) {
    return;
  }
  CollectAndCommit();
  owner_->RebuildVisibleList();
  // Asked again after the commit, because an edited sort key may have moved the record: if it went
  // from 4 to 9, the step starts at 9. Starting from the old index would show a neighbour of the
  // wrong place.
  const int from = StoredIndex();
  if (from < 0) return;
  const int next = Database().StepShownRecord(from, 1, backward);
  if (next < 0) {
    // There is no further record in view this way, so the button is hidden and the editor stays on
    // the record just committed.
    Button(backward ? "PrevRecordButton" : "NextRecordButton")->hide();
    return;
  }
  owner_->CurrentRecord = next;
  owner_->EditingNew = false;
  Reinitialise();
}

// A new record has nothing stored to delete, so the window just closes. Otherwise NotDeleted keeps
// the editor open, while a record that was already gone is reported and the window closes as after
// a deletion.
void TEditRecord::DeleteClick() {
  if (!owner_ || !owner_->Database) return;
  if (IsNew) {
    closing_ = true;
    CloseWindow();
    return;
  }
  const RecordDeletion::Outcome outcome =
      RecordDeletion::DeleteOne(*owner_, RecordKey, RecordIndex, prompts_);
  if (outcome == RecordDeletion::Outcome::NotDeleted) return;
  if (outcome == RecordDeletion::Outcome::Gone) {
    prompts_.ShowMessage(kRecordGoneMessage, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
  }
  closing_ = true;
  CloseWindow();
}

// Stores the record shown first, then prepares the same buffer as a new record and stores it
// again. When both succeed, the editor ends up showing the copy, not the record it started from.
void TEditRecord::CopyRecordToNew() {
  if (!owner_ || !owner_->Database) return;
  CorvellaPDB& database = Database();
  // A copy that may not be added adds nothing; the record shown stays as it is.
  if (!Allows(static_cast<int>(AccessAction::AddRecords))) return;
  // Stays open around both stores, the edit and the added copy, and therefore carries the guards
  // of both rights.
  ChangeStep step(database, CORVELLA_TEXT("Core", "Copy Record To New"),
                  ChangeHistory::GuardOf(AccessAction::AddRecords) |
                      ChangeHistory::GuardOf(AccessAction::EditRecords));
  CollectValues();
  if (IsNew) {
    StoreBuffer();  // adding was allowed above
    database.ClearChangedSlots();
  } else {
    CommitRecord();
  }
  // Read after the first store, since a record that was new gets its key there. If that store
  // failed, the key is still 0.
  const std::uint32_t copied = RecordKey;
  // The values just stored stay in the buffer; it gets what a new record gets.
  EditContext context;
  context.restriction = database.GetLinkRestriction(owner_->Slot);
  database.PrepareEditBuffer(true, Buffer(), context, false, CorvellaPDB::kNewRecord);
  // Must be set before StoreBuffer: StoredIndex then gives kNewRecord and the values are appended.
  // Left false, the key would still find the original, and that record would be written instead of
  // a copy.
  IsNew = true;
  const bool stored = StoreBuffer();
  database.ClearChangedSlots();
  if (!stored) {
    // The database is full: the editor goes back to the record it copied.
    RecordKey = copied;
    // Key 0 means that the original itself was never stored, so the editor goes on as one for a
    // new record.
    IsNew = copied == 0;
    owner_->EditingNew = IsNew;
    if (!IsNew && StoredIndex() >= 0) LoadRecord(false, RecordIndex);
    return;
  }
  LoadRecord(false, RecordIndex);
}

// Goes to the record the owner names in EditingNew and CurrentRecord, which callers such as Step
// set beforehand. Nothing is committed here, so typing has to be stored first.
void TEditRecord::Reinitialise() {
  if (!owner_ || !owner_->Database) return;
  owner_->AttachToDatabase();
  BuildControls();
  LoadRecord(owner_->EditingNew, owner_->CurrentRecord);
  ShowInFront();
}

// Keeps to the editor's own record, found by its key, where Reinitialise follows the owner's
// current one. A new record takes the first branch too, as its index is not negative.
void TEditRecord::ReloadRecord() {
  if (!owner_ || !owner_->Database) return;
  owner_->AttachToDatabase();
  const int index = StoredIndex();
  if (index >= 0) {
    BuildControls();
    LoadRecord(IsNew, index);
    return;
  }
  // A record deleted meanwhile keeps what is shown; storing it says that it is gone.  What
  // it showed when loaded goes through the new controls the same way, so that it holds
  // typing exactly while what it shows differs from that, in the fields as they are now.
  const ShownValues shown = CaptureShownValues();
  // Example: the field showed "12 birds" when loaded, "15 birds" was typed, and the field is now a
  // number. The loaded text goes through as 12 and becomes the new baseline, then 15 is shown, so
  // the editor still holds typing. Had "12 cats" been typed, both would read 12 and nothing would
  // count as typed.
  BuildControls();
  ShowValuesAgain(loadedShown_);
  loadedShown_ = CaptureShownValues();
  loadedBytes_ = CollectedBytes();
  ShowValuesAgain(shown);
}

// Works on a copy of the buffer, into which the text of the edits not yet left is written, so
// asking changes nothing. Each slot is then compared with loaded_, and the bytes of those that
// differ are returned.
std::vector<std::pair<int, std::string>> TEditRecord::TypedSlots() const {
  std::vector<std::pair<int, std::string>> typed;
  if (!owner_ || !owner_->Database || Buffer().IsEmpty() || loaded_.IsEmpty()) return typed;
  // The text boxes and number edits give their text to the buffer when they are left.
  EditBuffer buffer = Buffer();
  for (int position = 0; position < kPositions; ++position) {
    const int slot = SlotAt(position);
    if (slot < 0 || !Database().Field(slot).visible) continue;
    if (const std::optional<std::string> text = EnteredText(position)) buffer.SetText(slot, *text);
  }
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const auto now = std::as_const(buffer).Slot(slot);
    const auto before = loaded_.Slot(slot);
    // The sizes are compared first because std::equal reads as many bytes from before as now has.
    if (now.size() == before.size() && std::equal(now.begin(), now.end(), before.begin())) continue;
    typed.emplace_back(slot, std::string(now.begin(), now.end()));
  }
  return typed;
}

// Expects pairs as TypedSlots returns them. The bytes are copied into the slot as they are, so the
// size must match exactly; a slot whose field has since changed size is skipped.
void TEditRecord::RestoreTypedSlots(const std::vector<std::pair<int, std::string>>& typed) {
  if (!owner_ || !owner_->Database || Buffer().IsEmpty()) return;
  EditBuffer& buffer = Buffer();
  for (const auto& [slot, bytes] : typed) {
    if (slot < 0 || slot >= kFieldSlots ||
        buffer.SlotSize(slot) != static_cast<int>(bytes.size())) {
      continue;
    }
    std::copy(bytes.begin(), bytes.end(), buffer.Slot(slot).begin());
    // The bytes bypass the controls, so the change has to be marked by hand for the next store.
    Database().MarkFieldChanged(slot);
  }
  // loading_ tells the program's own filling of the controls from input by the user.
  loading_ = true;
  for (int position = 0; position < kPositions; ++position) ShowValue(position);
  loading_ = false;
}

// An entry stays unset where the position has no such control, which keeps an empty text apart
// from no text at all. Drop-down lists, dates, times and pictures are not captured.
TEditRecord::ShownValues TEditRecord::CaptureShownValues() const {
  ShownValues shown;
  for (int position = 0; position < kPositions; ++position) {
    if (TextMemos[position]) {
      shown.texts[position] = TextMemos[position]->StoredText();
    } else if (NumberEdits[position]) {
      shown.texts[position] = QtText::FromQt(NumberEdits[position]->text());
    }
    if (CheckBoxes[position]) shown.checks[position] = CheckBoxes[position]->isChecked();
  }
  return shown;
}

// Values are matched by display position, not by field slot. A text whose position now has neither
// a text box nor a number edit is dropped, and so is a check mark without a check box.
void TEditRecord::ShowValuesAgain(const ShownValues& shown) {
  loading_ = true;
  for (int position = 0; position < kPositions; ++position) {
    if (const auto& text = shown.texts[position]) {
      if (TextMemos[position]) {
        TextMemos[position]->SetStoredText(*text);
      } else if (NumberEdits[position]) {
        NumberEdits[position]->setText(
            QString::number(static_cast<qint64>(ReadLeadingInteger(*text))));
      }
    }
    if (shown.checks[position] && CheckBoxes[position]) {
      CheckBoxes[position]->setChecked(*shown.checks[position]);
    }
  }
  loading_ = false;
}

// The list is scrolled to the record only when it is stored and still exists; the window comes to
// the front in any case. Outside a frame's child window a plain raise() has to do.
void TEditRecord::ShowInFront() {
  if (owner_ && !IsNew) {
    const int index = StoredIndex();
    if (index >= 0) owner_->ShowRecord(index);
  }
  if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (window->isMinimized()) window->showNormal();
    window->raise();
    if (window->mdiArea()) window->mdiArea()->setActiveSubWindow(window);
  } else {
    raise();
  }
}

void TEditRecord::Activated() {
  if (!owner_ || !owner_->Database) return;
  if (ListViewHost* host = owner_->Host()) host->SetRecordCommandForm(true);
  owner_->AttachToDatabase();
  // -1 means that no height has been fitted yet, and the window keeps its size.
  if (FittedClientHeight != -1) SetClientHeight(FittedClientHeight);
}

// ---- Links ----------------------------------------------------------------------------

void TEditRecord::LinkButtonClick(int position) {
  if (!owner_) return;
  if (ListViewHost* host = owner_->Host()) host->StartLinkRequest(*this, position);
}

// ---- Window ---------------------------------------------------------------------------

QWidget* TEditRecord::FirstInputControl() const {
  // Number edits and text boxes are the kinds that can take the first focus; a position with
  // neither gives null, and FocusFirstInput then goes to the OK button.
  if (FirstInputPosition < 0) return nullptr;
  if (NumberEdits[FirstInputPosition]) return NumberEdits[FirstInputPosition];
  return TextMemos[FirstInputPosition];
}

void TEditRecord::FocusFirstInput() {
  QWidget* control = FirstInputControl();
  (control ? control : Button("OKButton"))->setFocus();
}

void TEditRecord::SetClientHeight(int height) {
  if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // Adds the difference to the outer window, so its title bar and borders keep their share: a
    // window of 510 around an editor of 480, asked for 600, becomes 510 + 600 - 480 = 630.
    window->resize(window->width(), window->height() + height - this->height());
  } else {
    resize(width(), height);
  }
}

// Inside the frame, Qt's isActiveWindow() answers for the whole top-level window and would be true
// for several child windows at once, so the MDI area is asked which one is active.
bool TEditRecord::IsActiveWindow() const {
  auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!window) return isActiveWindow();
  return window->mdiArea() && window->mdiArea()->activeSubWindow() == window;
}

void TEditRecord::CloseWindow() {
  // The keyboard goes back to the list whose record was edited, never to whichever window
  // the frame would bring up next (Save would then save another database).
  const bool wasActive = IsActiveWindow();
  // Both this and wasActive are taken before the close, because the window deletes itself on
  // closing and no member should be read after it. The QPointer turns null if the list view goes
  // as well.
  const QPointer<TDBListView> owner = owner_;
  if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    window->close();
  } else {
    close();
  }
  if (wasActive && owner) owner->ActivateWindow();
}

// Gives the window the size the last editor of this list view had; a height of 0 means that none
// was closed yet. The outer window is resized when there is one, as closeEvent measures that same
// one.
void TEditRecord::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (owner_ && owner_->EditorHeight != 0) {
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      window->resize(owner_->EditorWidth, owner_->EditorHeight);
    } else {
      resize(owner_->EditorWidth, owner_->EditorHeight);
    }
  }
  FocusFirstInput();
}

void TEditRecord::closeEvent(QCloseEvent* event) {
  if (owner_) {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    const QSize size = frame ? frame->size() : this->size();
    owner_->EditorHeight = size.height();
    owner_->EditorWidth = size.width();
    // A pick or reassign finished later must not fill the next record opened here.
    if (ListViewHost* host = owner_->Host()) host->LinkRequestTables().EndRequest(owner_->Slot);
  }
  // Also covers a close that came through neither OK nor Cancel. It is set before Closing is
  // emitted, so that listeners already see IsClosing() as true and a late CollectAndCommit does
  // nothing.
  closing_ = true;
  event->accept();
  emit Closing();
}

bool TEditRecord::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  QObject* control = watched;
  // The control tables hold the picker, but the keys arrive at the date edit inside it; its parent
  // is what PositionOfControl can find. The tick box below is mapped the same way.
  if (auto* editor = qobject_cast<QDateTimeEdit*>(watched)) control = editor->parent();
  if (auto* tick = qobject_cast<QCheckBox*>(watched); tick && tick->objectName() == "TickBox") {
    control = tick->parent();
  }
  const int position = PositionOfControl(control);
  if (position < 0) return QWidget::eventFilter(watched, event);
  // F4 does what the field's button does, so that no action needs the mouse.
  if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
    // Returning true swallows the key, so it does not reach the control either.
    if (IsViewOnly()) return true;  // its buttons are off: nothing may change
    switch (TypeAt(position)) {
      case FieldType::Date:
        OpenDateMenu(position);
        return true;
      case FieldType::Time:
        OpenTimeMenu(position);
        return true;
      case FieldType::DBPopup:
        LinkButtonClick(position);
        return true;
      case FieldType::Text:
      case FieldType::Note:
      case FieldType::Integer:
      case FieldType::Float:
      case FieldType::PopUp:
        PopupMenuClick(position);
        return true;
      // Field types without an F4 action fall through, and the key is handled like any other.
      default:
        break;
    }
  }
  // Enter in a one-line control is OK; a text box keeps it for a new line.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (enter && !qobject_cast<FieldTextBox*>(watched)) {
    OKButtonClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace corvella
