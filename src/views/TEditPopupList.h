#pragma once
// The popup list editor of one field: adds, renames, deletes and sorts its items.  Deleting
// an item of a Pop-Up field renumbers the records at once; the item list itself reaches the
// database when the opener calls ApplyPopupList.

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
  // Writes the edited items and the "Sort Popups" choice into the database.
  void ApplyPopupList();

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
  QListWidget* list_;
  QCheckBox* sortBox_;
};

}  // namespace corvella
