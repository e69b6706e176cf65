#pragma once
// The bytes of a whole file, read-only: mapped into memory when the file is a regular
// file (no copy, no zeroing), read into a buffer otherwise (pipes, special files).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace corvella {

class MappedFile {
 public:
  // Files larger than this are refused.
  static constexpr std::uint64_t kMaximumSize = std::uint64_t{1} << 31;

  // Nothing when the file cannot be opened or read, is a folder, or is too large; error
  // (when given) then receives the system's error number for it.
  static std::unique_ptr<MappedFile> Open(const std::string& path, int* error = nullptr);
  // The same for a regular file only: anything else (a pipe, a device, a folder) is refused
  // with EINVAL before a byte is read, and a pipe is never waited for.
  static std::unique_ptr<MappedFile> OpenRegular(const std::string& path, int* error = nullptr);
  // A file's worth of bytes that are already in memory (tests, fuzzing).
  static std::unique_ptr<MappedFile> FromBytes(std::string bytes);

  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view Text() const { return {data_, size_}; }
  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(data_), size_};
  }
  std::size_t Size() const { return size_; }

 private:
  MappedFile() = default;
  static std::unique_ptr<MappedFile> OpenFile(const std::string& path, bool regularOnly,
                                              int* error);

  const char* data_ = "";
  std::size_t size_ = 0;
  void* mapping_ = nullptr;  // from mmap, or nullptr
  std::string buffer_;       // the bytes when not mapped
};

}  // namespace corvella
