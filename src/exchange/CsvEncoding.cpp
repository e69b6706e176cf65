/*
 * Maps encodings to and from their names, decides whether a file's bytes are UTF-8, and turns
 * UTF-8 into the Windows-1252 bytes the database stores. Both name functions read the same table,
 * so a name given out by one is recognised by the other. An import asks CsvTextIsUtf8 only when no
 * encoding was chosen, and calls CsvUtf8ToStoredText when the bytes are to be read as UTF-8.
 */
#include "exchange/CsvEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "engine/TranslatableText.h"
#include "engine/Windows1252.h"

namespace corvella {

namespace {

// Eight bytes at a time, 64 bytes per test: most CSV files are plain ASCII and this is
// the one pass over the whole file that every import makes.
bool HasByteAbove127(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 64 <= bytes.size(); i += 64) {
    std::uint64_t words[8];
    // Copying into words puts no alignment demand on the text, which may start at any address.
    std::memcpy(words, bytes.data() + i, sizeof words);
    std::uint64_t any = 0;
    for (std::uint64_t word : words) any |= word;
    if ((any & kHighBits) != 0) return true;
  }
  // The last 0 to 63 bytes: for 130 bytes, those at 128 and 129.
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) > 127) return true;
  }
  return false;
}

constexpr std::array<std::pair<CsvEncoding, std::string_view>, 3> kNames = {{
    {CsvEncoding::Windows1252, "Windows-1252"},
    {CsvEncoding::Utf8, "UTF-8"},
    // Also what CV.INI and the command line say, in English whatever the window shows.
    {CsvEncoding::Utf8WithBom, CORVELLA_TEXT("Core", "UTF-8 with BOM")},
}};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // For "  UTF-8 " first is 2 and the last kept character is at 6, so the length is 5.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string_view CsvEncodingName(CsvEncoding encoding) {
  for (const auto& [value, name] : kNames) {
    if (value == encoding) return name;
  }
  // A value outside the table gets the first name, so Windows-1252 has to stay at the front.
  return kNames[0].second;
}

std::optional<CsvEncoding> CsvEncodingFromName(std::string_view name) {
  name = Trimmed(name);
  for (const auto& [value, known] : kNames) {
    if (EqualIgnoringCase(name, known)) return value;
  }
  return std::nullopt;
}

bool CsvTextIsUtf8(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) return true;
  // Plain ASCII answers false: its bytes are the same in both encodings, so the import needs no
  // conversion.
  return HasByteAbove127(bytes) && Windows1252::IsValidUtf8(bytes);
}

CsvStoredText CsvUtf8ToStoredText(std::string_view utf8) {
  if (utf8.starts_with(kUtf8ByteOrderMark)) utf8.remove_prefix(kUtf8ByteOrderMark.size());
  Windows1252::Encoded encoded = Windows1252::FromUtf8(utf8);
  return {std::move(encoded.bytes), encoded.unmappable.size()};
}

}  // namespace corvella
