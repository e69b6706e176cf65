// The frame's keys: File > Configure Shortcuts changes them for every command, the choice is
// kept in the shortcut file (never in CV.INI) and read at the next start, and a command made
// after the frame takes its keys when it registers.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "app/ShortcutFile.h"
#include "app/ShortcutSchemes.h"
#include "frame/FrameActions.h"
#include "frame/ShortcutCommands.h"
#include "support/TestDatabases.h"
#include "views/TConfigureShortcuts.h"

namespace corvella::test {
namespace {

QKeySequence Key(const char* portable) {
  return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

class ShortcutCommandsTest : public FrameFixture {
 protected:
  ShortcutCommandsTest() {
    services.shortcutsFile = files.PathOf("shortcuts.ini");
    MakeFrame();
  }
  // Plays Configure Shortcuts: chooses a scheme (by its place in the list), then OK.
  static DialogScript::Step ChooseScheme(int index) {
    return DialogScript::For<TConfigureShortcuts>([index](TConfigureShortcuts& dialog) {
      dialog.Scheme->setCurrentIndex(index);
      emit dialog.Scheme->activated(index);
      dialog.OK->click();
      return dialog.result();
    });
  }
  std::string FileText() const { return ReadFileBytes(files.PathOf("shortcuts.ini")); }
};

TEST_F(ShortcutCommandsTest, TheDesktopStandardGivesEveryCommandItsKeyAndIsKeptInItsOwnFile) {
  FrameActions& a = frame->Actions();
  EXPECT_EQ(a.FilePreferences->shortcut(), Key("Ctrl+F"));
  EXPECT_TRUE(a.EditFind->shortcut().isEmpty());

  // Every command of the frame is listed, in the order of the menus.
  std::vector<std::string> listed;
  dialogs.steps.push_back(DialogScript::For<TConfigureShortcuts>([&](TConfigureShortcuts& dialog) {
    for (int i = 0; i < dialog.Commands->topLevelItemCount(); ++i) {
      listed.push_back(dialog.Commands->topLevelItem(i)->text(0).toStdString());
    }
    return static_cast<int>(QDialog::Rejected);
  }));
  a.FileConfigureShortcuts->trigger();
  ASSERT_EQ(listed.size(), ShortcutSchemes::Commands().size());
  EXPECT_EQ(listed.front(), "New");
  EXPECT_EQ(listed[2], "Reopen File 1");
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Find Again"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Configure Shortcuts"), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), ""), listed.end());
  EXPECT_FALSE(std::filesystem::exists(files.PathOf("shortcuts.ini")));  // cancelled

  dialogs.steps.push_back(ChooseScheme(1));
  a.FileConfigureShortcuts->trigger();
  EXPECT_EQ(a.EditFind->shortcut(), Key("Ctrl+F"));
  EXPECT_EQ(a.FilePreferences->shortcut(), Key("Ctrl+,"));
  EXPECT_EQ(a.FileClose->shortcuts(), (QList<QKeySequence>{Key("Ctrl+W"), Key("Ctrl+L")}));
  EXPECT_EQ(a.FileReload->shortcut(), Key("F5"));
  EXPECT_NE(FileText().find("SCHEME=Desktop standard"), std::string::npos) << FileText();
  EXPECT_EQ(ReadFileBytes(files.PathOf("CV.INI")).find("SCHEME"), std::string::npos);

  // The next start reads it.
  MakeFrame();
  EXPECT_EQ(frame->Actions().EditFind->shortcut(), Key("Ctrl+F"));
  EXPECT_EQ(frame->Actions().FilePreferences->shortcut(), Key("Ctrl+,"));
}

TEST_F(ShortcutCommandsTest, CtrlFOpensFindInTheDesktopStandard) {
  ShowActive();
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}));
  ASSERT_NE(view, nullptr);
  QApplication::processEvents();
  view->FocusGrid();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TPreferences"});

  dialogs.steps.push_back(ChooseScheme(1));
  frame->Actions().FileConfigureShortcuts->trigger();
  dialogs.shown.clear();
  view->FocusGrid();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TFindForm"});
}

// A person's file that gives a key to another command than the scheme does: that command
// has it, the scheme's command goes without, and a command made after the frame gets what
// the file says, or its scheme key when nobody took it.
TEST_F(ShortcutCommandsTest, APersonsKeysWinAndACommandMadeLaterTakesItsKeys) {
  std::ofstream(files.PathOf("shortcuts.ini"))
      << "SCHEME=Default\nFilePrintPreview=Ctrl+F\nFileExit=Esc\nFileSave=ctrl+shift+s\n";
  MakeFrame();
  FrameActions& a = frame->Actions();
  EXPECT_EQ(a.FilePrintPreview->shortcut(), Key("Ctrl+F"));
  EXPECT_TRUE(a.FilePreferences->shortcut().isEmpty());
  EXPECT_TRUE(a.FileExit->shortcut().isEmpty());  // a key the windows need is left out
  EXPECT_EQ(a.FileSave->shortcut(), Key("Ctrl+Shift+S"));

  auto* filterBar = new QAction(frame.get());
  filterBar->setObjectName("ViewFilterBar");
  filterBar->setText("&Filter Bar");
  frame->Shortcuts().Register(filterBar);
  EXPECT_EQ(filterBar->shortcut(), Key("Ctrl+Shift+F"));

  std::ofstream(files.PathOf("shortcuts.ini")) << "FilePrintPreview=Ctrl+Shift+F\n";
  MakeFrame();
  auto* later = new QAction(frame.get());
  later->setObjectName("ViewFilterBar");
  frame->Shortcuts().Register(later);
  EXPECT_TRUE(later->shortcut().isEmpty());
  EXPECT_EQ(frame->Actions().FilePrintPreview->shortcut(), Key("Ctrl+Shift+F"));
}

TEST_F(ShortcutCommandsTest, AFileThatCannotBeWrittenIsSaid) {
  std::filesystem::create_directory(files.PathOf("shortcuts.ini"));  // a folder in its place
  dialogs.steps.push_back(ChooseScheme(1));
  frame->Actions().FileConfigureShortcuts->trigger();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find("could not be saved"), std::string::npos);
  EXPECT_EQ(frame->Actions().EditFind->shortcut(), Key("Ctrl+F"));  // for this run
}

// The keys FrameActions gives before any scheme is applied are the default scheme's.
TEST(FrameActionsKeys, AreTheDefaultSchemes) {
  QMainWindow window;
  FrameActions actions(&window);
  int checked = 0;
  for (QAction* action : window.findChildren<QAction*>()) {
    const std::string name = action->objectName().toStdString();
    const auto& commands = ShortcutSchemes::Commands();
    if (std::none_of(commands.begin(), commands.end(),
                     [&](const auto& command) { return command.name == name; })) {
      continue;
    }
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
      keys << key.toString(QKeySequence::PortableText);
    QStringList expected;
    for (const std::string& key : ShortcutSchemes::KeysOf(ShortcutScheme::Default, name)) {
      expected << QString::fromStdString(key);
    }
    EXPECT_EQ(keys.join(" | ").toStdString(), expected.join(" | ").toStdString()) << name;
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(ShortcutSchemes::Commands().size()));
}

// Every key of both schemes is written the way Qt writes it, so that it is read back as the
// same key and compared as such.
TEST(ShortcutSchemeKeys, AreWrittenAsQtWritesThem) {
  for (const auto& command : ShortcutSchemes::Commands()) {
    for (const auto* keys : {&command.defaultKeys, &command.desktopKeys}) {
      for (const std::string& key : *keys) {
        EXPECT_EQ(Key(key.c_str()).toString(QKeySequence::PortableText).toStdString(), key)
            << command.name;
      }
    }
  }
}

}  // namespace
}  // namespace corvella::test
