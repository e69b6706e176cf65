#pragma once
// Where exports, printed files and saves are suggested: beside the database's own file; for
// a database never saved, in the folder last written to by an export or a save, else in the
// person's documents folder.  Suggested names hold no character other systems refuse.

#include <string>

namespace corvella {

class CorvellaPDB;

class OutputLocation {
 public:
  // A file was written (an export, a printed file, a saved database): its folder is the one
  // suggested next for a database without a folder of its own.
  void Remember(const std::string& writtenPath);
  // The folder last written to, else the documents folder (the home folder without one).
  std::string Folder() const;
  // The database's path, or for a database never saved its suggested file name in Folder();
  // the file name made portable.  Exports replace its extension.
  std::string BasePath(const CorvellaPDB& database) const;

 private:
  std::string lastFolder_;
};

}  // namespace corvella
