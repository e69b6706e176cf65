// The list view's Filters, Sorting, Find and Find Again buttons and its column menu and
// header over the engine's order, filters and search.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <functional>

#include "SearchFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/TFiltersForm.h"
#include "views/TSortingForm.h"

namespace corvella::test {
namespace {

// Runs the list view's filter, sort and find commands on a small database and checks the rows, the
// selection, the status texts and the prompts. The records are Wren, Robin, Owl and Robinet,
// numbered 0 to 3, and several tests rely on a row and its record having different numbers once a
// filter or sort applies. Dialogs are answered through the fixture's helpers or by replacing
// view->runDialog. Two parameterized suites first find a record, then disturb the rows or the
// selection, and check which record is current afterwards.
TEST_F(SearchFixture, FiltersSetInTheDialogChangeTheRowsAndTheStatus) {
  FilterWithDialog("rob");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Robin", "Robinet"}));
  EXPECT_EQ(view->StatusText(2), "Filtered");
  // Rows shown, then records in the database: Robin and Robinet out of four.
  EXPECT_EQ(view->StatusText(3), "2/4");
  EXPECT_EQ(view->StatusText(1), "Modified");

  DisableFiltersWithDialog();
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_EQ(view->StatusText(2), "");
}

TEST_F(SearchFixture, SortingFromTheColumnMenuReordersTheRows) {
  view->GridCanSort(0);
  view->ColumnMenu()->hide();
  MenuItem("SortForward")->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Owl", "Robin", "Robinet", "Wren"}));
  EXPECT_EQ(view->StatusText(1), "Modified");
  // GridCanSort is not called again; the field picked for the first sort is still the selected
  // one.
  MenuItem("SortReverse")->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wren", "Robinet", "Robin", "Owl"}));
}

TEST_F(SearchFixture, SortingDialogOrdersByItsKeys) {
  SortWithDialog(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Owl", "Robin", "Robinet", "Wren"}));
  EXPECT_TRUE(view->Database->IsModified());
}

TEST_F(SearchFixture, FindAndFindAgainSelectTheMatches) {
  FindWithDialog("Robin");
  EXPECT_EQ(view->CurrentRecord, 1);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(view->Database->CurrentRecord(), 1);

  // "Robinet" contains "Robin", so record 3 is the next match; Owl at record 2 is passed over.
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
  // The filter was written straight into the database, so the list of visible records has to be
  // rebuilt before the grid is filled from it.
  view->RebuildVisibleList();
  view->FillGrid();
  FindWithDialog("Robin");
  // Record 1, Robin, also matches the search text but lacks "net". Record 3 is found instead, and
  // as the one visible record it stands in row 0.
  EXPECT_EQ(view->CurrentRecord, 3);
  EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(SearchFixture, FieldsTheEngineCannotOrderByAreRefused) {
  const auto keys = view->Database->Master().sortKeys;
  view->SelectedField = 5;  // Not Used
  view->SortForwardClick();
  EXPECT_EQ(prompts.Messages().size(), 1u);
  // Answers the dialog in place of a user. The cast holds because the Sorting button is the one
  // pressed while this function is installed.
  view->runDialog = [](QDialog& dialog) {
    auto& form = static_cast<TSortingForm&>(dialog);
    form.FieldList(1)->setCurrentIndex(6);  // slot 5
    form.OKClick();
    return dialog.result();
  };
  view->SortingButtonClick();
  // Messages accumulate: one from the column menu, a second from the dialog.
  EXPECT_EQ(prompts.Messages().size(), 2u);
  EXPECT_EQ(view->Database->Master().sortKeys[0].field, keys[0].field);
  EXPECT_EQ(view->Database->Master().sortKeys[1].field, keys[1].field);
  EXPECT_FALSE(view->Database->IsModified());
}

TEST_F(SearchFixture, FindAgainWithoutAFindTextOpensTheFindDialog) {
  int dialogs = 0;
  // Counts the dialogs and rejects each, so no search text is ever supplied.
  view->runDialog = [&](QDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  };
  view->FindAgainButtonClick();
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
}  // namespace corvella::test

namespace corvella::test {
namespace {

// The header's arrow shows the database's primary sort key and direction and nothing else:
// a header click opens the column menu, and whatever is chosen there (or Escape) the grid
// never sorts by itself.
TEST_F(SearchFixture, TheHeaderArrowShowsOnlyTheDatabaseOrder) {
  DefineField(*view->Database, {1, FieldType::Text, "Notes", 40});  // beside the sorted one
  frame->resize(1000, 700);
  frame->show();
  QHeaderView* header = view->Grid()->horizontalHeader();
  struct Choice {
    const char* name;
    std::function<void()> choose;
  };
  const Choice choices[] = {
      {"Escape", [&] { QTest::keyClick(view->ColumnMenu(), Qt::Key_Escape); }},
      {"FieldProperties", [&] { MenuItem("FieldProperties")->trigger(); }},
      {"RunReport", [&] { MenuItem("RunReport")->trigger(); }},
  };
  struct Key {
    const char* name;
    int field;
    bool forward;
  };
  // Field 255 stands for no sort key, so that round expects no arrow at all.
  for (const Key& key :
       {Key{"unsorted", 255, true}, Key{"forward", 0, true}, Key{"reverse", 0, false}}) {
    view->Database->Master().sortKeys[0] = {static_cast<std::uint8_t>(key.field),
                                            static_cast<std::uint8_t>(key.forward)};
    view->FillGrid();
    // Taken after the grid is filled and before the first click. The key was set without sorting
    // the records, so what matters is that this order never changes, not that it matches the key.
    const std::vector<std::string> rows = Names();
    for (const Choice& choice : choices) {
      // Each column is clicked twice running, because a QHeaderView that handles its own sort
      // indicator flips the arrow on a second click of the same section.
      for (int column : {0, 0, 1, 1}) {
        SCOPED_TRACE(std::string(key.name) + " " + choice.name + " column " +
                     std::to_string(column));
        // The middle of the section keeps the click clear of the edges, where a press would start
        // a resize.
        const QPoint centre(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        ASSERT_TRUE(view->ColumnMenu()->isVisible());
        EXPECT_EQ(view->SelectedField, column);
        choice.choose();
        // Triggering an action from code does not close its menu, and an open popup would take the
        // next header click.
        view->ColumnMenu()->hide();
        EXPECT_EQ(header->isSortIndicatorShown(), key.field == 0);
        if (key.field == 0) {
          EXPECT_EQ(header->sortIndicatorSection(), 0);
          EXPECT_EQ(header->sortIndicatorOrder(),
                    key.forward ? Qt::AscendingOrder : Qt::DescendingOrder);
        }
        EXPECT_EQ(Names(), rows);
      }
    }
  }
}

// Whatever re-orders or refills the rows, the current record is the row shown selected.
struct Reordering {
  const char* name;
  std::function<void(SearchFixture&)> run;
  // GoogleTest prints a failing parameter through this; without it the struct would appear as raw
  // bytes.
  friend void PrintTo(const Reordering& c, std::ostream* os) { *os << c.name; }
};

class CurrentRecordStays : public SearchFixture,
                           public ::testing::WithParamInterface<Reordering> {};

TEST_P(CurrentRecordStays, SelectedAndCurrent) {
  FindWithDialog("Owl");  // record 2
  GetParam().run(*this);
  // Stops here when nothing is selected, so that NameInRow is given a real row.
  ASSERT_GE(SelectedRow(), 0);
  EXPECT_EQ(NameInRow(SelectedRow()), "Owl");
  EXPECT_EQ(CurrentName(), "Owl");
  EXPECT_EQ(view->Grid()->selectionModel()->selectedRows().size(), 1);
}

// The item works on the field that GridCanSort selects, so that call has to come first. Hiding the
// menu does not disable its actions.
void SortFromTheMenu(SearchFixture& f, const char* item) {
  f.view->GridCanSort(0);
  f.view->ColumnMenu()->hide();
  f.MenuItem(item)->trigger();
}

INSTANTIATE_TEST_SUITE_P(
    ListView, CurrentRecordStays,
    ::testing::Values(
        Reordering{"SortForward", [](SearchFixture& f) { SortFromTheMenu(f, "SortForward"); }},
        Reordering{"SortReverse", [](SearchFixture& f) { SortFromTheMenu(f, "SortReverse"); }},
        Reordering{"SortingDialog", [](SearchFixture& f) { f.SortWithDialog(true); }},
        Reordering{"SortedTwice",
                   [](SearchFixture& f) {
                     f.SortWithDialog(false);
                     SortFromTheMenu(f, "SortForward");
                   }},
        Reordering{"Filter", [](SearchFixture& f) { f.FilterWithDialog("w"); }},
        Reordering{"DisableFilters",
                   [](SearchFixture& f) {
                     // "w" matches Wren and Owl, so the current record stays visible while the
                     // filter is on.
                     f.FilterWithDialog("w");
                     f.DisableFiltersWithDialog();
                   }},
        Reordering{"Refill", [](SearchFixture& f) { f.view->RefreshView(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchFixture, AfterASortTheCurrentRowIsScrolledIntoView) {
  std::vector<std::string> names;
  // Adding 1000 and dropping the first digit pads to three places: 7 gives "1007", then "007".
  // Padded names sort as text in number order. Counting down puts "Item 290" at record 9 and, once
  // sorted, at row 290.
  for (int i = 299; i >= 0; --i) names.push_back("Item " + std::to_string(1000 + i).substr(1));
  view = Open(files.Write("Items.PDB", "Items", names));
  ASSERT_NE(view, nullptr);
  frame->resize(1000, 700);
  frame->show();
  FindWithDialog("Item 290");  // near the top before the sort, near the end after it
  SortFromTheMenu(*this, "SortForward");
  // Lets pending layout and scrolling finish before the cell's position is read.
  QCoreApplication::processEvents();
  ASSERT_EQ(SelectedRow(), 290);
  EXPECT_EQ(NameInRow(290), "Item 290");
  QTableView* grid = view->Grid();
  EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(view->Model()->index(290, 0))));
}

// Find Again goes on after the record shown selected, however it came to be selected.
struct Highlight {
  const char* name;
  std::function<void(SearchFixture&)> select;
  const char* selected;
  const char* foundAgain;  // null: nothing after it
  friend void PrintTo(const Highlight& c, std::ostream* os) { *os << c.name; }
};

class FindAgainFollowsTheSelection : public SearchFixture,
                                     public ::testing::WithParamInterface<Highlight> {};

TEST_P(FindAgainFollowsTheSelection, ContinuesAfterIt) {
  const Highlight& c = GetParam();
  // Leaves Robin as the last match, so a search that ignored the selection would go on from there.
  // MoveToTop shows the difference: from Wren the next match is Robin, from Robin it would be
  // Robinet.
  FindWithDialog("Robin");  // record 1
  c.select(*this);
  ASSERT_GE(SelectedRow(), 0);
  EXPECT_EQ(NameInRow(SelectedRow()), c.selected);
  EXPECT_EQ(CurrentName(), c.selected);
  view->FindAgainButtonClick();
  if (c.foundAgain) {
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(NameInRow(SelectedRow()), c.foundAgain);
  } else {
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Not Found in Database!"});
    // A failed search leaves the selection where it was.
    EXPECT_EQ(NameInRow(SelectedRow()), c.selected);
  }
}

// In FilterHidingIt the found record disappears, the selection falls to Wren, and neither visible
// name contains "Robin". In RowClick grid row 0 is the header, so row 4 is record 3, Robinet.
INSTANTIATE_TEST_SUITE_P(
    ListView, FindAgainFollowsTheSelection,
    ::testing::Values(
        Highlight{"DisableFilters",
                  [](SearchFixture& f) {
                    f.FilterWithDialog("rob");
                    f.DisableFiltersWithDialog();
                  },
                  "Robin", "Robinet"},
        Highlight{"FilterHidingIt",
                  [](SearchFixture& f) { f.FilterWithDialog("w"); },  // Wren and Owl
                  "Wren", nullptr},
        Highlight{"RowClick", [](SearchFixture& f) { f.view->GridClickCell(4, 0); }, "Robinet",
                  nullptr},
        Highlight{"MoveToTop", [](SearchFixture& f) { f.frame->Actions().MoveToTop->trigger(); },
                  "Wren", "Robin"},
        Highlight{"MoveToBottom",
                  [](SearchFixture& f) { f.frame->Actions().MoveToBottom->trigger(); }, "Robinet",
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvella::test
