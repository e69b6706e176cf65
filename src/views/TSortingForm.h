#pragma once
// "Sorting": the three sort keys, each a field ("No Field" or one of the 30 slots) and a
// direction.

#include <QDialog>
#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace corvella {

class CorvellaPDB;
struct MasterRecord;

class TSortingForm : public QDialog {
  Q_OBJECT
 public:
  // canSortByField says whether a slot may be a sort key, showing its own message when
  // not (the engine's rule).
  TSortingForm(const CorvellaPDB& database, std::function<bool(int slot)> canSortByField,
               QWidget* parent = nullptr);

  void LoadSortKeys(const MasterRecord& master);
  void StoreSortKeys(MasterRecord& master) const;
  // Accepts (result 1) when the engine can sort by every chosen field; otherwise its
  // message was shown and the dialog stays open.
  void OKClick();

  QComboBox* FieldList(int key) const { return fields_[key]; }
  // "Forward" (true) or "Reverse" chosen for a key.
  bool IsForward(int key) const;
  void SetForward(int key, bool forward);

 private:
  const CorvellaPDB& database_;
  std::function<bool(int slot)> canSortByField_;
  std::array<QComboBox*, 3> fields_{};
  std::array<QRadioButton*, 3> forward_{};
  std::array<QRadioButton*, 3> reverse_{};
};

}  // namespace corvella
