#pragma once
// The texts of a Pop-Up field's drop-down list in the record editor: the field's items in
// stored order and in shown order (sorted when the field sorts its popups), followed by
// "No Value" and, with the edit entry, "Edit Popup List".  Between list positions and
// stored item indexes it converts through the texts, equal texts mapping to the first.

#include <string>
#include <vector>

#include "engine/TranslatableText.h"

namespace corvella {

class CorvellaPDB;

class PopupComboTexts {
 public:
  static constexpr int kTexts = 60;
  static constexpr int kNoItem = 255;  // the stored byte of "No Value"
  static constexpr const char* kNoValue = CORVELLA_TEXT("Core", "No Value");
  static constexpr const char* kEditEntry = CORVELLA_TEXT("Core", "Edit Popup List");

  // Takes the field's items: at most 58 with the edit entry, 59 without.
  void Fill(const CorvellaPDB& database, int slot, bool withEditEntry);

  // The texts of the list, in shown order.
  std::vector<std::string> ShownTexts() const;
  int ItemCount() const { return itemCount_; }
  bool WithEditEntry() const { return withEditEntry_; }
  // Positions of the two appended entries in the list.
  int NoValuePosition() const { return itemCount_; }
  int EditEntryPosition() const { return withEditEntry_ ? itemCount_ + 1 : -1; }

  // The stored item index of a list position: kNoItem for "No Value", for no selection
  // (-1) and for the edit entry.
  int StoredIndexOf(int position) const;
  // The list position showing a text, -1 when no entry shows it.
  int PositionOf(const std::string& text) const;

  const std::vector<std::string>& PopupTexts() const { return stored_; }
  const std::vector<std::string>& SortedPopupTexts() const { return sorted_; }

 private:
  std::vector<std::string> stored_;  // kTexts texts, stored order
  std::vector<std::string> sorted_;  // kTexts texts, shown order
  int itemCount_ = 0;
  bool withEditEntry_ = false;
};

}  // namespace corvella
