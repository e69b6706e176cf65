#include "exchange/MarkupText.h"

#include "engine/Windows1252.h"

namespace corvella {

void AppendMarkup(std::string& out, std::string_view text, const MarkupStyle& style) {
  const bool* plain = style.PlainBytes();
  const MarkupStyle::Rules& rules = style.Get();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && plain[static_cast<unsigned char>(text[end])]) ++end;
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
        if (rules.attribute) {
          out += "&#10;";
        } else {
          if (rules.crLfLineEnds && (end == 0 || text[end - 1] != '\r')) out += '\r';
          out += '\n';
        }
        break;
      case '\r':
        out += rules.crAsReference ? "&#13;" : "\r";
        break;
      case '\t':
        out += rules.attribute ? "&#9;" : "\t";
        break;
      default:  // another control character
        if (!rules.xmlCharactersOnly) out += static_cast<char>(c);
        break;
    }
  }
}

}  // namespace corvella
