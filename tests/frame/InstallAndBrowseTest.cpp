// The install dialog with its reminder, the database browser and the choice of a database
// file, over handheld users read from a registry file: two Pocket PC partners, Ann and Bob,
// whose databases and install copies lie in <briefcase>/Corvella.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "handheld/AllUserData.h"
#include "handheld/RegistryFile.h"
#include "support/TestDatabases.h"
#include "views/TInstallForm.h"
#include "views/TInstallReminder.h"
#include "views/TPDBSelectForm.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;
using Kind = PromptRecord::Kind;

// The closing bracket is missing on purpose: UsePartners appends a subkey such as
// \P1\Services\Synchronization to this text and writes the bracket itself.
const char kPartners[] = "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners";

// Puts a frame built over two registry partners in place of the one the base fixture supplies. A
// test calls UsePartners before it dereferences registry or opens a database, because registry is
// empty until then and windows of the earlier frame go away with it.
class HandheldFrame : public FrameFixture {
 protected:
  // syncEnabled: whether the partners synchronise files (an install succeeds only then).
  void UsePartners(bool syncEnabled, bool withFolders = true) {
    // The text grows by three sections for each partner: display name, briefcase path and the
    // Disabled flag. For i = 0 these lie under P1 with the name Ann, for i = 1 under P2 with the
    // name Bob.
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    const char* names[] = {"Ann", "Bob"};
    for (int i = 0; i < 2; ++i) {
      const std::string key = std::string(kPartners) + "\\P" + std::to_string(i + 1);
      const std::string briefcase = files.PathOf(names[i]);
      // The briefcase path goes into the registry either way, so withFolders = false gives a user
      // who is listed but has no folder on disk.
      if (withFolders) fs::create_directories(briefcase + "/Corvella");
      text += key + "]\n\"DisplayName\"=\"" + names[i] + "\"\n\n";
      text += key + "\\Services\\Synchronization]\n\"Briefcase Path\"=\"" + briefcase + "\"\n\n";
      // The registry value has the opposite sense of the parameter: syncEnabled = true writes
      // dword:00000000, false writes dword:00000001.
      text += key + "\\Services\\Synchronization\\Objects\\File]\n\"Disabled\"=dword:0000000" +
              (syncEnabled ? "0" : "1") + "\n\n";
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next line hands the path to the registry.
    std::ofstream(files.PathOf("registry.reg"), std::ios::binary) << text;
    registry.emplace(fs::path(files.PathOf("registry.reg")));
    // The callbacks below keep this plain pointer into the optional, so registry must stay filled
    // for as long as the frame may call them. Each call builds a new AllUserData over the same
    // store.
    RegistryFile* store = &*registry;
    services.anyHandheldUser = [store] { return AllUserData(*store).GetNumUsers() > 0; };
    services.readHandheldUsers = [store] { return std::make_unique<AllUserData>(*store); };
    // The services must be set before this line, since the frame is constructed from them. The
    // assignment destroys the previous frame, and the dialog runner has to be set again because it
    // was given to that object.
    frame = std::make_unique<TDatabaseListView>(context, &settings, services);
    frame->SetDialogRunner([this](QDialog& dialog) { return dialogs.Run(dialog); });
  }
  std::string Folder(const char* user) const { return files.PathOf(user) + "/Corvella"; }

  // Members of a derived class are destroyed before those of its base, so registry would go before
  // the frame whose callbacks point to it. Dropping the frame here keeps the order right.
  void TearDown() override { frame.reset(); }

  std::optional<RegistryFile> registry;
};

// ---- Install dialog ---------------------------------------------------------------------

TEST_F(HandheldFrame, TwoUsersAndTwoFilesInstallFourTimesUserByUser) {
  // With synchronisation off every install fails, and the failure messages record the order of the
  // attempts: the users form the outer loop and the files the inner one, 2 x 2 = 4 messages.
  UsePartners(false);
  const std::string first = files.Write("One.PDB", "One", {"a"});
  const std::string second = files.Write("Two.PDB", "Two", {"b"});
  AllUserData users(*registry);
  TInstallForm form(users, prompts, settings.remindOnInstall);
  form.runDialog = [this](QDialog& dialog) { return dialogs.Run(dialog); };
  ASSERT_EQ(form.UsersList->count(), 2);
  EXPECT_EQ(form.UsersList->item(0)->text(), "Ann (Pocket PC)");
  form.AddFile(first);
  form.AddFile(second);
  form.UsersList->item(0)->setSelected(true);
  form.UsersList->item(1)->setSelected(true);
  form.OK->click();

  const std::string unable = "Unable to Install File: ";
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{unable + first + " to User: Ann (Pocket PC)",
                                      unable + second + " to User: Ann (Pocket PC)",
                                      unable + first + " to User: Bob (Pocket PC)",
                                      unable + second + " to User: Bob (Pocket PC)"}));
  // A failed install closes the dialog without the reminder.
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs.shown.empty());
}

// One form is confirmed three times. The setting starts true; pass one shows the reminder and
// leaves it true, pass two shows it and the checked box turns the setting off, pass three shows
// nothing.
TEST_F(HandheldFrame, ReminderIsShownUntilItsBoxIsChecked) {
  UsePartners(true);
  const std::string file = files.Write("One.PDB", "One", {"a"});
  AllUserData users(*registry);
  // The form works on the setting itself and not on a copy: the loop below reads the change back
  // from settings.
  TInstallForm form(users, prompts, settings.remindOnInstall);
  form.runDialog = [this](QDialog& dialog) { return dialogs.Run(dialog); };
  form.AddFile(file);
  // The name is matched without regard to case and without the device text, so bob finds the row
  // Bob (Pocket PC). It must be set before FormActivate, which makes the selection.
  form.preselectedUser = "bob";
  form.FormActivate();
  EXPECT_FALSE(form.UsersList->item(0)->isSelected());
  EXPECT_TRUE(form.UsersList->item(1)->isSelected());

  for (bool check : {false, true, false}) {
    SCOPED_TRACE(check ? "box checked" : "box left");
    dialogs.shown.clear();
    // Taken before the click, because a checked box changes the setting during it, while whether
    // the reminder appears depends on the old value.
    const bool remindBefore = settings.remindOnInstall;
    dialogs.steps = {DialogScript::For<TInstallReminder>([check](TInstallReminder& reminder) {
      reminder.DontRemindAgain->setChecked(check);
      reminder.OK->click();
      return reminder.result();
    })};
    // The form keeps Accepted from the pass before; without this reset the check after the click
    // would hold even if the click did nothing.
    form.setResult(QDialog::Rejected);
    form.OK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.shown, remindBefore ? std::vector<std::string>{"TInstallReminder"}
                                          : std::vector<std::string>{});
    // Once off, the setting stays off: in the third pass the box is unchecked, yet false && true
    // is still false.
    EXPECT_EQ(settings.remindOnInstall, remindBefore && !check);
  }
  // Passes two and three install over the copy left by the first, and the empty message list below
  // shows that this is no failure.
  EXPECT_TRUE(fs::exists(Folder("Bob") + "/One.PDB"));
  EXPECT_FALSE(fs::exists(Folder("Ann") + "/One.PDB"));
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(HandheldFrame, NoUserSelectedIsRefusedAndTheDialogStays) {
  // Synchronisation is on, so an install could succeed; the absent copy in Ann's folder then comes
  // from the refusal.
  UsePartners(true);
  AllUserData users(*registry);
  TInstallForm form(users, prompts, settings.remindOnInstall);
  form.AddFile(files.Write("One.PDB", "One", {"a"}));
  form.setResult(QDialog::Rejected);
  form.OK->click();
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"You did not select any users to install this to."});
  EXPECT_EQ(prompts.Of(Kind::Message).at(0).title, "ERROR");
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(fs::exists(Folder("Ann") + "/One.PDB"));
}

TEST_F(HandheldFrame, SavingOutsideTheUsersFoldersOffersTheInstallDialog) {
  UsePartners(true);
  // The file lies in the fixture's root, beside the folders of Ann and Bob and not in either,
  // which is what makes the save offer an install.
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  ASSERT_NE(view, nullptr);
  view->Database->SetModified(true);
  dialogs.steps = {DialogScript::For<TInstallForm>([&](TInstallForm& form) {
    EXPECT_EQ(form.Files(), std::vector<std::string>{files.PathOf("Birds.PDB")});
    form.UsersList->item(0)->setSelected(true);
    form.OK->click();
    return form.result();
  })};  // the reminder, unscripted, is cancelled
  frame->Files().FileSaveExecute();
  // The reminder runs inside the OK click of the install form, so it comes second in the list.
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TInstallForm", "TInstallReminder"}));
  EXPECT_TRUE(fs::exists(Folder("Ann") + "/Birds.PDB"));
  EXPECT_TRUE(settings.remindOnInstall);
}

// ---- Database browser -------------------------------------------------------------------

TEST_F(HandheldFrame, BrowserListsTheDatabasesOfTheChosenUser) {
  UsePartners(true);
  // Of Ann's four files two count. Birds.pdb shows that a lower-case extension is accepted,
  // Junk.PDB is dropped for its content, and Other.txt for its extension although it holds a
  // database. Fish.PDB must not appear before Bob is chosen.
  files.Write("Ann/Corvella/Empty.PDB", "Empty", std::vector<std::string>{});
  files.Write("Ann/Corvella/Birds.pdb", "Birds", {"Robin", "Wren"});
  files.WriteJunk("Ann/Corvella/Junk.PDB");
  files.Write("Ann/Corvella/Other.txt", "Other", {"x"});
  files.Write("Bob/Corvella/Fish.PDB", "Fish", {"Cod"});
  AllUserData users(*registry);
  TPDBSelectForm browser(users, prompts, formats, "", nullptr);
  EXPECT_EQ(browser.windowTitle(), "Select a Corvella Database File");
  const QStringList headers = {"Database Name", "# Records", "Last Modified", "File Name",
                               "File Size"};
  for (int column = 0; column < headers.size(); ++column) {
    EXPECT_EQ(browser.Grid->horizontalHeaderItem(column)->text(), headers[column]);
  }
  browser.FormActivate();
  EXPECT_EQ(browser.UsersList->currentText(), "Ann (Pocket PC)");
  EXPECT_EQ(browser.Status->text(), "2 Corvella databases found");
  ASSERT_EQ(browser.Grid->rowCount(), 2);
  // Sorted by name: Birds, then Empty.
  EXPECT_EQ(browser.Grid->item(0, 0)->text(), "Birds");
  EXPECT_EQ(browser.Grid->item(0, 1)->text(), "2");
  EXPECT_EQ(browser.Grid->item(1, 0)->text(), "Empty");
  EXPECT_EQ(browser.Grid->item(1, 1)->text(), "0");
  EXPECT_EQ(browser.Grid->item(1, 3)->text(), QString::fromStdString(Folder("Ann") + "/Empty.PDB"));
  // The cell has to be a bare number: a unit or a thousands separator would make toLongLong return
  // 0.
  EXPECT_EQ(browser.Grid->item(1, 4)->text().toLongLong(),
            static_cast<long long>(fs::file_size(Folder("Ann") + "/Empty.PDB")));
  // The date and time of the file, as the text forms write them.
  const QString modified = browser.Grid->item(0, 2)->text();
  EXPECT_GE(modified.count(' '), 1);
  // The placeholder contains spaces too, so the check above would let it pass.
  EXPECT_NE(modified, "NO DATE No Time");

  browser.UsersList->setCurrentIndex(1);
  // The test does not rely on the index change to refresh the grid and asks for the new list
  // itself.
  browser.ListDatabases();
  EXPECT_EQ(browser.Status->text(), "1 Corvella databases found");
  EXPECT_EQ(browser.Grid->item(0, 0)->text(), "Fish");
}

TEST_F(HandheldFrame, BrowserSortsByFileSizeUpThenDown) {
  UsePartners(true);
  // The three columns used here order the files differently. By database name they run Big,
  // Middle, Small, by size Small, Middle, Big (0, 1 and 4 records), and by file name Big, Small,
  // Middle.
  files.Write("Ann/Corvella/A.PDB", "Big", {"a", "b", "c", "d"});
  files.Write("Ann/Corvella/B.PDB", "Small", std::vector<std::string>{});
  files.Write("Ann/Corvella/C.PDB", "Middle", {"a"});
  AllUserData users(*registry);
  TPDBSelectForm browser(users, prompts, formats, "", nullptr);
  browser.FormActivate();
  auto names = [&browser] {
    QStringList shown;
    for (int row = 0; row < browser.Grid->rowCount(); ++row)
      shown << browser.Grid->item(row, 0)->text();
    return shown;
  };
  EXPECT_EQ(names(), (QStringList{"Big", "Middle", "Small"}));
  // Emits the header's signal directly, as a mouse click would. Column 4 is the file size; the
  // first click on a new column sorts upwards, a second one on the same column reverses it.
  browser.Grid->horizontalHeader()->sectionClicked(4);
  EXPECT_EQ(names(), (QStringList{"Small", "Middle", "Big"}));
  browser.Grid->horizontalHeader()->sectionClicked(4);
  EXPECT_EQ(names(), (QStringList{"Big", "Middle", "Small"}));
  // Descending size gives the same order as the initial sort by name, so the direction is checked
  // separately.
  EXPECT_FALSE(browser.SortAscending());
  // Another column starts ascending.
  browser.Grid->horizontalHeader()->sectionClicked(3);
  EXPECT_EQ(names(), (QStringList{"Big", "Small", "Middle"}));
  EXPECT_TRUE(browser.SortAscending());
}

TEST_F(HandheldFrame, BrowserOfAUserWithoutFolderListsNothing) {
  UsePartners(true, false);
  AllUserData users(*registry);
  TPDBSelectForm browser(users, prompts, formats, "", nullptr);
  browser.FormActivate();
  EXPECT_EQ(browser.Status->text(), "No Corvella databases found");
  // The grid keeps one blank row when there is nothing to list, so its row count is no count of
  // databases; Entries is.
  EXPECT_EQ(browser.Grid->rowCount(), 1);
  EXPECT_TRUE(browser.Entries().empty());
  // The empty row cannot be chosen.
  browser.Grid->setCurrentCell(0, 0);
  browser.setResult(QDialog::Rejected);
  browser.SelectPDB->click();
  EXPECT_EQ(browser.result(), QDialog::Rejected);
  EXPECT_TRUE(browser.ChosenFile().empty());
}

TEST_F(HandheldFrame, OpenChoosesFromTheBrowserByDoubleClickOrSelect) {
  UsePartners(true);
  const std::string birds = files.Write("Ann/Corvella/Birds.PDB", "Birds", {"Robin"});
  files.Write("Ann/Corvella/Cats.PDB", "Cats", {"Tom"});
  for (bool doubleClick : {true, false}) {
    SCOPED_TRACE(doubleClick ? "double click" : "Select PDB");
    dialogs.steps = {DialogScript::For<TPDBSelectForm>([doubleClick](TPDBSelectForm& browser) {
      if (doubleClick) {
        browser.Grid->cellDoubleClicked(0, 0);
      } else {
        // The current cell is in column 2, not in the name column: the row alone decides which
        // file is chosen.
        browser.Grid->setCurrentCell(0, 2);
        browser.SelectPDB->click();
      }
      return browser.result();
    })};
    frame->Actions().FileOpen->trigger();
    TDBListView* view = frame->ActiveListView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FileName, birds);
    EXPECT_EQ(frame->Files().ChosenUserText(), "Ann (Pocket PC)");
    // Closes the window so that the second pass opens the file anew; view must not be used after
    // this.
    frame->CloseListView(*view);
  }
  EXPECT_TRUE(prompts.Of(Kind::File).empty());
}

TEST_F(HandheldFrame, BrowseFilesLeavesTheBrowserWithTheFileAndNoUser) {
  UsePartners(true);
  const std::string elsewhere = files.Write("Elsewhere.PDB", "Elsewhere", {"x"});
  prompts.files = {elsewhere};
  dialogs.steps = {DialogScript::For<TPDBSelectForm>([](TPDBSelectForm& browser) {
    browser.BrowseFiles->click();
    return browser.result();
  })};
  // This call uses up the one scripted dialog step and the one scripted file. The next call finds
  // neither, so its browser is cancelled.
  EXPECT_EQ(frame->Files().ChooseDatabaseFile(), elsewhere);
  EXPECT_EQ(frame->Files().ChosenUserText(), "");
  const auto dialog = prompts.Of(Kind::File).at(0).file;
  EXPECT_EQ(dialog.filter, "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");
  EXPECT_EQ(dialog.defaultExtension, "PDB");
  // Cancel gives nothing.
  EXPECT_FALSE(frame->Files().ChooseDatabaseFile());
  EXPECT_EQ(frame->FrameStatus(), "Cancelled");
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TPDBSelectForm", "TPDBSelectForm"}));
}

// J-Pilot's folder (under the fixture's JPILOT_HOME) makes a third user after the partners:
// the dialog queues a file in J-Pilot's install list, the browser lists J-Pilot's folder.
TEST_F(HandheldFrame, JPilotTakesPartInTheInstallDialogAndTheBrowser) {
  const std::string jpilot = files.PathOf("jpilot-home/.jpilot");
  fs::create_directories(jpilot);
  files.Write("jpilot-home/.jpilot/Birds.pdb", "Birds", {"Robin"});
  UsePartners(true);
  const std::string file = files.Write("One.PDB", "One", {"a"});
  AllUserData users(*registry);
  TInstallForm form(users, prompts, settings.remindOnInstall);
  form.runDialog = [this](QDialog& dialog) { return dialogs.Run(dialog); };
  ASSERT_EQ(form.UsersList->count(), 3);
  EXPECT_EQ(form.UsersList->item(2)->text(), "J-Pilot (Linux sync)");
  form.AddFile(file);
  form.preselectedUser = "J-PILOT";
  form.FormActivate();
  form.OK->click();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TInstallReminder"});
  EXPECT_TRUE(prompts.Messages().empty());
  // For J-Pilot the install writes the path of the source file as a line of its own, ended by a
  // newline.
  EXPECT_EQ(ReadFileBytes(jpilot + "/jpilot_to_install"), file + "\n");

  TPDBSelectForm browser(users, prompts, formats, "", nullptr);
  browser.FormActivate();
  browser.UsersList->setCurrentIndex(2);
  browser.ListDatabases();
  // The install list written above lies in the same folder and is not counted.
  EXPECT_EQ(browser.Status->text(), "1 Corvella databases found");
  EXPECT_EQ(browser.Grid->item(0, 3)->text(), QString::fromStdString(jpilot + "/Birds.pdb"));
  browser.Grid->setCurrentCell(0, 0);
  browser.SelectPDB->click();
  EXPECT_EQ(browser.ChosenUserText(), "J-Pilot (Linux sync)");
}

// This test stays on the plain fixture and never calls UsePartners, so there are no handheld users
// and the browser is skipped. The file dialog has the same filter and extension as the one behind
// Browse Files.
TEST_F(FrameFixture, ChoosingADatabaseWithoutUsersShowsThePlainOpenDialog) {
  const std::string birds = files.Write("Birds.PDB", "Birds", {"Robin"});
  prompts.files = {birds};
  EXPECT_EQ(frame->Files().ChooseDatabaseFile(), birds);
  EXPECT_EQ(frame->Files().ChosenUserText(), "");
  EXPECT_TRUE(dialogs.shown.empty());
  const auto dialog = prompts.Of(Kind::File).at(0).file;
  EXPECT_EQ(dialog.mode, FileDialogRequest::Mode::Open);
  EXPECT_EQ(dialog.filter, "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");
  EXPECT_EQ(dialog.defaultExtension, "PDB");
}

}  // namespace
}  // namespace corvella::test
