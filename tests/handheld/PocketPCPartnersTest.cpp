/*
 * Checks how partner keys in the registry become Pocket PC users and where their files go.
 * Partner() builds the registry text for one device, ConduitKey() adds the optional conduit, and
 * an AllUserData built afterwards turns them into names, folders and a sync flag. The briefcase
 * path gives the install folder, and the conduit key moves only the database folder. Installing
 * for a partner copies a file and reports whether file sync is on, but leaves the registry as it
 * was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HandheldFixture.h"
#include "handheld/AllUserData.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// The key is left without its closing bracket so that each use can append a subkey and close it.
const std::string kPartners =
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners";
const std::string kConduit = "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella\\ActiveSync]\n";

// Briefcase() and Desktop() only name folders. A test that needs one on disk has to create it.
class PocketPCPartnersTest : public test::HandheldFixture {
 protected:
  std::string Briefcase() const { return Root() + "/brief"; }
  std::string Desktop() const { return Root() + "/desk"; }

  // One partner key P1; fileSync is the text of the "Objects\File" section's values, or
  // nullptr for no such key.
  std::string Partner(const std::string& name, const char* fileSync,
                      const std::string& briefcaseValue) const {
    // The name and the briefcase path go in unescaped, so a caller has to double each backslash
    // itself.
    std::string text = kPartners + "\\P1]\n\"DisplayName\"=\"" + name + "\"\n\n" +
                       kPartners + "\\P1\\Services\\Synchronization]\n\"Briefcase Path\"=\"" +
                       briefcaseValue + "\"\n\n";
    // An empty text is not nullptr: it still writes the key line, which keeps a key without values
    // apart from a missing key.
    if (fileSync)
      text += kPartners + "\\P1\\Services\\Synchronization\\Objects\\File]\n" + fileSync + "\n";
    return text;
  }
  std::string ConduitKey() const { return kConduit + "\"DesktopDatabaseDir\"=\"" + Desktop() + "\"\n\n"; }
  std::string SourceFile() const {
    std::string path = Root() + "/work/Stock.pdb";
    WriteText(path, "stock");
    return path;
  }
};

// The four backslashes in the file stand for two in the value. Both are dropped before /Corvella
// is added.
TEST_F(PocketPCPartnersTest, BriefcasePathEndingInTwoBackslashesWithoutConduit) {
  // In the file each backslash of the value is written twice.
  WriteRegistry(Partner("Pocket_1", "\"Disabled\"=dword:00000000", Briefcase() + "\\\\\\\\"));
  AllUserData users(Reg());
  ASSERT_EQ(users.GetNumUsers(), 1);
  EXPECT_EQ(users.GetUserNames(0), "Pocket_1");
  EXPECT_EQ(users.IsPocketPC(0), 1);
  EXPECT_EQ(users.GetUserMagic(0), 0);
  EXPECT_EQ(users.GetUserListText(0), "Pocket_1 (Pocket PC)");
  EXPECT_EQ(users.GetDatabaseFolder(0), Briefcase() + "/Corvella");
  EXPECT_EQ(users.GetInstallFolder(0), Briefcase() + "/Corvella");
  EXPECT_EQ(users.HasConduitFor(0), 0);
}

// With the conduit the database folder is the desktop folder plus the partner's display name.
// Installs still go to the briefcase.
TEST_F(PocketPCPartnersTest, PocketOneWithTheConduit) {
  WriteRegistry(ConduitKey() + Partner("Pocket_1", "\"Disabled\"=dword:00000000", Briefcase()));
  AllUserData users(Reg());
  ASSERT_EQ(users.GetNumUsers(), 1);
  EXPECT_EQ(users.GetDatabaseFolder(0), Desktop() + "/Pocket_1");
  EXPECT_EQ(users.GetInstallFolder(0), Briefcase() + "/Corvella");
  EXPECT_EQ(users.HasConduitFor(0), 1);
}

// One registry state of the File key and the flag expected from it.
struct SyncCase {
  const char* name;
  const char* fileSync;  // values of the Objects\File key, nullptr for no key
  int expected;
};

// Joins the registry helpers of the fixture with gtest's parameter, so each case runs as a test of
// its own.
class PartnerSyncFlag : public PocketPCPartnersTest, public ::testing::WithParamInterface<SyncCase> {};

// Sync counts as on only for a dword of 0. A missing key, a missing value or another type all mean
// off.
TEST_P(PartnerSyncFlag, EnabledOnlyWhenDisabledIsZero) {
  WriteRegistry(Partner("P", GetParam().fileSync, Briefcase()));
  AllUserData users(Reg());
  ASSERT_EQ(users.GetNumUsers(), 1);
  EXPECT_EQ(users.IsSyncEnabled(0), GetParam().expected);
}

// NotADword holds the text "0", which must not be read as the number 0. The lambda turns each
// case's name into the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Values, PartnerSyncFlag,
                         ::testing::Values(SyncCase{"ZeroEnables", "\"Disabled\"=dword:00000000", 1},
                                           SyncCase{"OneDisables", "\"Disabled\"=dword:00000001", 0},
                                           SyncCase{"MissingValue", "", 0},
                                           SyncCase{"MissingKey", nullptr, 0},
                                           SyncCase{"NotADword", "\"Disabled\"=\"0\"", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The partner is listed although no folder can be worked out for it. An empty folder must not
// match a path, hence -1 from FindUserForPath.
TEST_F(PocketPCPartnersTest, PartnerWithoutSynchronizationKeyHasNoFolders) {
  WriteRegistry(kPartners + "\\Lonely]\n\"DisplayName\"=\"Lonely\"\n");
  AllUserData users(Reg());
  ASSERT_EQ(users.GetNumUsers(), 1);
  EXPECT_EQ(users.GetDatabaseFolder(0), "");
  EXPECT_EQ(users.GetInstallFolder(0), "");
  EXPECT_EQ(users.FindUserForPath(Root() + "/x.pdb", 2), -1);
  EXPECT_EQ(users.InstallUser(0, SourceFile()), 0);
}

// With the conduit the display name becomes part of a path. A name that is absolute or climbs out,
// such as a/../.., empties the install folder too, although that one comes from the briefcase.
TEST_F(PocketPCPartnersTest, NameLeadingOutOfTheConduitFolderGivesNoFolders) {
  for (const char* name : {"..", "../../etc", "/abs", "a/../.."}) {
    WriteRegistry(ConduitKey() + Partner(name, "\"Disabled\"=dword:00000000", Briefcase()));
    AllUserData users(Reg());
    ASSERT_EQ(users.GetNumUsers(), 1);
    EXPECT_EQ(users.GetDatabaseFolder(0), "") << name;
    EXPECT_EQ(users.GetInstallFolder(0), "") << name;
  }
}

// The partner's key stands first in the file, yet the Palm user gets index 0: the order comes from
// the kind of user.
TEST_F(PocketPCPartnersTest, PartnersFollowThePalmUsers) {
  std::string core = Root() + "/palm";
  WriteRegistry(Partner("Pocket_1", nullptr, Briefcase()) +
                "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n\"Path\"=\"" +
                core + "\"\n");
  // Count 1 and twelve unread bytes, then magic 1, two unread bytes, the name A and the subfolder
  // a.
  WriteBytes(fs::path(core) / "users.dat",
             {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 'A', 1, 'a', 0});
  AllUserData users(Reg());
  ASSERT_EQ(users.GetNumUsers(), 2);
  EXPECT_EQ(users.GetUserListText(0), "A (Palm OS)");
  EXPECT_EQ(users.GetUserListText(1), "Pocket_1 (Pocket PC)");
}

TEST_F(PocketPCPartnersTest, InstallCopiesAndReportsWhetherFilesSynchronise) {
  WriteRegistry(Partner("On", "\"Disabled\"=dword:00000000", Briefcase()));
  // The folder has to exist already, because installing for a partner does not create it.
  fs::create_directories(Briefcase() + "/Corvella");
  std::string before = RegistryText();
  EXPECT_EQ(AllUserData(Reg()).InstallUser(0, SourceFile()), 1);
  EXPECT_EQ(ReadText(Briefcase() + "/Corvella/Stock.pdb"), "stock");
  EXPECT_EQ(RegistryText(), before);  // nothing is written for partners

  // Removing the first copy makes the check below prove that the second install copied the file
  // again.
  fs::remove(Briefcase() + "/Corvella/Stock.pdb");
  WriteRegistry(Partner("Off", "\"Disabled\"=dword:00000001", Briefcase()));
  // With sync off the result is 0 although the file was copied.
  EXPECT_EQ(AllUserData(Reg()).InstallUser(0, SourceFile()), 0);
  EXPECT_EQ(ReadText(Briefcase() + "/Corvella/Stock.pdb"), "stock");
}

// Sync is on here, so the 0 comes from the missing folder alone.
TEST_F(PocketPCPartnersTest, InstallFolderIsNotCreatedForPartners) {
  WriteRegistry(Partner("On", "\"Disabled\"=dword:00000000", Briefcase()));
  EXPECT_EQ(AllUserData(Reg()).InstallUser(0, SourceFile()), 0);
  EXPECT_FALSE(fs::exists(Briefcase() + "/Corvella"));
}

// Of 300 partner keys the first 255 places are filled and the rest dropped, so 254 is the last
// valid index. The keys hold no values at all, and a partner without a display name still counts.
TEST_F(PocketPCPartnersTest, ListStopsAt255Users) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += kPartners + "\\P" + std::to_string(i) + "]\n";
  WriteRegistry(text);
  AllUserData users(Reg());
  EXPECT_EQ(users.GetNumUsers(), 255);
  EXPECT_EQ(users.IsPocketPC(254), 1);
}

}  // namespace
}  // namespace corvella
