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

// Where the first byte above 127 is (the size when there is none), eight bytes at a time,
// 64 bytes per test: most CSV files are plain ASCII, and this is all an import then does
// before it reads the lines.
std::size_t FirstByteAbove127(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 64 <= bytes.size(); i += 64) {
    std::uint64_t words[8];
    std::memcpy(words, bytes.data() + i, sizeof words);
    std::uint64_t any = 0;
    for (std::uint64_t word : words) any |= word;
    if ((any & kHighBits) != 0) break;
  }
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) > 127) return i;
  }
  return bytes.size();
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
  return FirstByteAbove127(bytes) < bytes.size() && Windows1252::IsValidUtf8(bytes);
}

CsvStoredText CsvUtf8ToStoredText(std::string_view utf8) {
  if (utf8.starts_with(kUtf8ByteOrderMark)) utf8.remove_prefix(kUtf8ByteOrderMark.size());
  CsvStoredText text;
  text.replaced = Windows1252::AppendFromUtf8(text.bytes, utf8, false).replaced;
  return text;
}

std::optional<CsvStoredText> CsvStoredTextOf(std::string_view bytes,
                                             std::optional<CsvEncoding> chosen) {
  if (chosen == CsvEncoding::Windows1252) return std::nullopt;
  if (chosen || bytes.starts_with(kUtf8ByteOrderMark)) return CsvUtf8ToStoredText(bytes);
  const std::size_t firstAbove = FirstByteAbove127(bytes);
  if (firstAbove == bytes.size()) return std::nullopt;
  // Converted while it is checked: the first malformed sequence makes it Windows-1252.
  CsvStoredText text;
  text.bytes.reserve(bytes.size());
  text.bytes.assign(bytes.substr(0, firstAbove));
  const Windows1252::Appended appended =
      Windows1252::AppendFromUtf8(text.bytes, bytes.substr(firstAbove), true);
  if (appended.malformed) return std::nullopt;
  text.replaced = appended.replaced;
  return text;
}

}  // namespace corvella
