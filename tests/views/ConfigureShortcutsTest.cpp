// "Configure Shortcuts": the commands with their keys, a search, keys given from the
// keyboard, conflicts refused with a message that names the other command, the schemes, and
// every control reached and named from the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "support/ScriptedPrompts.h"
#include "views/ShortcutKeyEdit.h"
#include "views/TConfigureShortcuts.h"

namespace corvella {
namespace {

// Pairs of the name the bindings know a command by and the title the list shows. "Find" is part of
// "Find Again", so a search can match two rows, and "Find" has no key in the Default scheme, which
// leaves it free to be given one.
std::vector<TConfigureShortcuts::Command> SomeCommands() {
  return {{"FileClose", "Close"},
          {"FilePreferences", "Preferences"},
          {"EditFind", "Find"},
          {"EditFindAgain", "Find Again"},
          {"FilePrintPreview", "Print Preview"}};
}

// The bindings are made from names alone, so the titles are dropped here and the order is kept.
std::vector<std::string> NamesOf(const std::vector<TConfigureShortcuts::Command>& commands) {
  std::vector<std::string> names;
  for (const auto& command : commands) names.push_back(command.name);
  return names;
}

class ConfigureShortcutsTest : public ::testing::Test {
 protected:
  ConfigureShortcutsTest()
      : dialog(SomeCommands(), ShortcutBindings(NamesOf(SomeCommands()), ShortcutScheme::Default),
               prompts) {
    dialog.show();
    dialog.activateWindow();
    // Key presses and the focus depend on the dialog being the active window, so each test waits
    // for that. It is an EXPECT because the ASSERT macros return from their function, which a
    // constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  // "(no row)" keeps a command missing from the list apart from one that is listed without a key,
  // which gives an empty text.
  std::string KeyOf(const char* command, int column = TConfigureShortcuts::KeyColumn) {
    QTreeWidgetItem* row = dialog.RowOf(command);
    return row ? row->text(column).toStdString() : "(no row)";
  }
  // The key boxes work on the current row, so a command is chosen before a key is pressed in them.
  void Choose(const char* command) { dialog.Commands->setCurrentItem(dialog.RowOf(command)); }
  // A search hides rows and does not remove them, so topLevelItemCount() stays the same and hidden
  // rows have to be skipped here.
  std::vector<std::string> ShownRows() {
    std::vector<std::string> shown;
    for (int i = 0; i < dialog.Commands->topLevelItemCount(); ++i) {
      if (!dialog.Commands->topLevelItem(i)->isHidden()) {
        shown.push_back(dialog.Commands->topLevelItem(i)->text(0).toStdString());
      }
    }
    return shown;
  }
  // Presses a key in a key box and leaves it with Tab, as a person does.
  void PressIn(ShortcutKeyEdit* edit, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    edit->setFocus();
    QTest::keyClick(edit, key, modifiers);
    QTest::keyClick(edit, Qt::Key_Tab);
    // Lets work that was queued by the key presses and the change of focus finish before a test
    // reads the list.
    QApplication::processEvents();
  }

  // Declared before the dialog because the dialog's constructor takes it. It is also destroyed
  // after the dialog, so it is there for as long as the dialog is.
  test::ScriptedPrompts prompts;
  TConfigureShortcuts dialog;
};

TEST_F(ConfigureShortcutsTest, ListsEveryCommandWithItsKeysAndFindsThemByNameOrKey) {
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Configure Shortcuts");
  EXPECT_EQ(dialog.Commands->topLevelItemCount(), 5);
  EXPECT_EQ(KeyOf("FileClose"), "Ctrl+L");
  EXPECT_EQ(KeyOf("FilePreferences"), "Ctrl+F");
  EXPECT_EQ(KeyOf("EditFindAgain"), "F3");
  EXPECT_EQ(KeyOf("EditFind"), "");
  EXPECT_EQ(dialog.Scheme->currentText().toStdString(), "Default");

  // Typed in small letters, yet it finds the titles with a capital: case does not count. The first
  // row left becomes the current one, so the key boxes have a command to work on.
  QTest::keyClicks(dialog.Search, "find");
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Find", "Find Again"}));
  EXPECT_EQ(dialog.Commands->currentItem()->text(0).toStdString(), "Find");
  // The search looks at the keys as well as the titles: no title holds "ctrl+l", but it is the key
  // of "Close".
  dialog.Search->setText("ctrl+l");
  EXPECT_EQ(ShownRows(), std::vector<std::string>{"Close"});
  dialog.Search->setText("nothing like it");
  EXPECT_TRUE(ShownRows().empty());
  // With no row left there is no command that could take a key.
  EXPECT_FALSE(dialog.Key->isEnabled());
  dialog.Search->clear();
  EXPECT_EQ(ShownRows().size(), 5u);
}

TEST_F(ConfigureShortcutsTest, AKeyPressedInTheBoxBecomesTheCommandsKey) {
  Choose("FilePrintPreview");
  PressIn(dialog.Key, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(KeyOf("FilePrintPreview"), "Ctrl+Shift+P");
  PressIn(dialog.AlternateKey, Qt::Key_F7, Qt::NoModifier);
  EXPECT_EQ(KeyOf("FilePrintPreview", TConfigureShortcuts::AlternateColumn), "F7");
  // The key comes first and the alternate second. The order matters below, where removing the
  // first moves "F7" up into its place.
  EXPECT_EQ(dialog.Bindings().KeysOf("FilePrintPreview"),
            (std::vector<std::string>{"Ctrl+Shift+P", "F7"}));
  // Backspace in a box removes its key; the alternate then becomes the key.
  dialog.Key->setFocus();
  QTest::keyClick(dialog.Key, Qt::Key_Backspace);
  EXPECT_EQ(dialog.Bindings().KeysOf("FilePrintPreview"), std::vector<std::string>{"F7"});
  EXPECT_EQ(KeyOf("FilePrintPreview"), "F7");
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ConfigureShortcutsTest, AKeyAnotherCommandHasIsRefusedWithAMessageNamingIt) {
  Choose("EditFind");
  PressIn(dialog.Key, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0],
            "The key Ctrl+F is already the key of \"Preferences\".  Choose another key, or "
            "first give \"Preferences\" another one.");
  EXPECT_EQ(prompts.shown[0].title, "Configure Shortcuts");
  EXPECT_EQ(KeyOf("EditFind"), "");
  EXPECT_EQ(KeyOf("FilePreferences"), "Ctrl+F");
  // A refused key does not stay in the box, which goes back to showing that the command has none.
  EXPECT_TRUE(dialog.Key->keySequence().isEmpty());

  // A key the windows need, and an underlined letter's key, are refused too.
  PressIn(dialog.Key, Qt::Key_F4, Qt::NoModifier);
  PressIn(dialog.Key, Qt::Key_X, Qt::AltModifier);
  PressIn(dialog.Key, Qt::Key_X, Qt::NoModifier);
  // One message for the conflict and one for each of the three presses above, so leaving the box
  // with Tab does not bring the same message a second time.
  ASSERT_EQ(prompts.Messages().size(), 4u);
  EXPECT_NE(prompts.Messages()[1].find("needed by the windows"), std::string::npos);
  EXPECT_NE(prompts.Messages()[2].find("underlined letter"), std::string::npos);
  EXPECT_NE(prompts.Messages()[3].find("types a character"), std::string::npos);
  EXPECT_EQ(KeyOf("EditFind"), "");

  // Freed first, the key can be given.
  Choose("FilePreferences");
  dialog.Key->setFocus();
  // The removal counts at once: the next command is chosen without leaving the box by Tab, and
  // Ctrl+F is already free.
  QTest::keyClick(dialog.Key, Qt::Key_Backspace);
  Choose("EditFind");
  PressIn(dialog.Key, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(KeyOf("EditFind"), "Ctrl+F");
  EXPECT_EQ(prompts.Messages().size(), 4u);
}

TEST_F(ConfigureShortcutsTest, TheDesktopStandardAndResetToDefaults) {
  dialog.Scheme->setFocus();
  // Down in the closed combo box selects the next scheme, and the list shows its keys without a
  // further step.
  QTest::keyClick(dialog.Scheme, Qt::Key_Down);
  EXPECT_EQ(dialog.Scheme->currentText().toStdString(), "Desktop standard");
  EXPECT_EQ(KeyOf("EditFind"), "Ctrl+F");
  EXPECT_EQ(KeyOf("FilePreferences"), "Ctrl+,");
  EXPECT_EQ(KeyOf("FileClose"), "Ctrl+W");
  EXPECT_EQ(KeyOf("FileClose", TConfigureShortcuts::AlternateColumn), "Ctrl+L");

  Choose("EditFind");
  PressIn(dialog.Key, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(KeyOf("EditFind"), "Ctrl+K");
  // Goes back to the keys of the chosen scheme and not to the Default one, in which "Find" has no
  // key at all.
  dialog.ResetButton->click();
  EXPECT_EQ(KeyOf("EditFind"), "Ctrl+F");
  EXPECT_EQ(dialog.Bindings().Scheme(), ShortcutScheme::DesktopStandard);
  // The settings hold what differs from the scheme, so nothing is left in them after the reset.
  EXPECT_TRUE(dialog.Bindings().ToSettings().changed.empty());
}

// Tab reaches every control in order from the top; Escape in a key box cancels the dialog
// and Return there confirms it (with the key just pressed).
TEST_F(ConfigureShortcutsTest, WorksFromTheKeyboardAlone) {
  std::vector<QWidget*> order;
  QWidget* start = QApplication::focusWidget();
  ASSERT_EQ(start, dialog.Commands);
  dialog.Scheme->setFocus();
  // Eight controls but nine rounds: the focus is noted before each Tab, so the ninth entry shows
  // that the walk comes back to the scheme. It also shows that Tab leaves the two key boxes and is
  // not taken as a key there.
  for (int i = 0; i < 9; ++i) {
    order.push_back(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const std::vector<QWidget*> expected = {dialog.Scheme,   dialog.ResetButton, dialog.Search,
                                          dialog.Commands, dialog.Key,         dialog.AlternateKey,
                                          dialog.OK,       dialog.Cancel,      dialog.Scheme};
  EXPECT_EQ(order, expected);
  // Every control that takes input is named by its label, as a screen reader reads it.
  std::vector<QWidget*> named;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->buddy()) named.push_back(label->buddy());
  }
  // The members are of different widget classes, and a list in braces needs one type, hence the
  // casts.
  for (QWidget* input : {static_cast<QWidget*>(dialog.Scheme), static_cast<QWidget*>(dialog.Search),
                         static_cast<QWidget*>(dialog.Commands), static_cast<QWidget*>(dialog.Key),
                         static_cast<QWidget*>(dialog.AlternateKey)}) {
    EXPECT_NE(std::find(named.begin(), named.end(), input), named.end())
        << input->objectName().toStdString();
  }

  dialog.Key->setFocus();
  // In a key box Escape is a command to the dialog and not a key to record.
  QTest::keyClick(dialog.Key, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  dialog.show();
  Choose("FilePrintPreview");
  dialog.Key->setFocus();
  QTest::keyClick(dialog.Key, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  // There is no Tab this time: the key just pressed has to reach the bindings before Return closes
  // the dialog.
  QTest::keyClick(dialog.Key, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Bindings().KeysOf("FilePrintPreview"), std::vector<std::string>{"Ctrl+Shift+P"});
}

}  // namespace
}  // namespace corvella
