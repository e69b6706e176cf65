#pragma once
// What a file was at one moment: its size, modification time and a hash of its bytes, so
// that a later look tells whether it is still the same file (another program may have
// replaced or rewritten it meanwhile).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvella {

struct FileFingerprint {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // nanoseconds since 1970
  std::uint64_t hash = 0;       // FNV-1a of the bytes

  // The fingerprint of a regular file; nothing when it is missing, unreadable or no
  // regular file.
  static std::optional<FileFingerprint> Of(const std::string& path);

  // The hash of bytes given in parts: start with kHashStart, add each part in turn.
  static constexpr std::uint64_t kHashStart = 14695981039346656037ull;
  static std::uint64_t AddToHash(std::uint64_t hash, std::span<const std::uint8_t> bytes);

  // "size modified hash", and back (nothing for any other text).
  std::string Text() const;
  static std::optional<FileFingerprint> Parse(const std::string& text);

  bool operator==(const FileFingerprint&) const = default;
};

}  // namespace corvella
