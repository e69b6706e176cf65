// The frame's title names the active database and shows Qt's modified mark, as the desktop's
// taskbar and window switcher show it.
#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include "FrameFixture.h"
#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "frame/FrameActions.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

class WindowTitleTest : public FrameFixture {
 protected:
  std::string Title() const { return frame->windowTitle().toStdString(); }
  // What the window system gets: the mark shown or taken out.
  std::string ShownTitle() const { return frame->windowHandle()->title().toStdString(); }
};

TEST_F(WindowTitleTest, NamesTheActiveDatabaseAndItsState) {
  frame->show();
  EXPECT_EQ(Title(), "Corvella Desktop");
  TDBListView* stock = Open(files.Write("Stock.PDB", "Hardware Stock", {"Hammer"}));
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(Title(), "Hardware Stock[*] \u2014 Corvella Desktop");
  EXPECT_FALSE(frame->isWindowModified());
  EXPECT_EQ(ShownTitle(), "Hardware Stock \u2014 Corvella Desktop");

  stock->Database->SetModified(true);
  EXPECT_TRUE(frame->isWindowModified());
  EXPECT_EQ(ShownTitle(), "Hardware Stock* \u2014 Corvella Desktop");

  // The title follows the active window: another database, then back.
  TDBListView* birds = Open(files.Write("Birds.PDB", "Garden Birds", {"Robin"}));
  ASSERT_NE(birds, nullptr);
  EXPECT_EQ(Title(), "Garden Birds[*] \u2014 Corvella Desktop");
  EXPECT_FALSE(frame->isWindowModified());
  Activate(*stock);
  EXPECT_EQ(Title(), "Hardware Stock[*] \u2014 Corvella Desktop");
  EXPECT_TRUE(frame->isWindowModified());

  // A record editor in front names its database.
  stock->GridClickCell(1, 0);
  ASSERT_NE(stock->Editor, nullptr);
  Activate(*birds);
  Activate(*stock->Editor);
  EXPECT_EQ(Title(), "Hardware Stock[*] \u2014 Corvella Desktop");

  // Saved: the mark goes.
  stock->Database->SetModified(false);
  EXPECT_FALSE(frame->isWindowModified());
}

TEST_F(WindowTitleTest, FollowsARenameAndTheLastWindowClosing) {
  frame->show();
  TDBListView* stock = Open(files.Write("Stock.PDB", "Hardware Stock", {"Hammer"}));
  ASSERT_NE(stock, nullptr);
  {
    ChangeStep step(*stock->Database, "Database Properties");
    stock->Database->SetDatabaseName("Tools [*] 100%");
    stock->Database->SetModified(true);
  }
  // The name's own brackets are no mark.
  EXPECT_EQ(Title(), "Tools [*][*] 100%[*] \u2014 Corvella Desktop");
  EXPECT_EQ(ShownTitle(), "Tools [*] 100%* \u2014 Corvella Desktop");
  stock->Database->SetModified(false);
  frame->Actions().FileClose->trigger();
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(Title(), "Corvella Desktop");
  EXPECT_FALSE(frame->isWindowModified());
}

// A maximized list view (Qt puts its own "Corvella Desktop - [name]" there) keeps the
// program's title.
TEST_F(WindowTitleTest, AMaximizedWindowKeepsTheTitle) {
  frame->show();
  TDBListView* stock = Open(files.Write("Stock.PDB", "Hardware Stock", {"Hammer"}));
  ASSERT_NE(stock, nullptr);
  frame->MdiArea()->currentSubWindow()->showMaximized();
  QCoreApplication::processEvents();
  EXPECT_EQ(Title(), "Hardware Stock[*] \u2014 Corvella Desktop");
  // Another window opened while one is maximized, and a change of name there.
  TDBListView* birds = Open(files.Write("Birds.PDB", "Garden Birds", {"Robin"}));
  ASSERT_NE(birds, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(Title(), "Garden Birds[*] \u2014 Corvella Desktop");
  {
    ChangeStep step(*birds->Database, "Database Properties");
    birds->Database->SetDatabaseName("Birds");
    birds->Database->SetModified(true);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(ShownTitle(), "Birds* \u2014 Corvella Desktop");
  Activate(*stock);
  frame->MdiArea()->currentSubWindow()->showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(Title(), "Hardware Stock[*] \u2014 Corvella Desktop");
}

}  // namespace
}  // namespace corvella::test
