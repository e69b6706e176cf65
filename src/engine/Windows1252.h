#pragma once
// Windows-1252, the single-byte character set of every stored text, and its conversion
// to and from Unicode for the Qt boundary.  The five positions the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number, so
// every byte string survives a round trip through Unicode unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvella {

class Windows1252 {
 public:
  // Bytes that came back from Unicode, with the characters that have no byte: each of
  // them (and each malformed UTF-8 sequence, reported as U+FFFD) was stored as '?'.
  struct Encoded {
    std::string bytes;
    std::u32string unmappable;
    bool IsLossless() const { return unmappable.empty(); }
  };

  static char32_t ToCodePoint(unsigned char byte);
  // The byte for a code point, or -1 when the code page has none.
  static int FromCodePoint(char32_t codePoint);

  static std::u32string ToUtf32(std::string_view bytes);
  static std::string ToUtf8(std::string_view bytes);
  // ToUtf8 appended to out.
  static void AppendUtf8(std::string& out, std::string_view bytes);
  // One code point appended to out as UTF-8 (the caller makes sure it is a valid one).
  static void AppendCodePoint(std::string& out, char32_t codePoint);

  static Encoded FromUtf32(std::u32string_view text);
  static Encoded FromUtf8(std::string_view utf8);

  // FromUtf8 appended to out, counting the characters that became '?' instead of listing
  // them.  One pass, with room made once: runs of ASCII are copied eight bytes at a time.
  // With stopAtMalformed it stops at the first malformed sequence and says so (out then
  // holds what came before it).
  struct Appended {
    std::size_t replaced = 0;
    bool malformed = false;
    bool aboveAscii = false;  // the text held a byte above 127
  };
  static Appended AppendFromUtf8(std::string& out, std::string_view utf8, bool stopAtMalformed);
  // True when utf8 is well-formed UTF-8 (no stray or missing continuation bytes, no
  // overlong forms, surrogates or values past U+10FFFF).
  static bool IsValidUtf8(std::string_view utf8);
};

}  // namespace corvella
