#pragma once
// A command line as the words a started program receives, never handed to a shell: words
// are separated by blanks; double quotes group blanks into a word ("a b"); three double
// quotes in a row stand for one literal quote; nothing else (no ';', '|', '$', '\') has a
// meaning.  These are the rules of Qt's QProcess::splitCommand, so that a command typed for
// one works for the other.

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

class CommandWords {
 public:
  // The words of text in order; blanks outside quotes never end up in a word, and an
  // empty pair of quotes alone gives no word.
  static std::vector<std::string> Split(std::string_view text);
  // True for the bytes Split separates words at (ASCII blanks and the no-break space of
  // Windows-1252).
  static bool IsBlank(char c);
};

}  // namespace corvella
