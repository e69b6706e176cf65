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
  if (!forceQuotes && !CsvValueNeedsQuotes(value, separator)) {
    out.append(value);  // no quote and no LF inside: written as it is
    return;
  }
  out.push_back('"');
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c != '"' && c != '\n') continue;
    out.append(value, runStart, i - runStart);
    out.append(c == '"' ? "\"\"" : "\r\n");
    runStart = i + 1;
  }
  out.append(value, runStart);
  out.push_back('"');
}

std::string QuoteCSVValue(std::string_view value, bool forceQuotes, char separator) {
  std::string out;
  out.reserve(value.size() + 2);
  AppendCSVValue(out, value, forceQuotes, separator);
  return out;
}

}  // namespace corvella
