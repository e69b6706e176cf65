#pragma once
// File names preset in the export dialogs: the database's path with another extension, and
// names that every common file system takes.

#include <string>

namespace corvella {

// path with everything after the last "." of its file name replaced by extension (no
// dot); a file name without "." gets "." and the extension appended.
std::string WithExtension(const std::string& path, const std::string& extension);

// path with "." and the extension appended when its file name has no "." at all (a name
// typed into a save dialog without an extension); otherwise path as it is.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// name (a file name, no folder) with each character that other systems refuse in a file name
// (control characters and \ / : * ? " < > |) turned into "_", and without trailing blanks
// and dots; "_" when nothing is left.
std::string PortableFileName(const std::string& name);

}  // namespace corvella
