#pragma once
// The one folder that holds the program's settings: the preferences file "CV.INI" and the
// registry file "registry.reg".  It is $CORVELLA_HOME when that is set, otherwise
// $XDG_CONFIG_HOME/corvella, falling back to ~/.config/corvella.  Nothing is created until
// something is written (EnsureExists).

#include <filesystem>

namespace corvella {

class SettingsFolder {
 public:
  // The folder's path; it may not exist yet.
  static std::filesystem::path Path();
  // Path() / name.
  static std::filesystem::path File(const std::string& name);
  // Creates the folder (and its parents) when missing; false when that failed.
  static bool EnsureExists();
};

}  // namespace corvella
