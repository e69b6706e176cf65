#pragma once
// The comma separated dialect that export writes and import reads back: one separator
// character (a comma unless the preferences say otherwise), CR LF line ends, and values
// quoted when they must be or when the caller forces it.

#include <string>
#include <string_view>

namespace corvella {

inline constexpr char kDefaultCsvSeparator = ',';

// The separator for a stored preference text: its first character, a comma when empty.
char CsvSeparatorFrom(std::string_view storedSetting);

// True when the value holds a double quote, the separator, a CR or an LF.
bool CsvValueNeedsQuotes(std::string_view value, char separator);

// The text written to the file for one value.  Quoted when forced or needed; inside quotes
// every double quote is doubled.  An empty forced value becomes two double quotes.  Each LF
// becomes CR LF; a CR already present is written unchanged.
std::string QuoteCSVValue(std::string_view value, bool forceQuotes, char separator);

// QuoteCSVValue appended to out, without a temporary string.
void AppendCSVValue(std::string& out, std::string_view value, bool forceQuotes, char separator);

}  // namespace corvella
