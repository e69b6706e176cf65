// The list view: columns, cells formatted on demand, the status bar and the column menu.
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <QtMath>

#include "FrameFixture.h"
#include "engine/ImageValue.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/AnnouncedLabel.h"
#include "views/FieldHeaderView.h"
#include "views/RecordTableModel.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

// Slots: 0 Text "Name" (37), 1 Note "Notes" (50), 2 Check-Box "Done" (20), 3 Image
// "Sketch" (0), 4 Link "Parent" (40), 5 Heading "Part" (40), 6 Integer "Count" (0).
// Record 0 has a two-line note, a ticked box and a drawn image; record 1 has nothing.
std::string WriteMixed(DatabaseFiles& files) {
  return files.Write("Mixed.PDB", "Mixed", [](CorvellaPDB& database) {
    DefineField(database, {0, FieldType::Text, "Name", 37});
    DefineField(database, {1, FieldType::Note, "Notes", 50});
    DefineField(database, {2, FieldType::CheckBox, "Done", 20});
    DefineField(database, {3, FieldType::Image, "Sketch", 0});
    DefineField(database, {4, FieldType::Link, "Parent", 40});
    DefineField(database, {5, FieldType::Heading, "Part", 40});
    DefineField(database, {6, FieldType::Integer, "Count", 0});
    EditBuffer first = database.NewEditBuffer();
    first.SetText(0, "Robin");
    first.SetText(1, "first line\nsecond line");
    first.SetByte(2, 1);
    // The slot gives access to the buffer's own bytes, so they must be written before AddRecord.
    // Pixels start at byte 1, one bit each: 0xFF blackens pixels 0 to 7 and leaves pixel 8 white,
    // as CellsAreFormattedOnDemand checks.
    auto image = first.Slot(3);
    image[0] = 1;
    image[1] = 0xFF;  // the top row's first eight pixels are black
    database.AddRecord(first);
    EditBuffer second = database.NewEditBuffer();
    second.SetText(0, "Wren");
    database.AddRecord(second);
  });
}

class ListViewFixture : public FrameFixture {
 protected:
  void SetUp() override {
    view = Open(WriteMixed(files));
    // Stops before the null view is used for the model; a fatal failure in SetUp also keeps the
    // test body from running.
    ASSERT_NE(view, nullptr);
    model = view->Model();
  }
  // Asks the model directly for one role of a cell, so tests of cell contents need no visible
  // window.
  QVariant Cell(int row, int column, int role = Qt::DisplayRole) const {
    return model->data(model->index(row, column), role);
  }

  TDBListView* view = nullptr;
  RecordTableModel* model = nullptr;
};

TEST_F(ListViewFixture, ColumnsAreTheShownFieldsAndImagesInDisplayOrder) {
  // Seven slots less the Link, the Heading and the zero-width Integer leave four. The Image also
  // has width 0 and is shown all the same.
  ASSERT_EQ(model->columnCount(), 4);
  EXPECT_EQ(view->FieldOfColumn(0), 0);
  EXPECT_EQ(view->FieldOfColumn(3), 3);
  EXPECT_EQ(view->FieldOfColumn(4), -1);
  EXPECT_EQ(view->ColumnOfField(4), -1);  // Link
  EXPECT_EQ(view->ColumnOfField(5), -1);  // Heading
  EXPECT_EQ(view->ColumnOfField(6), -1);  // width 0
  EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole), "Sketch");
  // The stored width is doubled on screen: 37 * 2 = 74.
  EXPECT_EQ(view->Grid()->columnWidth(0), 74);
  // One pixel more than the 160-pixel picture, whatever the field's stored width of 0.
  EXPECT_EQ(view->Grid()->columnWidth(3), 161);
}

TEST_F(ListViewFixture, CellsAreFormattedOnDemand) {
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(Cell(0, 0), "Robin");
  EXPECT_EQ(Cell(0, 1), "first line\nsecond line");
  EXPECT_EQ(Cell(0, 2, Qt::CheckStateRole), Qt::Checked);
  EXPECT_EQ(Cell(1, 2, Qt::CheckStateRole), Qt::Unchecked);
  QPixmap picture = Cell(0, 3, Qt::DecorationRole).value<QPixmap>();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(160, 100));
  QImage image = picture.toImage();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(8, 0), QColor(Qt::white));
  // A blank image yields no decoration at all rather than a white picture, which is what lets the
  // row of record 1 stay at text height.
  EXPECT_FALSE(Cell(1, 3, Qt::DecorationRole).isValid());
}

// A screen reader hears what a check-box or picture cell shows, though it shows no text:
// the check box's cell is named "Yes" or "No" and can be checked, a picture's cell is named
// "Picture" or "No picture".
TEST_F(ListViewFixture, CellsWithoutTextHaveANameAndState) {
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view->Grid());
  ASSERT_NE(grid, nullptr);
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  struct Expected {
    int row;
    int column;
    const char* name;
    bool checkable;
    bool checked;
  };
  for (const Expected& cell : {Expected{0, 2, "Yes", true, true},
                               Expected{1, 2, "No", true, false},
                               Expected{0, 3, "Picture", false, false},
                               Expected{1, 3, "No picture", false, false},
                               Expected{0, 0, "Robin", false, false}}) {
    SCOPED_TRACE(cell.name);
    QAccessibleInterface* shown = table->cellAt(cell.row, cell.column);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(QAccessible::Name), cell.name);
    EXPECT_EQ(shown->state().checkable, cell.checkable);
    EXPECT_EQ(shown->state().checked, cell.checked);
  }
}

// An outcome shown only in the status bar is announced: the panel is a notification
// (which screen readers speak when it shows) that tells it shows again, once for the
// command however often the command set it, and never for a fill of the grid.
TEST_F(ListViewFixture, OutcomesInTheStatusBarAreAnnounced) {
  auto* panel = view->findChild<AnnouncedLabel*>("Panel0");
  ASSERT_NE(panel, nullptr);
  QStringList heard;
  QObject::connect(panel, &AnnouncedLabel::Announced, [&](const QString& text) { heard << text; });
  QApplication::processEvents();
  heard.clear();
  view->FillGrid();  // "Loading..." and "OK": no outcome of a command
  QApplication::processEvents();
  view->SetStatusText(CORVELLA_TEXT("Core", "Exported OK"), 0);
  view->SetStatusText(CORVELLA_TEXT("Core", "Saved"), 0);
  view->SetStatusText(CORVELLA_TEXT("Core", "Modified"), 1);
  QApplication::processEvents();
  view->SetStatusText("", 0);
  QApplication::processEvents();
  EXPECT_EQ(heard, QStringList{"Saved"});

  view->SetStatusText(CORVELLA_TEXT("Core", "Saved"), 0);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(panel);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Notification);
  EXPECT_EQ(face->text(QAccessible::Name), "Saved");
}

// Pixels darker than mid grey: text, a tick, a box's frame or a black picture pixel.
int InkIn(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return ink;
}

TEST_F(ListViewFixture, CellsDrawTheirTextsBoxesAndPictures) {
  frame->resize(1000, 700);
  frame->show();
  QTableView* grid = view->Grid();
  // A selected row is painted with a highlight colour that could be dark enough to count as ink.
  grid->selectionModel()->clear();
  const QImage shot = grid->viewport()->grab().toImage();
  // Cuts one cell out of the shared screenshot, leaving off skipTop pixels at its top. The area is
  // clipped to the shot because QImage::copy fills what lies outside the image with zero pixels,
  // which InkIn would count as black.
  auto cell = [&](int row, int column, int skipTop = 0) {
    QRect area = grid->visualRect(model->index(row, column)).adjusted(0, skipTop, 0, 0);
    return shot.copy(area.intersected(shot.rect()));
  };
  // An empty image has no ink, so without this check the tests for blank cells could pass on a
  // cell that was never in view.
  ASSERT_FALSE(cell(0, 0).isNull());

  // A note's second line is drawn below its first; a one-line text and an empty note have
  // nothing there.
  const int firstLine = grid->fontMetrics().height();
  EXPECT_GT(InkIn(cell(0, 0)), 0);
  EXPECT_EQ(InkIn(cell(0, 0, firstLine)), 0);
  EXPECT_GT(InkIn(cell(0, 1, firstLine)), 0);
  EXPECT_EQ(InkIn(cell(1, 1)), 0);
  // Ticked and unticked boxes look different.
  EXPECT_NE(cell(0, 2), cell(1, 2));
  // The picture's first pixels are black; a blank picture shows nothing.
  EXPECT_GT(InkIn(cell(0, 3)), 0);
  EXPECT_EQ(InkIn(cell(1, 3)), 0);
}

// A row with a picture is as tall as the picture; a row without one is as tall as its text.
TEST_F(ListViewFixture, OnlyRowsWithAPictureAreAsTallAsThePicture) {
  QTableView* grid = view->Grid();
  EXPECT_GE(grid->rowHeight(0), 100);
  // The text height rounded up, 1 pixel of grid line and 5 spare, but never under 21. A font 13.2
  // pixels high gives 14 + 1 + 5 = 20, so the row is 21.
  const int oneLine = qCeil(QFontMetricsF(grid->font()).height()) + 1 + 5;
  EXPECT_EQ(grid->rowHeight(1), std::max(oneLine, 21));
}

TEST(FieldHeaderView, ANameTooWideTakesTwoLinesAndIsCutOnlyAtWorst) {
  QFont font;
  font.setPixelSize(11);
  const QFontMetrics metrics(font);
  auto width = [&](const char* text) { return metrics.horizontalAdvance(text); };
  struct Case {
    const char* name;
    int room;
    QString shown;  // empty: cut with "…"
  };
  // Rooms are measured with the font in use, so the cases do not depend on which font is
  // installed. One pixel more than "Counted" holds that word but not the whole name, which forces
  // a second line. "Reorder" has no space to break at, so 4 pixels too few must cut it.
  const Case cases[] = {
      {"Counted at", width("Counted at"), "Counted at"},
      {"Counted at", width("Counted") + 1, "Counted\nat"},
      {"Date of last count", width("last count") + 1, "Date of\nlast count"},
      {"Reorder", width("Reorder") - 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString shown = FieldHeaderView::FittedText(c.name, metrics, c.room);
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(shown, c.shown);
    } else {
      // U+2026 is the single ellipsis character, not three dots.
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    }
    // Holds for wrapped and cut names alike: no line, ellipsis included, may be wider than the
    // room given.
    for (const QString& line : shown.split('\n'))
      EXPECT_LE(metrics.horizontalAdvance(line), c.room);
  }
}

// Narrow columns show their whole names over two lines where they can, the header row
// grows for them, and the tooltip names the field in full.
TEST_F(FrameFixture, NarrowColumnsShowTheirWholeNames) {
  TDBListView* view = Open(files.Write("Stock.PDB", "Stock", [](CorvellaPDB& database) {
    DefineField(database, {0, FieldType::Text, "Item", 60});
    DefineField(database, {1, FieldType::Time, "Counted at", 30});
    AddTestRecord(database, {{0, "Bolt"}});
  }));
  ASSERT_NE(view, nullptr);
  frame->resize(1000, 700);
  frame->show();
  // The header's new height and the texts that fit are read after the pending show and layout
  // events have run.
  QCoreApplication::processEvents();
  auto* header = qobject_cast<FieldHeaderView*>(view->Grid()->horizontalHeader());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->ShownText(0), "Item");
  EXPECT_EQ(header->ShownText(1), "Counted\nat");
  // At least two lines, since "Counted at" wraps; one wrapped name sets the height of the whole
  // header.
  EXPECT_GE(header->height(), 2 * header->fontMetrics().lineSpacing());
  EXPECT_EQ(view->Model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole), "Counted at");
}

TEST_F(FrameFixture, RowsGrowToFitTheirLines) {
  TDBListView* view = Open(files.Write("Notes.PDB", "Notes", [](CorvellaPDB& database) {
    DefineField(database, {0, FieldType::Text, "Name", 40});
    DefineField(database, {1, FieldType::Note, "Notes", 40});
    EditBuffer three = database.NewEditBuffer();
    three.SetText(0, "Robin");
    three.SetText(1, "one\ntwo\nthree");
    database.AddRecord(three);
    EditBuffer one = database.NewEditBuffer();
    one.SetText(0, "Wren");
    one.SetText(1, "short");
    database.AddRecord(one);
    EditBuffer wrapped = database.NewEditBuffer();
    wrapped.SetText(0, "Sparrow");
    // Has no line breaks of its own, so its height depends on the column width, unlike the
    // three-line note.
    wrapped.SetText(1, "a note of several words that cannot fit on one line of the cell");
    database.AddRecord(wrapped);
  }));
  ASSERT_NE(view, nullptr);
  QTableView* grid = view->Grid();
  const qreal line = QFontMetricsF(grid->font()).height();
  // The lines, the grid line below them and 5 pixels.
  EXPECT_EQ(grid->rowHeight(0), qCeil(3 * line) + 1 + 5);
  EXPECT_EQ(grid->rowHeight(1), qCeil(line) + 1 + 5);
  EXPECT_GT(grid->rowHeight(2), grid->rowHeight(1));

  // A wider column takes the wrapped note on fewer lines.
  const int wrappedHeight = grid->rowHeight(2);
  // Together these two calls act out a finished drag: the first changes the width on screen, the
  // second reports that the resize has ended.
  grid->setColumnWidth(1, 600);
  view->GridEndColumnSize(1, 600);
  EXPECT_LT(grid->rowHeight(2), wrappedHeight);
  EXPECT_EQ(grid->rowHeight(0), qCeil(3 * line) + 1 + 5);

  // A larger preference font fits the rows again.
  QFont larger = grid->font();
  // Much taller than before, so row heights kept from the old font could not pass the check below.
  larger.setPixelSize(40);
  view->SetDataFont(larger);
  EXPECT_EQ(grid->rowHeight(0), qCeil(3 * QFontMetricsF(larger).height()) + 1 + 5);
}

// Above 1,000 rows only the rows that come into view are fitted.
TEST_F(FrameFixture, ALargeGridFitsTheRowsThatComeIntoView) {
  // One record past the limit of 1,000, the smallest count that takes the large-grid path.
  constexpr int kRecords = 1001;
  TDBListView* view = Open(files.Write("Many.PDB", "Many", [](CorvellaPDB& database) {
    DefineField(database, {0, FieldType::Note, "Notes", 60});
    for (int i = 0; i < kRecords; ++i) {
      EditBuffer record = database.NewEditBuffer();
      record.SetText(0, "one\ntwo\nthree " + std::to_string(i));
      database.AddRecord(record);
    }
  }));
  ASSERT_NE(view, nullptr);
  frame->resize(1000, 700);
  frame->show();
  QCoreApplication::processEvents();
  QTableView* grid = view->Grid();
  const int fitted = qCeil(3 * QFontMetricsF(grid->font()).height()) + 1 + 5;
  // The height a row has until it is fitted. Row 500 is far below a window 700 pixels high, so it
  // must still have it.
  const int uniform = grid->verticalHeader()->defaultSectionSize();
  EXPECT_EQ(grid->rowHeight(0), fitted);
  EXPECT_EQ(grid->rowHeight(500), uniform);

  grid->scrollTo(view->Model()->index(500, 0), QAbstractItemView::PositionAtTop);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->rowHeight(500), fitted);

  grid->scrollToBottom();
  QCoreApplication::processEvents();
  // Growing rows push the last one down after the scroll has been made, so its final position is
  // checked as well as its height.
  EXPECT_EQ(grid->rowHeight(kRecords - 1), fitted);
  // The last row is still wholly in view once it has grown.
  const QRect last = grid->visualRect(view->Model()->index(kRecords - 1, 0));
  EXPECT_LE(last.bottom(), grid->viewport()->height());
  EXPECT_GE(last.top(), 0);
}

TEST_F(ListViewFixture, RowsFollowTheRecordsInView) {
  // Each entry is the record shown in that row: row 0 now shows record 1, Wren. FillGrid takes the
  // list as it stands, and the status counts its one entry against two records.
  view->RowRecords = {1};
  view->FillGrid();
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_EQ(Cell(0, 0), "Wren");
  EXPECT_EQ(view->StatusText(3), "1/2");
}

TEST_F(ListViewFixture, StatusBarShowsModifiedAndFilters) {
  EXPECT_EQ(view->StatusText(1), "");
  EXPECT_EQ(view->StatusText(2), "");
  view->Database->SetModified(true);
  view->Database->Master().filters[1].active = 1;
  view->UpdateStatusBar();
  EXPECT_EQ(view->StatusText(1), "Modified");
  EXPECT_EQ(view->StatusText(2), "Filtered");
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
  // With a parent slot set and a filter active the panel names both. Switching the filter off
  // below leaves the link alone.
  view->ParentSlot = 3;
  view->UpdateStatusBar();
  EXPECT_EQ(view->StatusText(2), "Link+Filter");
  // The change is made behind the view's back, so the status bar has to be told to read it again.
  view->Database->Master().filters[1].active = 0;
  view->UpdateStatusBar();
  EXPECT_EQ(view->StatusText(2), "Linked");
}

TEST_F(ListViewFixture, ColumnResizeStoresHalfTheWidth) {
  // 75 / 2 rounds down to 37, which is the width already stored. The database is marked modified
  // even so.
  view->GridEndColumnSize(0, 75);
  EXPECT_EQ(view->Database->Field(0).pixelsShown, 37);
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_EQ(view->StatusText(1), "Modified");
}

TEST_F(ListViewFixture, DraggingAColumnEdgeStoresTheWidthOnRelease) {
  frame->resize(1000, 700);
  frame->show();
  QHeaderView* header = view->Grid()->horizontalHeader();
  QWidget* handle = header->viewport();
  // The last pixel of the first section, close enough to its edge for the press to take hold of
  // the resize handle.
  const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
  const int y = header->height() / 2;
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
  QTest::mouseMove(handle, QPoint(edge + 20, y));
  QTest::mouseMove(handle, QPoint(edge + 40, y));
  // Nothing is stored while the button is held.
  EXPECT_EQ(view->Database->Field(0).pixelsShown, 37);
  EXPECT_FALSE(view->Database->IsModified());
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(edge + 40, y));
  // Compared with the width the header really ended at rather than an assumed 40 pixels more; the
  // next check makes sure the drag did widen the column.
  EXPECT_EQ(view->Database->Field(0).pixelsShown, header->sectionSize(0) / 2);
  EXPECT_GT(view->Database->Field(0).pixelsShown, 37);
  EXPECT_TRUE(view->Database->IsModified());
}

TEST_F(ListViewFixture, HideFieldRefusesImagesAndHidesOthers) {
  view->GridCanSort(3);
  EXPECT_EQ(view->SelectedField, 3);
  view->HideFieldClick();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{
                                    "Sorry, Image fields cannot currently be hidden from the "
                                    "list view."});
  EXPECT_EQ(model->columnCount(), 4);
  EXPECT_FALSE(view->Database->IsModified());

  // In this database the first four columns and fields share their numbers, so 1 is the note.
  // Hiding it means storing a width of 0, which takes the columns from four to three.
  view->GridCanSort(1);
  view->HideFieldClick();
  EXPECT_EQ(view->Database->Field(1).pixelsShown, 0);
  EXPECT_EQ(model->columnCount(), 3);
  EXPECT_TRUE(view->Database->IsModified());
}

TEST_F(ListViewFixture, SortFromTheColumnMenuSetsOnlyThePrimaryKey) {
  // A reference, so the checks below read the keys as the sort leaves them.
  auto& keys = view->Database->Master().sortKeys;
  // Given a second key first, so that the 255 expected below shows it being cleared and not just
  // unused from the start.
  keys[1].field = 2;
  view->GridCanSort(0);
  view->SortReverseClick();
  EXPECT_EQ(keys[0].field, 0);
  EXPECT_EQ(keys[0].forward, 0);
  EXPECT_EQ(keys[1].field, 255);
  EXPECT_EQ(keys[2].field, 255);
  EXPECT_TRUE(view->Database->IsModified());
  QHeaderView* header = view->Grid()->horizontalHeader();
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 0);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ListViewFixture, RefusesAReportOnANote) {
  view->GridCanSort(1);
  view->RunReportClick();
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{
                "Can only run reports on the following field types:\n"
                "Integer, Float, Checkbox, Time, Date, Calculated, Pop-Up and Text."});
}

TEST_F(ListViewFixture, RowClickSelectsTheRecord) {
  // Grid rows count the header as row 0, so row 2 is record 1.
  view->GridClickCell(2, 0);
  EXPECT_EQ(view->CurrentRecord, 1);
  // With clicks disabled, a click on the row of record 0 must leave record 1 current.
  view->ClickEnabled = false;
  view->GridClickCell(1, 0);
  EXPECT_EQ(view->CurrentRecord, 1);
}

TEST_F(FrameFixture, AnEmptyDatabaseShowsOnlyItsHeader) {
  TDBListView* view = Open(files.Write("Empty.PDB", "Empty", std::vector<std::string>{}));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Model()->rowCount(), 0);
  EXPECT_EQ(view->StatusText(3), "0/0");
  // Row 0 is the header, so the click selects a field and needs no records to exist.
  view->GridClickCell(0, 0);
  EXPECT_EQ(view->SelectedField, 0);
}

}  // namespace
}  // namespace corvella::test
