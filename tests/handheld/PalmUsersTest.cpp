/*
 * Checks how a registry file and a users.dat file become a list of Palm users, and how a file is
 * installed for one of them. The fixture writes both inputs below Root(), and they must be in
 * place before the AllUserData meant to see them is built. The registry gives the folder that
 * holds users.dat, users.dat gives each user's magic and subfolder, and these two lead to the
 * folders and to the HotSync flag. Installing changes the disk and sometimes the registry, so
 * those tests compare the copied file and the whole registry text as well as the result.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HandheldFixture.h"
#include "handheld/AllUserData.h"
#include "handheld/RegistryFile.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// users.dat with Ann (magic 77, subfolder AnnS) and Bo (magic 5, subfolder JonesA),
// separated by filler holding a lone 01.
const std::vector<std::uint8_t> kTwoUsers = {
    2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                      // count, 12 unread bytes
    0x4D, 0x00, 0, 0, 3, 'A', 'n', 'n', 4, 'A', 'n', 'n', 'S', 0,  // Ann
    0x01, 0x02, 0x01, 0x80,                                     // filler, marker
    0x05, 0x00, 0, 0, 2, 'B', 'o', 6, 'J', 'o', 'n', 'e', 's', 'A', 0};

class PalmUsersTest : public test::HandheldFixture {
 protected:
  // The folder lies below Root(), so what a test installs stays in the fixture's tree.
  std::string Core() const { return Root() + "/palm"; }

  // The Palm desktop's keys under root, users.dat written from bytes.
  void WritePalm(const std::string& root = "Palm Computing", const std::string& extra = "") {
    // Install5 belongs to Bo, whose magic is 5, and starts at 0. Ann's Install77 is absent, so one
    // setup covers both changing a flag and adding one. The root and the path go in unescaped and
    // must hold no quote or backslash. The extra text follows a finished section, so it has to
    // open with its own key line.
    WriteRegistry("; kept as it is\n"
                  "[HKEY_CURRENT_USER\\Software\\" + root + "\\Pilot Desktop\\Core]\n"
                  "\"Path\"=\"" + Core() + "\"\n\n"
                  "[HKEY_CURRENT_USER\\Software\\" + root + "\\Pilot Desktop\\Preferences]\n"
                  "\"LastUserName\"=\"Bo\"\n\n"
                  "[HKEY_CURRENT_USER\\Software\\" + root + "\\Pilot Desktop\\HotSync Manager]\n"
                  "\"Install5\"=dword:00000000\n\n" + extra);
    WriteBytes(fs::path(Core()) / "users.dat", kTwoUsers);
  }
  // Each call writes the file again. It lies outside every install folder, so a successful install
  // has to copy it.
  std::string SourceFile() const {
    std::string path = Root() + "/work/Contacts.PDB";
    WriteText(path, "database bytes");
    return path;
  }
};

// The magic is stored low byte first, so 4D 00 reads as 77. In the filler 01 02 01 80 the first 01
// is no marker because 02 follows it; Bo starts after 01 80. LastUserIndex is 1 because the name
// in Preferences, Bo, is the second in the list.
TEST_F(PalmUsersTest, ReadsUsersFromRegistryAndUsersDat) {
  WritePalm();
  AllUserData users(Reg());
  ASSERT_EQ(users.GetNumUsers(), 2);
  EXPECT_EQ(users.GetUserNames(0), "Ann");
  EXPECT_EQ(users.GetUserMagic(0), 77);
  EXPECT_EQ(users.GetUserNames(1), "Bo");
  EXPECT_EQ(users.GetUserMagic(1), 5);
  EXPECT_EQ(users.IsPocketPC(1), 0);
  EXPECT_EQ(users.IsSyncEnabled(1), 0);
  EXPECT_EQ(users.GetUserListText(1), "Bo (Palm OS)");
  EXPECT_EQ(users.CoreFolder(), Core());
  EXPECT_EQ(users.LastUserName(), "Bo");
  EXPECT_EQ(users.LastUserIndex(), 1);
  // Out of range gives 0 and empty texts.
  EXPECT_EQ(users.GetUserNames(2), "");
  EXPECT_EQ(users.GetUserMagic(-1), 0);
  EXPECT_EQ(users.GetInstallFolder(7), "");
}

// The conduit key moves only the database folder, from Backup to Corvella inside the user's
// subfolder. The install folder is the same with and without it.
TEST_F(PalmUsersTest, FoldersDependOnTheConduitKey) {
  WritePalm();
  {
    AllUserData users(Reg());
    EXPECT_EQ(users.GetDatabaseFolder(1), Core() + "/JonesA/Backup");
    EXPECT_EQ(users.GetInstallFolder(1), Core() + "/JonesA/Install");
    EXPECT_EQ(users.HasConduitFor(1), 0);
  }
  WritePalm("Palm Computing", "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella\\Conduit]\n");
  AllUserData users(Reg());
  EXPECT_EQ(users.GetDatabaseFolder(1), Core() + "/JonesA/Corvella");
  EXPECT_EQ(users.GetInstallFolder(1), Core() + "/JonesA/Install");
  EXPECT_EQ(users.HasConduitFor(1), 1);
}

// Both roots have a Core key here. Two users and the fixture's folder show that the path under
// U.S. Robotics was taken and /nowhere was not.
TEST_F(PalmUsersTest, OldRootKeyComesFirst) {
  WritePalm("U.S. Robotics",
            "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n\"Path\"=\"/nowhere\"\n");
  AllUserData users(Reg());
  EXPECT_EQ(users.GetNumUsers(), 2);
  EXPECT_EQ(users.CoreFolder(), Core());
}

TEST_F(PalmUsersTest, NoPalmDesktopMeansNoUsers) {
  AllUserData none(Reg());  // no registry file at all
  EXPECT_EQ(none.GetNumUsers(), 0);
  EXPECT_EQ(none.InstallUser(0, SourceFile()), 0);

  // Preferences is present but Core is not. A users.dat on disk is not found without the Path
  // value, while the last user's name is still read, since it does not depend on Core.
  WriteRegistry("[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Preferences]\n"
                "\"LastUserName\"=\"Bo\"\n");
  WriteBytes(fs::path(Core()) / "users.dat", kTwoUsers);
  AllUserData withoutPath(Reg());
  EXPECT_EQ(withoutPath.GetNumUsers(), 0);
  EXPECT_EQ(withoutPath.LastUserName(), "Bo");
}

TEST_F(PalmUsersTest, SubfolderLeadingOutOfTheCoreFolderGivesNoFolders) {
  // Backslashes count as separators just like slashes: a\..\.. goes down one folder and up two,
  // which ends above the core folder. The empty subfolder is refused as well.
  const char* const unsafe[] = {"..", "../x", "/etc", "\\x", "a/../../b", "a\\..\\..", ""};
  for (const char* subfolder : unsafe) {
    // One user with magic 9 and the name Z. The subfolder's length and text are appended below,
    // and the entry may end there because it is the last one.
    std::vector<std::uint8_t> bytes = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 'Z'};
    bytes.push_back(static_cast<std::uint8_t>(std::string(subfolder).size()));
    bytes.insert(bytes.end(), subfolder, subfolder + std::string(subfolder).size());
    // WritePalm also writes the two-user file, so the one-user bytes must be written after it.
    WritePalm();
    WriteBytes(fs::path(Core()) / "users.dat", bytes);
    AllUserData users(Reg());
    // The user stays in the list with its name; only the folders are empty, and so the install
    // gives 0.
    ASSERT_EQ(users.GetNumUsers(), 1) << subfolder;
    EXPECT_EQ(users.GetUserNames(0), "Z");
    EXPECT_EQ(users.GetDatabaseFolder(0), "") << subfolder;
    EXPECT_EQ(users.GetInstallFolder(0), "") << subfolder;
    EXPECT_EQ(users.InstallUser(0, SourceFile()), 0) << subfolder;
  }
}

// A Palm install folder that does not exist is created by the install itself.
TEST_F(PalmUsersTest, InstallCreatesFolderCopiesAndRaisesHotSyncFlag) {
  WritePalm();
  std::string before = RegistryText();
  AllUserData users(Reg());
  ASSERT_FALSE(fs::exists(Core() + "/AnnS/Install"));
  EXPECT_EQ(users.InstallUser(0, SourceFile()), 1);
  EXPECT_EQ(ReadText(Core() + "/AnnS/Install/Contacts.PDB"), "database bytes");
  // Install77, the magic in plain decimal, added to the HotSync key; nothing else changes.
  std::string expected = before;
  // The searched line is 26 characters long with its line end, so the new line is expected right
  // behind Install5, the last value of the section.
  expected.insert(expected.find("\"Install5\"=dword:00000000\n") + 26, "\"Install77\"=dword:00000001\n");
  EXPECT_EQ(RegistryText(), expected);
  EXPECT_EQ(Reg().ReadDword("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager", "Install77"), 1u);

  // Bo's flag exists already and goes from 0 to 1. It is read back as install5 because value names
  // match in either letter case.
  EXPECT_EQ(users.InstallUser(1, SourceFile()), 1);
  EXPECT_EQ(Reg().ReadDword("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager", "install5"), 1u);
}

// The install still reports 1, but Install5 stays 0, as the unchanged registry text shows.
TEST_F(PalmUsersTest, FileAlreadyInTheInstallFolderIsNotCopiedNorFlagged) {
  WritePalm();
  std::string waiting = Core() + "/JonesA/Install/Waiting.pdb";
  WriteText(waiting, "already here");
  std::string before = RegistryText();
  AllUserData users(Reg());
  EXPECT_EQ(users.InstallUser(1, waiting), 1);
  EXPECT_EQ(ReadText(waiting), "already here");
  EXPECT_EQ(RegistryText(), before);
}

TEST_F(PalmUsersTest, ReplacesAnEarlierCopy) {
  WritePalm();
  WriteText(Core() + "/AnnS/Install/Contacts.PDB", "old");
  AllUserData users(Reg());
  EXPECT_EQ(users.InstallUser(0, SourceFile()), 1);
  EXPECT_EQ(ReadText(Core() + "/AnnS/Install/Contacts.PDB"), "database bytes");
  for (const auto& entry : fs::directory_iterator(Core() + "/AnnS/Install"))
    EXPECT_EQ(entry.path().filename(), "Contacts.PDB");  // no temporary file left
}

TEST_F(PalmUsersTest, FailuresGiveZero) {
  WritePalm();
  AllUserData users(Reg());
  // A missing source and an index just past the two users both give 0.
  EXPECT_EQ(users.InstallUser(0, Root() + "/missing.pdb"), 0);
  EXPECT_EQ(users.InstallUser(2, SourceFile()), 0);

  // Without the HotSync key the copy is made but the install fails.
  WriteRegistry("[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
                "\"Path\"=\"" + Core() + "\"\n");
  // The copy comes before the flag, so a result of 0 does not mean that the install folder is
  // unchanged.
  AllUserData noHotSync(Reg());
  EXPECT_EQ(noHotSync.InstallUser(0, SourceFile()), 0);
  EXPECT_TRUE(fs::exists(Core() + "/AnnS/Install/Contacts.PDB"));
}

}  // namespace
}  // namespace corvella
