#include "app/FileFingerprint.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "exchange/MappedFile.h"

namespace corvella {

std::optional<FileFingerprint> FileFingerprint::Of(const std::string& path) {
  const std::unique_ptr<MappedFile> file = MappedFile::OpenRegular(path);
  if (!file) return std::nullopt;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  FileFingerprint print;
  print.size = file->Size();
  print.modifiedNs =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  print.hash = AddToHash(kHashStart, file->Bytes());
  return print;
}

std::uint64_t FileFingerprint::AddToHash(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string FileFingerprint::Text() const {
  char text[80];
  std::snprintf(text, sizeof text, "%" PRIu64 " %" PRId64 " %016" PRIx64, size, modifiedNs, hash);
  return text;
}

std::optional<FileFingerprint> FileFingerprint::Parse(const std::string& text) {
  FileFingerprint print;
  int used = 0;
  if (std::sscanf(text.c_str(), "%" SCNu64 " %" SCNd64 " %" SCNx64 "%n", &print.size,
                  &print.modifiedNs, &print.hash, &used) != 3 ||
      static_cast<std::size_t>(used) != text.size()) {
    return std::nullopt;
  }
  return print;
}

}  // namespace corvella
