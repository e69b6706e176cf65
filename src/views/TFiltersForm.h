#pragma once
// "Edit Filters": the two record filters, each a field, a negation and the limits that
// suit the field's type, combined with AND or OR.

#include <QDialog>
#include <QFont>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;

namespace corvella {

class CorvellaPDB;
class TPopupListForm;
struct FilterSetting;
struct MasterRecord;

class TFiltersForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDisableFilters = 3;

  // The inputs a field's type uses.
  enum class InputKind { None, Text, Integer, Unique, Float, PopUp, CheckBox, Date, Time };

  // The controls of one filter.
  struct FilterControls {
    QCheckBox* enabled;
    QLabel* selectLabel;
    QComboBox* fieldList;
    QCheckBox* negate;
    QLabel* lowerLabel;
    QLabel* upperLabel;
    QLineEdit* lowerText;
    QLineEdit* upperText;
    QComboBox* popupList;
    QCheckBox* checkBox;
    QCheckBox* lowerTick;
    QCheckBox* upperTick;
    QDateEdit* lowerDate;
    QDateEdit* upperDate;
    QTimeEdit* lowerTime;
    QTimeEdit* upperTime;
    QToolButton* lowerPopupButton;
    QToolButton* upperPopupButton;
    int shownField = -1;
  };

  TFiltersForm(const CorvellaPDB& database, TPopupListForm& picker, QWidget* parent = nullptr);

  void LoadFilters(const MasterRecord& master);
  void StoreFilters(MasterRecord& master) const;

  // Handlers (filter 0 or 1).
  void EnabledClick(int filter);
  void SelectFieldListChange(int filter);
  void PopupButtonClick(int filter, bool upper);
  void DisableButtonClick();

  InputKind KindOf(int field) const;
  FilterControls& Filter(int filter) { return filters_[filter]; }
  QRadioButton* OrButton() const { return or_; }
  QRadioButton* AndButton() const { return and_; }
  QLabel* AndOrLabel(int filter) const { return andOrLabels_[filter]; }

 private:
  FilterControls MakeFilter(int filter);
  void ApplyVisibility();
  void ShowInputs(int filter, InputKind kind);
  // Links the limit labels to the inputs shown and names the tick boxes and list buttons.
  void NameInputs(FilterControls& c, bool date);
  void Prepare(int filter, int field);
  void SetDefaults(int filter, InputKind kind);
  void FillPopupList(int filter, int field);
  void LoadValues(int filter, const FilterSetting& setting);
  void StoreValues(int filter, FilterSetting& setting) const;

  const CorvellaPDB& database_;
  TPopupListForm& picker_;
  std::array<FilterControls, 2> filters_;
  std::array<QLabel*, 2> andOrLabels_{};
  QWidget* andOrGroup_;
  QRadioButton* and_;
  QRadioButton* or_;
};

}  // namespace corvella
