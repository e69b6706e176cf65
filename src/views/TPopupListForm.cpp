/*
 * Lets the user pick one of a field's popup items, with optional extra entries. Execute places and
 * fills the window, then reduces the dialog's result to one of three codes; a click ends the
 * dialog with the code from PopupListClick. Fill keeps the entries in both stored and shown order,
 * because sorting moves them while ChosenItem has to be a stored index.
 */
#include "views/TPopupListForm.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/CorvellaPDB.h"
#include "views/QtText.h"

namespace corvella {

namespace {
const char kNoValue[] = QT_TRANSLATE_NOOP("corvella::TPopupListForm", "No Value");
const char kEditEntry[] = QT_TRANSLATE_NOOP("corvella::TPopupListForm", "Edit Popup List");
}  // namespace

TPopupListForm::TPopupListForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Select from List"));
  setObjectName("TPopupListForm");
  list_ = new QListWidget(this);
  list_->setObjectName("PopupList");
  list_->setToolTip(tr("Select an item from the list."));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { done(PopupListClick(list_->row(item))); });
}

int TPopupListForm::Fill() {
  stored_.clear();
  shown_.clear();
  list_->clear();
  if (!Database || FieldSlot < 0 || FieldSlot >= kFieldSlots) return 0;
  // The limit applies before sorting: of 70 stored items the first 58 are taken, then sorted.
  int count = std::clamp(Database->GetPopupItemCount(FieldSlot), 0, kShownItems);
  for (int item = 0; item < count; ++item) {
    stored_.push_back(Database->GetPopupItemText(FieldSlot, item));
  }
  std::vector<std::string> items = stored_;
  if (Database->Master().sortPopups[FieldSlot]) {
    FieldType type = Database->Field(FieldSlot).type;
    Database->SortPopupTexts(items, type == FieldType::Integer || type == FieldType::Float);
  }
  shown_ = items;
  for (const std::string& text : shown_) list_->addItem(QtText::ToQt(text));
  for (const char* appended :
       {WithNoValue ? kNoValue : nullptr, WithEditEntry ? kEditEntry : nullptr}) {
    if (!appended) continue;
    // Both vectors get the untranslated text and the widget its translation, so row numbers still
    // match shown_.
    stored_.push_back(appended);
    shown_.push_back(appended);
    list_->addItem(tr(appended));
  }
  int rowHeight = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : 16;
  // Five entries of 16 pixels give a height of 6 * 16 + 32 = 128.
  resize(std::max(width(), 160), (ItemCount() + 1) * rowHeight + 32);
  return ItemCount();
}

int TPopupListForm::Execute() {
  move(Position);
  if (Fill() == 0) return kCancelled;
  int result = exec();
  // Escape ends the dialog with 0, which becomes kCancelled here.
  return result == kChosen || result == kEditList ? result : kCancelled;
}

int TPopupListForm::PopupListClick(int entry) {
  if (entry < 0 || entry >= ItemCount()) return kCancelled;
  if (WithEditEntry && entry == ItemCount() - 1) return kEditList;
  // With five items and both extras ItemCount() is 7: "No Value" is entry 5 and the edit entry is
  // 6.
  noValueChosen_ = WithNoValue && entry == ItemCount() - (WithEditEntry ? 2 : 1);
  if (noValueChosen_) {
    // Past every stored item, not just the shown ones: a field with more items than the
    // picker shows must not turn "No Value" into one of its hidden items.
    ChosenItem = Database->GetPopupItemCount(FieldSlot);
    return kChosen;
  }
  // The first stored entry with the same text: equal texts always map to the first one.
  const std::string& text = shown_[entry];
  auto found = std::find(stored_.begin(), stored_.end(), text);
  ChosenItem = static_cast<int>(found - stored_.begin());
  return kChosen;
}

}  // namespace corvella
