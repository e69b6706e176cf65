#pragma once
// Reads the Palm desktop's user file users.dat: per user its 16-bit number ("magic"), its
// name and the name of its subfolder of the core folder.  Layout: doc/users_dat_format.md.
// Only the bytes the layout names are read; a file that ends early gives the users read
// completely before the end.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace corvella {

struct UsersDatEntry {
  std::uint16_t magic = 0;
  std::string name;
  std::string subfolder;
};

class UsersDatReader {
 public:
  // Larger files are not read: 255 users need far less.
  static constexpr std::uintmax_t kMaxFileSize = 4u * 1024u * 1024u;

  static std::vector<UsersDatEntry> Parse(std::span<const std::uint8_t> bytes);
  // Reads the file; missing, unreadable or too large gives no users.
  static std::vector<UsersDatEntry> ReadFile(const std::filesystem::path& file);
};

}  // namespace corvella
