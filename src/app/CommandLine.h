#pragma once
// Reading the program's arguments (without the program name) into CommandLineOptions.
// Keywords are found anywhere inside an argument, letter case ignored, and tested in a
// fixed order: the first that matches decides what the argument does.  Values in braces
// may have been split at blanks by the shell; they are joined again with one blank.

#include <cstddef>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"

namespace corvella {

// Starts a window program of its own even when one runs already in the desktop session.
inline constexpr const char* kNewInstanceOption = "--new-instance";

// A single argument containing ".pdb" only names a database to open; anything else is
// walked for keywords.  An argument that is exactly --new-instance is taken out first.
// Does not run the conversion.
CommandLineOptions ProcessCommandLine(const std::vector<std::string>& arguments);

// Reads the braced value that starts in arguments[index] (or the first argument after it
// holding "{") into destination, and returns the index of the last argument it consumed.
// When no "}" follows, destination becomes empty and the last index is returned.
std::size_t ReadBracedValue(const std::vector<std::string>& arguments, std::size_t index,
                            std::string& destination);

// The conversion keywords, CONVERT:... then COMMAND:..., as the scan knows them.
std::vector<std::string> ConversionKeywords();

// Case-insensitive search of an ASCII keyword anywhere in text.
bool ContainsNoCase(const std::string& text, const std::string& keyword);

}  // namespace corvella
