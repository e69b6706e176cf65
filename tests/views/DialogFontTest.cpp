// The font the user chose for the records (Preferences) is the grid's; every other window
// keeps the desktop's font, so that a dialog never mixes two text sizes.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "FrameFixture.h"
#include "frame/PropertiesCommands.h"
#include "support/TestDatabases.h"
#include "views/TDBProperties.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

// Gives the records a font that is easy to tell from the desktop's, opens a database, and then
// collects from each dialog the inputs whose font differs from the desktop's. An empty collection
// is a pass, so the tests also count the dialogs shown.
class DialogFontTest : public FrameFixture {
 protected:
  void SetUp() override {
    settings.gridFont = {"DejaVu Serif", 23, false, true, false, false};
    // The fixture's constructor has already made a frame with the default settings. This one
    // replaces it, so that the frame and its views start out with the font set above.
    MakeFrame();
    view = Open(files.Write("Fonts.PDB", "Fonts", [](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Text, "Item", 40});
      DefineField(db, {1, FieldType::PopUp, "Category", 40});
      DefineField(db, {2, FieldType::Date, "Counted", 40});
      AddTestRecord(db, {});
    }));
    ASSERT_NE(view, nullptr);
    // Proves that the chosen font took effect. Without it the dialog checks could pass simply
    // because no font had changed.
    ASSERT_EQ(view->Grid()->font().pointSize(), 23);
  }
  // The inputs and lists of a window whose font is not the desktop's.
  static std::vector<std::string> WithOtherFonts(QWidget& window) {
    const QFont desktop = QApplication::font();
    std::vector<std::string> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      const bool input = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                         qobject_cast<QAbstractItemView*>(widget) ||
                         qobject_cast<QPlainTextEdit*>(widget);
      if (!input) continue;
      // Only size and slant are compared, not the family. Each entry reads "window/widget class",
      // so a failure names the control.
      if (widget->font().pointSize() != desktop.pointSize() || widget->font().italic()) {
        found.push_back(window.objectName().toStdString() + "/" +
                        widget->objectName().toStdString() + " " +
                        widget->metaObject()->className());
      }
    }
    return found;
  }
  // Runs a list view command whose dialog is checked and then cancelled.
  std::vector<std::string> DialogOf(void (TDBListView::*command)()) {
    std::vector<std::string> found;
    int shown = 0;
    // Stands in for running the dialog: it is examined as the command prepared it, and the command
    // then sees a Cancel.
    view->runDialog = [&](QDialog& dialog) {
      ++shown;
      found = WithOtherFonts(dialog);
      return int(QDialog::Rejected);
    };
    (view->*command)();
    // If the command opened no dialog, found would be empty and look like a pass.
    EXPECT_EQ(shown, 1);
    return found;
  }

  TDBListView* view = nullptr;
};

TEST_F(DialogFontTest, TheGridTakesTheChosenFontAndTheDialogsTheDesktops) {
  EXPECT_EQ(DialogOf(&TDBListView::FiltersButtonClick), std::vector<std::string>{});
  EXPECT_EQ(DialogOf(&TDBListView::SortingButtonClick), std::vector<std::string>{});
  EXPECT_EQ(DialogOf(&TDBListView::FindButtonClick), std::vector<std::string>{});
}

TEST_F(DialogFontTest, PropertiesAndTheFieldEditorKeepTheDesktopsFont) {
  std::vector<std::string> found;
  int shown = 0;
  // The step is queued first, because the frame's dialog runner plays it while
  // FileDBPropertiesExecute is still running.
  dialogs.steps.push_back(DialogScript::For<TDBProperties>([&](TDBProperties& properties) {
    ++shown;
    std::vector<std::string> own = WithOtherFonts(properties);
    found.insert(found.end(), own.begin(), own.end());
    // The field editor and the field order, opened from the properties.
    properties.runDialog = [&](QDialog& inner) {
      ++shown;
      std::vector<std::string> more = WithOtherFonts(inner);
      found.insert(found.end(), more.begin(), more.end());
      return int(QDialog::Rejected);
    };
    properties.EditFieldsListClick(1);
    properties.EditFieldOrderButtonClick();
    return int(QDialog::Rejected);
  }));
  frame->Properties().FileDBPropertiesExecute();
  // The properties, the field editor and the field order make 3.
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(found, std::vector<std::string>{});
}

TEST_F(DialogFontTest, TheRecordEditorKeepsTheDesktopsFont) {
  view->runDialog = [](QDialog&) { return int(QDialog::Rejected); };
  view->GridClickCell(1, 0);
  ASSERT_NE(view->Editor, nullptr);
  // WithOtherFonts looks only at the inputs inside a window, so the editor's own font is checked
  // separately.
  EXPECT_EQ(view->Editor->font().pointSize(), QApplication::font().pointSize());
  EXPECT_EQ(WithOtherFonts(*view->Editor), std::vector<std::string>{});
}

}  // namespace
}  // namespace corvella::test
