/*
 * Opens the file, settles the case of a missing one first, then returns its bytes unchanged as a
 * string.
 */
#include "handheld/ReadSmallFile.h"

#include <cerrno>
#include <memory>

#include "engine/RegularFile.h"

namespace corvella {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file,
                                         std::uintmax_t maxBytes) {
  RegularFile input(file.string());
  // ENOTDIR means a parent in the path is no folder, so the file cannot exist either.
  if (input.Error() == ENOENT || input.Error() == ENOTDIR) return std::string();
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t size = 0;
  if (!input.ReadWhole(data, size, maxBytes)) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(data.get()), size);
}

}  // namespace corvella
