#pragma once
// The popup list editor of one field: adds, renames, deletes and sorts its items.  Nothing
// reaches the database until OK: then the item list, the "Sort Popups" choice and the
// renumbering of the records that store a deleted or later item are applied together, as one
// step; Escape or closing the window leaves the field and its records as they were.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace corvella {

class CorvellaPDB;
class UserPrompts;

class TEditPopupList : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxItems = 60;

  TEditPopupList(CorvellaPDB& database, int fieldSlot, UserPrompts& prompts,
                 QWidget* parent = nullptr);

  // Loads the field's items (FormActivate); called by the constructor.
  void Load();
  void NewButtonClick();
  void RenameButtonClick();
  void DeleteButtonClick();
  void SortPopupCheckboxClick();
  // Writes the edited items and the "Sort Popups" choice into the database, and renumbers
  // the records of a Pop-Up field for the items deleted (one change step).
  void ApplyPopupList();
  // Shows the dialog through runDialog and applies it when it ends with OK; true when
  // applied.
  bool Execute(const std::function<int(QDialog&)>& runDialog);

  // Asks for an item text (the item dialog); tests replace it.
  std::function<std::optional<std::string>(const std::string& text)> askItemText;

  const std::vector<std::string>& Items() const { return items_; }
  QListWidget* PopupList() const { return list_; }
  QCheckBox* SortPopupCheckbox() const { return sortBox_; }

 private:
  void Show();
  // Stored index of the selected entry, or -1 without a selection.
  int SelectedItem() const;

  CorvellaPDB& database_;
  int fieldSlot_;
  UserPrompts& prompts_;
  std::vector<std::string> items_;  // stored order
  // The stored index of each item deleted, in the order of the deletions (an index counts in
  // the list as it was when that item was deleted).
  std::vector<int> deletedItems_;
  bool sortPopups_ = false;
  QListWidget* list_;
  QCheckBox* sortBox_;
};

}  // namespace corvella
