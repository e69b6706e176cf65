/*
 * Checks how each markup style escapes text, treats line ends and converts high bytes. Each case
 * appends to a string that already holds text, so a style that overwrote its output would fail as
 * well.
 */
#include <gtest/gtest.h>

#include "exchange/MarkupText.h"

namespace corvella::test {
namespace {

struct StyleCase {
  const char* name;
  const MarkupText* style;
  const char* text;
  const char* expected;
};

class MarkupTextStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MarkupTextStyleTest, WritesTheTextInTheStyle) {
  SCOPED_TRACE(GetParam().name);
  std::string out = "kept ";
  GetParam().style->Append(out, GetParam().text);
  EXPECT_EQ(out, std::string("kept ") + GetParam().expected);
}

// One text of every kind of byte, written in each style.
constexpr char kMixed[] = "a&b<c>\"d\"\te\r\nf\ng\x01h\x7fi\xe9j\x80\x81";

// The styles differ on the same bytes. The lines styles turn the lone \n after f into \r\n but do
// not double the existing \r\n. The XML styles drop \x01, which HTML keeps, and write high bytes
// as UTF-8: \xe9 becomes \xc3\xa9 and \x80 the euro sign \xe2\x82\xac. The attribute style takes
// text that is UTF-8 already, so \xc3\xa9 passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Styles, MarkupTextStyleTest,
    ::testing::Values(
        StyleCase{"html", &kHtmlMarkup, kMixed,
                  "a&amp;b&lt;c&gt;\"d\"\te\r\nf\ng\x01h\x7fi\xe9j\x80\x81"},
        StyleCase{"html lines", &kHtmlLinesMarkup, kMixed,
                  "a&amp;b&lt;c&gt;\"d\"\te\r\nf\r\ng\x01h\x7fi\xe9j\x80\x81"},
        StyleCase{"xml lines", &kXmlLinesMarkup, kMixed,
                  "a&amp;b&lt;c&gt;\"d\"\te\r\nf\r\ngh\x7fi\xc3\xa9j\xe2\x82\xac\xc2\x81"},
        StyleCase{"xml text", &kXmlTextMarkup, kMixed,
                  "a&amp;b&lt;c&gt;\"d\"\te&#13;\nf\ngh\x7fi\xc3\xa9j\xe2\x82\xac\xc2\x81"},
        StyleCase{"utf-8 attribute", &kUtf8AttributeMarkup, "a&\"b\"\t\r\n\x01\xc3\xa9",
                  "a&amp;&quot;b&quot;&#9;&#13;&#10;\xc3\xa9"},
        StyleCase{"plain ascii stays", &kXmlLinesMarkup, "Plain text, 100% (ok)!",
                  "Plain text, 100% (ok)!"},
        StyleCase{"an entity is escaped again", &kXmlLinesMarkup, "&amp;", "&amp;amp;"},
        StyleCase{"a lone high byte at the end", &kXmlTextMarkup, "x\xff", "x\xc3\xbf"},
        StyleCase{"empty", &kXmlTextMarkup, "", ""}));

}  // namespace
}  // namespace corvella::test
