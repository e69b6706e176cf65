#pragma once
// The person's own keys, kept in the settings folder beside CV.INI but never in it (other
// programs read CV.INI as it is).  A text file: comment lines start with "#"; "SCHEME=" names
// the scheme; every other line is "Command=Key", one line per key, the primary key first;
// "Command=" alone says the command has no key.  Only commands whose keys differ from the
// scheme's are written, so that a key a later version adds reaches everyone who kept theirs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/ShortcutSettings.h"

namespace corvella {

class ShortcutFile {
 public:
  static constexpr const char* kFileName = "shortcuts.ini";
  // What is read of a file; the rest is not.
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  static constexpr std::size_t kMaxNameLength = 64;
  static constexpr std::size_t kMaxKeyLength = 64;
  // Commands and keys of a command beyond these are passed over (far more than there are).
  static constexpr std::size_t kMaxCommands = 256;
  static constexpr std::size_t kMaxKeysPerCommand = 8;

  // SettingsFolder / "shortcuts.ini".
  static std::filesystem::path DefaultPath();

  // The settings in the text; a line that is no setting (an unknown scheme, a bad command
  // name, an overlong or unprintable key) is passed over.
  static ShortcutSettings Parse(std::string_view text);
  static std::string Format(const ShortcutSettings& settings);

  // Nothing when there is no regular file to read.
  static std::optional<ShortcutSettings> Read(const std::filesystem::path& file);
  // Through a temporary file renamed over the old one (a failed write leaves the old file);
  // creates the folder.  False when the file could not be written.
  static bool Write(const ShortcutSettings& settings, const std::filesystem::path& file);
};

}  // namespace corvella
