// A window opened through a record editor's link opens inside the frame's workspace: no
// taller or wider than it, and placed so that its buttons and status bar show.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>

#include "LinkedWindowsFixture.h"

namespace corvella::test {
namespace {

class LinkedWindowPlacement : public LinkedWindowsFixture {};

TEST_F(LinkedWindowPlacement, ALinkedWindowOpensInsideTheWorkspace) {
  for (QSize frameSize : {QSize(1000, 700), QSize(640, 420)}) {
    SCOPED_TRACE(frameSize.height());
    frame->resize(frameSize);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    TDBListView* view = Open(parents);
    ASSERT_NE(view, nullptr);
    EditRow(*view, 1);
    QApplication::processEvents();
    TEditRecord* editor = view->Editor;
    ASSERT_NE(editor, nullptr);
    editor->LinkButtonClick(1);
    QApplication::processEvents();
    TDBListView* child = Child(view->Slot);
    ASSERT_NE(child, nullptr);
    auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    ASSERT_NE(window, nullptr);
    const QRect workspace = frame->MdiArea()->viewport()->rect();
    const QRect placed = window->geometry();
    EXPECT_LE(placed.height(), workspace.height());
    EXPECT_LE(placed.width(), workspace.width());
    EXPECT_TRUE(workspace.contains(placed))
        << "placed at " << placed.x() << "," << placed.y() << " " << placed.width() << "x"
        << placed.height() << " in " << workspace.width() << "x" << workspace.height();
    for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
      if (TDBListView* open = frame->SlotView(slot)) frame->CloseListView(*open);
    }
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace corvella::test
