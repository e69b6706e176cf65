#pragma once
// The macro words of plug-in texts (command, parameters, file), replaced when a plug-in
// runs: the active database's name and paths, the file of the previous action, or a file
// the person picks.  Words match with exact letter case; every occurrence is replaced; a
// replacement is never searched again for macro words.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "engine/UserPrompts.h"

namespace corvella {

class PlugInMacros {
 public:
  // Texts are cut to this length, and a replacement that would make one longer is not
  // made (the macro word stays).
  static constexpr std::size_t kMaxText = 1024;
  static constexpr const char* kBrowseFilter =
      "All Files (*.*)|*.*|CSV Files (*.CSV)|*.CSV|PDB Files (*.PDB)|*.PDB";

  // database may be null (no active database): DATABASENAME, CURRENTFILENAMEONLY and
  // CURRENTFILENAME then stay as they are.  BROWSEOPENFILENAME and BROWSESAVEFILENAME
  // show a file dialog (the save dialog asks before replacing a file); a cancelled dialog
  // replaces its word by nothing.  PREVIOUSACTIONFILENAME becomes previousFile, which then
  // becomes the file picked in a dialog, when one was.
  static std::string ExpandMacros(const std::string& text, const CorvellaPDB* database,
                                  std::string& previousFile, UserPrompts& prompts);

  // The same over several texts at once, as one: each dialog is shown at most once and its
  // file goes into every text that asks for it.  Used for the words of a command line,
  // each expanded by itself so that a replacement stays inside its word.
  static std::vector<std::string> ExpandMacros(const std::vector<std::string>& texts,
                                               const CorvellaPDB* database,
                                               std::string& previousFile, UserPrompts& prompts);

  // The database's path without its extension ("/d/Parts.PDB" -> "/d/Parts").
  static std::string PathWithoutExtension(const std::string& path);
};

}  // namespace corvella
