/*
 * Presents the whole contents of a file as one read-only block of memory. Open and OpenRegular
 * both go through OpenFile, which maps a regular file and collects the bytes in buffer_ when the
 * file is of another kind or the mapping fails. data_ and size_ describe the result either way,
 * while mapping_ is set only for a mapping and so tells the destructor whether to unmap.
 */
#include "exchange/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace corvella {
namespace {

// Closes the descriptor when leaving scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, int* error) {
  return OpenFile(path, false, error);
}

std::unique_ptr<MappedFile> MappedFile::OpenRegular(const std::string& path, int* error) {
  return OpenFile(path, true, error);
}

std::unique_ptr<MappedFile> MappedFile::OpenFile(const std::string& path, bool regularOnly,
                                                 int* error) {
  // The error number arrives by value, so it is taken before closing the descriptor on return can
  // change errno.
  auto fail = [error](int number) -> std::unique_ptr<MappedFile> {
    if (error) *error = number;
    return nullptr;
  };
  // Without O_NONBLOCK opening a pipe waits for a writer; a regular file reads the same.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0))};
  if (file.fd < 0) return fail(errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fail(errno);
  if (S_ISDIR(info.st_mode)) return fail(EISDIR);
  if (regularOnly && !S_ISREG(info.st_mode)) return fail(EINVAL);
  std::unique_ptr<MappedFile> result(new MappedFile());
  if (S_ISREG(info.st_mode)) {
    if (static_cast<std::uint64_t>(info.st_size) > kMaximumSize) return fail(EFBIG);
    result->size_ = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty file keeps the default empty data_.
    if (result->size_ == 0) return result;
    // Populated at once: one call instead of a page fault per page read later.
    void* mapping =
        ::mmap(nullptr, result->size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd, 0);
    // The mapping stays valid after the descriptor is closed on return.
    if (mapping != MAP_FAILED) {
      result->mapping_ = mapping;
      result->data_ = static_cast<const char*>(mapping);
      return result;
    }
    result->size_ = 0;
  }
  // Not mappable: read until the end, within the size limit.
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(errno);
    if (got == 0) break;
    if (result->buffer_.size() + static_cast<std::size_t>(got) > kMaximumSize) return fail(EFBIG);
    result->buffer_.append(chunk, static_cast<std::size_t>(got));
  }
  // Set only after the loop, because each append may move the buffer's bytes.
  result->data_ = result->buffer_.data();
  result->size_ = result->buffer_.size();
  return result;
}

std::unique_ptr<MappedFile> MappedFile::FromBytes(std::string bytes) {
  std::unique_ptr<MappedFile> result(new MappedFile());
  result->buffer_ = std::move(bytes);
  // Taken from buffer_ after the move, since a short string keeps its bytes inside the string
  // object itself.
  result->data_ = result->buffer_.data();
  result->size_ = result->buffer_.size();
  return result;
}

MappedFile::~MappedFile() {
  if (mapping_ != nullptr) ::munmap(mapping_, size_);
}

}  // namespace corvella
