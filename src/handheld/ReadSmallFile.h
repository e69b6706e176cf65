#pragma once
// Reads a small settings or list file whole.  A file that does not exist reads as empty;
// one that is not a regular file, cannot be read or is larger than maxBytes gives nothing,
// so a damaged or hostile file never fills the memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace corvella {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file,
                                         std::uintmax_t maxBytes);

}  // namespace corvella
