/*
 * Builds and takes apart path texts by plain text work, and goes to the file system only to test
 * for a file, compare two files or copy one. The text methods do not check that a path exists, so
 * a caller may use them on files still to be created.
 */
#include "handheld/HandheldPaths.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/AtomicFileWriter.h"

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
  // Whole parts are compared, so "a/../b" is refused at its second part while "a..b" passes. With
  // <= a name ending in a separator gets one last empty part, which is harmless.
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
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

bool HandheldPaths::FileExists(const std::string& path) {
  // The error_code overload turns a failed lookup into false instead of an exception.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool HandheldPaths::SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

bool HandheldPaths::CopyReplacing(const std::string& source, const std::string& target) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) return false;
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  AtomicFileWriter writer(target);
  if (!writer.Open()) return false;
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last block is usually short and sets the stream's end state, so the count is taken and
    // written before the loop tests the stream again.
    auto got = static_cast<std::size_t>(in.gcount());
    if (got > 0 && !writer.Write(reinterpret_cast<const std::uint8_t*>(buffer.data()), got))
      return false;
  }
  // A read error also ends the loop; testing bad() first keeps a partly read source from replacing
  // target.
  return !in.bad() && writer.Commit();
}

}  // namespace corvella
