// Icons: the desktop's theme first, the program's own drawings where the theme has none.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "frame/ThemeIcons.h"

namespace corvella::test {
namespace {

// The offscreen platform has no icon theme: every toolbar button shows a built-in picture
// and tells what it does in its tool tip.
TEST_F(FrameFixture, EveryToolbarButtonHasAnIconAndATip) {
  const FrameActions& a = frame->Actions();
  for (QAction* action : a.ToolBar->actions()) {
    if (action->isSeparator()) continue;
    SCOPED_TRACE(action->objectName().toStdString());
    EXPECT_FALSE(action->icon().isNull());
    EXPECT_FALSE(action->icon().pixmap(24).isNull());
    auto* button = qobject_cast<QToolButton*>(a.ToolBar->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(button->toolTip().isEmpty());
  }
  EXPECT_FALSE(frame->windowIcon().isNull());
  EXPECT_FALSE(ThemeIcons::Program().pixmap(256).isNull());
}

// A tiny theme that knows one name, drawn in plain red.
class IconThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = QIcon::themeSearchPaths();
    savedTheme_ = QIcon::themeName();
    const QString theme = themes_.path() + "/plain";
    ASSERT_TRUE(QDir().mkpath(theme + "/24x24/actions"));
    QFile index(theme + "/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=plain\nDirectories=24x24/actions\n\n"
        "[24x24/actions]\nSize=24\nType=Fixed\n");
    index.close();
    QImage red(24, 24, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(theme + "/24x24/actions/document-open.png"));
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName("plain");
  }
  void TearDown() override {
    QIcon::setThemeSearchPaths(savedPaths_);
    QIcon::setThemeName(savedTheme_);
  }
  static QRgb Centre(const QIcon& icon) { return icon.pixmap(24).toImage().pixel(12, 12); }

  QTemporaryDir themes_;
  QStringList savedPaths_;
  QString savedTheme_;
};

TEST_F(IconThemeTest, TheThemeWinsAndTheBuiltInFillsTheGaps) {
  EXPECT_EQ(Centre(ThemeIcons::Named("document-open")), QColor(Qt::red).rgb());
  // Not in the theme: the program's own drawing.
  const QIcon save = ThemeIcons::Named("document-save");
  ASSERT_FALSE(save.isNull());
  EXPECT_NE(Centre(save), QColor(Qt::red).rgb());
  EXPECT_TRUE(ThemeIcons::Named("no-such-icon").isNull());
}

}  // namespace
}  // namespace corvella::test
