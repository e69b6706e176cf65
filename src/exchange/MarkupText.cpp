/*
 * Escapes text for markup by copying runs of plain bytes whole and handling only the bytes between
 * them one by one. The plain_ table, filled from the rules at construction, decides where a run
 * stops, so a byte it marks plain never reaches the switch.
 */
#include "exchange/MarkupText.h"

#include "engine/Windows1252.h"

namespace corvella {

void MarkupText::Append(std::string& out, std::string_view text) const {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && plain_[static_cast<unsigned char>(text[end])]) ++end;
    out.append(text.data() + at, end - at);
    if (end == text.size()) break;
    const unsigned char c = static_cast<unsigned char>(text[end]);
    at = end + 1;
    if (c >= 0x80) {
      // A run of bytes above 127 (only special when they become UTF-8).
      while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80) ++at;
      Windows1252::AppendUtf8(out, text.substr(end, at - end));
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        if (rules_.attribute) {
          out += "&#10;";
        } else {
          // Looks back in the input, not in out: "a\nb\r\nc" becomes "a\r\nb\r\nc", and an LF that
          // starts the text gets a CR whatever out already ends with.
          if (rules_.crLfLineEnds && (end == 0 || text[end - 1] != '\r')) out += '\r';
          out += '\n';
        }
        break;
      case '\r':
        out += rules_.crAsReference ? "&#13;" : "\r";
        break;
      case '\t':
        out += rules_.attribute ? "&#9;" : "\t";
        break;
      default:  // another control character
        if (!rules_.xmlCharactersOnly) out += static_cast<char>(c);
        break;
    }
  }
}

}  // namespace corvella
