// A large grid (65,000 records, each row fitted to its lines only when it comes into view)
// shows the row that Find, Find Again or a sort makes current, and the field Find found,
// once the rows around it have been fitted: they grow up to many lines and used to push the
// row below the view (three scroll clicks after Find, ten after a sort).
#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>
#include <string>

#include "FrameFixture.h"
#include "support/TestDatabases.h"
#include "views/RecordTableModel.h"
#include "views/TFindForm.h"
#include "views/TSortingForm.h"

namespace corvella::test {
namespace {

constexpr int kRecords = 65000;
constexpr int kTextFields = 12;

// Slot 0 a note of one to nine lines, slots 1 to 12 texts; the last holds "Needle <n>".
std::string WriteLarge(DatabaseFiles& files) {
  return files.Write("Large.PDB", "Large", [](CorvellaPDB& database) {
    DefineField(database, {0, FieldType::Note, "Notes", 60});
    for (int slot = 1; slot <= kTextFields; ++slot) {
      DefineField(database, {slot, FieldType::Text, "Text " + std::to_string(slot), 50});
    }
    for (int i = 0; i < kRecords; ++i) {
      EditBuffer record = database.NewEditBuffer();
      std::string note = "line";
      for (int line = 1; line < 1 + (i * 7) % 9; ++line) note += "\nline " + std::to_string(line);
      record.SetText(0, note);
      for (int slot = 1; slot < kTextFields; ++slot) record.SetText(slot, "value");
      record.SetText(kTextFields, "Needle " + std::to_string(i));
      database.AddRecord(record);
    }
  });
}

class FoundRowInView : public FrameFixture {
 protected:
  void SetUp() override {
    view = Open(WriteLarge(files));
    ASSERT_NE(view, nullptr);
    frame->resize(900, 700);
    frame->show();
    Settle();
    grid = view->Grid();
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0) << "the grid must be wider than its view";
  }
  void Settle() {
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  }
  void Find(const std::string& text) {
    view->runDialog = [text](QDialog& dialog) {
      static_cast<TFindForm&>(dialog).SearchForString()->setText(QString::fromStdString(text));
      return int(QDialog::Accepted);
    };
    view->FindButtonClick();
    Settle();
  }
  int CurrentRow() const { return grid->currentIndex().row(); }
  // Whether the cell lies wholly inside the grid's view.
  void ExpectInView(int row, int column) const {
    const QRect cell = grid->visualRect(view->Model()->index(row, column));
    const QRect shown = grid->viewport()->rect();
    EXPECT_GE(cell.top(), 0) << "row " << row << " is above the view";
    EXPECT_LE(cell.bottom(), shown.bottom()) << "row " << row << " is below the view";
    EXPECT_GE(cell.left(), 0) << "column " << column << " is left of the view";
    EXPECT_LE(cell.right(), shown.right()) << "column " << column << " is right of the view";
  }

  TDBListView* view = nullptr;
  QTableView* grid = nullptr;
};

// Find from the start: the record near the start, in the middle and at the end, each in
// view with the found field, and Find Again goes on from there.
TEST_F(FoundRowInView, FoundRowAndFieldAreInView) {
  const int lastColumn = view->Model()->columnCount() - 1;
  for (int record : {7, 50000, 64990, 64999, 120}) {
    SCOPED_TRACE(record);
    Find("Needle " + std::to_string(record));
    ASSERT_EQ(view->Model()->RecordOfRow(CurrentRow()), record);
    ExpectInView(CurrentRow(), lastColumn);
  }
  view->FindAgainButtonClick();
  Settle();
  // "Needle 120" is also found in "Needle 1200".
  ASSERT_EQ(view->Model()->RecordOfRow(CurrentRow()), 1200);
  ExpectInView(CurrentRow(), lastColumn);
}

// After a sort the current record keeps its place among the records: its new row shows.
TEST_F(FoundRowInView, CurrentRowStaysInViewAfterASort) {
  Find("Needle 50000");
  const int lastColumn = view->Model()->columnCount() - 1;
  for (bool forward : {false, true}) {
    SCOPED_TRACE(forward);
    view->runDialog = [forward](QDialog& dialog) {
      auto& form = static_cast<TSortingForm&>(dialog);
      form.FieldList(0)->setCurrentIndex(kTextFields + 1);  // the needles (0 is none)
      form.SetForward(0, forward);
      form.OKClick();
      return dialog.result();
    };
    view->SortingButtonClick();
    Settle();
    // Sorting moves the records: the current one is known by its needle.
    const QModelIndex needle = view->Model()->index(CurrentRow(), lastColumn);
    ASSERT_EQ(needle.data().toString(), "Needle 50000");
    ASSERT_NE(CurrentRow(), 50000);
    const QRect cell = grid->visualRect(needle);
    EXPECT_GE(cell.top(), 0) << "row " << CurrentRow() << " is above the view";
    EXPECT_LE(cell.bottom(), grid->viewport()->rect().bottom())
        << "row " << CurrentRow() << " is below the view";
  }
}

}  // namespace
}  // namespace corvella::test
