/*
 * Moves the preferences and the text-form formats between memory and one file on disk. Reading
 * loads the whole text and hands it to PreferencesReader; writing builds the whole text with
 * PreferencesWriter and passes it to an atomic writer. The short overloads supply the process-wide
 * FormatSettings, and those that touch the disk also the default path. Reading resets nothing, so
 * a caller that wants defaults for keys the file lacks calls ResetPreferences first.
 */
#include "app/PreferencesFile.h"

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "app/PreferencesReader.h"
#include "app/PreferencesWriter.h"
#include "engine/AtomicFileWriter.h"
#include "handheld/ReadSmallFile.h"
#include "handheld/SettingsFolder.h"

namespace corvella {

namespace {

// Far more than any preferences file holds; a larger one is not read.
constexpr std::uintmax_t kMaximumFileSize = 16 << 20;

}  // namespace

std::filesystem::path PreferencesFile::DefaultPath() { return SettingsFolder::File(kFileName); }

void PreferencesFile::ResetPreferences(Preferences& p, FormatSettings& formats) {
  // The defaults come from the member initialisers of Preferences, but the copying is by hand: a
  // new member keeps its old value on reset until it gets a line here.
  const Preferences defaults;
  p.csvSeparator = defaults.csvSeparator;
  p.exportLinkedAs = defaults.exportLinkedAs;
  p.minimizeToTray = defaults.minimizeToTray;
  p.autoInstall = defaults.autoInstall;
  p.autoSaveFiles = defaults.autoSaveFiles;
  p.remindOnInstall = defaults.remindOnInstall;
  p.overwriteWithoutAsking = defaults.overwriteWithoutAsking;
  p.importMode = defaults.importMode;
  p.commandLinePassword = defaults.commandLinePassword;
  p.plugIns = defaults.plugIns;
  p.gridFont = defaults.gridFont;
  p.undoMemoryMegabytes = defaults.undoMemoryMegabytes;
  formats.dateFormat = 0;
  formats.timeFormat = 0;
  formats.decimalComma = false;
}

void PreferencesFile::ResetPreferences(Preferences& p) {
  ResetPreferences(p, FormatSettings::Process());
}

bool PreferencesFile::ReadPreferences(Preferences& p, FormatSettings& formats,
                                      ScreenSettings screen, const std::filesystem::path& file) {
  // Only a regular file is read: a pipe in its place would hold the start for ever.
  std::error_code error;
  const std::optional<std::string> text =
      std::filesystem::exists(file, error) ? ReadSmallFile(file, kMaximumFileSize) : std::nullopt;
  if (!text) {
    // Three false flags mean no option line was seen, so tray, auto install and auto save end up
    // off.
    PreferencesReader::Finish(p, formats, false, false, false);
    return false;
  }
  std::istringstream in(*text);
  PreferencesReader::Read(in, p, formats, screen);
  return true;
}

bool PreferencesFile::ReadPreferences(Preferences& p, ScreenSettings screen) {
  return ReadPreferences(p, FormatSettings::Process(), screen, DefaultPath());
}

bool PreferencesFile::WritePreferences(const Preferences& p, const FormatSettings& formats,
                                       const std::filesystem::path& file) {
  std::error_code error;
  // A bare file name has no parent, and creating an empty path would fail. An existing folder sets
  // no error, so the error is tested, not the result.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;

  const std::string text = PreferencesWriter::Format(p, formats, kLineEnd);
  AtomicFileWriter writer(file.string());
  if (!writer.Open()) return false;
  writer.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return writer.Commit();
}

bool PreferencesFile::WritePreferences(const Preferences& p) {
  if (!SettingsFolder::EnsureExists()) return false;
  return WritePreferences(p, FormatSettings::Process(), DefaultPath());
}

}  // namespace corvella
