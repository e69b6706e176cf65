#pragma once
// File names preset in the export dialogs: the database's path with another extension.

#include <string>

namespace corvella {

// path with everything after the last "." of its file name replaced by extension (no
// dot); a file name without "." gets "." and the extension appended.
std::string WithExtension(const std::string& path, const std::string& extension);

}  // namespace corvella
