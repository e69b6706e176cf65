#pragma once
// Translates the program's file-dialog filters ("Name (*.X)|*.X|Name (*.Y)|*.Y") into the
// form Qt's file dialog takes ("Name (*.X *.x);;Name (*.Y *.y)").  Every file dialog of the
// program goes through here (FileChooser) so that the rule lives in one place.

#include <string>
#include <vector>

namespace corvella {

class FileDialogFilter {
 public:
  struct Entry {
    std::string name;                   // "PDB Files (*.PDB)"
    std::vector<std::string> patterns;  // "*.PDB"
  };

  // Pairs of name and pattern list; a trailing name without patterns is kept with none.
  static std::vector<Entry> Parse(const std::string& filter);

  // One Qt filter per entry, the patterns in brackets after the name.  "*.*" becomes "*"
  // because on this system a file need not have an extension.  Each pattern is followed by
  // its small- and capital-letter forms: the desktop's own dialogs match letter case, and
  // handheld files come as "BIRDS.PDB" as often as "birds.pdb".
  static std::vector<std::string> ToQtFilters(const std::string& filter);

  // Whether a file name matches one of the patterns ('*' and '?' wildcards), letter case
  // ignored, as file names are compared throughout the program.
  static bool Matches(const std::string& fileName, const std::vector<std::string>& patterns);
};

}  // namespace corvella
