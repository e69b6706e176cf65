#include "engine/LineEnds.h"

#include <cstddef>

namespace corvella {

namespace {

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

std::string ConvertLineEnds(std::string_view text, int limit, std::string_view lineEnd) {
  std::size_t room = limit < 0 ? std::string::npos : (limit == 0 ? 0 : std::size_t(limit - 1));
  std::string out;
  out.reserve(std::min(room, text.size() * 2));
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsLineEnd(c)) {
      // CR LF and LF CR are one line end; a second CR or LF of the same kind starts a
      // blank line, which must survive being shown and stored again.
      if (i + 1 < text.size() && IsLineEnd(text[i + 1]) && text[i + 1] != c) ++i;
      if (room - out.size() < lineEnd.size()) break;
      out += lineEnd;
    } else {
      if (out.size() >= room) break;
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string StoredLineEnds(std::string_view text, int limit) {
  return ConvertLineEnds(text, limit, "\n");
}

std::string DisplayLineEnds(std::string_view text, int limit) {
  return ConvertLineEnds(text, limit, "\r\n");
}

}  // namespace corvella
