/*
 * Folding is a lookup in one 256-entry table built at compile time. Each byte maps to exactly one
 * byte, so a folded text keeps its length and positions. ContainsFolded folds only the haystack as
 * it compares, so its needle must have been folded beforehand.
 */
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

}  // namespace

std::uint8_t FoldCase(std::uint8_t byte) { return kLower[byte]; }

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

bool ContainsFolded(std::string_view haystack, std::string_view foldedNeedle) {
  if (foldedNeedle.empty()) return true;
  if (foldedNeedle.size() > haystack.size()) return false;
  const auto first = static_cast<std::uint8_t>(foldedNeedle[0]);
  // The last start at which the needle still fits: 5 bytes and a needle of 3 give 2. The size
  // check above keeps the subtraction from wrapping.
  const std::size_t last = haystack.size() - foldedNeedle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if (kLower[static_cast<std::uint8_t>(haystack[i])] != first) continue;
    std::size_t k = 1;
    while (k < foldedNeedle.size() &&
           kLower[static_cast<std::uint8_t>(haystack[i + k])] ==
               static_cast<std::uint8_t>(foldedNeedle[k])) {
      ++k;
    }
    if (k == foldedNeedle.size()) return true;
  }
  return false;
}

}  // namespace corvella
