// Where the frame and its list views open, on the tests' offscreen screen of 1024 x 768
// pixels, and the Window menu's list of open windows.
#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QtTest/QTest>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "frame/FramePlacement.h"
#include "frame/ListViewPlacement.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

QRect Screen() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

class PlacedFrame : public FrameFixture {
 protected:
  // Places the frame as a start with the placement would, and shows it.
  void Show(const WindowPlacement& placement) {
    FramePlacement::Apply(*frame, placement);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }

  QMdiSubWindow* WindowOf(TDBListView* view) const {
    return qobject_cast<QMdiSubWindow*>(view->parentWidget());
  }
};

TEST_F(PlacedFrame, TheTestsRunOnTheirOwnScreen) {
  EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
}

TEST_F(PlacedFrame, WithoutAStoredPlacementTheFrameTakesFourFifthsOfTheScreenCentred) {
  Show(WindowPlacement{});
  const QRect outer = frame->frameGeometry();
  EXPECT_TRUE(Screen().contains(outer)) << outer.x() << "," << outer.y();
  EXPECT_NEAR(outer.width(), 0.8 * Screen().width(), 2);
  EXPECT_NEAR(outer.height(), 0.8 * Screen().height(), 2);
  EXPECT_NEAR(outer.center().x(), Screen().center().x(), 2);
  EXPECT_NEAR(outer.center().y(), Screen().center().y(), 2);
  // The borders are outside the client area, not above the screen.
  EXPECT_GT(frame->geometry().top(), outer.top());
}

struct StoredCase {
  const char* name;
  QRect stored;    // left, top, width, height as the preferences file holds them
  QRect expected;  // the outer geometry the frame gets
};

class StoredPlacement : public PlacedFrame, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPlacement, IsRestoredAsTheOuterGeometryOnTheScreen) {
  const StoredCase& c = GetParam();
  WindowPlacement placement;
  placement.hasGeometry = true;
  placement.left = c.stored.left();
  placement.top = c.stored.top();
  placement.width = c.stored.width();
  placement.height = c.stored.height();
  Show(placement);
  EXPECT_EQ(frame->frameGeometry(), c.expected);
  // What is stored at exit is what was restored: the frame neither grows nor wanders.
  WindowPlacement remembered = FramePlacement::Remember(*frame);
  EXPECT_EQ(QRect(remembered.left, remembered.top, remembered.width, remembered.height),
            c.expected);
  EXPECT_TRUE(remembered.hasGeometry);
  EXPECT_FALSE(remembered.maximized);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, StoredPlacement,
    ::testing::Values(
        StoredCase{"OnScreen", QRect(100, 50, 700, 500), QRect(100, 50, 700, 500)},
        StoredCase{"AtTheOrigin", QRect(0, 0, 640, 480), QRect(0, 0, 640, 480)},
        StoredCase{"TitleBarAboveTheScreen", QRect(40, -30, 700, 500), QRect(40, 0, 700, 500)},
        StoredCase{"OnAScreenToTheRightThatIsGone", QRect(1500, 100, 700, 500),
                   QRect(324, 100, 700, 500)},
        StoredCase{"OnAScreenAboveAndLeftThatIsGone", QRect(-1300, -900, 700, 500),
                   QRect(0, 0, 700, 500)},
        StoredCase{"LargerThanTheScreen", QRect(10, 10, 1600, 1200), QRect(0, 0, 1024, 768)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacedFrame, AMaximisedFrameIsRememberedAsSuch) {
  WindowPlacement placement;
  placement.maximized = true;
  Show(placement);
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_TRUE(FramePlacement::Remember(*frame).maximized);
}

TEST_F(PlacedFrame, NewListViewsCascadeAndShowFifteenRows) {
  Show(WindowPlacement{});
  TDBListView* first = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}));
  TDBListView* second = Open(files.Write("Fish.PDB", "Fish", {"Carp"}));
  TDBListView* third = Open(files.Write("Trees.PDB", "Trees", {"Oak"}));
  ASSERT_TRUE(first && second && third);
  const QPoint step = WindowOf(second)->pos() - WindowOf(first)->pos();
  EXPECT_EQ(WindowOf(first)->pos(), QPoint(0, 0));
  EXPECT_GT(step.y(), 10);
  EXPECT_EQ(step.x(), step.y());
  EXPECT_EQ(WindowOf(third)->pos() - WindowOf(second)->pos(), step);
  for (TDBListView* view : {first, second, third}) {
    const QTableView& grid = *view->Grid();
    const int rowsShown = (grid.viewport()->height()) / grid.verticalHeader()->defaultSectionSize();
    EXPECT_GE(rowsShown, ListViewPlacement::kRows) << view->FileName;
  }
}

TEST_F(PlacedFrame, ListViewsStayInsideASmallFrameAndTheAreaScrolls) {
  WindowPlacement small;
  small.hasGeometry = true;
  small.width = 500;
  small.height = 360;
  Show(small);
  TDBListView* first = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  TDBListView* second = Open(files.Write("Fish.PDB", "Fish", {"Carp"}));
  ASSERT_TRUE(first && second);
  QMdiArea& area = *frame->MdiArea();
  // Not larger than the area, and wholly inside it: a window that would not fit one step
  // down the cascade starts at the top left.
  EXPECT_LE(WindowOf(first)->height(), area.viewport()->height());
  EXPECT_LE(WindowOf(first)->width(), area.viewport()->width() + area.verticalScrollBar()->width());
  for (TDBListView* view : {first, second}) {
    EXPECT_TRUE(area.viewport()->rect().contains(WindowOf(view)->geometry())) << view->FileName;
  }
  // A window the person moves past the area's bottom can be scrolled to.
  WindowOf(second)->move(40, 80);
  QApplication::processEvents();
  EXPECT_TRUE(area.verticalScrollBar()->isVisible());
  EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
}

// The window system puts its borders around the frame after a list view opened at the start
// (a database named on the command line), which makes the area smaller: the list view
// shrinks with it and its status bar stays in view.  One the person moved keeps its size.
TEST_F(PlacedFrame, AListViewOpenedAtTheStartShrinksWithTheArea) {
  Show(WindowPlacement{});
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("Bird " + std::to_string(i));
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", names));
  ASSERT_NE(view, nullptr);
  QMdiArea& area = *frame->MdiArea();
  QMdiSubWindow* window = WindowOf(view);
  frame->resize(frame->width(), window->height() - 40);
  QApplication::processEvents();
  EXPECT_LE(window->geometry().bottom(), area.viewport()->height() - 1);
  EXPECT_LE(window->width(), area.viewport()->width());

  window->move(10, 10);
  const QSize moved = window->size();
  frame->resize(frame->width(), frame->height() - 60);
  QApplication::processEvents();
  EXPECT_EQ(window->size(), moved);
}

TEST_F(PlacedFrame, TheCascadeStartsAgainAtTheTopLeftPastTheMiddleOfTheArea) {
  Show(WindowPlacement{});
  const std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  QMdiArea& area = *frame->MdiArea();
  QPoint last(-1, -1);
  for (int i = 0; i < 12; ++i) {
    TDBListView* view = Open(path);
    ASSERT_NE(view, nullptr);
    const QPoint at = WindowOf(view)->pos();
    SCOPED_TRACE(i);
    EXPECT_LE(at.y(), area.viewport()->height() / 2);
    if (at != QPoint(0, 0)) EXPECT_GT(at.y(), last.y());
    last = at;
  }
}

// ---- Window menu --------------------------------------------------------------------

// The items of the open windows, as the menu shows them when it opens.
QList<QAction*> WindowItems(TDatabaseListView& frame) {
  QMenu* menu = frame.Actions().WindowMenu;
  emit menu->aboutToShow();
  QList<QAction*> items;
  for (QAction* action : menu->actions()) {
    if (action->objectName().startsWith("WindowItem")) items.append(action);
  }
  return items;
}

TEST_F(PlacedFrame, TheWindowMenuListsTheOpenWindowsAndActivatesTheChosenOne) {
  Show(WindowPlacement{});
  EXPECT_TRUE(WindowItems(*frame).isEmpty());
  const std::string birds = files.Write("Birds.PDB", "Birds", {"Robin"});
  const std::string fish = files.Write("Fish.PDB", "Fish", {"Carp"});
  TDBListView* first = Open(birds);
  TDBListView* second = Open(fish);
  ASSERT_TRUE(first && second);

  QList<QAction*> items = WindowItems(*frame);
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text().toStdString(), "&1 Birds - " + birds);
  EXPECT_EQ(items[1]->text().toStdString(), "&2 Fish - " + fish);
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_TRUE(items[1]->isChecked());

  items[0]->trigger();
  EXPECT_EQ(frame->ActiveListView(), first);
  items = WindowItems(*frame);  // built anew each time the menu opens
  ASSERT_EQ(items.size(), 2);
  EXPECT_TRUE(items[0]->isChecked());

  frame->CloseListView(*first);
  items = WindowItems(*frame);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0]->text().toStdString(), "&1 Fish - " + fish);
}

// A record editor is listed by its record and database, not as one more "Edit Record".
TEST_F(PlacedFrame, TheWindowMenuNamesEachEditorByItsRecordAndDatabase) {
  Show(WindowPlacement{});
  TDBListView* birds = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}));
  TDBListView* fish = Open(files.Write("Fish.PDB", "Fish", {"Carp & Pike"}));
  ASSERT_TRUE(birds && fish);
  birds->MakeCurrent(1);
  birds->OpenEditor();
  fish->MakeCurrent(0);
  fish->OpenEditor();
  QApplication::processEvents();
  ASSERT_TRUE(birds->Editor && fish->Editor);
  QStringList texts;
  for (QAction* item : WindowItems(*frame)) texts << item->text();
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[2], "&3 Edit Record: Wren - Birds");
  EXPECT_EQ(texts[3], "&4 Edit Record: Carp && Pike - Fish");
  fish->Editor->CancelButtonClick();
  QApplication::processEvents();
  fish->NewRecordClick();
  QApplication::processEvents();
  texts.clear();
  for (QAction* item : WindowItems(*frame)) texts << item->text();
  EXPECT_TRUE(texts.contains("&4 Edit Record: new record - Fish"))
      << texts.join(" | ").toStdString();
}

TEST_F(PlacedFrame, AMinimisedWindowChosenFromTheMenuComesBack) {
  Show(WindowPlacement{});
  TDBListView* first = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  ASSERT_NE(Open(files.Write("Fish.PDB", "Fish", {"Carp"})), nullptr);
  WindowOf(first)->showMinimized();
  const QList<QAction*> items = WindowItems(*frame);
  ASSERT_EQ(items.size(), 2);
  items[0]->trigger();
  EXPECT_FALSE(WindowOf(first)->isMinimized());
  EXPECT_EQ(frame->ActiveListView(), first);
}

}  // namespace
}  // namespace corvella::test
