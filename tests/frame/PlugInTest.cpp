// The plug-in items of the File menu, their configuration behind the preferences dialog's
// "Ad&vanced", and a plug-in run from the menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "app/CommandWords.h"
#include "frame/FrameActions.h"
#include "frame/PlugInCommands.h"
#include "views/TPlugInConfig.h"
#include "support/TestDatabases.h"
#include "views/FieldTextBox.h"
#include "views/TEditRecord.h"
#include "views/TPreferences.h"
#include "views/TWaitingForm.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

// Pairs each item's text with its enabled state, in the order of the frame's PlugInRun list. One
// comparison of the whole list thus checks the names, the dots and the position of every slot
// together.
std::vector<std::pair<QString, bool>> MenuItems(TDatabaseListView& frame) {
  std::vector<std::pair<QString, bool>> items;
  for (QAction* item : frame.Actions().PlugInRun)
    items.emplace_back(item->text(), item->isEnabled());
  return items;
}

// Names are set in slots 0 and 2 with a gap between them, so the test also shows that the menu
// does not close up: "Backup" stays third and the unused slot 1 keeps its disabled dots.
TEST_F(FrameFixture, PlugInItemsShowTheNamesAndDotsForEmptySlots) {
  using Items = std::vector<std::pair<QString, bool>>;
  // A new start has no plug-ins.
  EXPECT_EQ(MenuItems(*frame),
            (Items{{"...", false}, {"...", false}, {"...", false}, {"...", false}}));
  // Writing to the settings is one step and rebuilding the menu another, so a test that changes a
  // slot directly calls RefreshPlugInMenu before it looks at or triggers the items.
  settings.plugIns[0].name = "Download FREE Applets";
  settings.plugIns[2].name = "Backup";
  frame->RefreshPlugInMenu();
  const Items expected = {
      {"Download FREE Applets", true}, {"...", false}, {"Backup", true}, {"...", false}};
  EXPECT_EQ(MenuItems(*frame), expected);
  // An open database changes nothing.
  Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  EXPECT_EQ(MenuItems(*frame), expected);
  // Slots without a name are disabled but not hidden, so the menu keeps its length.
  for (QAction* item : frame->Actions().PlugInRun) EXPECT_TRUE(item->isVisible());
}

// One row of the table below. A flag can stand for several controls: fieldNames covers the
// physical order box too, filtered covers the quotes box, and commandLine covers the parameters
// and both labels. A kind that needs one control of such a group without the others needs a new
// flag here.
struct VisibilityCase {
  PlugInKind kind;
  bool fieldNames, filtered, importOptions, commandLine, fileName;
};

TEST(PlugInConfigTest, ActionShowsTheControlsOfItsKind) {
  const VisibilityCase cases[] = {
      {PlugInKind::DoNothing, false, false, false, false, false},
      {PlugInKind::ExportRecords, true, true, false, false, true},
      {PlugInKind::ImportRecords, true, false, true, false, true},
      {PlugInKind::RunExternal, false, false, false, true, false},
      {PlugInKind::SaveCurrentFile, false, false, false, false, true},
      {PlugInKind::LoadFile, false, false, false, false, true},
      {PlugInKind::ReloadFile, false, false, false, false, false},
      {PlugInKind::CloseFile, false, false, false, false, false},
  };
  TPlugInConfig dialog;
  // The kinds are chosen one after another in the same dialog, so a row also checks that the
  // controls of the row before are hidden again. Going from RunExternal to SaveCurrentFile, for
  // instance, has to hide the command line and show the file name.
  for (int action = 0; action < PlugInSlot::kActionCount; ++action) {
    for (const VisibilityCase& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "action " << action + 1 << " kind " << static_cast<int>(c.kind));
      const TPlugInConfig::ActionControls& a = dialog.Actions[action];
      // The enum value serves as the index in the drop-down, so the entries must stand in the
      // order of PlugInKind.
      a.kind->setCurrentIndex(static_cast<int>(c.kind));
      // The dialog is never shown here, so isVisible() would be false for every control.
      // isVisibleTo() tells whether the control would appear if the dialog were shown.
      EXPECT_EQ(a.fieldNames->isVisibleTo(&dialog), c.fieldNames);
      EXPECT_EQ(a.physicalOrder->isVisibleTo(&dialog), c.fieldNames);
      EXPECT_EQ(a.filtered->isVisibleTo(&dialog), c.filtered);
      EXPECT_EQ(a.quotes->isVisibleTo(&dialog), c.filtered);
      EXPECT_EQ(a.importOptions->isVisibleTo(&dialog), c.importOptions);
      EXPECT_EQ(a.commandLine->isVisibleTo(&dialog), c.commandLine);
      EXPECT_EQ(a.commandLineLabel->isVisibleTo(&dialog), c.commandLine);
      EXPECT_EQ(a.parameters->isVisibleTo(&dialog), c.commandLine);
      EXPECT_EQ(a.parametersLabel->isVisibleTo(&dialog), c.commandLine);
      EXPECT_EQ(a.fileName->isVisibleTo(&dialog), c.fileName);
      EXPECT_EQ(a.fileNameLabel->isVisibleTo(&dialog), c.fileName);
    }
  }
}

// The three actions' drop-downs and edits line up, whatever each action shows.
TEST(PlugInConfigTest, TheActionsLineUpInOneGrid) {
  // The three kinds are chosen to show different sets of controls, since a layout that sized its
  // columns separately for each action would drift apart in just this case.
  TPlugInConfig dialog;
  dialog.Actions[0].kind->setCurrentIndex(static_cast<int>(PlugInKind::RunExternal));
  dialog.Actions[1].kind->setCurrentIndex(static_cast<int>(PlugInKind::ExportRecords));
  dialog.Actions[2].kind->setCurrentIndex(static_cast<int>(PlugInKind::DoNothing));
  // Showing the dialog makes its layout run; the positions read below mean nothing before that.
  dialog.show();
  // x() counts from the left edge of the parent widget, so equal values mean one common column as
  // long as these controls share a parent.
  const int left = dialog.Actions[0].kind->x();
  for (const TPlugInConfig::ActionControls& a : dialog.Actions) {
    EXPECT_EQ(a.kind->x(), left);
  }
  EXPECT_EQ(dialog.Actions[0].commandLine->x(), left);
  EXPECT_EQ(dialog.Actions[1].fileName->x(), left);
  EXPECT_EQ(dialog.PlugIn->x(), left);
}

// The actions are counted from 1, as the plug-in's menu and its file lines count them.
TEST(PlugInConfigTest, TheActionsAreNamedAction1ToAction3) {
  TPlugInConfig dialog;
  QStringList names;
  for (const TPlugInConfig::ActionControls& a : dialog.Actions) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      // The label is found through its buddy, the control that its shortcut key focuses, so this
      // checks the link as well as the text. A missing label, or a second one for the same
      // drop-down, changes the length of the list and fails the comparison.
      if (label->buddy() == a.kind) names << label->text();
    }
    names << a.importOptions->accessibleName();
  }
  EXPECT_EQ(names, (QStringList{"Action&1:", "Action1: import options", "Action&2:",
                                "Action2: import options", "Action&3:", "Action3: import options"}));
}

// The dialog has one set of controls for all slots, so changing the slot must first take over what
// the controls hold and then fill them from the other slot. The test goes from slot 1 to slot 2
// and back, then stores.
TEST(PlugInConfigTest, SwitchingSlotsStoresTheShownOneAndKeepsHiddenValues) {
  PlugInSlots plugIns;
  plugIns[1].name = "Second";
  plugIns[1].actions[2].kind = PlugInKind::ImportRecords;
  plugIns[1].actions[2].importMode = CsvImportMode::AppendRecords;
  plugIns[1].actions[2].file = "in.csv";
  TPlugInConfig dialog;
  dialog.Load(plugIns);
  EXPECT_EQ(dialog.PlugIn->currentText(), "Plug-In 1");
  EXPECT_EQ(dialog.PlugInName->text(), "");

  dialog.PlugInName->setText("First");
  dialog.Actions[0].kind->setCurrentIndex(static_cast<int>(PlugInKind::RunExternal));
  dialog.Actions[0].commandLine->setText("/bin/prog");
  // The kind changes away: the command stays, hidden, and is stored.
  dialog.Actions[0].kind->setCurrentIndex(static_cast<int>(PlugInKind::ExportRecords));
  dialog.Actions[0].quotes->setChecked(true);
  // The argument counts from 0, the drop-down's texts from 1: index 1 shows "Plug-In 2".
  dialog.PlugInChange(1);

  EXPECT_EQ(dialog.PlugIn->currentText(), "Plug-In 2");
  EXPECT_EQ(dialog.PlugInName->text(), "Second");
  EXPECT_EQ(dialog.Actions[2].kind->currentText(), "Import Records");
  EXPECT_EQ(dialog.Actions[2].importOptions->currentText(), "Appending Records");
  EXPECT_EQ(dialog.Actions[2].fileName->text(), "in.csv");
  EXPECT_FALSE(dialog.Actions[0].commandLine->isVisibleTo(&dialog));

  dialog.PlugInChange(0);
  EXPECT_EQ(dialog.PlugInName->text(), "First");
  EXPECT_EQ(dialog.Actions[0].commandLine->text(), "/bin/prog");

  // Starts from fresh slots, so the values found in it below were put there by the dialog.
  PlugInSlots stored;
  dialog.Store(stored);
  EXPECT_EQ(stored[0].name, "First");
  EXPECT_EQ(stored[0].actions[0].kind, PlugInKind::ExportRecords);
  EXPECT_EQ(stored[0].actions[0].command, "/bin/prog");
  EXPECT_TRUE(stored[0].actions[0].quotes);
  // Slot 2 was shown but not edited; comparing it whole proves that passing through the controls
  // and back alters none of its values.
  EXPECT_EQ(stored[1], plugIns[1]);
}

// The preferences dialog's "Ad&vanced", whose configuration step names plug-in 3.
DialogScript::Step PreferencesWithAdvanced(bool confirmConfiguration, bool* cancelEnabledAfter) {
  // The lambda copies the pointer, not the flag, so the caller's variable must live until the
  // dialog has run. The tests below keep it in a local that outlasts the trigger() call.
  return DialogScript::For<TPreferences>([=](TPreferences& dialog) {
    EXPECT_TRUE(dialog.Cancel->isEnabled());
    // The click opens the configuration dialog, which the next step of the script answers. That
    // step runs inside this one, and the click returns once it is done.
    dialog.Advanced->click();
    *cancelEnabledAfter = dialog.Cancel->isEnabled();
    // Escape cannot leave a dialog whose Cancel is disabled.
    dialog.reject();
    // With Cancel enabled, reject() has closed the dialog. Otherwise OK is the way out, and the
    // result comes from the dialog itself.
    if (dialog.Cancel->isEnabled()) return static_cast<int>(QDialog::Rejected);
    dialog.OK->click();
    return dialog.result();
  });
}

// Edits the third plug-in (index 2) and ends the dialog with the given result, so the same typing
// serves the confirmed and the cancelled case.
DialogScript::Step ConfigureThirdPlugIn(int result) {
  return DialogScript::For<TPlugInConfig>([result](TPlugInConfig& dialog) {
    dialog.PlugInChange(2);
    dialog.PlugInName->setText("Tidy");
    return result;
  });
}

TEST_F(FrameFixture, ConfirmedConfigurationChangesThePlugInsAtOnceAndDisablesCancel) {
  // Starts as the opposite of the expected value, so the check below fails if the script never
  // ran. The cancelled case does the same with false.
  bool cancelEnabled = true;
  dialogs.steps = {PreferencesWithAdvanced(true, &cancelEnabled),
                   ConfigureThirdPlugIn(QDialog::Accepted)};
  frame->Actions().FilePreferences->trigger();
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TPreferences", "TPlugInConfig"}));
  EXPECT_FALSE(cancelEnabled);
  EXPECT_EQ(settings.plugIns[2].name, "Tidy");
  // The test does not call RefreshPlugInMenu: confirming the configuration has to update the menu
  // by itself.
  EXPECT_EQ(frame->Actions().PlugInRun[2]->text(), "Tidy");
  EXPECT_TRUE(frame->Actions().PlugInRun[2]->isEnabled());
  // Written with the preferences file and read back from it.
  std::ifstream written(files.PathOf("CV.INI"));
  // The extra parentheses around the first iterator keep the compiler from reading this line as a
  // function declaration.
  std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Tidy"), std::string::npos);
}

TEST_F(FrameFixture, CancelledConfigurationChangesNothing) {
  bool cancelEnabled = false;
  dialogs.steps = {PreferencesWithAdvanced(false, &cancelEnabled),
                   ConfigureThirdPlugIn(QDialog::Rejected)};
  frame->Actions().FilePreferences->trigger();
  EXPECT_TRUE(cancelEnabled);
  // "Tidy" was typed into the dialog in this case too, so an empty name shows that the edit was
  // dropped.
  EXPECT_EQ(settings.plugIns[2].name, "");
  EXPECT_EQ(frame->Actions().PlugInRun[2]->text(), "...");
}

TEST_F(FrameFixture, RunningProgramIsWaitedForInAWindowThatKeepsPainting) {
  QTemporaryDir folder;
  const std::string done = (fs::path(folder.path().toStdString()) / "done").string();
  const std::string program = (fs::path(folder.path().toStdString()) / "slow").string();
  // The script sleeps, then creates the file named by its first argument, so that file exists only
  // once the program has run to its end. The temporary stream closes with this statement, which
  // puts the whole script on disk before it is run.
  std::ofstream(program) << "#!/bin/sh\nsleep 0.4\ntouch \"$1\"\n";
  fs::permissions(program, fs::perms::owner_all);
  settings.plugIns[1].name = "Slow";
  settings.plugIns[1].actions[0].kind = PlugInKind::RunExternal;
  settings.plugIns[1].actions[0].command = program;
  // The quotes keep the path one word, and so one argument, even if the temporary folder's name
  // contains a blank.
  settings.plugIns[1].actions[0].parameters = "\"" + done + "\"";
  frame->RefreshPlugInMenu();

  QString shownText;
  bool modal = false;
  int ticks = 0;
  // Timers still fire during the wait: the event loop runs, so windows repaint.
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++ticks;
    if (auto* waiting = frame->findChild<TWaitingForm*>(); waiting && waiting->isVisible()) {
      // The text and the modal state are copied while the window is up, because they are checked
      // after the run, when the window may be gone.
      shownText = waiting->Message->text();
      modal = waiting->isModal();
    }
  });
  // At 20 ms a tick, a wait of 0.4 s leaves room for about 20 ticks. The check below asks for 5,
  // which tolerates a slow machine but still fails if the wait blocks the event loop.
  tick.start(20);
  frame->Actions().PlugInRun[1]->trigger();
  tick.stop();

  EXPECT_TRUE(fs::exists(done));
  EXPECT_EQ(shownText, QString::fromStdString("Waiting for " + program) + QChar(0x2026));
  EXPECT_TRUE(modal);
  EXPECT_GE(ticks, 5);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(FrameFixture, DocumentWithoutOpenerCannotBeLaunched) {
  // A plug-in that opens a web address; the tests' frame has no desktop opener.
  settings.plugIns[0].name = "Web page";
  settings.plugIns[0].actions[0].kind = PlugInKind::RunExternal;
  settings.plugIns[0].actions[0].command = "http://example.org/";
  frame->RefreshPlugInMenu();
  frame->Actions().PlugInRun[0]->trigger();
  // Comparing the whole list checks that the message appears once and that no other comes with it.
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Could Not Launch Command"});
}

TEST_F(FrameFixture, PlugInSavesTheActiveDatabaseUnderANewName) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}));
  ASSERT_NE(view, nullptr);
  settings.plugIns[3].name = "Keep a copy";
  settings.plugIns[3].actions[0].kind = PlugInKind::SaveCurrentFile;
  // The placeholder stands for the active file's name without folder and extension: "Birds.PDB"
  // gives "Birds-copy.PDB". The result has no folder, and the copy is expected beside the
  // original.
  settings.plugIns[3].actions[0].file = "CURRENTFILENAMEONLY-copy.PDB";
  frame->RefreshPlugInMenu();
  frame->Actions().PlugInRun[3]->trigger();
  const std::string copy = files.PathOf("Birds-copy.PDB");
  EXPECT_TRUE(fs::exists(copy));
  // The save works like a Save As: the window, the database and the newest history entry all move
  // to the copy.
  EXPECT_EQ(view->FileName, copy);
  EXPECT_EQ(view->Database->GetFileName(), copy);
  EXPECT_EQ(settings.history[0], copy);
}

// A record being edited belongs to the database the plug-in exports: the open editor is
// committed before the export reads the records, whether its window or its list's window
// is the active one.
TEST_F(FrameFixture, PlugInExportSeesTheEditOfAnOpenRecordEditor) {
  settings.plugIns[2].name = "Export";
  settings.plugIns[2].actions[0].kind = PlugInKind::ExportRecords;
  settings.plugIns[2].actions[0].file = "CURRENTFILENAMEONLY.csv";
  frame->RefreshPlugInMenu();
  for (bool listActive : {false, true}) {
    SCOPED_TRACE(listActive ? "list view active" : "record editor active");
    // Each round writes the file anew, so the second starts from "Robin" again and not from the
    // first round's edit.
    TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
    ASSERT_NE(view, nullptr);
    view->GridClickCell(1, 0);
    TEditRecord* editor = view->Editor;
    ASSERT_NE(editor, nullptr);
    editor->TextMemos[0]->SetStoredText("Sparrow");  // typed, not yet stored
    if (listActive) {
      for (QMdiSubWindow* window : frame->MdiArea()->subWindowList())
        if (window->widget() == view) frame->MdiArea()->setActiveSubWindow(window);
      // Makes sure the list's window really took over; with the editor still active, this round
      // would only repeat the first.
      ASSERT_EQ(frame->ActiveEditor(), nullptr);
    }
    frame->Actions().PlugInRun[2]->trigger();
    QApplication::processEvents();
    const std::string exported = ReadFileBytes(files.PathOf("Birds.csv"));
    EXPECT_NE(exported.find("Sparrow"), std::string::npos) << exported;
    // The old text must be gone as well: the edit replaces the record's text and does not add a
    // second record.
    EXPECT_EQ(exported.find("Robin"), std::string::npos) << exported;
    EXPECT_EQ(view->Editor, nullptr);
    // The window has to close before the next round, since opening a file that a window already
    // shows activates that window and does not load the rewritten file.
    frame->CloseListView(*view);
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace corvella::test

namespace corvella::test {
namespace {

// The plug-ins split command lines without Qt; they must agree with Qt's own splitting.
TEST(CommandWordsAgreeWithQt, SameWordsAsQProcessSplitCommand) {
  // In Qt's rules, quotes group blanks into a word and three quotes in a row stand for one literal
  // quote: the third line gives the single word x"y"z. An empty pair adds no word, so a "" b gives
  // just a and b. Shell characters such as ; | $ mean nothing special.
  const char* const lines[] = {
      "prog a b",
      "  prog   \"a b\"  c ",
      "x\"\"\"y\"\"\"z",
      "\"\"",
      "a \"\" b",
      "\"a\"\"b\"",
      "one\" two\" three",
      "\"unclosed word",
      "a;b|c $(d) `e`",
      "tab\tseparated\nline",
      "\"\"\"\"",
      "q\"\"\"\" r",
      "\"a \"\"\" b\"",
      "\"\"\"a\"\"\" \"\"\"",
      "end\"",
      "\"\"\"\"\"",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    std::vector<std::string> fromQt;
    // The expected words are computed by Qt during the test, not written down here, so a new case
    // needs just its line in the table.
    for (const QString& word : QProcess::splitCommand(QString::fromLatin1(line))) {
      fromQt.push_back(word.toStdString());
    }
    EXPECT_EQ(CommandWords::Split(line), fromQt);
  }
}

}  // namespace
}  // namespace corvella::test
