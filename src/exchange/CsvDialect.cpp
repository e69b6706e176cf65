#include "exchange/CsvDialect.h"

namespace corvella {

char CsvSeparatorFrom(std::string_view storedSetting) {
  return storedSetting.empty() ? kDefaultCsvSeparator : storedSetting.front();
}

bool CsvValueNeedsQuotes(std::string_view value, char separator) {
  for (char c : value) {
    if (c == '"' || c == separator || c == '\r' || c == '\n') return true;
  }
  return false;
}

void AppendCSVValue(std::string& out, std::string_view value, bool forceQuotes, char separator) {
  const bool quoted = forceQuotes || CsvValueNeedsQuotes(value, separator);
  if (quoted) out.push_back('"');
  for (char c : value) {
    if (c == '\n') {
      out.append("\r\n");
    } else {
      if (quoted && c == '"') out.push_back('"');
      out.push_back(c);
    }
  }
  if (quoted) out.push_back('"');
}

std::string QuoteCSVValue(std::string_view value, bool forceQuotes, char separator) {
  std::string out;
  out.reserve(value.size() + 2);
  AppendCSVValue(out, value, forceQuotes, separator);
  return out;
}

}  // namespace corvella
