/*
 * Checks a file's type and size before opening it, then reads it whole and checks the result
 * again.
 */
#include "handheld/ReadSmallFile.h"

#include <fstream>
#include <iterator>

namespace corvella {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file,
                                         std::uintmax_t maxBytes) {
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  // Tested before error, because a missing file may set error as well and must still read as
  // empty.
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
  auto size = std::filesystem::file_size(file, error);
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The file may have grown since its size was read.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty result means failure, so callers can tell it from an empty file.
  if (in.bad() || text.size() > maxBytes) return std::nullopt;
  return text;
}

}  // namespace corvella
