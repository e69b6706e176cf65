// The Preferences command, the preference font on grids, the shared open databases and
// the frame's handheld hooks over a registry file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <fstream>
#include <iterator>

#include "FrameFixture.h"
#include "app/gui/FrameActions.h"
#include "app/gui/HandheldServices.h"
#include "app/gui/PreferenceCommands.h"
#include "handheld/RegistryFile.h"
#include "views/TPreferences.h"

namespace corvella::test {
namespace {

std::string ReadAll(const std::string& path) {
  // Binary mode keeps line ends as written. A file that cannot be opened yields an empty string,
  // which the Cancel test below uses as its sign that nothing was written.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Checks the box, picks the semicolon, the third date format and a 15-point bold font.
DialogScript::Step ChangePreferences(int result) {
  // The result is captured by value because the step runs later, after this function has returned.
  return DialogScript::For<TPreferences>([result](TPreferences& dialog) {
    // These four checks fix the starting state, so that the changes below really are changes.
    EXPECT_FALSE(dialog.Advanced->isEnabled());
    EXPECT_FALSE(dialog.AutoSaveFiles->isChecked());
    EXPECT_TRUE(dialog.CSVSeparatorSymbol[0]->isChecked());
    EXPECT_TRUE(dialog.CSVSeparator->isHidden());
    dialog.AutoSaveFiles->setChecked(true);
    dialog.SeparatorChoiceClick(1);
    dialog.DateFormat->setCurrentIndex(2);
    // Replaces the font dialog and must be in place before the button is clicked. It alters the
    // current font rather than making a new one, so the family stays.
    dialog.chooseFont = [](const QFont& current, QWidget*) -> std::optional<QFont> {
      QFont chosen = current;
      chosen.setPointSize(15);
      chosen.setBold(true);
      return chosen;
    };
    dialog.FontSelectButton->click();
    (result == QDialog::Accepted ? dialog.OK : dialog.Cancel)->click();
    return dialog.result();
  });
}

TEST_F(FrameFixture, PreferencesOkWritesTheValuesBackAndTheFile) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  dialogs.steps = {ChangePreferences(QDialog::Accepted)};
  // Goes through the menu action, which also tests its connection. The Cancel test calls the
  // command directly.
  frame->Actions().FilePreferences->trigger();

  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TPreferences"});
  EXPECT_TRUE(settings.autoSaveFiles);
  EXPECT_EQ(settings.csvSeparator, ';');
  EXPECT_EQ(formats.dateFormat, 2);
  EXPECT_EQ(settings.gridFont.pointSize, 15);
  EXPECT_TRUE(settings.gridFont.bold);
  // The grid was open before the command ran, so the new font must reach existing windows too.
  EXPECT_EQ(view->Grid()->font().pointSize(), 15);
  const std::string written = ReadAll(files.PathOf("CV.INI"));
  EXPECT_NE(written.find("AUTO SAVE FILES\n"), std::string::npos);
  EXPECT_NE(written.find("CSV SEPARATOR=;\n"), std::string::npos);
  EXPECT_NE(written.find("DATE FORMAT=2\n"), std::string::npos);
  // The session's reopen history is written too, not the (empty) one of the old file.
  EXPECT_NE(written.find("HISTORY FILE #0=" + files.PathOf("Birds.PDB")), std::string::npos);
  EXPECT_EQ(settings.history[0], files.PathOf("Birds.PDB"));
}

TEST_F(FrameFixture, PreferencesCancelKeepsTheValuesAndWritesNothing) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  // A full copy, so that a change to any compared preference would be seen, not just to those the
  // script touches.
  const Preferences before = settings;
  const int fontSize = view->Grid()->font().pointSize();
  dialogs.steps = {ChangePreferences(QDialog::Rejected)};
  frame->PreferenceCommand().FilePreferencesExecute();

  EXPECT_EQ(settings, before);
  EXPECT_EQ(formats.dateFormat, 0);
  EXPECT_EQ(view->Grid()->font().pointSize(), fontSize);
  EXPECT_TRUE(ReadAll(files.PathOf("CV.INI")).empty());
}

TEST_F(FrameFixture, PreferencesDialogShowsTheStoredValues) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command reads it.
  std::ofstream(files.PathOf("CV.INI"), std::ios::binary)
      << "CSV SEPARATOR=\t\nTIME FORMAT=3\nMINIMIZE TO SYSTEM TRAY\n"
         "EXPORT LINKED AS=SHOWVALUEFROM\n";
  // Only tells whether the step ran at all; without it the checks inside could be skipped
  // unnoticed. The dialog may be gone by then, so the pointer is compared with null and not
  // followed.
  TPreferences* shown = nullptr;
  dialogs.steps = {DialogScript::For<TPreferences>([&](TPreferences& dialog) {
    shown = &dialog;
    // The separator buttons are numbered: 1 is the semicolon, 3 the tab and 4 "Other", the one
    // that needs the edit.
    EXPECT_TRUE(dialog.CSVSeparatorSymbol[3]->isChecked());
    EXPECT_EQ(dialog.TimeFormat->currentIndex(), 3);
    EXPECT_TRUE(dialog.MinimizeToTray->isChecked());
    EXPECT_TRUE(dialog.ExportLinkedAs[1]->isChecked());
    dialog.SeparatorChoiceClick(4);  // Other: the edit is shown to type into
    EXPECT_FALSE(dialog.CSVSeparator->isHidden());
    return static_cast<int>(QDialog::Rejected);
  })};
  frame->PreferenceCommand().FilePreferencesExecute();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(settings.minimizeToTray);  // what the file says, also after Cancel
}

TEST_F(FrameFixture, GridsTakeThePreferenceFont) {
  // The font is set before the file is opened, so this covers a new grid, while the test of OK
  // covers one already open.
  settings.gridFont.name = "Serif";
  settings.gridFont.pointSize = 13;
  settings.gridFont.italic = true;
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  EXPECT_EQ(view->Grid()->font().pointSize(), 13);
  EXPECT_TRUE(view->Grid()->font().italic());
}

TEST_F(FrameFixture, OneDatabasePerFileIsSharedUntilItsLastWindowCloses) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  TDBListView* view = Open(path);
  std::string upper = path;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char in a path can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The lookup ignores letter case, so the same file under another spelling gives the same
  // database object and not a second copy.
  EXPECT_EQ(frame->FindOpenDatabase(upper), view->Database);
  LinkedDatabaseServices linked = frame->LinkedServices();
  ASSERT_NE(linked.shown, nullptr);
  EXPECT_EQ(linked.shown->Find(path), view->Database);

  // A linked operation that changed the database asks its windows to refresh.
  linked.shown->Refresh(*view->Database);
  EXPECT_TRUE(view->NeedsRefill);

  frame->CloseListView(*view);
  EXPECT_EQ(frame->FindOpenDatabase(path), nullptr);
  // The last window has closed, so the list must let go of the database as well as no longer
  // finding it by path.
  EXPECT_EQ(frame->ShownDatabases().Count(), 0u);
}

class HandheldHooks : public FrameFixture {
 protected:
  HandheldHooks() : registry(files.PathOf("registry.reg")) {
    ConnectHandheldServices(services, registry, prompts, "/opt/corvella/corvella");
    // The base class has already made a frame with empty services. It is replaced once the hooks
    // are connected, so that the frame under test is built with them.
    frame = std::make_unique<TDatabaseListView>(context, &settings, services);
  }
  RegistryFile registry;
};

TEST_F(HandheldHooks, WithoutHandheldUsersNothingIsOfferedAndCurrentPathIsWrittenAtExit) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  // The hook must be set before it is called, since calling an empty std::function throws. Being
  // connected and answering false is what "no handheld users" means here.
  ASSERT_TRUE(services.anyHandheldUser);
  EXPECT_FALSE(services.anyHandheldUser());
  // A copy, because the call takes a variable it could change. With no users it must return 0 and
  // leave the path alone.
  std::string checked = path;
  EXPECT_EQ(frame->CheckPocketPCPath(checked), 0);
  EXPECT_EQ(checked, path);
  EXPECT_EQ(frame->FindUserNameForPath(path), "");
  EXPECT_FALSE(frame->IsInSyncedFolder(path));

  // Installing after a save is switched on, yet with no user to install for the save must finish
  // without showing anything.
  settings.autoInstall = true;
  TDBListView* view = Open(path);
  view->Database->SetModified(true);
  // The save command is given no view, so the test first makes sure that the active one is the
  // view it modified.
  ASSERT_EQ(frame->ActiveListView(), view);
  frame->Files().FileSaveExecute();
  EXPECT_FALSE(view->Database->IsModified());
  EXPECT_TRUE(prompts.shown.empty());

  EXPECT_TRUE(frame->close());
  // The path is the one passed to ConnectHandheldServices, and it is looked up only after the
  // frame has closed.
  EXPECT_EQ(registry.ReadString("Software\\Quandrel Software\\Corvella", "CurrentPath"),
            std::optional<std::string>("/opt/corvella/corvella"));
}

}  // namespace
}  // namespace corvella::test
