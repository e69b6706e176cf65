/*
 * Folds and compares text byte by byte through one shared helper, so all three operations agree on
 * which letters match.
 */
#include "engine/CaseInsensitive.h"

#include <algorithm>

namespace corvella {

namespace {
char LowerByte(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool SameByte(char a, char b) {
  return LowerByte(a) == LowerByte(b);
}
}  // namespace

std::string CaseInsensitive::Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerByte(c);
  return lower;
}

bool CaseInsensitive::Equal(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many bytes from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameByte);
}

bool CaseInsensitive::Contains(std::string_view haystack, std::string_view needle) {
  // std::search would report an empty needle as found.
  if (needle.empty()) return false;
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), SameByte) !=
         haystack.end();
}

}  // namespace corvella
