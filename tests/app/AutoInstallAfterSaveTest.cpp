/*
 * Checks that a database saved in a Palm user's folder is queued for that user's next HotSync, and
 * that other saves are left alone. The fixture builds a small Palm desktop in a temporary folder,
 * and each test saves a file there, calls InstallAfterSave and looks for a copy in the user's
 * Install folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AutoInstallAfterSave.h"
#include "handheld/RegistryFile.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

// A Palm desktop with one user, Ann (magic 77, folder "AnnS"), and no conduit of ours, so
// her databases are in AnnS/Backup.
class AutoInstallAfterSaveTest : public ::testing::Test {
 protected:
  // The files come first and the registry last, because RegistryFile is given the path of a file
  // that has to be written by then.
  AutoInstallAfterSaveTest() {
    const std::string core = (folder.Path() / "palm").string();
    fs::create_directories(folder.Path() / "palm" / "AnnS");
    std::ofstream(folder.File("registry.reg"), std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
           "\"Path\"=\"" << core << "\"\n\n"
           "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\HotSync Manager]\n\n";
    const std::vector<char> users = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     77, 0, 0, 0, 3, 'A', 'n', 'n', 4, 'A', 'n', 'n', 'S', 0, 0x01,
                                     static_cast<char>(0x80)};
    std::ofstream(folder.File("palm/users.dat"), std::ios::binary)
        .write(users.data(), static_cast<std::streamsize>(users.size()));
    registry.emplace(fs::path(folder.File("registry.reg")));
  }

  // Writes a small file at a path relative to the temporary folder, making its parent folders, and
  // returns the full path. The content is no real database; the tests look only at where the file
  // ends up.
  std::string SavedFile(const std::string& relative) {
    const std::string path = folder.File(relative);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "database";
    return path;
  }
  bool Installed(const std::string& name) const {
    return fs::exists(folder.Path() / "palm" / "AnnS" / "Install" / name);
  }

  TempFolder folder;
  // Declared after folder, whose path it needs: members are initialized in the order of their
  // declaration.
  ScopedEnvironment jpilotHome{"JPILOT_HOME", folder.File("jpilot-home")};  // no .jpilot
  std::optional<RegistryFile> registry;
  ScriptedPrompts prompts;
  // The tests hand this variable to AutoInstallAfterSave and may change it afterwards.
  bool autoInstall = true;
};

TEST_F(AutoInstallAfterSaveTest, InstallsForTheUserOfTheFolder) {
  AutoInstallAfterSave install(autoInstall, *registry, prompts);
  install.InstallAfterSave(SavedFile("palm/AnnS/Backup/Parts.PDB"));
  EXPECT_TRUE(Installed("Parts.PDB"));
  // The value's name ends in the user's magic number, 77 for Ann, and 1 marks that there is
  // something to install.
  EXPECT_EQ(registry->ReadDword("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager",
                                "Install77"),
            1u);
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(AutoInstallAfterSaveTest, NothingWithThePreferenceOffOrOutsideUserFolders) {
  AutoInstallAfterSave install(autoInstall, *registry, prompts);
  // The preference is still on here, so only the folder can be the reason that nothing is
  // installed.
  install.InstallAfterSave(SavedFile("elsewhere/Parts.PDB"));
  EXPECT_FALSE(Installed("Parts.PDB"));
  // Switched off after install was made, so the test also requires that the preference is looked
  // up at each save. The next file lies in Ann's own folder, which leaves the preference as the
  // only reason.
  autoInstall = false;
  install.InstallAfterSave(SavedFile("palm/AnnS/Backup/Lines.PDB"));
  EXPECT_FALSE(Installed("Lines.PDB"));
}

}  // namespace
}  // namespace corvella::test
