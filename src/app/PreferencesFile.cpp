#include "app/PreferencesFile.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/PreferencesReader.h"
#include "app/PreferencesWriter.h"
#include "handheld/SettingsFolder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace corvella {

std::filesystem::path PreferencesFile::DefaultPath() { return SettingsFolder::File(kFileName); }

void PreferencesFile::ResetPreferences(Preferences& p, FormatSettings& formats) {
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
  formats.dateFormat = 0;
  formats.timeFormat = 0;
  formats.decimalComma = false;
}

void PreferencesFile::ResetPreferences(Preferences& p) {
  ResetPreferences(p, FormatSettings::Process());
}

bool PreferencesFile::ReadPreferences(Preferences& p, FormatSettings& formats,
                                      ScreenSettings screen, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    PreferencesReader::Finish(p, formats, false, false, false);
    return false;
  }
  PreferencesReader::Read(in, p, formats, screen);
  return true;
}

bool PreferencesFile::ReadPreferences(Preferences& p, ScreenSettings screen) {
  return ReadPreferences(p, FormatSettings::Process(), screen, DefaultPath());
}

bool PreferencesFile::WritePreferences(const Preferences& p, const FormatSettings& formats,
                                       const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;

  const std::string text = PreferencesWriter::Format(p, formats, kLineEnd);
  std::filesystem::path temp = file;
  temp += ".tmp";
  std::FILE* out = std::fopen(temp.string().c_str(), "wb");
  if (!out) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  written = std::fflush(out) == 0 && written;
#ifndef _WIN32
  written = ::fsync(::fileno(out)) == 0 && written;  // on disk before it replaces the old file
#endif
  written = std::fclose(out) == 0 && written;
  if (written) std::filesystem::rename(temp, file, error);
  if (!written || error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

bool PreferencesFile::WritePreferences(const Preferences& p) {
  if (!SettingsFolder::EnsureExists()) return false;
  return WritePreferences(p, FormatSettings::Process(), DefaultPath());
}

}  // namespace corvella
