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
      {"a\r\rb", -1, "a\nb", "a\r\nb"},
      {"a\n\nb", -1, "a\nb", "a\r\nb"},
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

}  // namespace
}  // namespace corvella
