/*
 * Checks how CSV bytes are split into lines and values by two ways of reading that must agree:
 * into a CsvLine, and as views into a CsvLineView once the lines are indexed. Both run over a
 * shared table of small inputs and over generated ones whose special bytes shift by one offset at
 * a time. Two helpers drain a reader and return its lines for comparison. A reader moves forward
 * as it is read, so each way of reading starts from a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/CsvReader.h"

namespace corvella {
namespace {

using Lines = std::vector<std::vector<std::string>>;

struct ReadCase {
  const char* name;
  std::string bytes;
  Lines lines;                       // values of each line, up to its count
  std::vector<std::size_t> lengths;  // measured length of each line
  char separator = ',';
};

// Measures each line before reading it. The length counts raw bytes, quotes and line end included,
// so reading must move the position by exactly that much: "a,b\r\n" measures 5.
Lines ReadAll(CsvReader& reader, std::vector<std::size_t>& lengths) {
  Lines lines;
  CsvLine line;
  for (;;) {
    const std::size_t length = reader.MeasureCSVLine();
    const std::size_t before = reader.Position();
    if (!reader.ReadCSVLine(line)) break;
    EXPECT_EQ(reader.Position(), before + length);
    EXPECT_EQ(line.values.size(), CsvLine::kMinimumValues);
    lengths.push_back(length);
    // The count may exceed the slots held, and a short line leaves spare slots, so the smaller
    // number picks the values of this line. A blank line has count 0 and adds an empty vector.
    lines.emplace_back(line.values.begin(),
                       line.values.begin() + std::min<int>(line.count, CsvLine::kMinimumValues));
  }
  return lines;
}

class CsvReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReadTest, SplitsLinesAndValues) {
  const ReadCase& c = GetParam();
  CsvReader reader(c.bytes, c.separator);
  std::vector<std::size_t> lengths;
  EXPECT_EQ(ReadAll(reader, lengths), c.lines);
  EXPECT_EQ(lengths, c.lengths);
  // Zero means the end of the data, as even a blank line measures its line end.
  EXPECT_EQ(reader.MeasureCSVLine(), 0u);
}

// In QuotedCrLfBecomesTwoCrs the first line is 10 bytes of quoted text, a separator, z and two
// line-end bytes, 14 in all, though its first value is only 8 long. NulEndsALine passes its size
// of 6, since a string made from the literal alone would stop at the NUL.
const ReadCase kReadCases[] = {
    {"CrLf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {5, 5}},
    {"Lf", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {4, 4}},
    {"Cr", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, {4, 4}},
    {"LfCr", "a,b\n\rc,d\n\r", {{"a", "b"}, {"c", "d"}}, {5, 5}},
    {"LastLineWithoutLineEnd", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {5, 3}},
    {"SingleValueWithoutLineEnd", "x", {{"x"}}, {1}},
    {"BlankLineIsARecordWithNoValues", "a\r\n\r\nb\r\n", {{"a"}, {}, {"b"}}, {3, 2, 3}},
    // Two CRs in a row are taken as one line end.
    {"CrCrIsOneLineEnd", "a\r\rb\r\n", {{"a"}, {"b"}}, {3, 3}},
    {"NulEndsALine", std::string("a,b\0c\n", 6), {{"a", "b"}, {"c"}}, {4, 2}},
    {"DoubledQuoteInQuotes", "\"say \"\"hi\"\"\",x\r\n", {{"say \"hi\"", "x"}}, {16}},
    {"WordBetweenQuotes", "\"\"\"word\"\"\"\r\n", {{"\"word\""}}, {12}},
    {"QuotedSeparator", "\"a,b\",c\r\n", {{"a,b", "c"}}, {9}},
    {"QuotedCrLfBecomesTwoCrs",
     "\"one\r\ntwo\",z\r\nnext\r\n",
     {{"one\r\rtwo", "z"}, {"next"}},
     {14, 6}},
    {"QuotedValueAfterBareValue", "a,\"b,c\"\r\n", {{"a", "b,c"}}, {9}},
    {"EmptyQuotedValue", "\"\",x\n", {{"", "x"}}, {5}},
    {"TrailingSeparatorGivesEmptyLastValue", "a,\r\n", {{"a", ""}}, {4}},
    {"LeadingSeparatorGivesEmptyFirstValue", ",b\r\n", {{"", "b"}}, {4}},
    {"EmptyValueBetweenBareValues", "a,,b\n", {{"a", "", "b"}}, {5}},
    // From between, each separator is an empty value of its own.
    {"OnlySeparators", ",,\n", {{"", ""}}, {3}},
    // A lone quote inside a bare value opens a quoted part, whose quote is dropped.
    {"LoneQuoteInsideBareValue", "ab\"cd\",e\n", {{"abcd", "e"}}, {9}},
    {"QuoteClosedBeforeOtherByte", "\"ab\"c,d\n", {{"ab", "c", "d"}}, {8}},
    {"Semicolon", "a;\"b;c\";d\r\n", {{"a", "b;c", "d"}}, {11}, ';'},
    {"Tab", "a\tb c\r\n", {{"a", "b c"}}, {7}, '\t'},
    {"CommaIsPlainWithOtherSeparator", "a,b;c\n", {{"a,b", "c"}}, {6}, ';'},
    {"UnclosedQuoteRunsToEndOfFile", "\"abc\r\ndef", {{"abc\r\rdef"}}, {9}},
    {"Windows1252BytesKept", "caf\xe9,\x80\n", {{"caf\xe9", "\x80"}}, {7}},
    {"EmptyFile", "", {}, {}},
};

// The values as views after indexing, as the import reads them.
Lines ReadAllIndexed(CsvReader& reader) {
  reader.IndexLines();
  Lines lines;
  CsvLineView line;
  while (reader.ReadCSVLine(line)) {
    std::vector<std::string>& values = lines.emplace_back();
    for (int i = 0; i < std::min<int>(line.count, CsvLine::kMinimumValues); ++i)
      values.emplace_back(line.values[static_cast<std::size_t>(i)]);
    // One line object serves all reads, so slots past the count must be empty and not still show
    // an earlier, longer line.
    for (std::size_t i = values.size(); i < CsvLine::kMinimumValues; ++i)
      EXPECT_TRUE(line.values[i].empty()) << i;
  }
  return lines;
}

TEST_P(CsvReadTest, ViewsOfIndexedLinesHoldTheSameValues) {
  const ReadCase& c = GetParam();
  CsvReader reader(c.bytes, c.separator);
  EXPECT_EQ(ReadAllIndexed(reader), c.lines);
}

// Runs of plain bytes are looked through many at a time: every special byte is found
// wherever it falls in such a block, and no byte past a line's end is taken.
TEST(CsvReader, SpecialBytesAtEveryOffset) {
  struct Shape {
    std::string bytes;  // @ stands for the padding
    Lines lines;
  };
  // The k before some paddings matters at length 0: "@\r@\r" would shrink to two CRs, which make
  // one line end, and a bare "@" to an empty file without a line.
  const Shape shapes[] = {
      {"k@,b\r\nz", {{"k@", "b"}, {"z"}}},
      {"\"@\"\",@\"\r\nz", {{"@\",@"}, {"z"}}},
      {"\"@\r\n@\"\r\n", {{"@\r\r@"}}},
      {"k@\rk@\r", {{"k@"}, {"k@"}}},
      {"a,k@\r\n\r\n", {{"a", "k@"}, {}}},
      {"\"@\"", {{"@"}}},
      {"k@", {{"k@"}}},
      {"\"@\"\"\"\r\n", {{"@\""}}},
      {"k@\"q\",e\n", {{"k@q", "e"}}},
      {"k@\r\n\"@\r\r@\",,\"\"\r\nlast", {{"k@"}, {"@\r\r@", "", ""}, {"last"}}},
  };
  auto fill = [](std::string text, const std::string& padding) {
    // Ends because the padding holds no @; an empty padding just removes each one.
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, padding);
    return text;
  };
  for (const Shape& shape : shapes) {
    for (std::size_t n = 0; n <= 40; ++n) {
      const std::string padding(n, 'x');
      Lines expected;
      for (const auto& values : shape.lines) {
        auto& line = expected.emplace_back();
        for (const std::string& value : values) line.push_back(fill(value, padding));
      }
      const std::string bytes = fill(shape.bytes, padding);
      CsvReader plain(bytes);
      std::vector<std::size_t> lengths;
      EXPECT_EQ(ReadAll(plain, lengths), expected) << shape.bytes << " " << n;
      CsvReader indexed(bytes);
      EXPECT_EQ(ReadAllIndexed(indexed), expected) << shape.bytes << " " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, CountsEveryValueButKeepsThirty) {
  std::string bytes;
  for (int i = 0; i < 40; ++i) bytes += std::to_string(i) + ",";
  bytes += "last\n";
  CsvReader reader(bytes);
  CsvLine line;
  ASSERT_TRUE(reader.ReadCSVLine(line));
  // 40 numbers and "last" make 41 values. Only 30 are kept, and asking for one past them gives an
  // empty value.
  EXPECT_EQ(line.count, 41);
  ASSERT_EQ(line.values.size(), 30u);
  EXPECT_EQ(line.values[29], "29");
  EXPECT_EQ(line.Value(35), "");
}

TEST(CsvReader, IndexedViewsCountEveryValueButKeepThirty) {
  std::string bytes;
  // Each number is followed by a doubled quote and the closing quote, so "29""" reads as 29 and
  // one quote.
  for (int i = 0; i < 40; ++i) bytes += "\"" + std::to_string(i) + "\"\"\",";
  bytes += "last\nnext\n";
  CsvReader reader(bytes);
  reader.IndexLines();
  CsvLineView line;
  ASSERT_TRUE(reader.ReadCSVLine(line));
  EXPECT_EQ(line.count, 41);
  EXPECT_EQ(line.values[29], "29\"");
  // A value whose doubled quote was reduced is viewed in the line's scratch space; the plain value
  // of the next line is not.
  EXPECT_TRUE(line.InScratch(line.values[29]));
  ASSERT_TRUE(reader.ReadCSVLine(line));
  EXPECT_EQ(line.count, 1);
  EXPECT_EQ(line.values[0], "next");
  EXPECT_FALSE(line.InScratch(line.values[0]));
  EXPECT_TRUE(line.values[29].empty());
  EXPECT_FALSE(reader.ReadCSVLine(line));
}

TEST(CsvReader, ShortLineLeavesLaterValuesEmpty) {
  CsvReader reader("a,b,c\nx\n");
  CsvLine line;
  ASSERT_TRUE(reader.ReadCSVLine(line));
  // Read into the same object, so b and c of the first line must not stay behind.
  ASSERT_TRUE(reader.ReadCSVLine(line));
  EXPECT_EQ(line.count, 1);
  EXPECT_EQ(line.values[0], "x");
  EXPECT_EQ(line.values[1], "");
  EXPECT_EQ(line.values[2], "");
  EXPECT_FALSE(reader.ReadCSVLine(line));
}

struct CountCase {
  const char* name;
  std::string bytes;
  bool hasFieldNames;
  int expected;
};

class CsvCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CsvCountTest, CountsRecords) {
  CsvReader reader(GetParam().bytes);
  // Starts away from the beginning: the count must cover the whole file whatever the position, and
  // leave the reader at 0.
  reader.Seek(2);
  EXPECT_EQ(GetNumberOfRecords(reader, GetParam().hasFieldNames), GetParam().expected);
  EXPECT_EQ(reader.Position(), 0u);
}

// The name line is taken off only if there is one, so an empty file with names gives 0, not -1. A
// line break in quotes stays inside its record.
const CountCase kCountCases[] = {
    {"ThreeLines", "n\r\na\r\nb\r\n", false, 3},
    {"NameLineNotCounted", "n\r\na\r\nb\r\n", true, 2},
    {"LastLineWithoutLineEnd", "n\r\na\r\nb", true, 2},
    {"QuotedLineBreakIsOneLine", "\"a\r\nb\"\r\nc\r\n", false, 2},
    {"EmptyFileWithNames", "", true, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CsvCountTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, OpenFailsForMissingFileAndReadsExistingOne) {
  EXPECT_FALSE(CsvReader::Open("/nonexistent/folder/file.csv").has_value());
  const auto path = std::filesystem::temp_directory_path() / "corvella_csvreader_open.csv";
  {
    // Binary mode keeps \r\n as written on platforms that translate line ends. Closing the file
    // before Open makes sure that the buffered bytes are in it.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("a;b\r\n", f);
    std::fclose(f);
  }
  auto reader = CsvReader::Open(path, ';');
  ASSERT_TRUE(reader.has_value());
  CsvLine line;
  ASSERT_TRUE(reader->ReadCSVLine(line));
  EXPECT_EQ(line.values[1], "b");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace corvella
