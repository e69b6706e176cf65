#pragma once
// The preferences the frame window and its list views read while they run.  The program's
// preferences file fills them at start-up and receives them back when the frame closes.

#include <string>

#include "app/ReopenHistory.h"

namespace corvella {

struct FrameSettings {
  bool autoSaveFiles = false;      // close saves a changed database without asking
  bool minimizeToTray = false;     // minimising hides the window behind the tray icon
  bool autoInstallToUser = false;  // a saved file is installed for the user of its folder
  std::string fontName = "Arial";  // data font of grids and lists (Windows-1252)
  int fontSize = 10;
  ReopenHistory::Entries history;
};

}  // namespace corvella
