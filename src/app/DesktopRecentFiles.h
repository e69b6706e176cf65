#pragma once
// The desktop's list of recently used files ($XDG_DATA_HOME/recently-used.xbel, the
// freedesktop bookmark format that file choosers and desktops read), kept through GLib.

#include <string>

namespace corvella {

class DesktopRecentFiles {
 public:
  static constexpr const char* kMimeType = "application/x-corvella-pdb";
  static constexpr const char* kApplication = "Corvella Desktop";
  static constexpr const char* kCommand = "corvella %f";

  // The list's file: $XDG_DATA_HOME/recently-used.xbel, else ~/.local/share/...; empty when
  // neither variable gives a folder.  Read anew on every call.
  static std::string ListFile();
  // Adds path (made absolute) to the list, or marks it used again, with the database file
  // type and this program.  Writes the list through a temporary file and a rename.  A list
  // that cannot be read as bookmarks is left alone: it holds other programs' entries.
  // Returns whether the list was written.
  static bool Add(const std::string& path);
};

}  // namespace corvella
