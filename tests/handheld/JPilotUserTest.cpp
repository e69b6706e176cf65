/*
 * Checks that a .jpilot folder adds J-Pilot to the handheld users, and that installing for it
 * means adding the file's path to a text list in that folder, one path a line. A test that needs
 * this user makes the folder first, because a user list takes in what exists when it is built.
 * Installs go through HandheldInstaller, and their outcome is read from the returned count, the
 * messages kept by the scripted prompts and the text of the list. JPilotInstallQueue is called
 * directly where its result code or parsed entries matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "HandheldFixture.h"
#include "handheld/AllUserData.h"
#include "handheld/HandheldFolders.h"
#include "handheld/HandheldInstaller.h"
#include "handheld/JPilotInstallQueue.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedPrompts.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// J-Pilot's folder under the test's own JPILOT_HOME, with the Palm conduit key present (so
// that a Palm user's folder would count as synchronised) and one Pocket PC partner.
class JPilotUserTest : public test::HandheldFixture {
 protected:
  void SetUp() override {
    // Must come first: it makes the test's root folder and points the environment at it, and the
    // registry and file_ are written below that root.
    HandheldFixture::SetUp();
    WriteRegistry(
        "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella\\Conduit]\n\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P1]\n"
        "\"DisplayName\"=\"Pocket_1\"\n\n");
    // The file has to exist, since a missing one is refused. Writing it also makes the work folder
    // that later tests use.
    file_ = Root() + "/work/Parts.pdb";
    WriteText(file_, "parts");
  }
  std::string Queue() const { return JPilotHome() + "/.jpilot/jpilot_to_install"; }
  // Returns 0 when the file is queued or no such user exists, and 1 when queueing fails. The name
  // is given in lower case although the list shows "J-Pilot", so the lookup has to ignore letter
  // case.
  int Install(const std::string& fileName) {
    return HandheldInstaller::InstallForUsers(fileName, "j-pilot", prompts_, Reg());
  }
  std::string Unable(const std::string& fileName) const {
    return "Unable to Install File: " + fileName + " to User: J-Pilot (Linux sync)";
  }

  std::string file_;
  test::ScriptedPrompts prompts_;
};

TEST_F(JPilotUserTest, NoJPilotFolderNoJPilotUser) {
  // The one user is the Pocket PC partner that SetUp put in the registry.
  EXPECT_EQ(AllUserData(Reg()).GetNumUsers(), 1);
  // A file of that name is not J-Pilot's folder.
  WriteText(JPilotHome() + "/.jpilot", "not a folder");
  EXPECT_EQ(AllUserData(Reg()).GetNumUsers(), 1);
  EXPECT_EQ(Install(file_), 0);
  EXPECT_TRUE(prompts_.shown.empty());  // no such user: nothing to report
}

TEST_F(JPilotUserTest, TheFolderAddsJPilotLastAsAThirdKind) {
  const std::string folder = MakeJPilotFolder();
  AllUserData users(Reg());
  ASSERT_EQ(users.GetNumUsers(), 2);
  EXPECT_EQ(users.GetUserNames(1), "J-Pilot");
  EXPECT_EQ(users.GetUserListText(1), "J-Pilot (Linux sync)");
  EXPECT_EQ(users.GetDatabaseFolder(1), folder);
  // Empty because files reach J-Pilot through its list and are not copied to an install folder.
  EXPECT_EQ(users.GetInstallFolder(1), "");
  EXPECT_EQ(users.IsJPilot(1), 1);
  EXPECT_EQ(users.IsPocketPC(1), 0);
  EXPECT_EQ(users.GetUserMagic(1), 0);
  // The conduit key is in the registry, yet it must not count for J-Pilot.
  EXPECT_EQ(users.HasConduitFor(1), 0);
  EXPECT_EQ(users.IsJPilot(0), 0);
  EXPECT_EQ(users.GetUserListText(0), "Pocket_1 (Pocket PC)");
}

TEST_F(JPilotUserTest, FolderFromJPilotHomeElseHome) {
  struct Case {
    const char* name;
    std::optional<std::string> jpilotHome;  // nullopt: unset
    std::string home;
    std::string expected;  // "" for no J-Pilot user
  };
  const std::string withFolder = Root() + "/with";
  const std::string without = Root() + "/without";
  fs::create_directories(withFolder + "/.jpilot");
  // Exists but has no .jpilot: a JPILOT_HOME that is set decides the matter, even when HOME would
  // have led to a folder.
  fs::create_directories(without);
  const Case cases[] = {
      {"JPILOT_HOME", withFolder, without, withFolder + "/.jpilot"},
      {"JPILOT_HOME ending in a slash", withFolder + "/", without, withFolder + "/.jpilot"},
      {"JPILOT_HOME wins over HOME", without, withFolder, ""},
      {"unset JPILOT_HOME falls back on HOME", std::nullopt, withFolder, withFolder + "/.jpilot"},
      {"empty JPILOT_HOME falls back on HOME", std::string(), withFolder, withFolder + "/.jpilot"},
      {"no home at all", std::nullopt, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedEnvironment home("HOME", c.home);
    // The fixture has already set JPILOT_HOME, so each pass either replaces or removes it and does
    // not depend on the case before.
    std::optional<test::ScopedEnvironment> jpilot;
    if (c.jpilotHome)
      jpilot.emplace("JPILOT_HOME", *c.jpilotHome);
    else
      unsetenv("JPILOT_HOME");
    // The scoped variable was set to an empty string above; this case wants no HOME at all.
    if (c.home.empty()) unsetenv("HOME");
    EXPECT_EQ(JPilotInstallQueue::ExistingFolder(), c.expected);
    AllUserData users(Reg());
    // The partner counts in each case, so J-Pilot makes it 2.
    EXPECT_EQ(users.GetNumUsers(), c.expected.empty() ? 1 : 2);
  }
}

TEST_F(JPilotUserTest, InstallAppendsTheAbsolutePathOnce) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // the list's text, nullopt: no list yet
    std::string after;                  // "@" stands for the file's path
  };
  const Case cases[] = {
      {"no list yet", std::nullopt, "@\n"},
      {"after the other files", "/home/me/A.pdb\n/home/me/B.prc\n",
       "/home/me/A.pdb\n/home/me/B.prc\n@\n"},
      {"last line without its line feed", "/home/me/A.pdb", "/home/me/A.pdb\n@\n"},
      {"already queued", "/home/me/A.pdb\n@\n/home/me/B.prc\n",
       "/home/me/A.pdb\n@\n/home/me/B.prc\n"},
      {"already queued with CR LF", "@\r\n", "@\r\n"},
      {"another letter case is another file", "/WORK/parts.pdb\n", "/WORK/parts.pdb\n@\n"},
      {"a longer line holding the path", "@.bak\n", "@.bak\n@\n"},
  };
  MakeJPilotFolder();
  // Searches from the start after each replacement, so file_ must not contain "@" itself or the
  // loop would not end.
  auto withPath = [this](std::string text) {
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@'))
      text.replace(at, 1, file_);
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, so that a case without a starting text really begins
    // with no list.
    fs::remove(Queue());
    if (c.before) WriteText(Queue(), withPath(*c.before));
    EXPECT_EQ(Install(file_), 0);
    EXPECT_EQ(ReadText(Queue()), withPath(c.after));
    // A second install leaves the list as it is.
    EXPECT_EQ(Install(file_), 0);
    EXPECT_EQ(ReadText(Queue()), withPath(c.after));
  }
  EXPECT_TRUE(prompts_.shown.empty());
  // Reads the list left by the last case, "@.bak" then "@", so a case added after it changes the
  // entries expected here.
  auto entries = JPilotInstallQueue(JPilotHome() + "/.jpilot").Entries();
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (std::vector<std::string>{file_ + ".bak", file_}));
}

TEST_F(JPilotUserTest, ARelativeNameIsQueuedAsAnAbsolutePath) {
  MakeJPilotFolder();
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before TearDown removes the folder entered here.
  const fs::path saved = fs::current_path();
  fs::current_path(Root() + "/work");
  int failures = Install("Parts.pdb");
  fs::current_path(saved);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(ReadText(Queue()), file_ + "\n");
}

// The list is written beside itself and renamed into place: a write that fails part-way
// (here a file size limit, which holds for every user) leaves the old list whole.
TEST_F(JPilotUserTest, AFailedWriteKeepsTheQueueIntact) {
  MakeJPilotFolder();
  std::string before;
  // Ten lines of 23 bytes and ninety of 24 make 2390 bytes, well over the limit of 1024 set below,
  // so the longer new list cannot be written in full.
  for (int i = 0; i < 100; ++i) before += "/home/me/Database" + std::to_string(i) + ".pdb\n";
  WriteText(Queue(), before);
  int failures;
  {
    // The limit covers the install alone; the block ends before the results are checked.
    test::FileSizeLimit limit(1024);
    failures = Install(file_);
  }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ReadText(Queue()), before);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{Unable(file_)});
  // No temporary file is left behind.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(JPilotHome() + "/.jpilot"), fs::directory_iterator()),
      1);
}

TEST_F(JPilotUserTest, AQueueThatIsNoFileIsLeftAlone) {
  MakeJPilotFolder();
  // A folder stands where the list should be: the install must report a failure and not replace
  // it.
  fs::create_directories(Queue());
  EXPECT_EQ(Install(file_), 1);
  EXPECT_TRUE(fs::is_directory(Queue()));
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{Unable(file_)});
}

TEST_F(JPilotUserTest, NamesWithLineBreaksAndMissingFilesAreRefused) {
  MakeJPilotFolder();
  const std::string reason = std::string("\n\n") + HandheldInstaller::kLineBreakReason;
  struct Case {
    std::string fileName;
    // Whether the file is written first. The names with line breaks do exist, so only the name can
    // be the cause of their refusal, while the work folder exists but is no file.
    bool create;
    std::string message;  // after the "Unable to Install File" text
    JPilotInstallQueue::Result result;
  };
  const Case cases[] = {
      {Root() + "/work/Line\nFeed.pdb", true, reason, JPilotInstallQueue::Result::kLineBreak},
      {Root() + "/work/Carriage\rReturn.pdb", true, reason, JPilotInstallQueue::Result::kLineBreak},
      {Root() + "/work/Missing.pdb", false, "", JPilotInstallQueue::Result::kNoFile},
      {Root() + "/work", false, "", JPilotInstallQueue::Result::kNoFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    if (c.create) WriteText(c.fileName, "parts");
    // Messages pile up over the cases, and the checks below expect just the one from this install.
    prompts_.shown.clear();
    // Add gives the exact cause, which Install reduces to a count and a message; neither may
    // create the list.
    EXPECT_EQ(JPilotInstallQueue(JPilotHome() + "/.jpilot").Add(c.fileName), c.result);
    EXPECT_EQ(Install(c.fileName), 1);
    EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{Unable(c.fileName) + c.message});
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].title, "ERROR");
    EXPECT_FALSE(fs::exists(Queue()));
  }
}

// The count returned is 1 for two users, as only the partner fails.
TEST_F(JPilotUserTest, AllUsersIncludesJPilot) {
  MakeJPilotFolder();
  fs::create_directories(Root() + "/brief");
  // The partner has no folders and fails; J-Pilot still gets the file.
  EXPECT_EQ(HandheldInstaller::InstallForUsers(file_, "ALL USERS", prompts_, Reg()), 1);
  EXPECT_EQ(ReadText(Queue()), file_ + "\n");
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"Unable to Install File: " + file_ +
                                                          " to User: Pocket_1 (Pocket PC)"});
}

// A file saved in J-Pilot's folder belongs to J-Pilot, which does not read it back by
// itself: it is not in a synchronised folder, so saving it installs it.
TEST_F(JPilotUserTest, FilesInTheJPilotFolderBelongToJPilotAndAreNotSynchronised) {
  const std::string folder = MakeJPilotFolder();
  HandheldFolders folders(Reg());
  // One path directly in the folder and one a level deeper, as subfolders belong to J-Pilot too.
  for (const std::string& path : {folder + "/Parts.pdb", folder + "/backup/Parts.pdb"}) {
    SCOPED_TRACE(path);
    WriteText(path, "parts");
    EXPECT_EQ(folders.FindUserNameForPath(path), "J-Pilot");
    EXPECT_EQ(folders.FindUserForPath(path, 1), 1);
    EXPECT_EQ(folders.FindUserForPath(path, 0), -1);
    EXPECT_EQ(folders.IsInSyncedFolder(path), 0);
    std::string unchanged = path;
    EXPECT_EQ(folders.FindSyncedEquivalent(unchanged), 0);
  }
}

}  // namespace
}  // namespace corvella
