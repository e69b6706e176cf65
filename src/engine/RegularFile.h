#pragma once
// A file opened for reading only when it is a regular file: a folder, a pipe, a device or a
// socket is refused before a byte is read, and opening never waits (a pipe without a
// writer would hold the program for ever, a device may never end).  Every reader of
// outside files opens them through this; MappedFile reads whole ones into memory with it.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace corvella {

class RegularFile {
 public:
  // Reasons besides the system's error numbers (which are all positive).
  static constexpr int kNotRegular = -1;  // a pipe, a device, a socket
  static constexpr int kChanged = -2;     // rewritten or cut short while it was read

  // Opens path; IsOpen tells whether it worked and Error why not.
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Why the open or the last read failed: an errno value, kNotRegular or kChanged; 0 when
  // nothing failed.
  int Error() const { return error_; }
  // The size when opened.
  std::uint64_t Size() const { return static_cast<std::uint64_t>(status_.st_size); }
  const struct stat& Status() const { return status_; }

  // Reads up to size bytes at offset; the number read, fewer at the end of the file or on a
  // failure (Error then says which).
  std::size_t ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size);
  // Reads the whole file into memory (Size() bytes, not zero-filled first); false when it
  // is larger than maxSize (EFBIG), cannot be read, or changed while it was read.
  bool ReadWhole(std::unique_ptr<std::uint8_t[]>& data, std::size_t& size,
                 std::uint64_t maxSize);

  // The system's words for an error from Error().
  static std::string Reason(int error);

 private:
  int fd_ = -1;
  int error_ = 0;
  struct stat status_ {};
};

}  // namespace corvella
