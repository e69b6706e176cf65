#include "exchange/LinkedDatabaseFile.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/CaseInsensitive.h"
#include "engine/CorvellaPDB.h"
#include "engine/SystemText.h"

namespace corvella {

namespace {

namespace fs = std::filesystem;

// A folder of handheld databases holds a few hundred files; the cap keeps a scan of a
// huge folder from reading the header of every file in it.
constexpr std::size_t kMaxScannedFiles = 20000;

bool IsSafeDatabaseName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

bool HasDatabaseName(const fs::path& file, const std::string& name) {
  PdbHeader header;
  return CorvellaPDB::ReadPdbHeader(file.string(), header) == 1 && header.Name() == name;
}

bool HasPdbExtension(const fs::path& file) {
  return CaseInsensitive::Equal(file.extension().string(), ".PDB");
}

// The regular files of the folder, sorted by name so that a scan is repeatable.
std::vector<fs::path> ListFolder(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    files.push_back(it->path());
    if (files.size() >= kMaxScannedFiles) break;
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The file called fileName in the folder whose header carries name: the exact spelling
// first, then any spelling that differs only in letter case.
std::optional<fs::path> FindNamedFile(const std::vector<fs::path>& files,
                                      const std::string& fileName, const std::string& name) {
  for (const auto& file : files) {
    if (file.filename().string() == fileName && HasDatabaseName(file, name)) return file;
  }
  for (const auto& file : files) {
    const std::string candidate = file.filename().string();
    if (candidate != fileName && CaseInsensitive::Equal(candidate, fileName) &&
        HasDatabaseName(file, name)) {
      return file;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindLinkedDatabaseFile(const std::string& databaseName,
                                                  const std::string& referencePath) {
  // A database never saved has no folder to look in.
  if (!IsSafeDatabaseName(databaseName) || referencePath.empty()) return std::nullopt;
  const fs::path folder = fs::path(referencePath).parent_path();
  const std::vector<fs::path> files = ListFolder(folder);

  // The stored name written as the system writes file names.
  const std::string fileName = SystemText::FromStored(databaseName);
  if (auto file = FindNamedFile(files, fileName + ".PDB", databaseName)) {
    return file->string();
  }
  std::string underscored = fileName;
  std::replace(underscored.begin(), underscored.end(), ' ', '_');
  if (auto file = FindNamedFile(files, underscored + ".PDB", databaseName)) {
    return file->string();
  }
  for (const auto& file : files) {
    if (HasPdbExtension(file) && HasDatabaseName(file, databaseName)) return file.string();
  }
  return std::nullopt;
}

}  // namespace corvella
