/*
 * Appends JSON strings and numbers to a caller's buffer, copying unescaped bytes in whole runs and
 * formatting numbers with std::to_chars, which ignores the locale.
 */
#include "exchange/JsonText.h"

#include <charconv>
#include <cmath>

namespace corvella {

void JsonText::AppendString(std::string& out, std::string_view utf8) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plain = 0;  // the start of the run of bytes taken as they are
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Bytes from 0x80 up pass unchanged, so UTF-8 sequences stay whole.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(utf8, plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
        break;
    }
  }
  out.append(utf8, plain, utf8.size() - plain);
  out += '"';
}

void JsonText::AppendNumber(std::string& out, std::int64_t number) {
  // The longest value, -9223372036854775808, takes 20 characters.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out.append(buffer, result.ptr);
}

void JsonText::AppendNumber(std::string& out, double number) {
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  // The shortest form of a double needs at most 24 characters.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out.append(buffer, result.ptr);
}

}  // namespace corvella
