#include "app/CommandWords.h"

namespace corvella {

bool CommandWords::IsBlank(char c) {
  switch (static_cast<unsigned char>(c)) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0xA0:
      return true;
    default:
      return false;
  }
}

std::vector<std::string> CommandWords::Split(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  int quotes = 0;  // consecutive double quotes just read
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      // The third quote in a row is a literal one; the count starts again after it.
      if (++quotes == 3) {
        quotes = 0;
        word += c;
      }
      continue;
    }
    // One quote opens or closes a quoted part; two in a row (an empty part) change nothing.
    if (quotes == 1) quoted = !quoted;
    quotes = 0;
    if (!quoted && IsBlank(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace corvella
