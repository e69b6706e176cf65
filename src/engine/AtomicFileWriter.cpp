#include "engine/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace corvella {

namespace {

constexpr std::size_t kWriteBuffer = 1 << 20;

std::string RandomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, 61);
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kChars[pick(device)];
  return suffix;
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
      tempPath_(std::exchange(other.tempPath_, {})),
      syncToDisk_(other.syncToDisk_),
      private_(other.private_),
      fd_(std::exchange(other.fd_, -1)),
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
  // A chain of links ends at the file; a loop of links is left to fail at the rename.
  for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(file, error); ++hop) {
    fs::path next = fs::read_symlink(file, error);
    if (error) break;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return file.string();
}

std::string AtomicFileWriter::FailureReason() const {
  return errorNumber_ == 0 ? std::string() : std::generic_category().message(errorNumber_);
}

bool AtomicFileWriter::Fail(int errorNumber) {
  if (errorNumber_ == 0) errorNumber_ = errorNumber != 0 ? errorNumber : EIO;
  return false;
}

bool AtomicFileWriter::Open() {
  Abandon();
  failed_ = false;
  errorNumber_ = 0;
  // Through a symbolic link the link's target is replaced and the link stays: a database
  // kept in one folder and linked from another stays shared.
  // A private file is renamed over whatever has its name: the rename replaces a link itself.
  replacedPath_ = private_ ? targetPath_ : ReplacedFile(targetPath_);
  // Keep the target's permissions; a new file gets the usual ones (0666 less umask).
  mode_t mode = private_ ? 0600 : 0666;
  struct stat existing {};
  if (!private_ && ::stat(replacedPath_.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string candidate = replacedPath_ + ".tmp-" + RandomSuffix();
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    private_ ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail(errno);
    }
    if (mode != 0666) ::fchmod(fd, mode);
    fd_ = fd;
    fileSize_ = 0;
    tempPath_ = candidate;
    buffer_.reserve(kWriteBuffer);
    return true;
  }
  return Fail(EEXIST);
}

bool AtomicFileWriter::Flush() {
  std::size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;  // a full disk, a file size limit, an I/O error
      Fail(written < 0 ? errno : ENOSPC);
    } else {
      done += static_cast<std::size_t>(written);
    }
  }
  // Writeback of what was written starts now, while the rest is prepared, so that the
  // fsync at the end waits only for the last part.
#if defined(__linux__)
  if (syncToDisk_ && !failed_ && done > 0) {
    ::sync_file_range(fd_, static_cast<off_t>(fileSize_), static_cast<off_t>(done),
                      SYNC_FILE_RANGE_WRITE);
  }
#endif
  fileSize_ += done;
  buffer_.clear();
  return !failed_;
}

bool AtomicFileWriter::Write(const std::uint8_t* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (buffer_.size() + size > kWriteBuffer && !Flush()) return false;
  if (size >= kWriteBuffer) {
    buffer_.assign(data, data + size);
    return Flush();
  }
  buffer_.insert(buffer_.end(), data, data + size);
  return true;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  bool ok = Flush();
  if (ok && syncToDisk_ && ::fsync(fd_) != 0) ok = Fail(errno);
  if (::close(fd_) != 0) ok = Fail(errno);
  fd_ = -1;
  if (ok && std::rename(tempPath_.c_str(), replacedPath_.c_str()) == 0) {
    tempPath_.clear();
    return true;
  }
  if (ok) Fail(errno);
  Abandon();
  return false;
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  buffer_.clear();
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

}  // namespace corvella
