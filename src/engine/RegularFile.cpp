#include "engine/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace corvella {

RegularFile::RegularFile(const std::string& path) {
  // O_NONBLOCK: opening a pipe does not wait for a writer; O_NOCTTY: a terminal never
  // becomes ours.  Both change nothing for a regular file, which is all that is kept.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  if (::fstat(fd, &status_) != 0) {
    error_ = errno;
  } else if (S_ISDIR(status_.st_mode)) {
    error_ = EISDIR;
  } else if (!S_ISREG(status_.st_mode)) {
    error_ = kNotRegular;
  }
  if (error_ != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t RegularFile::ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) {
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd_, data + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = errno;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool RegularFile::ReadWhole(std::unique_ptr<std::uint8_t[]>& data, std::size_t& size,
                            std::uint64_t maxSize) {
  if (fd_ < 0) return false;
  if (Size() > maxSize) {
    error_ = EFBIG;
    return false;
  }
  const auto expected = static_cast<std::size_t>(Size());
  data.reset(new (std::nothrow) std::uint8_t[expected > 0 ? expected : 1]);
  if (!data) {
    error_ = ENOMEM;
    return false;
  }
  size = ReadAt(0, data.get(), expected);
  if (error_ != 0) return false;
  // A file that another program cut short, grew or rewrote meanwhile is not what was
  // opened: its bytes may be half old, half new.
  struct stat now {};
  std::uint8_t beyond = 0;
  if (size != expected || ::fstat(fd_, &now) != 0 || now.st_size != status_.st_size ||
      now.st_mtim.tv_sec != status_.st_mtim.tv_sec ||
      now.st_mtim.tv_nsec != status_.st_mtim.tv_nsec || ReadAt(expected, &beyond, 1) != 0) {
    error_ = kChanged;
    return false;
  }
  return true;
}

std::string RegularFile::Reason(int error) {
  switch (error) {
    case kNotRegular:
      return "Not a regular file (a pipe, a device or a socket)";
    case kChanged:
      return "The file changed while it was read";
    default:
      return std::strerror(error);
  }
}

}  // namespace corvella
