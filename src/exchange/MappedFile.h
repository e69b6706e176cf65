#pragma once
// The bytes of a whole regular file, read into memory.  They are a copy of the program's
// own: another program that rewrites or truncates the file meanwhile cannot change them or
// take them away (records read where they lie stay valid), and a change made while the
// file was being read is noticed and refused.  Only regular files are read (RegularFile):
// a pipe, a device or a folder is refused without waiting.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/RegularFile.h"

namespace corvella {

class MappedFile {
 public:
  // Files larger than this are refused.
  static constexpr std::uint64_t kMaximumSize = std::uint64_t{1} << 31;

  // Nothing when the file cannot be opened or read, is no regular file, is too large or
  // changed while it was read; error (when given) then receives the reason, an errno value
  // or one of RegularFile's (RegularFile::Reason words it).
  static std::unique_ptr<MappedFile> OpenRegular(const std::string& path, int* error = nullptr);
  // The same for a file already open, for readers that check its first bytes before
  // reading the rest.
  static std::unique_ptr<MappedFile> ReadRegular(RegularFile& file, int* error = nullptr);
  // A file's worth of bytes that are already in memory (tests, fuzzing).
  static std::unique_ptr<MappedFile> FromBytes(std::string bytes);

  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view Text() const { return {data_, size_}; }
  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(data_), size_};
  }
  std::size_t Size() const { return size_; }

 private:
  MappedFile() = default;

  const char* data_ = "";
  std::size_t size_ = 0;
  std::unique_ptr<std::uint8_t[]> read_;  // the bytes read from a file
  std::string buffer_;                    // the bytes given
};

}  // namespace corvella
