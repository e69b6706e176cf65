#include "engine/Windows1252.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvella {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char32_t kReplacement = 0xFFFD;

// The range of c picks one to four bytes, six payload bits in each continuation byte: 0x20AC
// becomes E2 82 AC.
void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at utf8[i]; advances i.  Malformed input (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, truncated
// sequences) gives U+FFFD and consumes one byte, so decoding always moves on.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  int length = 0;
  char32_t c = 0;
  // The smallest code point that needs this length. C0 80 decodes to 0, which is below 0x80, so it
  // is refused as overlong.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // Callers pass i below the size, so the subtraction cannot wrap; the test keeps the loop below
  // inside the text.
  if (utf8.size() - i < static_cast<std::size_t>(length)) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  // The whole sequence is skipped only after every check has passed. E2 82 41 fails at its third
  // byte and so gives U+FFFD for E2, U+FFFD for 82, and then A.
  i += length;
  return c;
}

// The UTF-8 form of every byte, made once.
struct Utf8Form {
  std::array<char, 3> bytes{};
  std::uint8_t length = 0;
};
const std::array<Utf8Form, 256> kUtf8Forms = [] {
  std::array<Utf8Form, 256> forms{};
  for (int b = 0; b < 256; ++b) {
    std::string text;
    AppendCodePoint(text, Windows1252::ToCodePoint(static_cast<unsigned char>(b)));
    Utf8Form& form = forms[static_cast<std::size_t>(b)];
    form.length = static_cast<std::uint8_t>(text.size());
    std::memcpy(form.bytes.data(), text.data(), text.size());
  }
  return forms;
}();

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t Word(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The number of ASCII bytes that start an eight-byte word whose high bits are high.
std::size_t AsciiBytesBefore(std::uint64_t high) {
  return std::endian::native == std::endian::little
             ? static_cast<std::size_t>(std::countr_zero(high)) / 8
             : static_cast<std::size_t>(std::countl_zero(high)) / 8;
}

// The ASCII bytes that start text[at...end), copied to out on the way: returns the end of
// the run.  Whole blocks are stored, the one holding the run's end too (its bytes past the
// run are written over next), so out needs room for sixteen bytes wherever a block is read.
std::size_t CopyAsciiRun(const char* text, std::size_t at, std::size_t end, char*& out) {
#if defined(__SSE2__)
  while (end - at >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
    if (high != 0) {
      const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
      out += ascii;
      return at + ascii;
    }
    out += 16;
    at += 16;
  }
#endif
  while (end - at >= 8) {
    const std::uint64_t word = Word(text + at);
    std::memcpy(out, &word, sizeof word);
    const std::uint64_t high = word & kHighBits;
    if (high != 0) {
      const std::size_t ascii = AsciiBytesBefore(high);
      out += ascii;
      return at + ascii;
    }
    out += 8;
    at += 8;
  }
  while (at < end && static_cast<unsigned char>(text[at]) < 0x80) *out++ = text[at++];
  return at;
}

// The conversion of FromUtf8 and AppendFromUtf8; unmappable(c) hears of each character
// that became '?'.
template <class Unmappable>
Windows1252::Appended ConvertFromUtf8(std::string& out, std::string_view utf8, bool stopAtMalformed,
                                      Unmappable unmappable) {
  Windows1252::Appended result;
  const std::size_t start = out.size();
  // Every character takes at least one byte and gives one.
  out.resize(start + utf8.size());
  char* w = out.data() + start;
  std::size_t i = 0;
  while (i < utf8.size()) {
    i = CopyAsciiRun(utf8.data(), i, utf8.size(), w);
    if (i == utf8.size()) break;
    result.aboveAscii = true;
    const std::size_t at = i;
    char32_t c;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      // U+0080..U+00FF, the accented letters of Western languages: most of what comes.
      c = static_cast<char32_t>(((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
      i += 2;
    } else {
      c = DecodeUtf8(utf8, i);
    }
    // U+FFFD is also what malformed input decodes to; only its own three bytes are valid.
    if (c == kReplacement && utf8.substr(at, 3) != "\xEF\xBF\xBD") {
      result.malformed = true;
      if (stopAtMalformed) break;
    }
    const int byte = Windows1252::FromCodePoint(c);
    if (byte < 0) {
      *w++ = '?';
      ++result.replaced;
      unmappable(c);
    } else {
      *w++ = static_cast<char>(byte);
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return result;
}

// U+FFFD (also what malformed input decodes to) has no byte, so it is reported too.
void Append(Windows1252::Encoded& encoded, char32_t c) {
  const int byte = Windows1252::FromCodePoint(c);
  if (byte < 0) {
    encoded.bytes += '?';
    // One entry for each occurrence in text order, repeats included.
    encoded.unmappable += c;
  } else {
    encoded.bytes += static_cast<char>(byte);
  }
}

}  // namespace

char32_t Windows1252::ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

int Windows1252::FromCodePoint(char32_t codePoint) {
  // U+0080 to U+009F are left to the table: U+0081 is found there and gives 0x81, but U+0080 is
  // not, because byte 0x80 stands for U+20AC, and gives -1.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<int>(codePoint);
  }
  for (int k = 0; k < 32; ++k) {
    if (kHighControls[k] == codePoint) return 0x80 + k;
  }
  return -1;
}

std::u32string Windows1252::ToUtf32(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (char b : bytes) out += ToCodePoint(static_cast<unsigned char>(b));
  return out;
}

std::string Windows1252::ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a lower bound, since one byte can become up to three; out grows when needed.
  out.reserve(bytes.size());
  AppendUtf8(out, bytes);
  return out;
}

void Windows1252::AppendCodePoint(std::string& out, char32_t codePoint) {
  corvella::AppendCodePoint(out, codePoint);
}

void Windows1252::AppendUtf8(std::string& out, std::string_view bytes) {
  // Room for the longest form of every byte (three bytes), made once; what is left over is
  // given back at the end.
  const std::size_t start = out.size();
  out.resize(start + 3 * bytes.size());
  char* w = out.data() + start;
  std::size_t i = 0;
  while (i < bytes.size()) {
    i = CopyAsciiRun(bytes.data(), i, bytes.size(), w);
    for (; i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80; ++i) {
      const Utf8Form& form = kUtf8Forms[static_cast<unsigned char>(bytes[i])];
      std::memcpy(w, form.bytes.data(), form.bytes.size());
      w += form.length;
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
}

Windows1252::Encoded Windows1252::FromUtf32(std::u32string_view text) {
  Encoded encoded;
  encoded.bytes.reserve(text.size());
  for (char32_t c : text) Append(encoded, c);
  return encoded;
}

Windows1252::Encoded Windows1252::FromUtf8(std::string_view utf8) {
  Encoded encoded;
  ConvertFromUtf8(encoded.bytes, utf8, false, [&](char32_t c) { encoded.unmappable += c; });
  return encoded;
}

Windows1252::Appended Windows1252::AppendFromUtf8(std::string& out, std::string_view utf8,
                                                  bool stopAtMalformed) {
  return ConvertFromUtf8(out, utf8, stopAtMalformed, [](char32_t) {});
}

bool Windows1252::IsValidUtf8(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    // U+FFFD is also what malformed input decodes to; only its own three bytes are valid.
    if (DecodeUtf8(utf8, i) == kReplacement && utf8.substr(start, 3) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

}  // namespace corvella
