#pragma once
// Texts written into markup (XML, HTML and the workbook's parts): the one place where
// & < > become entities, with the choices each file format needs about line breaks,
// control characters and the character set.  Stored texts are Windows-1252 bytes; the
// XML files are UTF-8, the HTML file declares Windows-1252 and keeps the bytes.

#include <string>
#include <string_view>

namespace corvella {

class MarkupText {
 public:
  struct Rules {
    bool utf8 = false;               // Windows-1252 bytes become UTF-8; else bytes stay as they are
    bool xmlCharactersOnly = false;  // control characters XML 1.0 cannot hold are dropped
    bool crLfLineEnds = false;       // each LF not already after a CR becomes CR LF
    bool crAsReference = false;      // CR as &#13; (an XML reader drops a bare CR)
    bool attribute = false;          // an attribute value: also " and LF, tab as references
  };

  constexpr explicit MarkupText(Rules rules) : rules_(rules) {
    for (int c = 0; c < 256; ++c) plain_[c] = IsPlain(static_cast<unsigned char>(c));
  }

  // Appends text written by these rules: &, < and > as entities (an entity already in the
  // text has its ampersand escaped again).
  void Append(std::string& out, std::string_view text) const;

 private:
  // Whether the byte is copied as it is (in runs, without looking at it again).
  constexpr bool IsPlain(unsigned char c) const {
    switch (c) {
      case '&':
      case '<':
      case '>':
        return false;
      case '"':
        return !rules_.attribute;
      case '\n':
        return !rules_.attribute && !rules_.crLfLineEnds;
      case '\r':
        return !rules_.crAsReference;
      case '\t':
        return !rules_.attribute;
      default:
        if (c >= 0x80) return !rules_.utf8;
        return c >= 0x20 || !rules_.xmlCharactersOnly;
    }
  }

  Rules rules_;
  bool plain_[256] = {};
};

// HTML: & < > only; line ends and every other byte as stored.
inline constexpr MarkupText kHtmlMarkup{{}};
// HTML cells: the same with each LF as CR LF.
inline constexpr MarkupText kHtmlLinesMarkup{{.crLfLineEnds = true}};
// The XML export's element texts: UTF-8, line ends as CR LF.
inline constexpr MarkupText kXmlLinesMarkup{
    {.utf8 = true, .xmlCharactersOnly = true, .crLfLineEnds = true}};
// Workbook cell texts: UTF-8, every CR kept as a reference.
inline constexpr MarkupText kXmlTextMarkup{
    {.utf8 = true, .xmlCharactersOnly = true, .crAsReference = true}};
// Workbook attribute values that are UTF-8 already (read from a part).
inline constexpr MarkupText kUtf8AttributeMarkup{
    {.xmlCharactersOnly = true, .crAsReference = true, .attribute = true}};

}  // namespace corvella
