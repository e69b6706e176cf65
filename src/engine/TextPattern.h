#pragma once
// A message whose variable parts are written %1 .. %9 in its pattern, as in
// TextPattern::Fill(CORVELLA_TEXT("Core", "File %1 already exists."), {path}).  The filled
// text is the English message; the patterns filled so far are remembered, so that a
// translating boundary can recognise a filled message and show the translated pattern with
// the same parts instead.  The filled text is exactly what the pattern says, so that the core's
// English messages are the same however they are built.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvella {

class TextPattern {
 public:
  // pattern with each %N replaced by args[N-1]; a %N without an argument stays as written.
  static std::string Fill(const char* pattern, std::initializer_list<std::string_view> args);
  // Remembers a pattern whose filled texts the caller builds itself (a status line built
  // once per record), and returns it.
  static const char* Remember(const char* pattern);
  // Every pattern Fill was given so far, oldest first.
  static std::vector<std::string> Known();
};

}  // namespace corvella
