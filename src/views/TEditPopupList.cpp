/*
 * Edits the popup texts of one field in memory and writes them back when the dialog is accepted.
 * Load copies the texts into items_, which keeps the stored order; sorting affects only what Show
 * puts in the list, and SelectedItem leads from a shown text back to its place in items_.
 * Deletions are also noted in deletedItems_, because records of a PopUp field store item numbers.
 * ApplyPopupList uses those notes to renumber the records before it replaces the list, and Execute
 * calls it only after acceptance.
 */
#include "views/TEditPopupList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "views/QtText.h"
#include "views/TEditPopupItem.h"

namespace corvella {

namespace {
// The stored byte that means no item is chosen.
constexpr std::uint8_t kNoValue = 255;
}  // namespace

TEditPopupList::TEditPopupList(CorvellaPDB& database, int fieldSlot, UserPrompts& prompts,
                               QWidget* parent)
    : QDialog(parent), database_(database), fieldSlot_(fieldSlot), prompts_(prompts) {
  setObjectName("TEditPopupList");
  // The default way to ask for a text, with a new dialog for each question; it can be replaced. An
  // empty optional means cancelled.
  askItemText = [this](const std::string& text) {
    TEditPopupItem dialog(prompts_, this);
    return dialog.Execute(text);
  };
  list_ = new QListWidget(this);
  list_->setObjectName("PopupList");
  list_->setToolTip(tr("Select the item you wish to edit or delete."));
  sortBox_ = new QCheckBox(tr("&Sort Popups"), this);
  sortBox_->setObjectName("SortPopupCheckbox");
  sortBox_->setToolTip(
      tr("If Checked, the popup list will be sorted alphabetically, if a text field, or "
         "numerically, if a numeric field type."));
  struct ButtonSpec {
    const char* name;
    const char* caption;
    const char* hint;
    void (TEditPopupList::*handler)();
  };
  // A null handler marks the button that simply accepts the dialog. The captions are only marked
  // for translation here and translated by tr in the loop.
  const ButtonSpec specs[] = {
      {"OKButton", QT_TR_NOOP("&OK"), QT_TR_NOOP("Press OK to save your changes and return."),
       nullptr},
      {"NewButton", QT_TR_NOOP("&New"),
       QT_TR_NOOP("Press New to add a new Popup Value to the list."),
       &TEditPopupList::NewButtonClick},
      {"RenameButton", QT_TR_NOOP("&Rename"),
       QT_TR_NOOP("Press Rename to rename the currently selected field."),
       &TEditPopupList::RenameButtonClick},
      {"DeleteButton", QT_TR_NOOP("&Delete"),
       QT_TR_NOOP("Press Delete to delete the currently selected popup value."),
       &TEditPopupList::DeleteButtonClick},
  };
  auto* layout = new QGridLayout(this);
  // Five rows high, to stand beside the four buttons and the check box under them.
  layout->addWidget(list_, 0, 0, 5, 1);
  int row = 0;
  for (const ButtonSpec& spec : specs) {
    auto* button = new QPushButton(tr(spec.caption), this);
    button->setObjectName(spec.name);
    button->setToolTip(tr(spec.hint));
    auto handler = spec.handler;
    if (handler) {
      // The handler is captured by value, since the table is gone once the constructor returns.
      connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    } else {
      connect(button, &QPushButton::clicked, this, &QDialog::accept);
    }
    layout->addWidget(button, row++, 1);
  }
  layout->addWidget(sortBox_, row, 1);
  // clicked is sent for the user's clicks but not for setChecked, so Load can set the box without
  // running the handler.
  connect(sortBox_, &QCheckBox::clicked, this, &TEditPopupList::SortPopupCheckboxClick);
  Load();
}

void TEditPopupList::Load() {
  setWindowTitle(QtText::ToQt(database_.Field(fieldSlot_).Name()));
  items_.clear();
  // Keeps the count between 0 and kMaxItems, whatever the database reports.
  int count = std::clamp(database_.GetPopupItemCount(fieldSlot_), 0, kMaxItems);
  for (int item = 0; item < count; ++item) {
    items_.push_back(database_.GetPopupItemText(fieldSlot_, item));
  }
  deletedItems_.clear();
  sortPopups_ = database_.Master().sortPopups[fieldSlot_] != 0;
  sortBox_->setChecked(sortPopups_);
  Show();
  list_->setFocus();
}

void TEditPopupList::Show() {
  // Sorts a copy, because a place in items_ is the number that records store. Integer and Float
  // fields sort as numbers: 9 comes before 10, while as text 10 would come first.
  std::vector<std::string> shown = items_;
  if (sortPopups_) {
    FieldType type = database_.Field(fieldSlot_).type;
    database_.SortPopupTexts(shown, type == FieldType::Integer || type == FieldType::Float);
  }
  list_->clear();
  for (const std::string& text : shown) list_->addItem(QtText::ToQt(text));
}

// Gives a place in items_, not a row: with Pear and Apple stored in that order and sorting on,
// choosing the first row, Apple, gives 1. Without a selection it gives -1.
int TEditPopupList::SelectedItem() const {
  QListWidgetItem* selected = list_->currentItem();
  if (!selected) return -1;
  // Equal texts map to the first stored item that has it.
  std::string text = QtText::FromQt(selected->text());
  auto found = std::find(items_.begin(), items_.end(), text);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TEditPopupList::NewButtonClick() {
  // Checked before asking, so that nobody types a text that cannot be added.
  if (static_cast<int>(items_.size()) >= kMaxItems) {
    prompts_.ShowMessage(
        CORVELLA_TEXT("Core", "You have reached the maximum number of popups allowed!"),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  if (auto text = askItemText("")) {
    items_.push_back(*text);
    Show();
  }
}

void TEditPopupList::RenameButtonClick() {
  int item = SelectedItem();
  if (item < 0) return;
  // The item keeps its place, so records that hold its number show the new text without being
  // changed.
  if (auto text = askItemText(items_[item])) items_[item] = *text;
  Show();
}

void TEditPopupList::DeleteButtonClick() {
  int item = SelectedItem();
  if (item < 0) return;
  // Notes the place at the time of this deletion, with earlier ones already done. Deleting B and
  // then C from A, B, C notes 1 and 1, so the notes must later be replayed in order.
  deletedItems_.push_back(item);
  items_.erase(items_.begin() + item);
  Show();
}

void TEditPopupList::SortPopupCheckboxClick() {
  sortPopups_ = sortBox_->isChecked();
  Show();
}

void TEditPopupList::ApplyPopupList() {
  ChangeStep step(database_, CORVELLA_TEXT("Core", "Edit Popup List"), AccessAction::EditPopups);
  if (database_.Field(fieldSlot_).type == FieldType::PopUp && !deletedItems_.empty()) {
    // What each stored value becomes after all the deletions, one after the other: the
    // deleted item's value becomes no value, a later item's moves up one place.
    std::array<std::uint8_t, 256> renumbered{};
    // Starts with each value mapped to itself. With the deletions 1 and 1, value 0 stays 0, 1
    // becomes 255, 2 first becomes 1 and then 255, and 3 ends as 1.
    for (int value = 0; value < 256; ++value) renumbered[value] = static_cast<std::uint8_t>(value);
    for (int deleted : deletedItems_) {
      for (std::uint8_t& value : renumbered) {
        // Without this, 255 would count as a later item and be lowered to 254.
        if (value == kNoValue) continue;
        if (value == deleted) {
          value = kNoValue;
        } else if (value > deleted) {
          --value;
        }
      }
    }
    // Every record, not only those in view, keeps pointing at the same texts.
    for (int record = 0; record < database_.GetRecordCount(); ++record) {
      // A record that holds no value for the field has nothing to renumber.
      if (CorvellaPDB::GetValueLength(database_.GetRecordData(record), fieldSlot_) < 1) continue;
      auto buffer = database_.CreateEditBuffer(record);
      if (!buffer || buffer->SlotSize(fieldSlot_) < 1) continue;
      const std::uint8_t value = buffer->Byte(fieldSlot_);
      // Records whose value does not move are not stored again.
      if (renumbered[value] == value) continue;
      buffer->SetByte(fieldSlot_, renumbered[value]);
      // A copy is passed, so the loop counter keeps its value whatever the call does with its
      // argument.
      int index = record;
      database_.StoreRecord(index, *buffer, false);
    }
    // Results computed from this field's values follow the renumbering.
    if (database_.HasDependentCalculations(fieldSlot_)) database_.Recalculate(0);
  }
  // Emptied once replayed, because applying the same deletions twice would shift the values again.
  deletedItems_.clear();
  database_.Master().sortPopups[fieldSlot_] = sortPopups_ ? 1 : 0;
  // The old list is cleared first, so that no former items remain behind a shorter new one.
  database_.ClearPopupList(fieldSlot_);
  for (std::size_t item = 0; item < items_.size(); ++item) {
    database_.SetPopupItemText(items_[item], fieldSlot_, static_cast<int>(item));
  }
  database_.SetPopupItemCount(fieldSlot_, static_cast<int>(items_.size()));
  database_.MarkPopupListModified(fieldSlot_);
  database_.SetModified(true);
}

// True means that the dialog was accepted and the list written, even if no item was changed. On
// any other result the database is left alone.
bool TEditPopupList::Execute(const std::function<int(QDialog&)>& runDialog) {
  if (runDialog(*this) != QDialog::Accepted) return false;
  ApplyPopupList();
  return true;
}

}  // namespace corvella
