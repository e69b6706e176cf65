/*
 * Cuts and joins path texts, and does the few file operations the handheld folders need. Join does
 * not check its parts, so a name from outside data has to pass StaysInside first. File system
 * errors come back as false.
 */
#include "handheld/HandheldPaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/AtomicFileWriter.h"
#include "engine/RegularFile.h"

namespace corvella {

std::string HandheldPaths::Join(std::string_view base, std::string_view part) {
  std::string joined(base);
  joined += '/';
  joined += part;
  return joined;
}

std::string HandheldPaths::WithoutTrailingSeparators(std::string_view folder) {
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
    folder.remove_suffix(1);
  return std::string(folder);
}

bool HandheldPaths::StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::size_t start = 0;
  // With <= the empty part after a closing separator is still looked at, then start passes the
  // size and the loop ends. Only a whole part counts: "a/..b" is accepted, "a\.." is refused.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string HandheldPaths::FileName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string HandheldPaths::Folder(std::string_view path) {
  std::size_t slash = path.rfind('/');
  // A file directly under the root, "/x", gives "" just as a bare "x" does.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

bool HandheldPaths::FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool HandheldPaths::SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

bool HandheldPaths::CopyReplacing(const std::string& source, const std::string& target) {
  RegularFile in(source);
  if (!in.IsOpen()) return false;
  AtomicFileWriter writer(target);
  if (!writer.Open()) return false;
  std::vector<std::uint8_t> buffer(1 << 16);
  std::uint64_t offset = 0;
  for (;;) {
    const std::size_t got = in.ReadAt(offset, buffer.data(), buffer.size());
    // Tested before the zero count, so that a failed read is not taken for the end and a short
    // copy committed.
    if (in.Error() != 0) return false;
    if (got == 0) break;
    if (!writer.Write(buffer.data(), got)) return false;
    offset += got;
  }
  return writer.Commit();
}

}  // namespace corvella
