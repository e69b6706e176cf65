#pragma once
// The preferences file "CV.INI" in the settings folder: reset to defaults, read, write.

#include <filesystem>
#include <string_view>

#include "app/Preferences.h"
#include "engine/FormatSettings.h"

namespace corvella {

class PreferencesFile {
 public:
  static constexpr const char* kFileName = "CV.INI";
#ifdef _WIN32
  static constexpr std::string_view kLineEnd = "\r\n";
#else
  static constexpr std::string_view kLineEnd = "\n";
#endif

  // SettingsFolder / "CV.INI".
  static std::filesystem::path DefaultPath();

  // The values that are reset at start-up and around the preferences dialog: separator,
  // the three formats, export-linked-as, the option flags, remind on install, overwrite,
  // import mode, command-line password, plug-ins and grid font.  The dialog settings,
  // window placement and reopen history are left alone.
  static void ResetPreferences(Preferences& preferences, FormatSettings& formats);
  static void ResetPreferences(Preferences& preferences);  // with FormatSettings::Process()

  // Reads the file when there is one (true) and then applies the after-reading rules in
  // any case, so a missing file leaves the defaults.  Never shows anything.
  static bool ReadPreferences(Preferences& preferences, FormatSettings& formats,
                              ScreenSettings screen, const std::filesystem::path& file);
  // The program's file into the process-wide text-form preferences.
  static bool ReadPreferences(Preferences& preferences, ScreenSettings screen);

  // Writes the whole file through a temporary file in the same folder that is renamed over
  // the old one, so a failed write leaves the old file as it was.  Creates the folder.
  // False when the file could not be written; never shows anything.
  static bool WritePreferences(const Preferences& preferences, const FormatSettings& formats,
                               const std::filesystem::path& file);
  // The program's file from the process-wide text-form preferences.
  static bool WritePreferences(const Preferences& preferences);
};

}  // namespace corvella
