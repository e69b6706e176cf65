/*
 * Turns shortcut settings into lines of text and back, and carries that text to and from disk.
 * Read hands at most kMaxBytes to Parse, and Write saves what Format returns. Both directions use
 * the same tests for command names and key texts; the limits on how many commands and keys are
 * kept apply only in Parse.
 */
#include "app/ShortcutFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "engine/AtomicFileWriter.h"
#include "handheld/SettingsFolder.h"

namespace corvella {

namespace {

constexpr std::string_view kSchemeKey = "SCHEME";

bool IsCommandName(std::string_view name) {
  if (name.empty() || name.size() > ShortcutFile::kMaxNameLength) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // A letter first keeps a name from being taken for a # comment, and the set below leaves out =,
  // which ends a name.
  if (!letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

// Printable: no control characters (UTF-8 letters of a key's name pass).
bool IsKeyText(std::string_view key) {
  if (key.size() > ShortcutFile::kMaxKeyLength) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    // Where char is signed, UTF-8 bytes are negative and would fail the test against 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7F;
  });
}

}  // namespace

std::filesystem::path ShortcutFile::DefaultPath() {
  return SettingsFolder::File(kFileName);
}

ShortcutSettings ShortcutFile::Parse(std::string_view text) {
  ShortcutSettings settings;
  text = text.substr(0, std::min(text.size(), kMaxBytes));
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack its line feed: for "Copy=F5" end is 7, the size, so 7 bytes go and
    // not 8.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // The first = splits, so a key may hold one: Zoom=Ctrl+= gives the key Ctrl+=.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, equals);
    const std::string_view key = line.substr(equals + 1);
    // Tested first because SCHEME would pass as a command name too.
    if (name == kSchemeKey) {
      if (auto scheme = ShortcutSchemes::FromName(std::string(key))) settings.scheme = *scheme;
      continue;
    }
    if (!IsCommandName(name) || !IsKeyText(key)) continue;
    auto entry = std::find_if(settings.changed.begin(), settings.changed.end(),
                              [&](const auto& change) { return change.first == name; });
    if (entry == settings.changed.end()) {
      if (settings.changed.size() == kMaxCommands) continue;
      settings.changed.emplace_back(std::string(name), std::vector<std::string>{});
      entry = settings.changed.end() - 1;
    }
    // The entry exists by now even for "Copy=", whose empty list means no keys rather than the
    // scheme's.
    if (!key.empty() && entry->second.size() < kMaxKeysPerCommand) entry->second.emplace_back(key);
  }
  return settings;
}

std::string ShortcutFile::Format(const ShortcutSettings& settings) {
  std::string text =
      "# Corvella Desktop keyboard shortcuts, written by File > Configure Shortcuts.\n"
      "# The scheme, then each command whose keys differ from it, one line per key\n"
      "# (\"Command=\" alone: the command has no key).\n";
  text += std::string(kSchemeKey) + "=" + ShortcutSchemes::Name(settings.scheme) + "\n";
  for (const auto& [command, keys] : settings.changed) {
    if (!IsCommandName(command)) continue;
    bool written = false;
    for (const std::string& key : keys) {
      if (key.empty() || !IsKeyText(key)) continue;
      text += command + "=" + key + "\n";
      written = true;
    }
    // Without this line the command would be read back as unchanged and get its scheme keys again.
    if (!written) text += command + "=\n";
  }
  return text;
}

std::optional<ShortcutSettings> ShortcutFile::Read(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the stream's fail state, so the count tells what was read;
  // an empty file gives default settings.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return Parse(text);
}

bool ShortcutFile::Write(const ShortcutSettings& settings, const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // create_directories returns false for a folder that already exists, so the error code is tested
  // instead.
  if (error) return false;
  const std::string text = Format(settings);
  AtomicFileWriter writer(file.string());
  if (!writer.Open()) return false;
  writer.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return writer.Commit();
}

}  // namespace corvella
