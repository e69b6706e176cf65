#pragma once
// A list view on four birds ("Wren", "Robin", "Owl", "Robinet", records 0 to 3) in a
// frame, with the steps the list view tests share.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "FrameFixture.h"
#include "views/RecordTableModel.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TSortingForm.h"

namespace corvella::test {

class SearchFixture : public FrameFixture {
 protected:
  void SetUp() override {
    view = Open(files.Write("Birds.PDB", "Birds", {"Wren", "Robin", "Owl", "Robinet"}));
    ASSERT_NE(view, nullptr);
  }

 public:
  // The steps, public for the tables of cases.
  using FrameFixture::frame;
  // Find, with the dialog confirmed on the given search text.
  void FindWithDialog(const char* text) {
    view->runDialog = [text](QDialog& dialog) {
      static_cast<TFindForm&>(dialog).SearchForString()->setText(text);
      return int(QDialog::Accepted);
    };
    view->FindButtonClick();
  }
  // Filters, with filter 1 set in the dialog to names containing text.
  void FilterWithDialog(const char* text) {
    view->runDialog = [text](QDialog& dialog) {
      auto& form = static_cast<TFiltersForm&>(dialog);
      form.Filter(0).enabled->setChecked(true);
      form.EnabledClick(0);
      form.Filter(0).fieldList->setCurrentIndex(0);
      form.SelectFieldListChange(0);
      form.Filter(0).lowerText->setText(text);
      return int(QDialog::Accepted);
    };
    view->FiltersButtonClick();
  }
  // Sorting, with the dialog confirmed on the name as the primary key.
  void SortWithDialog(bool forward) {
    view->runDialog = [forward](QDialog& dialog) {
      auto& form = static_cast<TSortingForm&>(dialog);
      form.FieldList(0)->setCurrentIndex(1);
      form.SetForward(0, forward);
      form.OKClick();
      return dialog.result();
    };
    view->SortingButtonClick();
  }
  void DisableFiltersWithDialog() {
    view->runDialog = [](QDialog& dialog) {
      static_cast<TFiltersForm&>(dialog).DisableButtonClick();
      return TFiltersForm::kDisableFilters;
    };
    view->FiltersButtonClick();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 0; row < view->Model()->rowCount(); ++row) names.push_back(NameInRow(row));
    return names;
  }
  std::string NameInRow(int row) const {
    RecordTableModel* model = view->Model();
    return model->data(model->index(row, 0), Qt::DisplayRole).toString().toStdString();
  }
  QAction* MenuItem(const char* name) const {
    for (QAction* action : view->ColumnMenu()->actions()) {
      if (action->objectName() == name) return action;
    }
    ADD_FAILURE() << "no menu item " << name;
    return new QAction(view);
  }
  int SelectedRow() const {
    auto rows = view->Grid()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
  }
  // The name of the database's current record, where Find Again goes on from.
  std::string CurrentName() const {
    std::string name;
    view->Database->GetFieldText(view->Database->CurrentRecord(), 0, name);
    return name;
  }

  TDBListView* view = nullptr;
};

}  // namespace corvella::test
