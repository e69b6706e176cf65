/*
 * Works out the settings folder from the environment on each call, creating it only in
 * EnsureExists(). A variable set to an empty string counts as unset.
 */
#include "handheld/SettingsFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace corvella {

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}
}  // namespace

std::filesystem::path SettingsFolder::Path() {
  if (auto home = Env("CORVELLA_HOME"); !home.empty()) return home;
  if (auto config = Env("XDG_CONFIG_HOME"); !config.empty())
    return std::filesystem::path(config) / "corvella";
  if (auto home = Env("HOME"); !home.empty())
    return std::filesystem::path(home) / ".config" / "corvella";
  // Relative, so it depends on the working directory.
  return std::filesystem::path(".corvella");
}

std::filesystem::path SettingsFolder::File(const std::string& name) { return Path() / name; }

bool SettingsFolder::EnsureExists() {
  std::error_code error;
  auto path = Path();
  if (std::filesystem::is_directory(path, error)) return true;
  std::filesystem::create_directories(path, error);
  // The folder is tested again because create_directories also returns false, without an error,
  // when nothing had to be created.
  return !error && std::filesystem::is_directory(path, error);
}

}  // namespace corvella
