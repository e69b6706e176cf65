#pragma once
// "Select from List": the shared picker of a field's popup items.  Every caller prepares
// it completely (field, database, appended entries, position) before showing it.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace corvella {

class CorvellaPDB;

class TPopupListForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kChosen = 1;
  static constexpr int kCancelled = 2;
  static constexpr int kEditList = 3;
  // The picker shows at most this many stored items.
  static constexpr int kShownItems = 58;

  explicit TPopupListForm(QWidget* parent = nullptr);

  // Preparation, set by the caller before each use.
  int FieldSlot = 0;
  const CorvellaPDB* Database = nullptr;
  bool WithEditEntry = false;
  bool WithNoValue = false;
  QPoint Position;

  // Result: stored index of the chosen item.  "No Value" gives the field's item count, which
  // GetPopupItemText turns into "No Value" again (see IsNoValueChosen).
  int ChosenItem = 0;
  bool IsNoValueChosen() const { return noValueChosen_; }
  int ItemCount() const { return static_cast<int>(shown_.size()); }
  const std::vector<std::string>& ShownTexts() const { return shown_; }

  // Fills the list (FormActivate): 0 when there is nothing to show.
  int Fill();
  // Shows the picker modally: kChosen, kCancelled or kEditList.
  int Execute();
  // A click on an entry (from 0) chooses it; the result Execute gives.
  int PopupListClick(int entry);

  QListWidget* PopupList() const { return list_; }

 private:
  QListWidget* list_;
  bool noValueChosen_ = false;
  std::vector<std::string> stored_;  // entries in stored order, appended entries last
  std::vector<std::string> shown_;   // the same in shown order
};

}  // namespace corvella
