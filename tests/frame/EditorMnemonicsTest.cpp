// In the record editor its own Alt+letters win over the frame's menus, in English and in
// German: Alt+A is the editor's Cancel ("C&ancel", "&Abbrechen"), not the Actions menu
// ("&Actions", "&Aktionen"), whatever control of the editor has the keyboard, and no
// letter is typed into that control.  The frame's other menus stay on their letters.
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "FrameEnvironment.h"
#include "ScopedLanguage.h"
#include "views/FieldTextBox.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella::test {
namespace {

class EditorMnemonics : public ::testing::TestWithParam<const char*>, protected FrameEnvironment {
 protected:
  EditorMnemonics() : language_(GetParam()) { MakeFrame(); }
  void SetUp() override {
    const int slot = frame->FindFreeSlot();
    ASSERT_EQ(frame->OpenDatabaseFile(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}), slot),
              1);
    view = frame->SlotView(slot);
    ASSERT_NE(view, nullptr);
    frame->resize(1000, 700);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }
  // The letter of a button's Alt+letter ("C&ancel": A).
  static Qt::Key LetterOf(const QPushButton& button) {
    return static_cast<Qt::Key>(QKeySequence::mnemonic(button.text())[0].key());
  }
  static void PressAlt(Qt::Key letter) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, letter, Qt::AltModifier);
    QTest::qWait(200);  // a button pressed by its letter is clicked when the press shows
  }

  ScopedLanguage language_;
  TDBListView* view = nullptr;
};

TEST_P(EditorMnemonics, CancelsTheEditorInsteadOfOpeningTheActionsMenu) {
  view->OpenEditor();
  QApplication::processEvents();
  ASSERT_NE(view->Editor, nullptr);
  TEditRecord& editor = *view->Editor;
  QPushButton* cancel = editor.Button("CancelButton");
  ASSERT_NE(cancel, nullptr);
  const Qt::Key letter = LetterOf(*cancel);
  ASSERT_EQ(letter, Qt::Key_A) << cancel->text().toStdString();
  // The frame has a menu on the same letter: that is what used to open.
  bool menuOnTheLetter = false;
  for (QAction* menu : frame->menuBar()->actions()) {
    if (QKeySequence::mnemonic(menu->text()) == QKeySequence(Qt::ALT | letter)) {
      menuOnTheLetter = true;
    }
  }
  ASSERT_TRUE(menuOnTheLetter);

  FieldTextBox* name = editor.TextMemos[editor.PositionOfSlot(0)];
  ASSERT_NE(name, nullptr);
  name->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), name);
  PressAlt(letter);

  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
  EXPECT_EQ(frame->menuBar()->activeAction(), nullptr);
  EXPECT_EQ(view->Editor, nullptr) << "the editor is still open";
  std::string stored;
  view->Database->GetFieldText(0, 0, stored);
  EXPECT_EQ(stored, "Robin");  // nothing typed, nothing stored
  EXPECT_FALSE(view->Database->IsModified());
}

// Outside the editor the letter opens the menu as before; inside it, a letter the editor
// does not use still opens the frame's menu.
TEST_P(EditorMnemonics, TheFramesMenusKeepTheirOtherLetters) {
  view->OpenEditor();
  QApplication::processEvents();
  ASSERT_NE(view->Editor, nullptr);
  QAction* file = frame->menuBar()->actions().value(0);
  ASSERT_NE(file, nullptr);
  const QKeySequence fileKey = QKeySequence::mnemonic(file->text());
  ASSERT_FALSE(fileKey.isEmpty());
  view->Editor->FocusFirstInput();
  QApplication::processEvents();
  PressAlt(static_cast<Qt::Key>(fileKey[0].key()));
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr) << "the File menu did not open";
  EXPECT_EQ(popup, file->menu());
  popup->close();
  QApplication::processEvents();
  EXPECT_NE(view->Editor, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorMnemonics, ::testing::Values("C", "de_DE"),
                         [](const auto& info) {
                           return std::string(info.param[0] == 'C' ? "English" : "German");
                         });

}  // namespace
}  // namespace corvella::test
