/*
 * Edits the preferences on copies and takes them over only after OK. Each reload resets first,
 * because reading changes only what the file has lines for: without the reset, a bold font would
 * stay bold.
 */
#include "app/PreferencesCommand.h"

#include "app/PreferencesFile.h"

namespace corvella {

PreferencesCommand::Outcome PreferencesCommand::Run(Preferences& preferences,
                                                    FormatSettings& formats,
                                                    const std::filesystem::path& file,
                                                    const ShowDialog& showDialog) {
  PreferencesFile::ResetPreferences(preferences, formats);
  PreferencesFile::ReadPreferences(preferences, formats, ScreenSettings::Skip, file);

  Preferences copy = preferences;
  FormatSettings formatsCopy = formats;
  // An empty showDialog counts as Cancel; the values just reloaded stay in use.
  if (!showDialog || showDialog(copy, formatsCopy) != 1) return Outcome::Cancelled;

  preferences = copy;
  formats = formatsCopy;
  if (!PreferencesFile::WritePreferences(preferences, formats, file)) {
    return Outcome::ConfirmedNotSaved;
  }
  PreferencesFile::ResetPreferences(preferences, formats);
  PreferencesFile::ReadPreferences(preferences, formats, ScreenSettings::Skip, file);
  return Outcome::Confirmed;
}

}  // namespace corvella
