#pragma once
// Finding the other database of a Link, Linked or DB Popup field on disk.  Only the
// folder of the database that holds the field is searched.

#include <optional>
#include <string>

namespace corvella {

// The file of the database called databaseName beside referencePath:
//   1. <folder>/<name>.PDB whose header carries that name,
//   2. the same with every blank of the name written as "_",
//   3. the first *.PDB of the folder (by file name) whose header carries that name.
// The header name must match exactly (letter case included); file names are matched
// without regard to letter case, as the handheld's desktop folders are.  A name that is
// empty or holds a path separator, a drive colon or ".." finds nothing: the name comes
// from a file and must not lead outside the folder.  An empty referencePath (a database
// that has no file yet) finds nothing.
std::optional<std::string> FindLinkedDatabaseFile(const std::string& databaseName,
                                                  const std::string& referencePath);

}  // namespace corvella
