/*
 * Checks how CommandWords::Split cuts one command string into words: blanks separate, double
 * quotes group, and shell signs such as ; | $ and the backslash stay ordinary letters.
 */
#include <gtest/gtest.h>

#include "app/CommandWords.h"

namespace corvella {
namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> words;
};

TEST(CommandWordsTest, SplitsAtBlanksOutsideQuotes) {
  // Quotes may open in the middle of a word, so pre"fix x"post is one word. The last row writes
  // its text as two literals because b is a hex digit and \xA0b would be read as a single escape.
  const SplitCase cases[] = {
      {"empty", "", {}},
      {"blanks only", " \t ", {}},
      {"one word", "prog", {"prog"}},
      {"blanks around and between", "  prog   a\tb  ", {"prog", "a", "b"}},
      {"quoted blank", "prog \"a b\" c", {"prog", "a b", "c"}},
      {"quote inside a word", "pre\"fix x\"post", {"prefix xpost"}},
      {"three quotes are one quote", "say \"\"\"hi\"\"\"", {"say", "\"hi\""}},
      {"empty quotes give no word", "prog \"\" x", {"prog", "x"}},
      {"semicolon is a letter", "prog a;rm b", {"prog", "a;rm", "b"}},
      {"shell signs are letters", "prog $(x) `y` a|b >c", {"prog", "$(x)", "`y`", "a|b", ">c"}},
      {"backslash is a letter", "prog a\\ b", {"prog", "a\\", "b"}},
      {"unclosed quote runs to the end", "prog \"a b", {"prog", "a b"}},
      {"no-break space separates",
       "a\xA0"
       "b",
       {"a", "b"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommandWords::Split(c.text), c.words);
  }
}

}  // namespace
}  // namespace corvella
