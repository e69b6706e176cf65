/*
 * Keeps recovery copies in a private folder and uses file locks to tell which of them still belong
 * to a running program. Open must succeed first: it picks the owner name that starts the name of
 * every file this program writes, and holds that owner's lock. TakeOrphans then locks the owners
 * that no longer run and lists their copies, Adopt renames one under this program's owner name,
 * Discard deletes one, and ReleaseOrphans drops the locks. Close removes the program's own files,
 * so copies remain only when it was not reached or a removal failed.
 */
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
#include <random>
#include <set>
#include <system_error>

#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "engine/DatabaseSnapshot.h"
#include "handheld/ReadSmallFile.h"

namespace corvella {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCopyExtension = ".PDB";
constexpr const char* kPathExtension = ".path";
constexpr const char* kLockExtension = ".lock";
// A file name is longer than any path a database may have.
constexpr std::uintmax_t kMaxPathFileSize = 4096;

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

// The folder itself must be a real folder of this user's, never a link someone placed.
bool MakePrivateFolder(const fs::path& folder) {
  std::error_code error;
  // An error here is not checked, since mkdir below fails anyway when the parent is missing.
  fs::create_directories(folder.parent_path(), error);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // lstat does not follow links, so a link to a folder is refused as well.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    return false;
  }
  return (info.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
  AtomicFileWriter writer(file.string());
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
  if (folder_.empty() || !MakePrivateFolder(folder_)) return false;
  owner_ = MakeOwnerName();
  // O_EXCL refuses a lock file that already exists. O_CLOEXEC keeps programs started from this one
  // from inheriting the descriptor, which would hold the lock after this program has ended.
  const int fd = ::open(FileOf(owner_, kLockExtension).c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // Set last, so IsOpen is true only while the lock is held.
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
                              const std::string& originalPath) const {
  if (!IsOpen()) return false;
  // The path goes first: a crash between the two writes of a new copy leaves a lone path file,
  // which TakeOrphans deletes, rather than a copy whose origin is unknown.
  if (!WriteFile(FileOf(name, kPathExtension), originalPath)) return false;
  AtomicFileWriter writer(FileOf(name, kCopyExtension).string());
  return writer.Open() && snapshot.Write(writer) && writer.Commit();
}

void RecoveryStore::RemoveCopy(const std::string& name) const {
  std::error_code error;
  fs::remove(FileOf(name, kCopyExtension), error);
  fs::remove(FileOf(name, kPathExtension), error);
}

std::vector<RecoveryStore::Copy> RecoveryStore::TakeOrphans() {
  std::vector<Copy> copies;
  if (!IsOpen()) return copies;
  std::set<std::string> owners;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string owner = OwnerOf(it->path().filename().string());
    // The set names each owner once, however many files it has. Owners taken by an earlier call
    // are passed over, so their copies are not listed twice.
    if (!owner.empty() && owner != owner_ && !takenOwners_.count(owner)) owners.insert(owner);
  }
  for (const std::string& owner : owners) {
    // The lock decides: held means the owner runs (or another program is taking it over).
    const int fd =
        ::open(FileOf(owner, kLockExtension).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;
    }
    // The descriptor stays open in the map, and that is what keeps the lock.
    takenOwners_[owner] = fd;
    for (const fs::path& file : FilesOf(owner)) {
      const std::string fileName = file.filename().string();
      std::error_code ignored;
      // Half-written files, and path files whose copy never got written.
      if (fileName.find(".tmp-") != std::string::npos) {
        // Holding the lock shows that the owner is no longer writing this file.
        fs::remove(file, ignored);
        continue;
      }
      if (EndsWith(fileName, kPathExtension)) {
        const std::string name = fileName.substr(0, fileName.size() - 5);
        if (!fs::exists(FileOf(name, kCopyExtension), ignored)) fs::remove(file, ignored);
        continue;
      }
      if (!EndsWith(fileName, kCopyExtension)) continue;
      Copy copy;
      copy.name = fileName.substr(0, fileName.size() - 4);
      copy.file = file;
      const std::optional<std::string> path =
          ReadSmallFile(FileOf(copy.name, kPathExtension), kMaxPathFileSize);
      copy.originalPath = path && !path->empty() ? *path : CorvellaPDB::kUntitledFileName;
      copies.push_back(std::move(copy));
    }
  }
  // The copies the user worked on longest ago first.
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    // A time that cannot be read comes back as the earliest possible one, so that copy sorts to
    // the front. Equal times fall back to the name.
    std::error_code ignored;
    const auto timeA = fs::last_write_time(a.file, ignored);
    const auto timeB = fs::last_write_time(b.file, ignored);
    return timeA != timeB ? timeA < timeB : a.name < b.name;
  });
  return copies;
}

std::optional<std::string> RecoveryStore::Adopt(const Copy& copy) {
  if (!IsOpen()) return std::nullopt;
  const std::string name = NewCopyName();
  std::error_code error;
  // If this rename fails, nothing has changed and the copy can still be offered again. Once it
  // succeeds the copy belongs to this program, so a path file that cannot be moved is written
  // afresh from the remembered text.
  fs::rename(copy.file, FileOf(name, kCopyExtension), error);
  if (error) return std::nullopt;
  fs::rename(FileOf(copy.name, kPathExtension), FileOf(name, kPathExtension), error);
  if (error) WriteFile(FileOf(name, kPathExtension), copy.originalPath);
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
