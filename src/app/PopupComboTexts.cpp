/*
 * Builds two lists of a field's popup texts, one as stored and one as shown, and turns positions
 * of one into positions of the other by comparing texts. Fill must run before the lookups, because
 * they index the lists that it sizes.
 */
#include "app/PopupComboTexts.h"

#include <algorithm>

#include "engine/CorvellaPDB.h"

namespace corvella {

namespace {
constexpr std::size_t kTextRoom = 79;  // characters of one item
}

void PopupComboTexts::Fill(const CorvellaPDB& database, int slot, bool withEditEntry) {
  withEditEntry_ = withEditEntry;
  stored_.assign(kTexts, std::string());
  // 58 items, "No Value" and the edit entry make 60, exactly kTexts, so the writes below stay
  // inside the list.
  itemCount_ = std::clamp(database.GetPopupItemCount(slot), 0, withEditEntry ? 58 : 59);
  for (int item = 0; item < itemCount_; ++item) {
    stored_[item] = database.GetPopupItemText(slot, item).substr(0, kTextRoom);
  }
  stored_[itemCount_] = kNoValue;
  if (withEditEntry) stored_[itemCount_ + 1] = kEditEntry;
  sorted_ = stored_;
  if (database.Master().sortPopups[slot]) {
    const FieldType type = database.Field(slot).type;
    // Only the items are sorted; the appended entries must stay behind them, where NoValuePosition
    // and EditEntryPosition expect them.
    std::vector<std::string> items(sorted_.begin(), sorted_.begin() + itemCount_);
    database.SortPopupTexts(items, type == FieldType::Integer || type == FieldType::Float);
    std::copy(items.begin(), items.end(), sorted_.begin());
  }
}

std::vector<std::string> PopupComboTexts::ShownTexts() const {
  const int shown = itemCount_ + (withEditEntry_ ? 2 : 1);
  return {sorted_.begin(), sorted_.begin() + shown};
}

int PopupComboTexts::StoredIndexOf(int position) const {
  if (position < 0 || position >= itemCount_) return kNoItem;
  const std::string& text = sorted_[position];
  auto found = std::find(stored_.begin(), stored_.end(), text);
  const int index = static_cast<int>(found - stored_.begin());
  return index < itemCount_ ? index : kNoItem;
}

int PopupComboTexts::PositionOf(const std::string& text) const {
  const int shown = itemCount_ + (withEditEntry_ ? 2 : 1);
  for (int position = 0; position < shown; ++position) {
    if (sorted_[position] == text) return position;
  }
  return -1;
}

}  // namespace corvella
