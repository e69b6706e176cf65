/*
 * Checks which handheld user a path belongs to and whether it lies in a synchronised or install
 * folder. Each test writes the registry and users.dat with WriteUsers, builds one HandheldFolders
 * on the same RegistryFile and asks it about paths under the test's root. In the answers Bo has
 * index 0 and Pocket_1 index 1. Some queries go by the path's text alone; others also need the
 * file to exist, so their tests create it with Touch.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HandheldFixture.h"
#include "handheld/HandheldFolders.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// Palm user Bo (subfolder JonesA) and partner Pocket_1 with briefcase <root>/brief.
class HandheldFoldersTest : public test::HandheldFixture {
 protected:
  std::string Core() const { return Root() + "/palm"; }
  std::string Briefcase() const { return Root() + "/brief"; }
  std::string Desktop() const { return Root() + "/desk"; }

  // Replaces both files whole, so a second call with other flags takes a conduit key away again.
  // The partner's desktop folder is written only with pocketConduit, its briefcase path either
  // way.
  void WriteUsers(bool palmConduit, bool pocketConduit) {
    std::string text =
        "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
        "\"Path\"=\"" + Core() + "\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P1]\n"
        "\"DisplayName\"=\"Pocket_1\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P1\\Services\\Synchronization]\n"
        "\"Briefcase Path\"=\"" + Briefcase() + "\"\n\n";
    if (palmConduit) text += "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella\\Conduit]\n\n";
    if (pocketConduit)
      text += "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella\\ActiveSync]\n"
              "\"DesktopDatabaseDir\"=\"" + Desktop() + "\"\n\n";
    WriteRegistry(text);
    WriteBytes(fs::path(Core()) / "users.dat",
               {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                5, 0, 0, 0, 2, 'B', 'o', 6, 'J', 'o', 'n', 'e', 's', 'A', 0});
  }
  std::string Touch(const std::string& path) const {
    WriteText(path, "x");
    return path;
  }
};

TEST_F(HandheldFoldersTest, ConduitTests) {
  WriteUsers(false, false);
  HandheldFolders folders(Reg());
  EXPECT_EQ(folders.HasPalmConduit(), 0);
  EXPECT_EQ(folders.HasPocketPCConduit(), 0);
  WriteUsers(true, true);  // each query sees the registry as it is now
  EXPECT_EQ(folders.HasPalmConduit(), 1);
  EXPECT_EQ(folders.HasPocketPCConduit(), 1);
}

TEST_F(HandheldFoldersTest, FolderTextMatchesInsideALongerFolderName) {
  WriteUsers(true, false);
  HandheldFolders folders(Reg());
  // Bo's database folder is <core>/JonesA/Corvella; CorvellaOld merely contains it.
  EXPECT_EQ(folders.FindUserNameForPath(Core() + "/JonesA/CorvellaOld/x.pdb"), "Bo");
  EXPECT_EQ(folders.FindUserNameForPath(Core() + "/JONESA/corvella/x.pdb"), "Bo");
  EXPECT_EQ(folders.FindUserNameForPath(Briefcase() + "/Corvella/x.pdb"), "Pocket_1");
  EXPECT_EQ(folders.FindUserNameForPath(Root() + "/elsewhere/x.pdb"), "");
}

// The second argument picks the folders searched: 0 the install folder, 1 the database folder, 2
// either. Without the Palm conduit Bo's database folder is Backup, so palmBackup gives -1 for 0
// and user 0 for 1, and palmInstall the reverse. None of these files is created.
TEST_F(HandheldFoldersTest, FindUserForPathChoosesFolderKinds) {
  WriteUsers(false, true);
  HandheldFolders folders(Reg());
  const std::string palmInstall = Core() + "/JonesA/Install/x.pdb";
  const std::string palmBackup = Core() + "/JonesA/Backup/x.pdb";
  const std::string partnerInstall = Briefcase() + "/Corvella/x.pdb";
  const std::string partnerDatabase = Desktop() + "/Pocket_1/x.pdb";
  struct Case { std::string path; int which; int expected; };
  const Case cases[] = {{palmInstall, 0, 0},     {palmInstall, 1, -1},    {palmInstall, 2, 0},
                        {palmBackup, 0, -1},     {palmBackup, 1, 0},      {partnerInstall, 0, 1},
                        {partnerInstall, 1, -1}, {partnerDatabase, 1, 1}, {partnerDatabase, 2, 1},
                        {Root() + "/x.pdb", 2, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(folders.FindUserForPath(c.path, c.which), c.expected) << c.path << " " << c.which;
}

TEST_F(HandheldFoldersTest, PalmFolderIsSyncedOnlyDirectlyAndWithTheConduit) {
  WriteUsers(true, false);
  HandheldFolders folders(Reg());
  std::string direct = Touch(Core() + "/JonesA/Corvella/Direct.pdb");
  std::string below = Touch(Core() + "/JonesA/Corvella/Sub/Below.pdb");
  EXPECT_EQ(folders.IsInSyncedFolder(direct), 1);
  // The folder text matches in any letter case, but the file must also exist under the name as
  // given, which fails where the file system tells letter case apart.
  EXPECT_EQ(folders.IsInSyncedFolder(Core() + "/jonesa/CORVELLA/Direct.pdb"), 0);  // no such file
  EXPECT_EQ(folders.IsInSyncedFolder(below), 0);
  EXPECT_EQ(folders.IsInSyncedFolder(Core() + "/JonesA/Corvella/Missing.pdb"), 0);

  WriteUsers(false, false);  // without the conduit the folder is Backup, and not synced
  std::string backup = Touch(Core() + "/JonesA/Backup/Direct.pdb");
  EXPECT_EQ(folders.IsInSyncedFolder(backup), 0);
}

// Unlike Bo's folder, the partner's counts without a conduit key and with subfolders in between,
// but the file must still exist.
TEST_F(HandheldFoldersTest, PartnerFolderIsSyncedAtAnyDepth) {
  WriteUsers(false, false);
  HandheldFolders folders(Reg());
  EXPECT_EQ(folders.IsInSyncedFolder(Touch(Briefcase() + "/Corvella/Deep/x.pdb")), 1);
  EXPECT_EQ(folders.IsInSyncedFolder(Briefcase() + "/Corvella/Missing.pdb"), 0);
}

TEST_F(HandheldFoldersTest, PocketPCInstallFolderNeedsTheConduitAndTheFile) {
  std::string file = Touch(Briefcase() + "/Corvella/x.pdb");
  WriteUsers(false, false);
  HandheldFolders folders(Reg());
  EXPECT_EQ(folders.IsInPocketPCInstallFolder(file), 0);
  WriteUsers(false, true);
  EXPECT_EQ(folders.IsInPocketPCInstallFolder(file), 1);
  EXPECT_EQ(folders.IsInPocketPCInstallFolder(Briefcase() + "/Corvella/none.pdb"), 0);
  // This file exists and the conduit key is there, so the 0 comes from the folder being a Palm
  // user's.
  EXPECT_EQ(folders.IsInPocketPCInstallFolder(Touch(Core() + "/JonesA/Install/x.pdb")), 0);
}

TEST_F(HandheldFoldersTest, SyncedEquivalentIsTheTwinInTheDatabaseFolder) {
  WriteUsers(false, true);
  HandheldFolders folders(Reg());
  std::string path = Touch(Briefcase() + "/Corvella/Stock.pdb");
  // The path is passed by reference: a result of 0 leaves it alone, a result of 1 overwrites it.
  // Here brief/Corvella/Stock.pdb becomes desk/Pocket_1/Stock.pdb, the same file name in the
  // partner's database folder.
  EXPECT_EQ(folders.FindSyncedEquivalent(path), 0);  // no twin yet
  EXPECT_EQ(path, Briefcase() + "/Corvella/Stock.pdb");
  std::string twin = Touch(Desktop() + "/Pocket_1/Stock.pdb");
  EXPECT_EQ(folders.FindSyncedEquivalent(path), 1);
  EXPECT_EQ(path, twin);

  std::string outside = Root() + "/Stock.pdb";
  EXPECT_EQ(folders.FindSyncedEquivalent(outside), 0);
}

// With no desktop folder in the registry the briefcase file serves as its own twin. A result of 1
// therefore does not mean that path now names another file.
TEST_F(HandheldFoldersTest, WithoutConduitTheTwinIsTheFileItself) {
  WriteUsers(false, false);
  HandheldFolders folders(Reg());
  std::string path = Touch(Briefcase() + "/Corvella/Stock.pdb");
  EXPECT_EQ(folders.FindSyncedEquivalent(path), 1);
  EXPECT_EQ(path, Briefcase() + "/Corvella/Stock.pdb");
}

}  // namespace
}  // namespace corvella
