// Only regular files are read: everything else is refused at once with its reason, and a
// file that changes while it is read is noticed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/RegularFile.h"
#include "support/BoundSocket.h"
#include "support/PipeFeeder.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, AnythingButARegularFileIsRefusedWithoutWaiting) {
  TempFolder folder;
  folder.Write("plain", "bytes");
  fs::create_directory(folder.File("folder"));
  ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.File("zero"));
  fs::create_symlink("loop", folder.File("loop"));
  const std::string socketPath = folder.File("socket");
  const BoundSocket socket(socketPath);
  const struct {
    std::string path;
    int error;
    std::string reason;
  } cases[] = {
      {folder.File("plain"), 0, ""},
      {folder.File("missing"), ENOENT, "No such file or directory"},
      {folder.File("folder"), EISDIR, "Is a directory"},
      {folder.File("pipe"), RegularFile::kNotRegular,
       "Not a regular file (a pipe, a device or a socket)"},
      {folder.File("zero"), RegularFile::kNotRegular,
       "Not a regular file (a pipe, a device or a socket)"},
      {"/dev/tty", RegularFile::kNotRegular, ""},  // ENXIO without a terminal: refused too
      {folder.File("loop"), ELOOP, "Too many levels of symbolic links"},
      {socketPath, ENXIO, "No such device or address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Were the pipe opened for reading as a file is, only the feeder would end the wait.
    std::unique_ptr<PipeFeeder> feeder;
    if (c.path == folder.File("pipe")) feeder = std::make_unique<PipeFeeder>(c.path, "bytes");
    const auto start = std::chrono::steady_clock::now();
    RegularFile file(c.path);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    if (c.path == "/dev/tty") {
      EXPECT_FALSE(file.IsOpen());
      continue;
    }
    EXPECT_EQ(file.IsOpen(), c.error == 0);
    EXPECT_EQ(file.Error(), c.error);
    if (c.error != 0) EXPECT_EQ(RegularFile::Reason(c.error), c.reason);
  }
}

TEST(RegularFile, ReadsPartsAndTheWholeFile) {
  TempFolder folder;
  const std::string path = folder.Write("plain", "0123456789");
  RegularFile file(path);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 10u);
  std::uint8_t part[4];
  EXPECT_EQ(file.ReadAt(6, part, sizeof part), 4u);
  EXPECT_EQ(std::string(part, part + 4), "6789");
  EXPECT_EQ(file.ReadAt(8, part, sizeof part), 2u);  // the end of the file
  EXPECT_EQ(file.Error(), 0);
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t size = 0;
  ASSERT_TRUE(file.ReadWhole(data, size, 10));
  EXPECT_EQ(std::string(data.get(), data.get() + size), "0123456789");

  RegularFile large(path);
  EXPECT_FALSE(large.ReadWhole(data, size, 9));
  EXPECT_EQ(large.Error(), EFBIG);
}

// Another program rewrote, cut or lengthened the file between the open and the read: its
// bytes may be half old, half new, so the read is refused.
TEST(RegularFile, AFileThatChangedSinceItWasOpenedIsNotReadWhole) {
  TempFolder folder;
  const std::string path = folder.File("plain");
  enum class Change { Cut, Lengthened, Rewritten };
  for (Change change : {Change::Cut, Change::Lengthened, Change::Rewritten}) {
    SCOPED_TRACE(static_cast<int>(change));
    folder.Write("plain", "0123456789");
    // An older time, so that a rewrite of the same size within the clock's step shows.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(10));
    RegularFile file(path);
    ASSERT_TRUE(file.IsOpen());
    if (change == Change::Cut) fs::resize_file(path, 4);
    if (change == Change::Lengthened) std::ofstream(path, std::ios::app) << "abc";
    if (change == Change::Rewritten) std::ofstream(path, std::ios::in | std::ios::out) << "X";
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    EXPECT_FALSE(file.ReadWhole(data, size, 100));
    EXPECT_EQ(file.Error(), RegularFile::kChanged);
    EXPECT_EQ(RegularFile::Reason(file.Error()), "The file changed while it was read");
  }
}

}  // namespace
}  // namespace corvella::test
