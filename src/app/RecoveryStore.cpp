#include "app/RecoveryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <system_error>

#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "engine/DatabaseSnapshot.h"
#include "engine/TranslatableText.h"
#include "handheld/ReadSmallFile.h"

namespace corvella {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCopyExtension = ".PDB";
constexpr const char* kPathExtension = ".path";
constexpr const char* kLockExtension = ".lock";
constexpr const char* kInfoExtension = ".info";
// A file name is longer than any path a database may have.
constexpr std::uintmax_t kMaxPathFileSize = 4096;
// Thirty fields of typing in each of twenty editors, written as hex digits.
constexpr std::uintmax_t kMaxInfoFileSize = 8u << 20;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The process id and 64 random bits: unique among the programs that ever use the folder.
std::string MakeOwnerName() {
  std::random_device device;
  const std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
  char text[48];
  // OwnerOf accepts just these characters: digits, lower-case hex letters and the dash. A dot must
  // not appear, because the first dot ends the owner part of a file name.
  std::snprintf(text, sizeof text, "%ld-%016llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(bits));
  return text;
}

TextPattern SystemReason(int number) {
  return TextPattern::Path(std::generic_category().message(number));
}

// The folder itself must be a real folder of this user's, never a link someone placed.
// Returns why it cannot be used, or nothing when it can.
TextPattern MakePrivateFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder.parent_path(), error);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return SystemReason(errno);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return SystemReason(errno);
  if (S_ISLNK(info.st_mode)) return CORVELLA_TEXT("Core", "it is a symbolic link");
  if (!S_ISDIR(info.st_mode)) return CORVELLA_TEXT("Core", "it is not a folder");
  if (info.st_uid != ::getuid()) return CORVELLA_TEXT("Core", "it belongs to another user");
  if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    return SystemReason(errno);
  }
  return {};
}

// A lock file of the folder's, never one reached through a link.
int OpenLockFile(const fs::path& file, int extraFlags) {
  const int fd =
      ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | extraFlags, 0600);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Passes bytes on and keeps their count and hash.
struct HashingSink final : ByteSink {
  explicit HashingSink(ByteSink& next) : target(next) {}
  bool Write(const std::uint8_t* data, std::size_t count) override {
    size += count;
    hash = FileFingerprint::AddToHash(hash, {data, count});
    return target.Write(data, count);
  }
  ByteSink& target;
  std::uint64_t size = 0;
  std::uint64_t hash = FileFingerprint::kHashStart;
};

bool WriteFile(const fs::path& file, const std::string& bytes) {
  AtomicFileWriter writer = AtomicFileWriter::PrivateFile(file.string());
  return writer.Open() &&
         writer.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) &&
         writer.Commit();
}

}  // namespace

fs::path RecoveryStore::DefaultFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state && fs::path(state).is_absolute()) {
    return fs::path(state) / "corvella" / "recovery";
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "state" / "corvella" / "recovery";
  return {};
}

RecoveryStore::RecoveryStore(fs::path folder) : folder_(std::move(folder)) {}

// Destroying the store counts as a clean end and deletes this program's copies, adopted ones
// included.
RecoveryStore::~RecoveryStore() {
  Close();
}

bool RecoveryStore::Open() {
  if (IsOpen()) return true;
  failureReason_ = {};
  if (folder_.empty()) {
    failureReason_ = CORVELLA_TEXT("Core", "no folder for it is known");
    return false;
  }
  failureReason_ = MakePrivateFolder(folder_);
  if (!failureReason_.IsEmpty()) return false;
  owner_ = MakeOwnerName();
  const int fd = OpenLockFile(FileOf(owner_, kLockExtension), O_CREAT | O_EXCL);
  if (fd < 0) {
    failureReason_ = SystemReason(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    failureReason_ = SystemReason(errno);
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

void RecoveryStore::Close() {
  ReleaseOrphans();
  if (!IsOpen()) return;
  std::error_code error;
  // The copies go first and the lock file last, so the lock covers them until they are gone.
  for (const fs::path& file : FilesOf(owner_)) {
    if (!EndsWith(file.filename().string(), kLockExtension)) fs::remove(file, error);
  }
  fs::remove(FileOf(owner_, kLockExtension), error);
  ::close(lockFd_);
  lockFd_ = -1;
}

std::string RecoveryStore::NewCopyName() {
  return owner_ + "." + std::to_string(nextCopy_++);
}

// The extension is appended, not replaced: a copy name already has a dot, and replacing would turn
// "41-ab.1" into "41-ab.PDB" and lose the number.
fs::path RecoveryStore::FileOf(const std::string& name, const char* extension) const {
  return folder_ / (name + extension);
}

// "41-ab.3.PDB" gives "41-ab". "notes.txt" gives "" for its letters and missing dash, and so does
// "41-ab", because a name without a dot has nothing after the owner.
std::string RecoveryStore::OwnerOf(const std::string& fileName) {
  const std::string owner = fileName.substr(0, fileName.find('.'));
  const bool named = !owner.empty() && owner.find('-') != std::string::npos &&
                     owner.find_first_not_of("0123456789abcdef-") == std::string::npos;
  return named && owner.size() < fileName.size() ? owner : std::string();
}

bool RecoveryStore::IsOwnRegularFile(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid();
}

// The owner must not be empty, or the files OwnerOf does not recognise would match. The list is
// complete before it is returned, so callers can remove files while going through it.
std::vector<fs::path> RecoveryStore::FilesOf(const std::string& owner) const {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    if (OwnerOf(it->path().filename().string()) == owner) files.push_back(it->path());
  }
  return files;
}

bool RecoveryStore::WriteCopy(const std::string& name, const DatabaseSnapshot& snapshot,
                              const std::string& originalPath, const RecoveryCopyInfo& info) const {
  if (!IsOpen()) return false;
  if (!WriteFile(FileOf(name, kPathExtension), originalPath)) return false;
  AtomicFileWriter writer = AtomicFileWriter::PrivateFile(FileOf(name, kCopyExtension).string());
  HashingSink hashing(writer);
  if (!writer.Open() || !snapshot.Write(hashing) || !writer.Commit()) return false;
  // Written after the copy, so that it tells what reached the disk.
  RecoveryCopyInfo written = info;
  written.copy.emplace(hashing.size, hashing.hash);
  return WriteFile(FileOf(name, kInfoExtension), written.Text());
}

void RecoveryStore::RemoveCopy(const std::string& name) const {
  std::error_code error;
  fs::remove(FileOf(name, kCopyExtension), error);
  fs::remove(FileOf(name, kPathExtension), error);
  fs::remove(FileOf(name, kInfoExtension), error);
}

std::vector<RecoveryStore::Copy> RecoveryStore::TakeOrphans() {
  std::vector<Copy> copies;
  if (!IsOpen()) return copies;
  // What the killed saves of any program left (the copies' temporary files).
  AtomicFileWriter::RemoveAbandonedFiles(folder_.string());
  std::set<std::string> owners;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string owner = OwnerOf(it->path().filename().string());
    if (!owner.empty() && owner != owner_ && !takenOwners_.count(owner)) owners.insert(owner);
  }
  for (const std::string& owner : owners) {
    // The lock decides: held means the owner runs (or another program is taking it over).
    const fs::path lock = FileOf(owner, kLockExtension);
    std::error_code lockError;
    // A lock that is no file of ours (a link placed there) is never opened, nor created
    // through: it goes.
    if (fs::symlink_status(lock, lockError).type() != fs::file_type::not_found &&
        !IsOwnRegularFile(lock)) {
      fs::remove(lock, lockError);
    }
    const int fd = OpenLockFile(lock, O_CREAT);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;
    }
    takenOwners_[owner] = fd;
    for (const fs::path& file : FilesOf(owner)) {
      const std::string fileName = file.filename().string();
      std::error_code ignored;
      // Anything but a regular file of ours (a link, a pipe) is none of the program's: it
      // goes, and what it leads to stays untouched.  So do half-written files.
      if (!IsOwnRegularFile(file) || fileName.find(".tmp-") != std::string::npos) {
        if (!EndsWith(fileName, kLockExtension)) fs::remove(file, ignored);
        continue;
      }
      // Path and info files whose copy never got written.
      for (const char* extension : {kPathExtension, kInfoExtension}) {
        if (!EndsWith(fileName, extension)) continue;
        const std::string name = fileName.substr(0, fileName.size() - std::strlen(extension));
        if (!IsOwnRegularFile(FileOf(name, kCopyExtension))) fs::remove(file, ignored);
      }
      if (!EndsWith(fileName, kCopyExtension)) continue;
      Copy copy;
      copy.name = fileName.substr(0, fileName.size() - 4);
      copy.file = file;
      copy.written = fs::last_write_time(file, ignored);
      const fs::path pathFile = FileOf(copy.name, kPathExtension);
      const std::optional<std::string> path =
          IsOwnRegularFile(pathFile) ? ReadSmallFile(pathFile, kMaxPathFileSize) : std::nullopt;
      copy.originalPath = path && !path->empty() ? *path : CorvellaPDB::kUntitledFileName;
      const fs::path infoFile = FileOf(copy.name, kInfoExtension);
      if (IsOwnRegularFile(infoFile)) {
        if (auto text = ReadSmallFile(infoFile, kMaxInfoFileSize)) {
          copy.info = RecoveryCopyInfo::Parse(*text);
        }
      }
      copies.push_back(std::move(copy));
    }
  }
  // The copies the user worked on longest ago first.
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    return a.written != b.written ? a.written < b.written : a.name < b.name;
  });
  return copies;
}

std::optional<std::string> RecoveryStore::Adopt(const Copy& copy) {
  if (!IsOpen() || !IsOwnRegularFile(copy.file)) return std::nullopt;
  const std::string name = NewCopyName();
  // The copy's own files only: what is no regular file of ours is written anew.
  if (!WriteFile(FileOf(name, kPathExtension), copy.originalPath) ||
      !WriteFile(FileOf(name, kInfoExtension), copy.info.Text())) {
    return std::nullopt;
  }
  std::error_code error;
  fs::rename(copy.file, FileOf(name, kCopyExtension), error);
  if (error) return std::nullopt;
  fs::remove(FileOf(copy.name, kPathExtension), error);
  fs::remove(FileOf(copy.name, kInfoExtension), error);
  return name;
}

void RecoveryStore::Discard(const Copy& copy) {
  RemoveCopy(copy.name);
}

void RecoveryStore::ReleaseOrphans() {
  for (const auto& [owner, fd] : takenOwners_) {
    const std::vector<fs::path> files = FilesOf(owner);
    // Any file besides the lock keeps the lock file in place; closing the descriptor then frees
    // the owner for a later start.
    const bool onlyLock = std::all_of(files.begin(), files.end(), [](const fs::path& file) {
      return EndsWith(file.filename().string(), kLockExtension);
    });
    std::error_code error;
    // Removed while still locked, so no other program takes over a lock being dropped.
    if (onlyLock) fs::remove(FileOf(owner, kLockExtension), error);
    ::close(fd);
  }
  takenOwners_.clear();
}

}  // namespace corvella
