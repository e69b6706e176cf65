#include "handheld/HandheldPaths.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace corvella {

std::string HandheldPaths::Join(std::string_view base, std::string_view part) {
  std::string joined(base);
  joined += '/';
  joined += part;
  return joined;
}

std::string HandheldPaths::WithoutTrailingSeparators(std::string_view folder) {
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
  return std::string(folder);
}

bool HandheldPaths::StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::size_t start = 0;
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
  std::random_device random;
  std::filesystem::path temp;
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = Folder(target) + "/." + FileName(target) + ".tmp" + std::to_string(random());
    if (!std::filesystem::exists(temp, error)) break;
  }
  if (!std::filesystem::copy_file(source, temp, std::filesystem::copy_options::none, error) ||
      error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  std::filesystem::rename(temp, target, error);
  if (error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace corvella
