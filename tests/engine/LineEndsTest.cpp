#include <gtest/gtest.h>

#include "engine/LineEnds.h"

namespace corvella {
namespace {

struct LineEndCase {
  const char* text;
  int limit;
  const char* stored;
  const char* shown;
};

TEST(LineEndsTest, Table) {
  const LineEndCase cases[] = {
      {"a\r\nb", -1, "a\nb", "a\r\nb"},
      {"a\n\rb", -1, "a\nb", "a\r\nb"},
      {"a\r\rb", -1, "a\n\nb", "a\r\n\r\nb"},
      {"a\n\nb", -1, "a\n\nb", "a\r\n\r\nb"},
      {"a\r\n\r\nb", -1, "a\n\nb", "a\r\n\r\nb"},
      {"a\n\r\n\rb", -1, "a\n\nb", "a\r\n\r\nb"},
      {"a\r\n\nb", -1, "a\n\nb", "a\r\n\r\nb"},
      {"a\n\n\nb\n", -1, "a\n\n\nb\n", "a\r\n\r\n\r\nb\r\n"},
      {"a\nb\rc", -1, "a\nb\nc", "a\r\nb\r\nc"},
      {"\nab", -1, "\nab", "\r\nab"},
      {"abcdef", 4, "abc", "abc"},
      {"ab\ncd", 4, "ab\n", "ab"},  // no room for a whole CR LF
      {"", 10, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    EXPECT_EQ(StoredLineEnds(c.text, c.limit), c.stored) << c.text;
    EXPECT_EQ(DisplayLineEnds(c.text, c.limit), c.shown) << c.text;
  }
}

// A note is shown in the editor with CR LF and stored again from what is shown; nothing
// the user did not touch may change on the way, blank lines included.
TEST(LineEndsTest, ShownAndStoredAgainIsUnchanged) {
  const char* stored[] = {
      "first\n\nthird", "\n\nlead", "trail\n\n", "a\n\n\n\nb",       "one line",
      "a\nb\nc",        "",         "\n",        "x\n\ny\nz\n\n\nw",
  };
  for (const char* text : stored) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StoredLineEnds(DisplayLineEnds(text, 2000), 2000), text);
  }
}

// Texts without blank lines are stored exactly as before blank lines were kept.
TEST(LineEndsTest, TextsWithoutBlankLinesStoreAsBefore) {
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {
      {"a\r\nb\r\nc", "a\nb\nc"}, {"a\n\rb", "a\nb"}, {"a\rb\nc", "a\nb\nc"},
      {"\r\nx", "\nx"},           {"x\r\n", "x\n"},   {"plain", "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StoredLineEnds(c.text), c.stored);
    EXPECT_EQ(StoredLineEnds(DisplayLineEnds(c.stored)), c.stored);
  }
}

}  // namespace
}  // namespace corvella
