/*
 * Cuts the typed text into folded words once, then answers by substring search alone, so a word
 * also matches inside a longer one.
 */
#include "engine/WordFilter.h"

#include <algorithm>

#include "engine/TextFolding.h"

namespace corvella {

namespace {

// Spaces (the no-break space included) and control characters end a word.
bool EndsWord(char c) {
  // Unsigned, since a signed char above 127 is negative and would pass for a control character.
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == 0x7F || byte == 0xA0;
}

}  // namespace

WordFilter::WordFilter(std::string_view typed) {
  const std::string folded = PlainFold(typed);
  std::size_t at = 0;
  while (at < folded.size()) {
    while (at < folded.size() && EndsWord(folded[at])) ++at;
    std::size_t end = at;
    while (end < folded.size() && !EndsWord(folded[end])) ++end;
    // Trailing blanks leave end == at; storing that empty word would make IsEmpty false.
    if (end > at) words_.emplace_back(folded, at, end - at);
    at = end;
  }
}

bool WordFilter::Matches(std::string_view foldedText) const {
  return std::all_of(words_.begin(), words_.end(), [foldedText](const std::string& word) {
    return foldedText.find(word) != std::string_view::npos;
  });
}

// "mull" narrows "mul", not the reverse; a wider filter without words gives true.
bool WordFilter::Narrows(const WordFilter& wider) const {
  return std::all_of(wider.words_.begin(), wider.words_.end(), [this](const std::string& w) {
    return std::any_of(words_.begin(), words_.end(),
                       [&w](const std::string& word) { return word.find(w) != std::string::npos; });
  });
}

}  // namespace corvella
