#include "engine/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace corvella {

namespace {

constexpr std::size_t kWriteBuffer = 1 << 20;
constexpr std::string_view kTempPrefix = ".cvtmp-";

std::string RandomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, 61);
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kChars[pick(device)];
  return suffix;
}

// Eight hexadecimal digits that stand for a target's name in its temporary names (FNV-1a):
// a save removes only what earlier saves of the same file left.
std::string TargetTag(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
  return text;
}

// The process and target tag of a temporary name ".cvtmp-<pid>-<tag>-<random>".
bool ParseTemporaryName(std::string_view name, long& pid, std::string_view& tag) {
  if (!name.starts_with(kTempPrefix)) return false;
  name.remove_prefix(kTempPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10) return false;
  pid = 0;
  for (const char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return false;
    pid = pid * 10 + (c - '0');
  }
  name.remove_prefix(dash + 1);
  if (name.size() != 8 + 1 + 6 || name[8] != '-') return false;
  tag = name.substr(0, 8);
  return pid > 0;
}

bool ProcessIsGone(long pid) {
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetPath, bool syncToDisk)
    : targetPath_(std::move(targetPath)), syncToDisk_(syncToDisk) {}

AtomicFileWriter AtomicFileWriter::PrivateFile(std::string targetPath) {
  AtomicFileWriter writer(std::move(targetPath));
  writer.private_ = true;
  return writer;
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : targetPath_(std::move(other.targetPath_)),
      replacedPath_(std::move(other.replacedPath_)),
      targetName_(std::move(other.targetName_)),
      tempName_(std::exchange(other.tempName_, {})),
      syncToDisk_(other.syncToDisk_),
      private_(other.private_),
      searchLeftovers_(other.searchLeftovers_),
      direct_(other.direct_),
      syncDirect_(other.syncDirect_),
      fd_(std::exchange(other.fd_, -1)),
      folderFd_(std::exchange(other.folderFd_, -1)),
      buffer_(std::move(other.buffer_)),
      failed_(other.failed_),
      errorNumber_(other.errorNumber_),
      fileSize_(other.fileSize_) {}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

std::string AtomicFileWriter::ReplacedFile(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path file = path;
  std::error_code error;
  // A chain of links ends at the file; a loop of links is refused by the open.
  for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(file, error); ++hop) {
    fs::path next = fs::read_symlink(file, error);
    if (error) break;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return file.string();
}

bool AtomicFileWriter::IsTemporaryName(std::string_view fileName) {
  long pid = 0;
  std::string_view tag;
  return ParseTemporaryName(fileName, pid, tag);
}

std::string AtomicFileWriter::FailureReason() const {
  if (errorNumber_ == kNotAFile) return "Not a file that can be written (a socket)";
  return errorNumber_ == 0 ? std::string() : std::generic_category().message(errorNumber_);
}

bool AtomicFileWriter::Fail(int errorNumber) {
  if (errorNumber_ == 0) errorNumber_ = errorNumber != 0 ? errorNumber : EIO;
  failed_ = true;
  return false;
}

bool AtomicFileWriter::Open() {
  Abandon();
  failed_ = false;
  errorNumber_ = 0;
  fileSize_ = 0;
  direct_ = false;
  syncDirect_ = false;
  if (private_) {
    // Whatever has the name is replaced by the rename, a link itself: nothing is followed.
    struct stat there {};
    if (::lstat(targetPath_.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) return Fail(EISDIR);
    return OpenReplacement(nullptr);
  }
  // What is there decides, seen through every link (also the system's own, such as
  // /dev/stdout, whose target has no path).
  struct stat existing {};
  if (::stat(targetPath_.c_str(), &existing) != 0) {
    if (errno != ENOENT) return Fail(errno);  // a loop of links, a folder that is a file
    return OpenReplacement(nullptr);
  }
  if (S_ISDIR(existing.st_mode)) return Fail(EISDIR);
  if (S_ISSOCK(existing.st_mode)) return Fail(kNotAFile);
  if (!S_ISREG(existing.st_mode)) {
    syncDirect_ = S_ISBLK(existing.st_mode);
    return OpenDirect();
  }
  // As the system would decide for writing into it: a read-only file is not replaced.
  if (::faccessat(AT_FDCWD, targetPath_.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
  return OpenReplacement(&existing);
}

bool AtomicFileWriter::OpenDirect() {
  // A pipe waits here for its reader, as it would for cp.
  const int fd = ::open(targetPath_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Fail(errno);
  fd_ = fd;
  direct_ = true;
  buffer_.reserve(kWriteBuffer);
  return true;
}

bool AtomicFileWriter::OpenReplacement(const struct stat* existing) {
  namespace fs = std::filesystem;
  // Through a symbolic link the link's target is replaced and the link stays: a database
  // kept in one folder and linked from another stays shared.
  replacedPath_ = private_ ? targetPath_ : ReplacedFile(targetPath_);
  const fs::path replaced = replacedPath_;
  targetName_ = replaced.filename().string();
  if (targetName_.empty()) return Fail(EISDIR);
  const std::string folder = replaced.has_parent_path() ? replaced.parent_path().string() : ".";
  folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) return Fail(errno);
  const std::string tag = TargetTag(targetName_);
  if (searchLeftovers_) RemoveAbandoned(folderFd_, tag);
  const std::string prefix =
      std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + tag + "-";
  // A new file gets the usual permissions (0666 less the umask); the replacement of an
  // existing one is the owner's alone until it has the old file's owner and mode.
  const mode_t createMode = existing || private_ ? 0600 : 0666;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string candidate = prefix + RandomSuffix();
    const int fd = ::openat(folderFd_, candidate.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail(errno);
    }
    // Held while this process writes: a later save does not take the file for abandoned.
    ::flock(fd, LOCK_EX | LOCK_NB);
    fd_ = fd;
    tempName_ = std::move(candidate);
    if (existing) {
      // The owner can be kept only by the superuser, the group by its members: where the
      // system refuses, the file is the writer's as any new file would be.
      if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
      }
      if (::fchmod(fd, existing->st_mode & 07777) != 0) return Fail(errno);
    }
    buffer_.reserve(kWriteBuffer);
    return true;
  }
  return Fail(EEXIST);
}

void AtomicFileWriter::RemoveAbandonedFiles(const std::string& folder) {
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  RemoveAbandoned(folderFd, {});
  ::close(folderFd);
}

void AtomicFileWriter::RemoveAbandoned(int folderFd, std::string_view tag) {
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* folder = ::fdopendir(listFd);
  if (!folder) {
    ::close(listFd);
    return;
  }
  const long self = static_cast<long>(::getpid());
  while (const dirent* entry = ::readdir(folder)) {
    long pid = 0;
    std::string_view entryTag;
    if (!ParseTemporaryName(entry->d_name, pid, entryTag) || (!tag.empty() && entryTag != tag) ||
        pid == self || !ProcessIsGone(pid)) {
      continue;
    }
    // The lock tells a process of another namespace or machine that still writes it.
    const int fd = ::openat(folderFd, entry->d_name,
                            O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

bool AtomicFileWriter::Flush() {
  const bool ok = WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
  return ok;
}

bool AtomicFileWriter::WriteOut(const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (!failed_ && done < size) {
    ssize_t written = ::write(fd_, data + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Fail(written < 0 ? errno : ENOSPC);  // a full disk, a file size limit, an I/O error
    } else {
      done += static_cast<std::size_t>(written);
    }
  }
  // Writeback of what was written starts now, while the rest is prepared, so that the
  // fsync at the end waits only for the last part.
#if defined(__linux__)
  if (syncToDisk_ && !direct_ && !failed_ && done > 0) {
    ::sync_file_range(fd_, static_cast<off_t>(fileSize_), static_cast<off_t>(done),
                      SYNC_FILE_RANGE_WRITE);
  }
#endif
  fileSize_ += done;
  return !failed_;
}

bool AtomicFileWriter::Write(const std::uint8_t* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (buffer_.size() + size > kWriteBuffer && !Flush()) return false;
  // A large piece goes out as it is, without a copy into the buffer.
  if (size >= kWriteBuffer / 4) return Flush() && WriteOut(data, size);
  buffer_.insert(buffer_.end(), data, data + size);
  return true;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  bool ok = Flush();
  const bool sync = syncToDisk_ && (!direct_ || syncDirect_);
  if (ok && sync && ::fsync(fd_) != 0) ok = Fail(errno);
  // A file system may report a failed write only here (NFS, a full quota).
  if (::close(fd_) != 0 && ok) ok = Fail(errno);
  fd_ = -1;
  if (direct_ || !ok) {
    Abandon();
    return ok;
  }
  if (::renameat(folderFd_, tempName_.c_str(), folderFd_, targetName_.c_str()) != 0) {
    Fail(errno);
    Abandon();
    return false;
  }
  tempName_.clear();
  // The rename is durable only once the folder that records it is.
  if (syncToDisk_ && ::fsync(folderFd_) != 0) ok = Fail(errno);
  CloseFolder();
  return ok;
}

void AtomicFileWriter::CloseFolder() {
  if (folderFd_ >= 0) {
    ::close(folderFd_);
    folderFd_ = -1;
  }
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  buffer_.clear();
  if (!tempName_.empty()) {
    ::unlinkat(folderFd_, tempName_.c_str(), 0);
    tempName_.clear();
  }
  CloseFolder();
  direct_ = false;
}

}  // namespace corvella
