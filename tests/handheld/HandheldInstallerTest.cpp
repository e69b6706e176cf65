/*
 * Installs a small file for handheld users picked by name or by index and checks the copies, the
 * failure count, the messages and the registry. SetUp gives each test two Palm users and two
 * partners, in the index order Ann, Bo, On, Off. InstallForUsers finds the users itself from a
 * name, while InstallFiles takes a ready user list and indexes. The last test covers only the
 * registry value that holds the program's own path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HandheldFixture.h"
#include "handheld/HandheldInstaller.h"
#include "handheld/RegistryKeys.h"
#include "support/ScriptedPrompts.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// Palm users Ann (77, AnnS) and Bo (5, JonesA); partners On (file sync on) and Off.
class HandheldInstallerTest : public test::HandheldFixture {
 protected:
  // The base SetUp must run first, because Root() and Reg() depend on what it sets.
  void SetUp() override {
    HandheldFixture::SetUp();
    const std::string partners =
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\";
    std::string text =
        "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
        "\"Path\"=\"" + Core() + "\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\HotSync Manager]\n\n";
    for (const char* name : {"On", "Off"}) {
      // p has no closing bracket, so the three keys of a partner can share it. The last digit
      // completes the dword: On gets 00000000, Off gets 00000001.
      std::string p = partners + name;
      text += p + "]\n\"DisplayName\"=\"" + name + "\"\n\n" + p +
              "\\Services\\Synchronization]\n\"Briefcase Path\"=\"" + Root() + "/" + name + "\"\n\n" + p +
              "\\Services\\Synchronization\\Objects\\File]\n\"Disabled\"=dword:0000000" +
              (std::string(name) == "On" ? "0" : "1") + "\n\n";
      // Both partners get their folder, so Off's failure cannot come from a missing one. The Palm
      // install folders are left for the installer to make.
      fs::create_directories(Root() + "/" + name + "/Corvella");
    }
    WriteRegistry(text);
    WriteBytes(fs::path(Core()) / "users.dat",
               {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                77, 0, 0, 0, 3, 'A', 'n', 'n', 4, 'A', 'n', 'n', 'S', 0, 0x01, 0x80,
                5, 0, 0, 0, 2, 'B', 'o', 6, 'J', 'o', 'n', 'e', 's', 'A', 0});
    file_ = Root() + "/work/Parts.pdb";
    WriteText(file_, "parts");
  }
  std::string Core() const { return Root() + "/palm"; }
  bool InstalledFor(const std::string& folder) const {
    return fs::exists(folder + "/Parts.pdb");
  }

  std::string file_;
  test::ScriptedPrompts prompts_;
};

TEST_F(HandheldInstallerTest, AllUsersInLowerCaseInstallsForEveryone) {
  int failures = HandheldInstaller::InstallForUsers(file_, "all users", prompts_, Reg());
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(InstalledFor(Core() + "/AnnS/Install"));
  EXPECT_TRUE(InstalledFor(Core() + "/JonesA/Install"));
  EXPECT_TRUE(InstalledFor(Root() + "/On/Corvella"));
  EXPECT_TRUE(InstalledFor(Root() + "/Off/Corvella"));  // copied, yet reported as failed
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::string>{"Unable to Install File: " + file_ + " to User: Off (Pocket PC)"});
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].title, "ERROR");
  const std::string hotSync = "Software\\Palm Computing\\Pilot Desktop\\HotSync Manager";
  // The value name is "Install" followed by the user's number, one value for each Palm user
  // served.
  EXPECT_EQ(Reg().ReadDword(hotSync, "Install77"), 1u);
  EXPECT_EQ(Reg().ReadDword(hotSync, "Install5"), 1u);
}

TEST_F(HandheldInstallerTest, OneUserByNameWithoutLetterCase) {
  EXPECT_EQ(HandheldInstaller::InstallForUsers(file_, "bO", prompts_, Reg()), 0);
  EXPECT_TRUE(InstalledFor(Core() + "/JonesA/Install"));
  EXPECT_FALSE(InstalledFor(Core() + "/AnnS/Install"));
  EXPECT_FALSE(InstalledFor(Root() + "/On/Corvella"));
  EXPECT_TRUE(prompts_.shown.empty());
}

// A name that matches nobody, the empty one included, is no failure: the count is 0 and no message
// appears. Comparing the whole registry text shows that no install value was written either.
TEST_F(HandheldInstallerTest, UnknownNameInstallsNothing) {
  std::string before = RegistryText();
  EXPECT_EQ(HandheldInstaller::InstallForUsers(file_, "Nobody", prompts_, Reg()), 0);
  EXPECT_EQ(HandheldInstaller::InstallForUsers(file_, "", prompts_, Reg()), 0);
  EXPECT_FALSE(fs::exists(Core() + "/AnnS"));
  EXPECT_EQ(RegistryText(), before);
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(HandheldInstallerTest, EveryFailureIsReportedAndTheOthersGoOn) {
  AllUserData users(Reg());
  const std::string missing = Root() + "/missing.pdb";
  // Users are taken in the order given, and for each user all files. Of the four attempts Off
  // fails both and Ann only the missing file, which makes 3, and Ann's copy of the good file is
  // still made.
  int failures = HandheldInstaller::InstallFiles(users, {3, 0}, {missing, file_}, prompts_);
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(prompts_.Messages(),
            (std::vector<std::string>{
                "Unable to Install File: " + missing + " to User: Off (Pocket PC)",
                "Unable to Install File: " + file_ + " to User: Off (Pocket PC)",
                "Unable to Install File: " + missing + " to User: Ann (Palm OS)"}));
  EXPECT_TRUE(InstalledFor(Core() + "/AnnS/Install"));
}

TEST_F(HandheldInstallerTest, CurrentPathIsWrittenKeepingTheRest) {
  std::string before = RegistryText();
  ASSERT_TRUE(RegistryKeys::WriteCurrentPath(Reg(), "/opt/corvella/bin/corvella"));
  EXPECT_EQ(RegistryText(), before +
                                "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella]\n"
                                "\"CurrentPath\"=\"/opt/corvella/bin/corvella\"\n");
  // A second write replaces the value. The read also shows that a leading backslash and another
  // letter case in the value name are accepted.
  ASSERT_TRUE(RegistryKeys::WriteCurrentPath(Reg(), "/usr/bin/corvella"));
  EXPECT_EQ(Reg().ReadString("\\Software\\Quandrel Software\\Corvella", "currentpath"),
            "/usr/bin/corvella");
}

}  // namespace
}  // namespace corvella
