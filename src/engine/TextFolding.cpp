#include "engine/TextFolding.h"

#include <array>

namespace corvella {

namespace {

constexpr std::array<std::uint8_t, 256> MakeLowerTable() {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(b);
  for (int b = 'A'; b <= 'Z'; ++b) table[b] = static_cast<std::uint8_t>(b + 0x20);
  for (int b = 0xC0; b <= 0xDE; ++b) {
    if (b != 0xD7) table[b] = static_cast<std::uint8_t>(b + 0x20);  // 0xD7 is the sign ×
  }
  // These pairs do not lie 0x20 apart, so each is set by hand.
  table[0x8A] = 0x9A;  // Š
  table[0x8C] = 0x9C;  // Œ
  table[0x8E] = 0x9E;  // Ž
  table[0x9F] = 0xFF;  // Ÿ
  return table;
}

constexpr std::array<std::uint8_t, 256> kLower = MakeLowerTable();

// The plain letter of each byte (after case folding), or 0 where it stays as it is; the
// letters written as two are done apart.
constexpr std::array<char, 256> MakePlainTable() {
  std::array<char, 256> table{};
  const auto set = [&table](int first, int last, char letter) {
    for (int b = first; b <= last; ++b) table[b] = letter;
  };
  set(0xE0, 0xE5, 'a');  // à á â ã ä å
  table[0xE7] = 'c';     // ç
  set(0xE8, 0xEB, 'e');  // è é ê ë
  set(0xEC, 0xEF, 'i');  // ì í î ï
  table[0xF0] = 'd';     // ð
  table[0xF1] = 'n';     // ñ
  set(0xF2, 0xF6, 'o');  // ò ó ô õ ö
  table[0xF8] = 'o';     // ø
  set(0xF9, 0xFC, 'u');  // ù ú û ü
  table[0xFD] = 'y';     // ý
  table[0xFF] = 'y';     // ÿ
  table[0x9A] = 's';     // š
  table[0x9E] = 'z';     // ž
  return table;
}

constexpr std::array<char, 256> kPlain = MakePlainTable();

}  // namespace

std::uint8_t FoldCase(std::uint8_t byte) {
  return kLower[byte];
}

std::string FoldCase(std::string_view text) {
  std::string out;
  AppendFolded(text, out);
  return out;
}

void AppendFolded(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Without the cast to unsigned, a byte such as 0xC4 could index the table as a negative
    // number.
    out[start + i] = static_cast<char>(kLower[static_cast<std::uint8_t>(text[i])]);
  }
}

void AppendPlainFolded(std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size());
  for (char c : text) {
    const std::uint8_t lower = kLower[static_cast<std::uint8_t>(c)];
    if (const char plain = kPlain[lower]) {
      out += plain;
      continue;
    }
    switch (lower) {
      case 0xE6:  // æ
        out += "ae";
        break;
      case 0x9C:  // œ
        out += "oe";
        break;
      case 0xDF:  // ß
        out += "ss";
        break;
      case 0xFE:  // þ
        out += "th";
        break;
      default:
        out += static_cast<char>(lower);
    }
  }
}

std::string PlainFold(std::string_view text) {
  std::string out;
  AppendPlainFolded(text, out);
  return out;
}

bool ContainsFolded(std::string_view haystack, std::string_view foldedNeedle) {
  if (foldedNeedle.empty()) return true;
  if (foldedNeedle.size() > haystack.size()) return false;
  const auto first = static_cast<std::uint8_t>(foldedNeedle[0]);
  const std::size_t last = haystack.size() - foldedNeedle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if (kLower[static_cast<std::uint8_t>(haystack[i])] != first) continue;
    std::size_t k = 1;
    while (k < foldedNeedle.size() && kLower[static_cast<std::uint8_t>(haystack[i + k])] ==
                                          static_cast<std::uint8_t>(foldedNeedle[k])) {
      ++k;
    }
    if (k == foldedNeedle.size()) return true;
  }
  return false;
}

}  // namespace corvella
