// The desktop's recently used files: an opened or saved database is listed with its file
// type and this program, read back as the desktop's file choosers read it.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DesktopRecentFiles.h"
#include "support/ScopedEnvironment.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironment;

// GLib makes the URI, so escaped characters match the keys in the list. The text is copied before
// the GLib string is freed, and a failed conversion gives an empty string.
std::string UriOf(const fs::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string text = uri ? uri : "";
  g_free(uri);
  return text;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test has its own folder, named after the process and the test, so parallel runs do not
// meet. The tests point the environment into it, which keeps the user's real list out of play.
class DesktopRecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("corvella-recent-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process number would bring old lists into the
    // test.
    fs::remove_all(root);
    fs::create_directories(root / "files");
    // One byte is enough content: the file is listed by its name, and no test here opens it as a
    // database.
    database = root / "files" / "Stock.PDB";
    std::ofstream(database) << "x";
  }
  void TearDown() override { fs::remove_all(root); }

  // The list as GLib reads it; null when it cannot be read.
  GBookmarkFile* Read(const fs::path& list) {
    // The caller owns the returned object and frees it with g_bookmark_file_free; after a failed
    // load it is freed here.
    GBookmarkFile* bookmarks = g_bookmark_file_new();
    if (!g_bookmark_file_load_from_file(bookmarks, list.c_str(), nullptr)) {
      g_bookmark_file_free(bookmarks);
      return nullptr;
    }
    return bookmarks;
  }

  fs::path root;
  fs::path database;
};

TEST_F(DesktopRecentFilesTest, ListsAFileWithItsTypeAndThisProgram) {
  // The data folder does not exist yet: it is made.
  ScopedEnvironment data("XDG_DATA_HOME", (root / "data" / "share").string());
  // The variable stays set until the end of the test, so Add and ListFile look in the same folder.
  ASSERT_TRUE(DesktopRecentFiles::Add(database.string()));
  const fs::path list = root / "data" / "share" / "recently-used.xbel";
  EXPECT_EQ(DesktopRecentFiles::ListFile(), list.string());
  GBookmarkFile* bookmarks = Read(list);
  ASSERT_NE(bookmarks, nullptr);
  const std::string uri = UriOf(database);
  EXPECT_TRUE(g_bookmark_file_has_item(bookmarks, uri.c_str()));
  // GLib returns a new string that the test must free. If it is null, EXPECT_STREQ reports a
  // mismatch instead of crashing.
  gchar* mime = g_bookmark_file_get_mime_type(bookmarks, uri.c_str(), nullptr);
  EXPECT_STREQ(mime, "application/x-corvella-pdb");
  g_free(mime);
  EXPECT_TRUE(g_bookmark_file_has_application(bookmarks, uri.c_str(), "Corvella Desktop", nullptr));
  gchar* exec = nullptr;
  guint count = 0;
  ASSERT_TRUE(g_bookmark_file_get_application_info(bookmarks, uri.c_str(), "Corvella Desktop",
                                                   &exec, &count, nullptr, nullptr));
  // Read back with the file put in for %f: the command that opens it.
  EXPECT_EQ(std::string(exec), "corvella " + database.string());
  EXPECT_EQ(count, 1u);
  g_free(exec);
  g_bookmark_file_free(bookmarks);
}

TEST_F(DesktopRecentFilesTest, AnotherUseCountsAgainAndKeepsOtherProgramsEntries) {
  ScopedEnvironment data("XDG_DATA_HOME", (root / "data").string());
  fs::create_directories(root / "data");
  const fs::path list = root / "data" / "recently-used.xbel";
  {
    // The list starts with an entry of another program, written by GLib itself so that it is well
    // formed.
    GBookmarkFile* other = g_bookmark_file_new();
    g_bookmark_file_add_application(other, "file:///tmp/letter.odt", "writer", "writer %u");
    ASSERT_TRUE(g_bookmark_file_to_file(other, list.c_str(), nullptr));
    g_bookmark_file_free(other);
  }
  ASSERT_TRUE(DesktopRecentFiles::Add(database.string()));
  ASSERT_TRUE(DesktopRecentFiles::Add(database.string()));
  GBookmarkFile* bookmarks = Read(list);
  ASSERT_NE(bookmarks, nullptr);
  // Two entries after two calls of Add: the letter and the database. The second call raises the
  // count of the existing entry to 2 instead of adding a third.
  EXPECT_EQ(g_bookmark_file_get_size(bookmarks), 2);
  EXPECT_TRUE(g_bookmark_file_has_item(bookmarks, "file:///tmp/letter.odt"));
  guint count = 0;
  ASSERT_TRUE(g_bookmark_file_get_application_info(
      bookmarks, UriOf(database).c_str(), "Corvella Desktop", nullptr, &count, nullptr, nullptr));
  EXPECT_EQ(count, 2u);
  g_bookmark_file_free(bookmarks);
}

TEST_F(DesktopRecentFilesTest, ARelativePathIsListedAbsolute) {
  ScopedEnvironment data("XDG_DATA_HOME", (root / "data").string());
  const fs::path before = fs::current_path();
  // The working folder belongs to the whole process. It is put back before the first ASSERT, which
  // could leave the test early and let later tests run in a removed folder.
  fs::current_path(root);
  const bool added = DesktopRecentFiles::Add("files/../files/Stock.PDB");
  fs::current_path(before);
  ASSERT_TRUE(added);
  GBookmarkFile* bookmarks = Read(root / "data" / "recently-used.xbel");
  ASSERT_NE(bookmarks, nullptr);
  // Finding the entry under this URI shows that "files/../files" was reduced to "files" as well as
  // made absolute.
  EXPECT_TRUE(g_bookmark_file_has_item(bookmarks, UriOf(database).c_str()));
  g_bookmark_file_free(bookmarks);
}

// A list damaged by someone else is not replaced by one holding only this file.
TEST_F(DesktopRecentFilesTest, AListThatIsNoBookmarkFileIsLeftAlone) {
  ScopedEnvironment data("XDG_DATA_HOME", (root / "data").string());
  fs::create_directories(root / "data");
  const fs::path list = root / "data" / "recently-used.xbel";
  // The text breaks off inside a tag, so GLib cannot parse it. Add must then fail and leave these
  // bytes as they are.
  std::ofstream(list) << "<xbel version=\"1.0\"><bookmark href=";
  EXPECT_FALSE(DesktopRecentFiles::Add(database.string()));
  EXPECT_EQ(ReadAll(list), "<xbel version=\"1.0\"><bookmark href=");
}

TEST_F(DesktopRecentFilesTest, AnEmptyListIsStartedAfresh) {
  ScopedEnvironment data("XDG_DATA_HOME", (root / "data").string());
  fs::create_directories(root / "data");
  // The file exists with zero bytes. Unlike the damaged list it has no entries to lose, so Add may
  // write a new one.
  std::ofstream(root / "data" / "recently-used.xbel").close();
  ASSERT_TRUE(DesktopRecentFiles::Add(database.string()));
  GBookmarkFile* bookmarks = Read(root / "data" / "recently-used.xbel");
  ASSERT_NE(bookmarks, nullptr);
  EXPECT_EQ(g_bookmark_file_get_size(bookmarks), 1);
  g_bookmark_file_free(bookmarks);
}

TEST_F(DesktopRecentFilesTest, WithoutDataHomeTheListIsInTheHomeFolder) {
  // An empty value counts as not set, and the list falls back to .local/share under HOME. Those
  // folders do not exist yet, so Add has to make them.
  ScopedEnvironment data("XDG_DATA_HOME", "");
  ScopedEnvironment home("HOME", (root / "home").string());
  EXPECT_EQ(DesktopRecentFiles::ListFile(),
            (root / "home" / ".local" / "share" / "recently-used.xbel").string());
  ASSERT_TRUE(DesktopRecentFiles::Add(database.string()));
  EXPECT_TRUE(fs::exists(root / "home" / ".local" / "share" / "recently-used.xbel"));
}

}  // namespace
}  // namespace corvella
