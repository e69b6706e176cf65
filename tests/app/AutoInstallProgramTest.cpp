#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestDatabases.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// The program run with AUTOINSTALL and a settings folder holding registry.reg with two Palm
// users (users.dat in the core folder) and one Pocket PC partner, or with J-Pilot's folder.
class AutoInstallProgramTest : public ::testing::Test {
 protected:
  std::string Home() const { return folder_.File("home"); }
  std::string Core() const { return folder_.File("palm"); }
  std::string Briefcase() const { return folder_.File("brief"); }

  void WriteFile(const std::string& path, const std::string& bytes) const {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // J-Pilot's home, without a .jpilot folder unless a test makes one.
  std::string JPilotHome() const { return folder_.File("jpilot-home"); }
  // Runs the program in folder_ with the settings folder and J-Pilot home above.
  int RunProgram(const std::string& arguments) const {
    const std::string command = "cd '" + folder_.Path().string() + "' && CORVELLA_HOME='" +
                                Home() + "' JPILOT_HOME='" + JPilotHome() + "' '" +
                                CORVELLA_BINARY + "' " + arguments + " </dev/null >/dev/null 2>'" +
                                folder_.File("stderr.txt") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  test::TempFolder folder_;
};

TEST_F(AutoInstallProgramTest, ConversionInstallsForEveryUserAndRaisesTheHotSyncFlags) {
  const std::string registry =
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "; made by the test\n"
      "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
      "\"Path\"=\"" + Core() + "\"\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\HotSync Manager]\n"
      "\"Install77\"=dword:00000000\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P1]\n"
      "\"DisplayName\"=\"Pocket_1\"\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P1\\Services\\Synchronization]\n"
      "\"Briefcase Path\"=\"" + Briefcase() + "\"\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P1\\Services\\Synchronization\\Objects\\File]\n"
      "\"Disabled\"=dword:00000000\n";
  WriteFile(Home() + "/registry.reg", registry);
  // Ann (magic 77, subfolder AnnS) and Bo (magic 5, subfolder JonesA).
  const std::vector<char> users = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   77, 0, 0, 0, 3, 'A', 'n', 'n', 4, 'A', 'n', 'n', 'S', 0,
                                   0x01, static_cast<char>(0x80),
                                   5, 0, 0, 0, 2, 'B', 'o', 6, 'J', 'o', 'n', 'e', 's', 'A', 0};
  WriteFile(Core() + "/users.dat", std::string(users.begin(), users.end()));
  fs::create_directories(Briefcase() + "/Corvella");
  folder_.Write("in.csv", "Name,Qty\r\nApple,3\r\n");

  const std::string out = folder_.File("Fruit.pdb");
  EXPECT_EQ(RunProgram("CONVERT:TOPDB 'INFILE:{" + folder_.File("in.csv") + "}' 'OUTFILE:{" + out +
                       "}' FIELDNAMES 'AUTOINSTALL:{all users}'"),
            0);
  EXPECT_EQ(folder_.Read("stderr.txt"), "");

  const std::string saved = test::ReadFileBytes(out);
  ASSERT_FALSE(saved.empty());
  for (const std::string& copy : {Core() + "/AnnS/Install/Fruit.pdb", Core() + "/JonesA/Install/Fruit.pdb",
                                  Briefcase() + "/Corvella/Fruit.pdb"})
    EXPECT_EQ(test::ReadFileBytes(copy), saved) << copy;

  // Each HotSync flag set to 1; every other line of the file as it was.
  std::string expected = registry;
  expected.replace(expected.find("\"Install77\"=dword:00000000"), 26, "\"Install77\"=dword:00000001");
  expected.insert(expected.find("\"Install77\"=dword:00000001\n") + 27, "\"Install5\"=dword:00000001\n");
  EXPECT_EQ(test::ReadFileBytes(Home() + "/registry.reg"), expected);
}

// A relative OUTFILE: J-Pilot's list receives the converted file's absolute path, once
// however often the file is converted and installed.
TEST_F(AutoInstallProgramTest, JPilotQueuesTheConvertedFileOnce) {
  fs::create_directories(JPilotHome() + "/.jpilot");
  const std::string queue = JPilotHome() + "/.jpilot/jpilot_to_install";
  WriteFile(queue, "/home/me/Earlier.pdb\n");
  folder_.Write("in.csv", "Name,Qty\r\nApple,3\r\n");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(RunProgram("CONVERT:TOPDB 'INFILE:{in.csv}' 'OUTFILE:{Fruit.pdb}' FIELDNAMES "
                         "OVERWRITE 'AUTOINSTALL:{J-Pilot}'"),
              0);
    EXPECT_EQ(folder_.Read("stderr.txt"), "");
    EXPECT_EQ(test::ReadFileBytes(queue), "/home/me/Earlier.pdb\n" + folder_.File("Fruit.pdb") + "\n");
  }
  EXPECT_FALSE(test::ReadFileBytes(folder_.File("Fruit.pdb")).empty());
}

}  // namespace
}  // namespace corvella
