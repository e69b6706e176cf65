/*
 * Compares two paths in steps, first as spelled, then normalised, and last by asking the file
 * system whether both lead to one file.
 */
#include "engine/SameFile.h"

#include <filesystem>
#include <system_error>

#include "engine/CaseInsensitive.h"

namespace corvella {

std::string SameFile::Normal(const std::string& path) {
  std::error_code error;
  std::filesystem::path normal = std::filesystem::weakly_canonical(path, error);
  if (error) normal = std::filesystem::path(path).lexically_normal();
  return normal.string();
}

bool SameFile::Equal(const std::string& a, const std::string& b) {
  // An empty path equals nothing, not even another empty path.
  if (a.empty() || b.empty()) return false;
  if (CaseInsensitive::Equal(a, b)) return true;
  if (CaseInsensitive::Equal(Normal(a), Normal(b))) return true;
  std::error_code error;
  // An error, as when neither file exists, counts as different.
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace corvella
