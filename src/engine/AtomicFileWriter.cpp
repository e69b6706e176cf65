#include "engine/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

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

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : targetPath_(std::move(targetPath)) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Open() {
  Abandon();
  failed_ = false;
  // Keep the target's permissions; a new file gets the usual ones (0666 less umask).
  mode_t mode = 0666;
  struct stat existing {};
  if (::stat(targetPath_.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string candidate = targetPath_ + ".tmp-" + RandomSuffix();
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (mode != 0666) ::fchmod(fd, mode);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      ::close(fd);
      ::unlink(candidate.c_str());
      return false;
    }
    tempPath_ = candidate;
    std::setvbuf(file_, nullptr, _IOFBF, kWriteBuffer);
    return true;
  }
  return false;
}

bool AtomicFileWriter::Write(const std::uint8_t* data, std::size_t size) {
  if (!file_ || failed_) return false;
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
  return !failed_;
}

bool AtomicFileWriter::Commit() {
  if (!file_) return false;
  bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  if (ok && std::rename(tempPath_.c_str(), targetPath_.c_str()) == 0) {
    tempPath_.clear();
    return true;
  }
  Abandon();
  return false;
}

void AtomicFileWriter::Abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

}  // namespace corvella
