// The Preferences command, the preference font on grids, the shared open databases and
// the frame's handheld hooks over a registry file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FrameFixture.h"
#include "frame/ExchangeCommands.h"
#include "frame/FrameActions.h"
#include "frame/HandheldServices.h"
#include "frame/PreferenceCommands.h"
#include "handheld/RegistryFile.h"
#include "views/TPreferences.h"

namespace corvella::test {
namespace {

// A file that is missing or cannot be opened reads as an empty string, which the Cancel test
// relies on. Binary mode keeps the line ends as they were written, so the searches for text ending
// in "\n" are exact.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Checks the box, picks the semicolon, the third date format and a 15-point bold font.
DialogScript::Step ChangePreferences(int result) {
  // The step runs after this function has returned, so it captures result by value. The checks
  // before the first change pin what the dialog shows for untouched settings: no auto save,
  // separator choice 0, and the free separator edit hidden.
  return DialogScript::For<TPreferences>([result](TPreferences& dialog) {
    EXPECT_TRUE(dialog.Advanced->isEnabled());
    EXPECT_FALSE(dialog.AutoSaveFiles->isChecked());
    EXPECT_TRUE(dialog.CSVSeparatorSymbol[0]->isChecked());
    EXPECT_TRUE(dialog.CSVSeparator->isHidden());
    dialog.AutoSaveFiles->setChecked(true);
    // Choice 1 stands for the semicolon and ends up as ';' in the settings. The date format below
    // is stored as the bare list index, so the third entry is written as 2.
    dialog.SeparatorChoiceClick(1);
    dialog.DateFormat->setCurrentIndex(2);
    // The font picker is replaced before the button is clicked, so no real font dialog waits for
    // input. It starts from the current font and changes only size and weight, leaving the name as
    // it was.
    dialog.chooseFont = [](const QFont& current, QWidget*) -> std::optional<QFont> {
      QFont chosen = current;
      chosen.setPointSize(15);
      chosen.setBold(true);
      return chosen;
    };
    dialog.FontSelectButton->click();
    (result == QDialog::Accepted ? dialog.OK : dialog.Cancel)->click();
    // The dialog is closed through its own button, so the step hands back the code that button
    // left behind rather than the one asked for.
    return dialog.result();
  });
}

TEST_F(FrameFixture, PreferencesOkWritesTheValuesBackAndTheFile) {
  // The window is opened before the command runs for two reasons: its grid must already exist to
  // show that a new font reaches open windows, and the open puts the path at the head of the
  // history that is checked in the file.
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  dialogs.steps = {ChangePreferences(QDialog::Accepted)};
  frame->Actions().FilePreferences->trigger();

  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TPreferences"});
  EXPECT_TRUE(settings.autoSaveFiles);
  EXPECT_EQ(settings.csvSeparator, ';');
  EXPECT_EQ(formats.dateFormat, 2);
  EXPECT_EQ(settings.gridFont.pointSize, 15);
  EXPECT_TRUE(settings.gridFont.bold);
  EXPECT_EQ(view->Grid()->font().pointSize(), 15);
  const std::string written = ReadAll(files.PathOf("CV.INI"));
  // Auto save is written as a bare key without "=" or a value. The line end in the searched text
  // makes sure that nothing follows the key.
  EXPECT_NE(written.find("AUTO SAVE FILES\n"), std::string::npos);
  EXPECT_NE(written.find("CSV SEPARATOR=;\n"), std::string::npos);
  EXPECT_NE(written.find("DATE FORMAT=2\n"), std::string::npos);
  // The session's reopen history is written too, not the (empty) one of the old file.
  EXPECT_NE(written.find("HISTORY FILE #0=" + files.PathOf("Birds.PDB")), std::string::npos);
  EXPECT_EQ(settings.history[0], files.PathOf("Birds.PDB"));
}

TEST_F(FrameFixture, PreferencesCancelKeepsTheValuesAndWritesNothing) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  // The copy is taken after the open, because opening a file already changes the history inside
  // the settings. Taken earlier, the comparison after Cancel would fail for a reason that has
  // nothing to do with the dialog.
  const Preferences before = settings;
  const int fontSize = view->Grid()->font().pointSize();
  dialogs.steps = {ChangePreferences(QDialog::Rejected)};
  frame->PreferenceCommand().FilePreferencesExecute();

  EXPECT_EQ(settings, before);
  EXPECT_EQ(formats.dateFormat, 0);
  EXPECT_EQ(view->Grid()->font().pointSize(), fontSize);
  // An absent file and an empty one both pass here, since ReadAll gives an empty string for
  // either.
  EXPECT_TRUE(ReadAll(files.PathOf("CV.INI")).empty());
}

TEST_F(FrameFixture, PreferencesDialogShowsTheStoredValues) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the command reads the file. Each value maps to one control: the tab to separator choice 3,
  // time format 3 to list index 3, and SHOWVALUEFROM to the second export choice.
  std::ofstream(files.PathOf("CV.INI"), std::ios::binary)
      << "CSV SEPARATOR=\t\nTIME FORMAT=3\nMINIMIZE TO SYSTEM TRAY\n"
         "EXPORT LINKED AS=SHOWVALUEFROM\n";
  // Set inside the step to prove that the dialog came up at all; otherwise the expectations in the
  // step could be skipped without a failure. Afterwards it is only compared with null and not
  // followed, as the dialog may be gone by then.
  TPreferences* shown = nullptr;
  dialogs.steps = {DialogScript::For<TPreferences>([&](TPreferences& dialog) {
    shown = &dialog;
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
  // The font is set before the window opens, so this covers a new grid picking it up. A grid that
  // is already open is covered by the OK test.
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
  // An upper-case copy of the path must find the same database, so the lookup ignores case. The
  // cast to unsigned char is needed because toupper is undefined for negative char values.
  std::string upper = path;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(frame->FindOpenDatabase(upper), view->Database);
  LinkedDatabaseServices linked = frame->LinkedServices();
  ASSERT_NE(linked.shown, nullptr);
  EXPECT_EQ(linked.shown->Find(path), view->Database);

  // A linked operation that changed the database asks its windows to refresh.
  linked.shown->Refresh(*view->Database);
  // The refresh request only sets a flag on the window; the flag is what is checked here, not a
  // redrawn grid.
  EXPECT_TRUE(view->NeedsRefill);

  // After this call the view pointer must not be used. The shared list must not keep the database
  // alive by itself: the path is no longer found and the count drops to 0.
  frame->CloseListView(*view);
  EXPECT_EQ(frame->FindOpenDatabase(path), nullptr);
  EXPECT_EQ(frame->ShownDatabases().Count(), 0u);
}

class HandheldHooks : public FrameFixture {
 protected:
  // This constructor runs before the one of HandheldUsers, which writes registry.reg. The tests
  // there therefore depend on the file's content being picked up when a hook is called and not
  // when the registry object is made.
  HandheldHooks() : registry(files.PathOf("registry.reg")) {
    ConnectHandheldServices(services, registry, prompts, "/opt/corvella/corvella");
    // Called once the hooks are connected, so that the frame under test is built with them.
    MakeFrame();
  }
  RegistryFile registry;
};

TEST_F(HandheldHooks, WithoutHandheldUsersNothingIsOfferedAndCurrentPathIsWrittenAtExit) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  ASSERT_TRUE(services.anyHandheldUser);
  EXPECT_FALSE(services.anyHandheldUser());
  // CheckPocketPCPath can replace the path it is given, so it gets a copy. With no handheld user
  // it returns 0 and leaves the text alone.
  std::string checked = path;
  EXPECT_EQ(frame->CheckPocketPCPath(checked), 0);
  EXPECT_EQ(checked, path);
  EXPECT_EQ(frame->FindUserNameForPath(path), "");
  EXPECT_FALSE(frame->IsInSyncedFolder(path));

  // With auto install on, a save would install the file for the handheld user it belongs to.
  // Nobody is found for this path, so the save must finish without any prompt.
  settings.autoInstall = true;
  TDBListView* view = Open(path);
  view->Database->SetModified(true);
  ASSERT_EQ(frame->ActiveListView(), view);
  frame->Files().FileSaveExecute();
  EXPECT_FALSE(view->Database->IsModified());
  EXPECT_TRUE(prompts.shown.empty());

  EXPECT_TRUE(frame->close());
  // The value is the program path handed to ConnectHandheldServices in the fixture, and it is
  // written when the frame closes.
  EXPECT_EQ(registry.ReadString("Software\\Quandrel Software\\Corvella", "CurrentPath"),
            std::optional<std::string>("/opt/corvella/corvella"));
}

// Palm user Bo (folder JonesA, no Palm conduit: his database folder is Backup) and partner
// Pocket_1 (install folder <root>/brief/Corvella, database folder <root>/desk/Pocket_1)
// with the Pocket PC conduit.
class HandheldUsers : public HandheldHooks {
 protected:
  HandheldUsers() {
    // The root has to end in a separator, because "palm", "brief" and "desk" are appended to it
    // directly and must name the same folders that PathOf gives below.
    const std::string root = files.PathOf("");
    std::ofstream(files.PathOf("registry.reg"), std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
           "\"Path\"=\"" +
               root +
               "palm\"\n\n"
               "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\HotSync Manager]\n"
               "\"Version\"=\"1\"\n\n"
               "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P1]\n"
               "\"DisplayName\"=\"Pocket_1\"\n\n"
               "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE "
               "Services\\Partners\\P1\\Services\\Synchronization]\n"
               "\"Briefcase Path\"=\"" +
               root +
               "brief\"\n\n"
               "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella\\ActiveSync]\n"
               "\"DesktopDatabaseDir\"=\"" +
               root + "desk\"\n\n";
    // The folders must exist before users.dat and the test databases are written into them. The
    // last one is the DesktopDatabaseDir from the registry plus the partner's DisplayName, which
    // is how the twin's folder is found.
    for (const char* folder : {"palm/JonesA/Backup", "brief/Corvella", "desk/Pocket_1"}) {
      std::filesystem::create_directories(files.PathOf(folder));
    }
    const char users[] = {1, 0, 0, 0, 0,   0,   0, 0,   0,   0,   0,   0,   0,   5,
                          0, 0, 0, 2, 'B', 'o', 6, 'J', 'o', 'n', 'e', 's', 'A', 0};
    // The length is passed explicitly because the table contains zero bytes, where writing it as a
    // C string would stop. The array has no terminator of its own, so sizeof is exactly the file's
    // size.
    std::ofstream(files.PathOf("palm/users.dat"), std::ios::binary).write(users, sizeof users);
  }
};

TEST_F(HandheldUsers, AFileInAPartnersInstallFolderOffersItsSynchronisedTwin) {
  std::string installed = files.Write("brief/Corvella/Stock.PDB", "Stock", {"Tea"});
  std::string twin = files.Write("desk/Pocket_1/Stock.PDB", "Stock", {"Tea"});
  ASSERT_TRUE(services.anyHandheldUser());
  // Puts the file at the head of the history without opening it, so that the reopen click below is
  // what raises the question.
  frame->AddToReopenList(installed);

  // Cancel abandons the reopen altogether: neither the file nor its twin is opened. Yes, further
  // down, opens the twin in place of the file, and the window takes the user name from the twin's
  // folder.
  prompts.answers = {Answer::Cancel};
  frame->Files().ReopenFileClick(0);
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions()[0],
            "Since you are using the Corvella Pocket PC Conduit, you should be pointing to the "
            "equivalent file from the folder: " +
                twin +
                ", which will allow for the changes to synchronize back to the handheld "
                "properly.  Would you like to change to the correct path instead?");
  EXPECT_EQ(OpenCount(), 0);

  prompts.answers = {Answer::Yes};
  frame->Files().ReopenFileClick(0);
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(frame->SlotView(0)->FileName, twin);
  EXPECT_EQ(frame->SlotView(0)->HandheldUserName, "Pocket_1");
}

// A file dropped on the frame opens as it is: the twin is offered only to Open and Reopen.
TEST_F(HandheldUsers, ADroppedFileInAPartnersInstallFolderOpensWithoutTheTwinQuestion) {
  std::string installed = files.Write("brief/Corvella/Stock.PDB", "Stock", {"Tea"});
  // The twin is there as well, so the missing question comes from the way the file was opened and
  // not from the lack of something to offer.
  files.Write("desk/Pocket_1/Stock.PDB", "Stock", {"Tea"});
  frame->Exchange().FilesDropped({installed});
  EXPECT_TRUE(prompts.Questions().empty());
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(frame->SlotView(0)->FileName, installed);
}

TEST_F(HandheldUsers, ASaveIntoAPalmUsersFolderInstallsItForHimWithAutoInstall) {
  std::string path = files.Write("palm/JonesA/Backup/Birds.PDB", "Birds", {"Robin"});
  settings.autoInstall = true;
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  // The user is derived from the folder: the file lies in the Backup folder under JonesA, which
  // belongs to Bo. The save below needs this name to know for whom to install.
  EXPECT_EQ(view->HandheldUserName, "Bo");
  view->Database->SetModified(true);
  frame->Files().FileSaveExecute();
  // The fixture creates only Backup, so installing has to create the Install folder beside it. No
  // install dialog is scripted and no message may appear, as auto install works without asking.
  EXPECT_TRUE(std::filesystem::exists(files.PathOf("palm/JonesA/Install/Birds.PDB")));
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_TRUE(
      registry.ReadDword("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager", "Install5"));
}

}  // namespace
}  // namespace corvella::test
