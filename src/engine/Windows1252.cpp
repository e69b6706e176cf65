#include "engine/Windows1252.h"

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
  i += length;
  return c;
}

// U+FFFD (also what malformed input decodes to) has no byte, so it is reported too.
void Append(Windows1252::Encoded& encoded, char32_t c) {
  const int byte = Windows1252::FromCodePoint(c);
  if (byte < 0) {
    encoded.bytes += '?';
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
  out.reserve(bytes.size());
  AppendUtf8(out, bytes);
  return out;
}

void Windows1252::AppendUtf8(std::string& out, std::string_view bytes) {
  // Runs of ASCII, most of every text, are the same bytes in UTF-8.
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t start = i;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    out.append(bytes, start, i - start);
    if (i == bytes.size()) break;
    AppendCodePoint(out, ToCodePoint(static_cast<unsigned char>(bytes[i++])));
  }
}

Windows1252::Encoded Windows1252::FromUtf32(std::u32string_view text) {
  Encoded encoded;
  encoded.bytes.reserve(text.size());
  for (char32_t c : text) Append(encoded, c);
  return encoded;
}

Windows1252::Encoded Windows1252::FromUtf8(std::string_view utf8) {
  Encoded encoded;
  encoded.bytes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
    encoded.bytes.append(utf8, start, i - start);
    if (i < utf8.size()) Append(encoded, DecodeUtf8(utf8, i));
  }
  return encoded;
}

bool Windows1252::IsValidUtf8(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    // U+FFFD is also what malformed input decodes to; only its own three bytes are valid.
    if (DecodeUtf8(utf8, i) == kReplacement && utf8.substr(start, 3) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

}  // namespace corvella
