/*
 * Pins down how one value is written to a CSV file: when it goes between quotes, what happens to
 * quotes and line ends inside it, and how the separator is picked from a text. A table drives the
 * quoting checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "exchange/CsvDialect.h"

namespace corvella {
namespace {

struct QuoteCase {
  const char* name;
  std::string value;
  bool force;
  char separator;
  std::string written;
};

class QuoteCSVValueTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteCSVValueTest, WritesTheDialect) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(QuoteCSVValue(c.value, c.force, c.separator), c.written);
}

// Each LF gains a CR whatever stands before it, so CR LF comes out as CR CR LF, while a lone CR is
// kept but still forces quotes.
const QuoteCase kQuoteCases[] = {
    {"PlainBare", "plain", false, ',', "plain"},
    {"PlainForced", "plain", true, ',', "\"plain\""},
    {"EmptyBare", "", false, ',', ""},
    {"EmptyForced", "", true, ',', "\"\""},
    {"Separator", "a,b", false, ',', "\"a,b\""},
    {"OtherSeparatorCommaBare", "a,b", false, ';', "a,b"},
    {"OtherSeparatorQuoted", "a;b", false, ';', "\"a;b\""},
    {"WordBetweenQuotes", "\"word\"", false, ',', "\"\"\"word\"\"\""},
    {"LfBecomesCrLf", "one\ntwo", false, ',', "\"one\r\ntwo\""},
    {"CrKept", "one\rtwo", false, ',', "\"one\rtwo\""},
    {"CrLfGetsExtraCr", "one\r\ntwo", false, ',', "\"one\r\r\ntwo\""},
    {"TabSeparator", "a\tb", false, '\t', "\"a\tb\""},
};

// The row names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, QuoteCSVValueTest, ::testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvDialect, SeparatorComesFromFirstCharacterOrComma) {
  EXPECT_EQ(CsvSeparatorFrom(""), ',');
  EXPECT_EQ(CsvSeparatorFrom(";"), ';');
  EXPECT_EQ(CsvSeparatorFrom("\t"), '\t');
}

}  // namespace
}  // namespace corvella
