/*
 * Checks that HTML text becomes rows of cell strings and that rows written by ToHtml come back
 * unchanged through FromHtml. Markup cases share one test body, each pairing its input with the
 * expected rows, in which text is UTF-8.
 */
#include <gtest/gtest.h>

#include "exchange/ClipboardTable.h"

namespace corvella::test {
namespace {

struct HtmlCase {
  const char* name;
  const char* html;
  ClipboardRows expected;
};

class ClipboardTableFromHtmlTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(ClipboardTableFromHtmlTest, ReadsTheRowsOfTheFirstTable) {
  SCOPED_TRACE(GetParam().name);
  EXPECT_EQ(ClipboardTable::FromHtml(GetParam().html), GetParam().expected);
}

// In the references case, &#65; is decimal and &#x42; hexadecimal, giving A and B, while the
// unknown &bogus; and the bare ampersand stay as written. A newline in the source counts as a
// blank and runs of blanks shrink to one; only a BR or a nested table starts a new line within a
// cell.
INSTANTIATE_TEST_SUITE_P(
    Markup, ClipboardTableFromHtmlTest,
    ::testing::Values(
        HtmlCase{"no table", "<p>just text</p>", {}},
        HtmlCase{"tags in any letter case",
                 "<TABLE><Tr><TD>a</TD><td>b</tD></TR><TR><Th>c</Th></TR></Table>",
                 {{"a", "b"}, {"c"}}},
        HtmlCase{"comments are no markup",
                 "<table><!-- <tr><td>hidden</td></tr> --><tr><td>a<!---->b</td></tr></table>",
                 {{"ab"}}},
        HtmlCase{"an unclosed comment ends the text", "<table><tr><td>a</td><!-- <td>b", {{"a"}}},
        HtmlCase{"references",
                 "<table><tr><td>&lt;&amp;&gt; &#65;&#x42; &Uuml; &bogus; a&b</td></tr></table>",
                 {{"<&> AB \xC3\x9C &bogus; a&b"}}},
        HtmlCase{"scripts and styles are left out",
                 "<table><tr><td>a<SCRIPT>x()</SCRIPT><style>td{}</style>b</td></tr></table>",
                 {{"ab"}}},
        HtmlCase{"line breaks and blanks",
                 "<table><tr><td>  one \n two<BR>three </td></tr></table>",
                 {{"one two\nthree"}}},
        HtmlCase{"a nested table is text of its cell",
                 "<table><tr><td>a<table><tr><td>x</td></tr></table></td><td>z</td></tr></table>",
                 {{"a\nx", "z"}}},
        HtmlCase{"only the first table",
                 "<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table>",
                 {{"a"}}}));

TEST(ClipboardTableTest, AnHtmlTableReadsBackAsItWasWritten) {
  // The ampersand and angle brackets must be escaped to survive, and the line feed must be written
  // as markup, since a plain one would read back as a blank.
  const ClipboardRows rows = {{"Name", "Notes"}, {"Gr\xC3\xBCnfink & <co>", "two\nlines"}};
  EXPECT_EQ(ClipboardTable::FromHtml(ClipboardTable::ToHtml(rows)), rows);
}

}  // namespace
}  // namespace corvella::test
