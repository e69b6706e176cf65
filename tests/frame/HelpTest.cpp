// The user guide in the program's own help window: Help Topics shows it whatever the
// desktop's opener does (no browser is needed), the help key shows the page of the window or
// dialog that has the focus, a modal dialog's too, and in the program's language.
#include <QAction>
#include <QFileDialog>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>

#include "FrameFixture.h"
#include "ScopedLanguage.h"
#include "frame/FrameActions.h"
#include "frame/HelpCommands.h"
#include "views/HelpBrowser.h"
#include "views/ProgramTranslations.h"
#include "views/TDBProperties.h"
#include "views/TDeleteRecords.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"
#include "views/TExportDatabase.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/THelpWindow.h"
#include "views/TPopupListForm.h"
#include "views/TPreferences.h"
#include "views/TSortingForm.h"

namespace corvella::test {
namespace {

class Help : public FrameFixture {
 protected:
  void SetUp() override { ShowFrame(); }

  void ShowFrame() {
    frame->resize(1000, 700);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }

  HelpCommands& Commands() const { return *frame->findChild<HelpCommands*>(); }
  THelpWindow* Window() const { return Commands().HelpWindow(); }

  // The help key pressed where the keyboard is, in widget's window.
  static void PressHelp(QWidget& widget) {
    QWidget* target = widget.window()->focusWidget();
    QTest::keyClick(target ? target : &widget, Qt::Key_F1);
  }

  // The page the help window shows after the help key was pressed in the modal dialog.
  QString TopicInModal(QDialog& dialog, QWidget* focus = nullptr) {
    dialog.setModal(true);
    dialog.show();
    if (focus) focus->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    PressHelp(focus ? *focus : dialog);
    QApplication::processEvents();
    if (!Window() || !Window()->isVisible()) return "(no help window)";
    // A modal dialog blocks every window but its own: the help window is one of them.
    EXPECT_EQ(Window()->parentWidget(), &dialog);
    const QString topic = Window()->CurrentTopic();
    dialog.hide();
    QApplication::processEvents();
    return topic;
  }

  std::string WriteBirds() { return files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}); }
};

// Where no browser can show a page (an opener that fails, none at all, one that claims
// success as xdg-open does without a browser), Help Topics shows the guide's contents in the
// program's own window, and no message.
TEST_F(Help, HelpTopicsShowsTheGuideWithoutABrowser) {
  for (const char* opener : {"false", "", "/nonexistent/opener", "true"}) {
    SCOPED_TRACE(opener);
    services.documentOpener = opener;
    MakeFrame();
    ShowFrame();
    prompts.shown.clear();
    frame->Actions().HelpTopics->trigger();
    QApplication::processEvents();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->CurrentTopic().toStdString(), "index.md");
    EXPECT_TRUE(Window()->Page->toPlainText().contains("Corvella Desktop User Guide"));
    EXPECT_GT(Window()->ContentsTree->topLevelItemCount(), 10);
    EXPECT_TRUE(prompts.Messages().empty());
  }
}

// The help key in the program's windows: the page of the control's window.
TEST_F(Help, TheHelpKeyShowsThePageOfTheFocusedWindow) {
  PressHelp(*frame);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->CurrentTopic().toStdString(), "getting-started.md#main-window");
  EXPECT_TRUE(Window()->isActiveWindow() || Window()->isVisible());

  TDBListView* view = Open(WriteBirds());
  ASSERT_NE(view, nullptr);
  frame->activateWindow();
  view->Grid()->setFocus();
  QApplication::processEvents();
  QTest::keyClick(view->Grid(), Qt::Key_F1);
  EXPECT_EQ(Window()->CurrentTopic().toStdString(), "list.md");

  view->NewRecordClick();
  ASSERT_NE(view->Editor, nullptr);
  QApplication::processEvents();
  QTest::keyClick(view->Editor->focusWidget() ? view->Editor->focusWidget() : view->Editor,
                  Qt::Key_F1);
  EXPECT_EQ(Window()->CurrentTopic().toStdString(), "editor.md");

  // In the help window itself, the help on using it.
  QTest::keyClick(Window()->Page, Qt::Key_F1);
  EXPECT_EQ(Window()->CurrentTopic().toStdString(), "index.md#using-help");
  EXPECT_TRUE(prompts.Messages().empty());
}

// The help key in a modal dialog (where the frame's shortcuts do not reach) shows the
// dialog's page in a help window that the dialog does not block; when the dialog closes, the
// help window stays.
TEST_F(Help, TheHelpKeyInADialogShowsItsPage) {
  TDBListView* view = Open(WriteBirds());
  ASSERT_NE(view, nullptr);
  CorvellaPDB& db = *view->Database;
  TPopupListForm picker;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* topic;
  };
  const std::vector<Case> cases = {
      {"find", [&] { return std::make_unique<TFindForm>(db, frame.get()); }, "filters.md#find"},
      {"filters", [&] { return std::make_unique<TFiltersForm>(db, picker, frame.get()); },
       "filters.md#filters"},
      {"sorting",
       [&] {
         return std::make_unique<TSortingForm>(
             db, [](int) { return true; }, frame.get());
       },
       "filters.md#sorting"},
      {"preferences", [&] { return std::make_unique<TPreferences>(frame.get()); },
       "preferences.md"},
      {"export options", [&] { return std::make_unique<TExportDatabase>(prompts, frame.get()); },
       "import-export.md#csv-options"},
      {"properties", [&] { return std::make_unique<TDBProperties>(prompts, frame.get()); },
       "properties.md"},
      {"field editor", [&] { return std::make_unique<TEditFieldForm>(prompts, frame.get()); },
       "fields.md#field-editor"},
      {"delete records", [&] { return std::make_unique<TDeleteRecords>(frame.get()); },
       "list.md#delete"},
      {"file dialog", [&] { return std::make_unique<QFileDialog>(frame.get()); },
       "getting-started.md#open-save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> dialog = c.make();
    if (auto* files = qobject_cast<QFileDialog*>(dialog.get())) {
      files->setOption(QFileDialog::DontUseNativeDialog);
    }
    EXPECT_EQ(TopicInModal(*dialog).toStdString(), c.topic);
    // The help window is the frame's again, and still shown.
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->parentWidget(), frame.get());
    EXPECT_TRUE(Window()->isVisible());
  }

  // A message box over a dialog belongs to the dialog's page.
  TFindForm find(db, frame.get());
  find.setModal(true);
  find.show();
  QMessageBox box(QMessageBox::Warning, "NOT FOUND", "Not Found in Database!", QMessageBox::Ok,
                  &find);
  EXPECT_EQ(TopicInModal(box).toStdString(), "filters.md#find");
  find.hide();
  EXPECT_TRUE(prompts.Messages().empty());
}

// The help key is whatever Help Topics is bound to; a control that records a key (as in a
// dialog that sets shortcuts) takes it as any other key.
TEST_F(Help, TheHelpKeyFollowsHelpTopicsAndLeavesKeyRecordersAlone) {
  frame->Actions().HelpTopics->setShortcut(QKeySequence(Qt::Key_F11));
  QTest::keyClick(frame.get(), Qt::Key_F1);
  EXPECT_EQ(Window(), nullptr);
  QTest::keyClick(frame.get(), Qt::Key_F11);
  ASSERT_NE(Window(), nullptr);
  Window()->close();

  QDialog keys(frame.get());
  auto* recorder = new QKeySequenceEdit(&keys);
  keys.show();
  recorder->setFocus();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : recorder,
                  Qt::Key_F11);
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_EQ(recorder->keySequence(), QKeySequence(Qt::Key_F11));
}

// With the German translation the help is the German guide, in a German window.
TEST_F(Help, TheGermanProgramShowsTheGermanGuide) {
  ScopedLanguage german("de_DE");
  MakeFrame();
  ShowFrame();
  PressHelp(*frame);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Guide().Language().toStdString(), "de");
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Corvella Desktop-Hilfe");
  EXPECT_EQ(Window()->CurrentTopic().toStdString(), "getting-started.md#main-window");
  EXPECT_TRUE(Window()->Page->toPlainText().contains("Erste Schritte"));
  // Shown in English before, the help is German once the language is.
  ProgramTranslations::Remove();
  frame->Actions().HelpTopics->trigger();
  EXPECT_EQ(Window()->Guide().Language().toStdString(), "en");
}

}  // namespace
}  // namespace corvella::test
