#pragma once
// "Edit Field Order": the order in which the 30 field slots are shown and calculated.
// Move Up and Move Down swap the selected entry with its neighbour; the moved entry stays
// selected.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "engine/FieldType.h"

class QListWidget;
class QPushButton;

namespace corvella {

struct MasterRecord;

class TEditFieldOrderForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEditFieldOrderForm(QWidget* parent = nullptr);

  void LoadOrder(const MasterRecord& settings);
  void StoreOrder(MasterRecord& settings) const;

  void FieldsListClick(int position);
  void MoveUpClick();
  void MoveDownClick();

  int Selected() const { return selected_; }
  const std::array<std::uint8_t, kFieldSlots>& Order() const { return order_; }

  QListWidget* FieldsList;
  QPushButton* MoveUp;
  QPushButton* MoveDown;
  QPushButton* OK;
  QPushButton* Cancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Swap(int position, int other);
  void ShowOrder();

  std::array<std::uint8_t, kFieldSlots> order_{};
  std::array<std::string, kFieldSlots> names_{};
  int selected_ = 0;
};

}  // namespace corvella
