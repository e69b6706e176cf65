#pragma once
// The "Pre&ferences" command without its window: reload the stored preferences, let the
// dialog edit copies of them, and on OK write the file and reload it, so the values in use
// equal what was written.

#include <filesystem>
#include <functional>

#include "app/Preferences.h"
#include "engine/FormatSettings.h"

namespace corvella {

class PreferencesCommand {
 public:
  enum class Outcome { Confirmed, ConfirmedNotSaved, Cancelled };

  // Shows the preferences dialog over the copies; returns 1 for OK, anything else cancels.
  using ShowDialog = std::function<int(Preferences& copy, FormatSettings& formatsCopy)>;

  // Cancel leaves every value as the file holds it (the dialog only ever saw copies).  When
  // the file cannot be written the confirmed values stay in use rather than being replaced
  // by the old file's (ConfirmedNotSaved); nothing is shown.  The caller then shows or
  // hides the tray icon by preferences.minimizeToTray and applies the grid font.
  static Outcome Run(Preferences& preferences, FormatSettings& formats,
                     const std::filesystem::path& file, const ShowDialog& showDialog);
};

}  // namespace corvella
