#pragma once
// What the frame asks of the handheld integration and of the program around it.  Every hook
// may be left empty: the frame then behaves as on a machine without synchronisation software
// (no handheld users, no synchronised folders) and writes nothing at exit.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace corvella {

class AllUserData;
class LinkedSaveInstaller;

struct FrameServices {
  // Name of the first handheld user whose database folder occurs in the path, or "".
  std::function<std::string(const std::string& path)> findUserNameForPath;
  // The file exists and lies directly in a folder that a conduit synchronises.
  std::function<bool(const std::string& path)> isInSyncedFolder;
  // The path lies in a Pocket PC partner's install folder while that conduit is present.
  std::function<bool(const std::string& path)> isInPocketPCInstallFolder;
  // The synchronised twin of a file in a Pocket PC install folder, or "".
  std::function<std::string(const std::string& path)> findSyncedEquivalent;
  // Whether any handheld user is known.
  std::function<bool()> anyHandheldUser;
  // The handheld users as they are now (the install dialog and the database browser).
  std::function<std::unique_ptr<AllUserData>()> readHandheldUsers;
  // Installs a file for the named user at once.
  std::function<void(const std::string& path, const std::string& userName)> installForUser;
  // The program that opens documents and web addresses for the plug-ins (the desktop's
  // opener); empty: none is started.
  std::string documentOpener;
  // Writes the preferences file; called when the frame closes.
  std::function<void()> writePreferences;
  // Records the program's location for the synchronisation software; called at exit.
  std::function<void()> writeCurrentPath;
  // The preferences file the Preferences command reads and writes; empty: the program's
  // own file in the settings folder.
  std::filesystem::path preferencesFile;
  // Adds a database file that was opened or saved to the desktop's recently used files;
  // empty: the desktop's list is not touched.
  std::function<void(const std::string& path)> addRecentFile;
  // Installs a linked database saved by an operation on it (may be null).
  LinkedSaveInstaller* linkedInstaller = nullptr;
  // The person's own keys for the commands (ShortcutFile); empty: the scheme's keys, and
  // Configure Shortcuts keeps its changes for the run only.
  std::filesystem::path shortcutsFile;
  // The private folder for the working copies of databases with unsaved changes
  // (RecoveryStore); empty: the frame keeps none and offers none.
  std::filesystem::path recoveryFolder;
};

}  // namespace corvella
