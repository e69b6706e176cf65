// Saving never destroys what is in the target's place: a regular file is replaced whole and
// keeps its owner and mode, a device or a pipe is written into, anything else is refused;
// temporary names are short, and what a killed save left is removed by the next save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/AtomicFileWriter.h"
#include "support/BoundSocket.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

bool Save(const std::string& path, const std::string& bytes, std::string* reason = nullptr) {
  AtomicFileWriter file(path);
  const bool saved = file.Open() && file.Write(bytes) && file.Commit();
  if (reason) *reason = file.FailureReason();
  return saved;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TemporaryNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : Names(folder)) {
    if (AtomicFileWriter::IsTemporaryName(name)) names.push_back(name);
  }
  return names;
}

// Runs work in a child process as a user without privileges (when this one has them, as in
// a container); the child's exit status.
int AsPlainUser(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AtomicFileWriter, ARegularFileIsReplacedWholeAndKeepsItsModeAndOwner) {
  TempFolder folder;
  const std::string path = folder.Write("kept.PDB", "old");
  for (const mode_t mode : {0666, 0640, 0600, 0604}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(Save(path, "new " + std::to_string(mode)));
    EXPECT_EQ(ReadFileBytes(path), "new " + std::to_string(mode));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
  EXPECT_TRUE(TemporaryNames(folder.Path()).empty());
  // Saved by the superuser, the user's file stays the user's.
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(Save(path, "saved by root"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
}

// A file the user may not write is not replaced, even where the folder would let a new file
// take its place.
TEST(AtomicFileWriter, AFileTheUserMayNotWriteIsRefused) {
  TempFolder folder;
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
  const std::string path = folder.Write("readonly.PDB", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  if (::geteuid() == 0) ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  const int status = AsPlainUser([&] {
    std::string reason;
    if (Save(path, "new", &reason)) return 1;
    return reason == "Permission denied" ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_TRUE(TemporaryNames(folder.Path()).empty());
}

// A named pipe or a device in the target's place is written into, as cp would, and stays
// what it was; a folder, a socket and a loop of links are refused with the reason.
TEST(AtomicFileWriter, WhatIsNoRegularFileIsWrittenIntoOrRefused) {
  TempFolder folder;
  const std::string pipe = folder.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::future<std::string> read = std::async(std::launch::async, [&] {
    return ReadFileBytes(pipe);  // the reader the writer waits for
  });
  EXPECT_TRUE(Save(pipe, "through the pipe"));
  EXPECT_EQ(read.get(), "through the pipe");
  struct stat info {};
  ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  // A device of the null kind of this test's own (making one takes the superuser).
  const std::string device = folder.File("null");
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    fs::create_symlink("null", folder.File("link-to-null"));
    for (const std::string& path : {device, folder.File("link-to-null")}) {
      SCOPED_TRACE(path);
      EXPECT_TRUE(Save(path, "gone"));
      ASSERT_EQ(::stat(device.c_str(), &info), 0);
      EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
  }

  fs::create_directory(folder.File("folder"));
  fs::create_symlink("loop", folder.File("loop"));
  const std::string socketPath = folder.File("socket");
  const BoundSocket socket(socketPath);
  const struct {
    std::string path;
    std::string reason;
  } refused[] = {
      {folder.File("folder"), "Is a directory"},
      {folder.File("loop"), "Too many levels of symbolic links"},
      {socketPath, "Not a file that can be written (a socket)"},
  };
  const std::vector<std::string> before = Names(folder.Path());
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    std::string reason;
    EXPECT_FALSE(Save(c.path, "bytes", &reason));
    EXPECT_EQ(reason, c.reason);
  }
  EXPECT_EQ(Names(folder.Path()), before);
  EXPECT_TRUE(fs::is_directory(folder.File("folder")));
  EXPECT_TRUE(fs::is_symlink(folder.File("loop")));
  ASSERT_EQ(::lstat(socketPath.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
}

// A private file is the user's alone and takes the place of whatever had its name: a link
// there is replaced, its target left as it was.
TEST(AtomicFileWriter, APrivateFileReplacesALinkInsteadOfFollowingIt) {
  TempFolder folder;
  const std::string target = folder.Write("elsewhere.PDB", "the user's database");
  const std::string path = folder.File("copy.PDB");
  fs::create_symlink(target, path);
  AtomicFileWriter file = AtomicFileWriter::PrivateFile(path);
  ASSERT_TRUE(file.Open() && file.Write("copy") && file.Commit());
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadFileBytes(path), "copy");
  EXPECT_EQ(ReadFileBytes(target), "the user's database");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The temporary name does not grow with the target's: a file whose name has the most bytes
// the system allows is saved, and no temporary name is longer than 40 bytes.
TEST(AtomicFileWriter, FilesWithTheLongestNamesAreSaved) {
  TempFolder folder;
  for (const std::size_t length : {245u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".PDB";
    const std::string path = folder.File(name);
    ASSERT_TRUE(Save(path, "first"));
    AtomicFileWriter file(path);
    ASSERT_TRUE(file.Open());
    const std::vector<std::string> temporary = TemporaryNames(folder.Path());
    ASSERT_EQ(temporary.size(), 1u);
    EXPECT_LE(temporary[0].size(), 40u);
    ASSERT_TRUE(file.Write("second") && file.Commit());
    EXPECT_EQ(ReadFileBytes(path), "second");
  }
  EXPECT_TRUE(TemporaryNames(folder.Path()).empty());
}

// A save killed after it began writing leaves its temporary file; the next save of the same
// file removes it once its process is gone and its lock is free, and leaves alone what a
// running save writes and what belongs to another file.
TEST(AtomicFileWriter, TheNextSaveRemovesWhatAKilledSaveOfTheFileLeft) {
  TempFolder folder;
  const std::string path = folder.Write("work.PDB", "old");
  const std::string other = folder.Write("other.PDB", "old");
  // A child that begins saving and dies without a word (no destructor runs).
  auto killedSave = [](const std::string& target) {
    const pid_t child = ::fork();
    if (child == 0) {
      auto* file = new AtomicFileWriter(target);
      ::_exit(file->Open() && file->Write("half") ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  ASSERT_TRUE(killedSave(path));
  ASSERT_EQ(TemporaryNames(folder.Path()).size(), 1u);
  ASSERT_TRUE(killedSave(path));  // its start took the first one's away
  ASSERT_TRUE(killedSave(other));
  ASSERT_EQ(TemporaryNames(folder.Path()).size(), 2u);

  // A save that is still running, in a process that lives on.
  int ready[2], finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t running = ::fork();
  if (running == 0) {
    AtomicFileWriter file(path);
    const char opened = file.Open() ? 'y' : 'n';
    if (::write(ready[1], &opened, 1) != 1) ::_exit(1);
    char done = 0;
    if (::read(finish[0], &done, 1) != 1) ::_exit(1);
    ::_exit(0);  // abandons it too, like a kill
  }
  char opened = 0;
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  ASSERT_EQ(opened, 'y');

  ASSERT_TRUE(Save(path, "saved"));
  // What the running save writes and the other file's leftover stay.
  EXPECT_EQ(TemporaryNames(folder.Path()).size(), 2u);

  // A temporary file of a process gone here but locked by a writer elsewhere (another
  // namespace or machine) stays while the lock is held.
  const char done = 'x';
  ASSERT_EQ(::write(finish[1], &done, 1), 1);
  int status = 0;
  ::waitpid(running, &status, 0);
  std::string leftOver;
  for (const std::string& name : TemporaryNames(folder.Path())) {
    if (name.find(std::to_string(running)) != std::string::npos) leftOver = name;
  }
  ASSERT_FALSE(leftOver.empty());
  const int lock = ::open(folder.File(leftOver).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  ASSERT_TRUE(Save(path, "saved again"));
  EXPECT_EQ(TemporaryNames(folder.Path()).size(), 2u);
  ::close(lock);
  ASSERT_TRUE(Save(path, "saved once more"));
  EXPECT_EQ(TemporaryNames(folder.Path()).size(), 1u);  // the other file's
  ASSERT_TRUE(Save(other, "saved"));
  EXPECT_TRUE(TemporaryNames(folder.Path()).empty());
  for (int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);
}

}  // namespace
}  // namespace corvella::test
