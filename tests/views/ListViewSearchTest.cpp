// The list view's Filters, Sorting, Find and Find Again buttons and its column menu and
// header over the engine's order, filters and search.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "FrameFixture.h"
#include "views/RecordTableModel.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TSortingForm.h"

namespace corvella::test {
namespace {

class SearchFixture : public FrameFixture {
 protected:
  void SetUp() override {
    view = Open(files.Write("Birds.PDB", "Birds", {"Wren", "Robin", "Owl", "Robinet"}));
    ASSERT_NE(view, nullptr);
  }
  // Find, with the dialog confirmed on the given search text.
  void FindWithDialog(const char* text) {
    view->runDialog = [text](QDialog& dialog) {
      static_cast<TFindForm&>(dialog).SearchForString()->setText(text);
      return int(QDialog::Accepted);
    };
    view->FindButtonClick();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    RecordTableModel* model = view->Model();
    for (int row = 0; row < model->rowCount(); ++row) {
      names.push_back(model->data(model->index(row, 0), Qt::DisplayRole).toString().toStdString());
    }
    return names;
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

  TDBListView* view = nullptr;
};

TEST_F(SearchFixture, FiltersSetInTheDialogChangeTheRowsAndTheStatus) {
  view->runDialog = [](QDialog& dialog) {
    auto& form = static_cast<TFiltersForm&>(dialog);
    form.Filter(0).enabled->setChecked(true);
    form.EnabledClick(0);
    form.Filter(0).fieldList->setCurrentIndex(0);
    form.SelectFieldListChange(0);
    form.Filter(0).lowerText->setText("rob");
    return int(QDialog::Accepted);
  };
  view->FiltersButtonClick();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robin", "Robinet"}));
  EXPECT_EQ(view->StatusText(2), "Filtered");
  EXPECT_EQ(view->StatusText(3), "2/4");
  EXPECT_EQ(view->StatusText(1), "Modified");

  view->runDialog = [](QDialog& dialog) {
    static_cast<TFiltersForm&>(dialog).DisableButtonClick();
    return TFiltersForm::kDisableFilters;
  };
  view->FiltersButtonClick();
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_EQ(view->StatusText(2), "");
}

TEST_F(SearchFixture, SortingFromTheColumnMenuReordersTheRows) {
  view->GridCanSort(0);
  view->ColumnMenu()->hide();
  MenuItem("SortForward")->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Owl", "Robin", "Robinet", "Wren"}));
  EXPECT_EQ(view->StatusText(1), "Modified");
  MenuItem("SortReverse")->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wren", "Robinet", "Robin", "Owl"}));
}

TEST_F(SearchFixture, SortingDialogOrdersByItsKeys) {
  view->runDialog = [](QDialog& dialog) {
    auto& form = static_cast<TSortingForm&>(dialog);
    form.FieldList(0)->setCurrentIndex(1);
    form.SetForward(0, true);
    form.OKClick();
    return dialog.result();
  };
  view->SortingButtonClick();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Owl", "Robin", "Robinet", "Wren"}));
  EXPECT_TRUE(view->Database->IsModified());
}

TEST_F(SearchFixture, FindAndFindAgainSelectTheMatches) {
  FindWithDialog("Robin");
  EXPECT_EQ(view->CurrentRecord, 1);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(view->DatabaseCurrentRecord(), 1);

  view->FindAgainButtonClick();
  EXPECT_EQ(view->CurrentRecord, 3);
  EXPECT_EQ(SelectedRow(), 3);

  view->FindAgainButtonClick();  // nothing after the last match
  EXPECT_EQ(view->CurrentRecord, 3);
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Not Found in Database!"});
}

TEST_F(SearchFixture, FindSkipsRecordsOutsideTheFilter) {
  auto& filter = view->Database->Master().filters[0];
  filter.active = 1;
  filter.field = 0;
  filter.SetLowerText("net");
  view->RebuildVisibleList();
  view->FillGrid();
  FindWithDialog("Robin");
  EXPECT_EQ(view->CurrentRecord, 3);
  EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(SearchFixture, FieldsTheEngineCannotOrderByAreRefused) {
  const auto keys = view->Database->Master().sortKeys;
  view->SelectedField = 5;  // Not Used
  view->SortForwardClick();
  EXPECT_EQ(prompts.Messages().size(), 1u);
  view->runDialog = [](QDialog& dialog) {
    auto& form = static_cast<TSortingForm&>(dialog);
    form.FieldList(1)->setCurrentIndex(6);  // slot 5
    form.OKClick();
    return dialog.result();
  };
  view->SortingButtonClick();
  EXPECT_EQ(prompts.Messages().size(), 2u);
  EXPECT_EQ(view->Database->Master().sortKeys[0].field, keys[0].field);
  EXPECT_EQ(view->Database->Master().sortKeys[1].field, keys[1].field);
  EXPECT_FALSE(view->Database->IsModified());
}

TEST_F(SearchFixture, FindAgainWithoutAFindTextOpensTheFindDialog) {
  int dialogs = 0;
  view->runDialog = [&](QDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  };
  view->FindAgainButtonClick();
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
}  // namespace corvella::test
