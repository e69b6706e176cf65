/*
 * Checks how dates, times, durations and numbers turn into text and back under a chosen set of
 * formats, and how dates and times map to plain integers. The larger groups are tables: a case
 * struct feeds a parameterized fixture, whose test body builds settings with WithFormats, runs the
 * conversion and compares it with the row. Two reserved values run through the groups: day number
 * 0, which is 1/1/1904 and prints as "NO DATE", and hour 255, which prints as "No Time". Unknown
 * formats, bad text and overflow have rows or tests of their own. The tests need no order, as they
 * work on local objects.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/Clock.h"
#include "engine/FormatSettings.h"

namespace corvella {
namespace {

// Builds a fresh object for each call, so the shared FormatSettings::Process() is not altered and
// no test affects another. The format numbers go in unchecked, which lets tests pass unknown ones
// such as 9 or -1.
FormatSettings WithFormats(int dateFormat, int timeFormat = 0, bool decimalComma = false) {
  FormatSettings settings;
  settings.dateFormat = dateFormat;
  settings.timeFormat = timeFormat;
  settings.decimalComma = decimalComma;
  return settings;
}

// Takes hours first, while TimeValue's own braces run seconds, minutes, hours: Time(1, 2, 5)
// equals TimeValue{5, 2, 1}. A default TimeValue is already "no time", so the hours must be set
// here. The casts keep 255 intact, which is how a row asks for "No Time".
TimeValue Time(int hours, int minutes, int seconds = 0) {
  TimeValue time;
  time.hours = static_cast<std::uint8_t>(hours);
  time.minutes = static_cast<std::uint8_t>(minutes);
  time.seconds = static_cast<std::uint8_t>(seconds);
  return time;
}

// ---- dates ---------------------------------------------------------------------------

struct FormatDateCase {
  // Month comes before day whatever the format, as in the arguments of FormatDate; only the
  // expected text follows the order of the format.
  int format, month, day, year;
  const char* expected;
};

// Empty on purpose: gtest ties TEST_P and INSTANTIATE_TEST_SUITE_P together by this class name, so
// each table needs its own fixture type.
class FormatDateTest : public ::testing::TestWithParam<FormatDateCase> {};

// Uses the overload that returns a string. With an unknown format it gives an empty string, since
// there is no earlier text to keep.
TEST_P(FormatDateTest, PrintsInOrderOfFormat) {
  const auto& c = GetParam();
  EXPECT_EQ(WithFormats(c.format).FormatDate(c.month, c.day, c.year), c.expected);
}

// The same date in formats 0 to 6 pins order and separator. 1/1/1904 prints as "NO DATE" because
// it is day number 0, while the next day, 1/2/1904, prints normally. An early year changes only
// the year: 3/1/1850 keeps its month and day.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDateTest,
    ::testing::Values(FormatDateCase{0, 12, 25, 2001, "12/25/2001"},
                      FormatDateCase{1, 12, 25, 2001, "25/12/2001"},
                      FormatDateCase{2, 12, 25, 2001, "25.12.2001"},
                      FormatDateCase{3, 12, 25, 2001, "25-12-2001"},
                      FormatDateCase{4, 12, 25, 2001, "2001/12/25"},
                      FormatDateCase{5, 12, 25, 2001, "2001.12.25"},
                      FormatDateCase{6, 12, 25, 2001, "2001-12-25"},
                      FormatDateCase{1, 1, 1, 1904, "NO DATE"},
                      FormatDateCase{0, 0, 0, 1500, "NO DATE"},      // years before 1904 count as 1904
                      FormatDateCase{0, 3, 1, 1850, "03/01/1904"},
                      FormatDateCase{0, 1, 2, 1904, "01/02/1904"},
                      FormatDateCase{7, 12, 25, 2001, ""}));          // unknown format: nothing

// The overload with an output argument writes nothing for an unknown format. The "NO DATE" test
// comes before the choice of format, so 1/1/1904 is written even with format -1.
TEST(FormatDate, UnknownFormatLeavesOutputAsItWas) {
  std::string out = "before";
  WithFormats(9).FormatDate(12, 25, 2001, out);
  EXPECT_EQ(out, "before");
  WithFormats(-1).FormatDate(1, 1, 1904, out);
  EXPECT_EQ(out, "NO DATE");
}

TEST(FormatMonth, FollowsTheDateFormatsOrderAndSeparator) {
  // Indexed by format number up to kDateFormatCount, so a new date format needs an entry here;
  // without it the loop would read past the end of the array.
  const char* expected[] = {"03/2024", "03/2024", "03.2024", "03-2024",
                            "2024/03", "2024.03", "2024-03"};
  for (int format = 0; format < FormatSettings::kDateFormatCount; ++format) {
    EXPECT_EQ(WithFormats(format).FormatMonth(3, 2024), expected[format]) << format;
  }
  // Unlike FormatDate, FormatMonth prints an unknown format in the style of format 0 instead of
  // leaving the text empty.
  EXPECT_EQ(WithFormats(9).FormatMonth(11, 1999), "11/1999");
}

// Day number 0 is the stored form of "no date", so 1/1/1904 can't be told apart from a missing
// date.
TEST(FormatDayNumber, DayZeroIsNoDate) {
  EXPECT_EQ(WithFormats(1).FormatDayNumber(0), "NO DATE");
  EXPECT_EQ(WithFormats(6).FormatDayNumber(DateToDayNumber(12, 25, 2001)), "2001-12-25");
}

struct ParseDateCase {
  int format;
  const char* text;
  int month, day, year;
};

class ParseDateTest : public ::testing::TestWithParam<ParseDateCase> {};

// The parts start at -7, a value no row expects, so a part that ParseDate failed to write would
// show up. Even empty or unusable text must set month, day and year.
TEST_P(ParseDateTest, ReadsPartsInOrderOfFormat) {
  const auto& c = GetParam();
  int month = -7, day = -7, year = -7;
  WithFormats(c.format).ParseDate(c.text, month, day, year);
  EXPECT_EQ(month, c.month) << c.text;
  EXPECT_EQ(day, c.day) << c.text;
  EXPECT_EQ(year, c.year) << c.text;
}

// Short years turn at 4: 3 becomes 2003, 4 becomes 1904, 99 becomes 1999, and 100 stays as it is.
// A month or day out of range becomes 1 on its own, so 13/40/2001 keeps its year. Runs of
// separators count as one. With the wrong separator, "12.25.2001" is a single part that reads as
// 12, leaving day 1 and year 2000. Empty text and text containing "no date" give 1/1/1904 instead
// of year 2000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDateTest,
    ::testing::Values(ParseDateCase{0, "2/3/4", 2, 3, 1904},
                      ParseDateCase{0, "2/3/03", 2, 3, 2003},
                      ParseDateCase{0, "13/40/2001", 1, 1, 2001},
                      ParseDateCase{0, "12//25///2001", 12, 25, 2001},
                      ParseDateCase{0, "/12/25/2001", 12, 25, 2001},
                      ParseDateCase{0, "", 1, 1, 1904},
                      ParseDateCase{0, "xx no date xx", 1, 1, 1904},
                      ParseDateCase{0, "12/25", 12, 25, 2000},       // missing year reads 0
                      ParseDateCase{0, "12/25/-5", 12, 25, 1995},    // negative years get 2000
                      ParseDateCase{0, "12/25/99", 12, 25, 1999},
                      ParseDateCase{0, "12/25/100", 12, 25, 100},    // used unchanged
                      ParseDateCase{0, "12a/25b/2001c", 12, 25, 2001},
                      ParseDateCase{0, "12.25.2001", 12, 1, 2000},   // wrong separator
                      ParseDateCase{1, "25/12/2001", 12, 25, 2001},
                      ParseDateCase{2, "25.12.2001", 12, 25, 2001},
                      ParseDateCase{3, "25-12-2001", 12, 25, 2001},
                      ParseDateCase{4, "2001/12/25", 12, 25, 2001},
                      ParseDateCase{5, "2001.12.25", 12, 25, 2001},
                      ParseDateCase{6, "2001-12-25", 12, 25, 2001},
                      ParseDateCase{8, "12/25/2001", 12, 25, 2001},  // unknown reads as 0
                      ParseDateCase{0, "99999999999/1/1", 1, 1, 2001}));

// A negative year gets 2000 added, and the sum must stay negative instead of wrapping round.
// DateToDayNumber then raises the year to 1904, and 1/1/1904 is day 0.
TEST(ParseDate, HugeNegativeYearDoesNotOverflow) {
  int month = 0, day = 0, year = 0;
  WithFormats(0).ParseDate("1/1/-99999999999999", month, day, year);
  EXPECT_LT(year, 0);
  EXPECT_EQ(DateToDayNumber(month, day, year), 0u);
}

// ---- day numbers ---------------------------------------------------------------------

struct DayNumberCase {
  int month, day, year;
  DayNumber dayNumber;
};

class DayNumberTest : public ::testing::TestWithParam<DayNumberCase> {};

// Checks each direction against the fixed number, so two errors that cancel out in a round trip
// would still be found.
TEST_P(DayNumberTest, ConvertsBothWays) {
  const auto& c = GetParam();
  EXPECT_EQ(DateToDayNumber(c.month, c.day, c.year), c.dayNumber);
  int month = 0, day = 0, year = 0;
  DayNumberToDate(c.dayNumber, month, day, year);
  EXPECT_EQ(month, c.month);
  EXPECT_EQ(day, c.day);
  EXPECT_EQ(year, c.year);
}

// Numbers count from 0 at 1/1/1904. 1/1/2000 follows 96 years with 24 leap days: 96 * 365 + 24 =
// 35064. February 29 lies 31 + 28 = 59 days later, and March 1 is 60 days later. In 2100 March 1
// is only 59 days after January 1: 71589 + 59 = 71648.
INSTANTIATE_TEST_SUITE_P(Cases, DayNumberTest,
                         ::testing::Values(DayNumberCase{1, 1, 1904, 0},
                                           DayNumberCase{12, 31, 1904, 365},
                                           DayNumberCase{1, 1, 1905, 366},
                                           DayNumberCase{1, 1, 2000, 35064},
                                           DayNumberCase{2, 29, 2000, 35064 + 59},
                                           DayNumberCase{3, 1, 2000, 35064 + 60},
                                           DayNumberCase{12, 25, 2001, 35788},
                                           DayNumberCase{12, 31, 2099, 71588},
                                           DayNumberCase{1, 1, 2100, 71589},
                                           DayNumberCase{3, 1, 2100, 71648}));  // 2100 is no leap year

// The day is simply added to the start of the month, without a check against the month's length.
// February 2001 has 28 days, so day 31 lands three days past its end, on March 3.
TEST(DayNumber, DayPastMonthEndCountsOn) {
  EXPECT_EQ(DateToDayNumber(2, 31, 2001), DateToDayNumber(3, 3, 2001));
}

// Walks about 71,600 days, so ASSERT_EQ stops at the first mismatch instead of reporting each
// later one as well. The count is last + 1 because the numbering starts at 0.
TEST(DayNumber, EveryDayFrom1904To2099RoundTrips) {
  int month = 0, day = 0, year = 0;
  const DayNumber last = DateToDayNumber(12, 31, 2099);
  for (DayNumber n = 0; n <= last; ++n) {
    DayNumberToDate(n, month, day, year);
    ASSERT_EQ(DateToDayNumber(month, day, year), n);
  }
  // 1904..2099: every fourth year is a leap year.
  EXPECT_EQ(last + 1, 196u * 365u + 49u);
}

// The year is held to 1904..9999, and a day that runs past the end of 9999 becomes 12/31/9999. The
// way back has the same upper end, so even the largest DayNumber gives a valid date.
TEST(DayNumber, YearsOutsideRangeAreClamped) {
  EXPECT_EQ(DateToDayNumber(6, 15, 1850), DateToDayNumber(6, 15, 1904));
  EXPECT_EQ(DateToDayNumber(1, 1, 20000), DateToDayNumber(1, 1, 9999));
  EXPECT_EQ(DateToDayNumber(12, 40, 9999), DateToDayNumber(12, 31, 9999));  // last day
  int month = 0, day = 0, year = 0;
  DayNumberToDate(0xFFFFFFFFu, month, day, year);
  EXPECT_EQ(year, 9999);
  EXPECT_EQ(month, 12);
  EXPECT_EQ(day, 31);
}

// A fixed clock makes the result independent of the day the test runs. 35064 is 1/1/2000, as in
// the table above.
TEST(DayNumber, FromClock) {
  FixedClock clock(0, LocalDateTime{2000, 1, 1, 13, 14, 15});
  EXPECT_EQ(TodayAsDayNumber(clock), 35064u);
  EXPECT_EQ(NowAsTimeValue(clock), Time(13, 14, 15));
}

// ---- times ---------------------------------------------------------------------------

struct FormatTimeCase {
  int format, hours, minutes;
  const char* expected;
};

class FormatTimeTest : public ::testing::TestWithParam<FormatTimeCase> {};

// Passes 59 seconds each time, though no expected text contains them: FormatTime drops seconds and
// doesn't round up, so 23:59:59 still prints as 23:59.
TEST_P(FormatTimeTest, PrintsByFormat) {
  const auto& c = GetParam();
  EXPECT_EQ(WithFormats(0, c.format).FormatTime(Time(c.hours, c.minutes, 59)), c.expected);
}

// Formats 0 and 2 are 12-hour: hour 0 prints as 12 am, 12 stays 12 pm, and 13 becomes 01 pm.
// Formats 1, 3 and 4 are 24-hour and differ in the separator. Hour 255 gives "No Time" in both
// kinds.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTimeTest,
                         ::testing::Values(FormatTimeCase{0, 0, 5, "12:05 am"},
                                           FormatTimeCase{0, 23, 59, "11:59 pm"},
                                           FormatTimeCase{0, 11, 0, "11:00 am"},
                                           FormatTimeCase{0, 12, 30, "12:30 pm"},
                                           FormatTimeCase{1, 0, 5, "00:05"},
                                           FormatTimeCase{1, 23, 59, "23:59"},
                                           FormatTimeCase{2, 13, 7, "01.07 pm"},
                                           FormatTimeCase{3, 13, 7, "13.07"},
                                           FormatTimeCase{4, 13, 7, "13,07"},
                                           FormatTimeCase{0, 255, 0, "No Time"},
                                           FormatTimeCase{3, 255, 0, "No Time"},
                                           FormatTimeCase{5, 13, 7, ""}));

// Same rule as for dates: the output argument keeps its old text when the format is unknown.
TEST(FormatTime, UnknownFormatLeavesOutputAsItWas) {
  std::string out = "before";
  WithFormats(0, 5).FormatTime(Time(1, 2), out);
  EXPECT_EQ(out, "before");
}

// The result is 0 on success and -1 when the time is rejected; the three values after it are
// expected in either case.
struct ParseTimeCase {
  int format;
  const char* text;
  int result, hours, minutes, seconds;
};

class ParseTimeTest : public ::testing::TestWithParam<ParseTimeCase> {};

// Seconds start at 42 so that a row can tell seconds set to 0 from seconds never written.
TEST_P(ParseTimeTest, ReadsByFormat) {
  const auto& c = GetParam();
  int hours = -1, minutes = -1, seconds = 42;
  EXPECT_EQ(WithFormats(0, c.format).ParseTimeWithSeconds(c.text, hours, minutes, seconds),
            c.result)
      << c.text;
  EXPECT_EQ(hours, c.hours) << c.text;
  EXPECT_EQ(minutes, c.minutes) << c.text;
  EXPECT_EQ(seconds, c.seconds) << c.text;
}

// In 12-hour formats 12 counts as 0 and pm adds 12, so 12:30 pm is 12:30 and 12:30 am is 0:30. The
// mark must be all upper or all lower case: "Pm" is not recognized and 7 stays 7. A rejected time
// returns -1 with all three values 0, while empty text is accepted as 0:00. "no time" succeeds
// with hour 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTimeTest,
    ::testing::Values(ParseTimeCase{0, "7:15 PM", 0, 19, 15, 0},
                      ParseTimeCase{0, "7:15 Pm", 0, 7, 15, 0},
                      ParseTimeCase{0, "7:15 pm", 0, 19, 15, 0},
                      ParseTimeCase{0, "12:30 pm", 0, 12, 30, 0},
                      ParseTimeCase{0, "12:30 am", 0, 0, 30, 0},
                      ParseTimeCase{0, "13:30", 0, 0, 30, 0},  // 12-hour: hours above 11 become 0
                      ParseTimeCase{1, "25:00", -1, 0, 0, 0},
                      ParseTimeCase{1, "23:60", -1, 0, 0, 0},
                      ParseTimeCase{1, "23:59:61", 0, 23, 59, 61},  // seconds not checked
                      ParseTimeCase{1, "-1:10", -1, 0, 0, 0},
                      ParseTimeCase{1, "::8::9", 0, 8, 9, 0},
                      ParseTimeCase{1, "", 0, 0, 0, 0},
                      ParseTimeCase{1, "no time", 0, 255, 0, 42},  // seconds left as they were
                      ParseTimeCase{2, "01.07.30 pm", 0, 13, 7, 30},
                      ParseTimeCase{3, "13.07", 0, 13, 7, 0},
                      ParseTimeCase{4, "13,07", 0, 13, 7, 0},
                      ParseTimeCase{9, "7:15 PM", 0, 19, 15, 0}));  // unknown reads as 0

// The form without seconds must reject 25:00 and read the pm mark just as ParseTimeWithSeconds
// does, with hours set to 0 on rejection.
TEST(ParseTime, WithoutSecondsSharesTheRules) {
  int hours = 0, minutes = 0;
  EXPECT_EQ(WithFormats(0, 1).ParseTime("25:00", hours, minutes), -1);
  EXPECT_EQ(hours, 0);
  EXPECT_EQ(WithFormats(0, 0).ParseTime("7:15 PM", hours, minutes), 0);
  EXPECT_EQ(hours, 19);
  EXPECT_EQ(minutes, 15);
}

struct DurationCase {
  std::int64_t seconds;
  const char* expected;
};

class FormatDurationTest : public ::testing::TestWithParam<DurationCase> {};

// Hours are neither padded nor wrapped at 24: 25 * 3600 + 61 seconds is 25:01:01. A negative
// duration gets one minus sign in front, and its parts are those of the positive value, so -3725
// prints as -1:02:05.
TEST_P(FormatDurationTest, PrintsHoursMinutesSeconds) {
  EXPECT_EQ(FormatDuration(GetParam().seconds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatDurationTest,
                         ::testing::Values(DurationCase{25 * 3600 + 61, "25:01:01"},
                                           DurationCase{3725, "1:02:05"},
                                           DurationCase{0, "0:00:00"},
                                           DurationCase{-3725, "-1:02:05"}));

// ---- numbers -------------------------------------------------------------------------

struct FormatNumberCase {
  bool decimalComma;
  double value;
  int decimals;
  const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatNumberCase> {};

TEST_P(FormatNumberTest, PrintsFixedPoint) {
  const auto& c = GetParam();
  EXPECT_EQ(WithFormats(0, 0, c.decimalComma).FormatNumber(c.value, c.decimals), c.expected);
}

// The value is rounded to the decimals asked for, so -3.14159 with 4 gives -3.1416. With 0
// decimals the separator goes too, and a negative count is treated as 0. Large values get no
// grouping marks and no exponent.
INSTANTIATE_TEST_SUITE_P(Cases, FormatNumberTest,
                         ::testing::Values(FormatNumberCase{true, 2.5, 2, "2,50"},
                                           FormatNumberCase{false, 2.5, 2, "2.50"},
                                           FormatNumberCase{false, -3.14159, 4, "-3.1416"},
                                           FormatNumberCase{false, 7.0, 0, "7"},
                                           FormatNumberCase{false, 1234567890123.5, 1,
                                                            "1234567890123.5"},
                                           FormatNumberCase{false, 1.0, -3, "1"}));

struct ParseNumberCase {
  bool decimalComma;
  const char* text;
  double expected;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseNumberCase> {};

// Reads the longest number at the start of the text and ignores what follows; text without one
// gives 0, so a caller can't tell "abc" from "0" by the result.
TEST_P(ParseNumberTest, ReadsLeadingNumber) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(WithFormats(0, 0, c.decimalComma).ParseNumber(c.text), c.expected) << c.text;
}

// With decimalComma both comma and point are accepted; without it a comma ends the number, so
// "2,5" is 2. "  -12.5e2xyz" skips the blanks, reads -12.5 * 100 and stops at x. An exponent
// without digits is dropped. "inf", "nan" and "0x10" give 0, although strtod would accept them. A
// value too small for a double becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTest,
                         ::testing::Values(ParseNumberCase{true, "2,5", 2.5},
                                           ParseNumberCase{true, "2.5", 2.5},
                                           ParseNumberCase{false, "2,5", 2.0},
                                           ParseNumberCase{false, "  -12.5e2xyz", -1250.0},
                                           ParseNumberCase{false, "+.5", 0.5},
                                           ParseNumberCase{false, "5.", 5.0},
                                           ParseNumberCase{false, "1e", 1.0},
                                           ParseNumberCase{false, "1e+", 1.0},
                                           ParseNumberCase{false, "abc", 0.0},
                                           ParseNumberCase{false, "", 0.0},
                                           ParseNumberCase{false, ".", 0.0},
                                           ParseNumberCase{false, "-", 0.0},
                                           ParseNumberCase{false, "inf", 0.0},
                                           ParseNumberCase{false, "nan", 0.0},
                                           ParseNumberCase{false, "0x10", 0.0},
                                           ParseNumberCase{false, "1e-999", 0.0}));

// 1e300 has 301 digits before the point, and ".00" makes 304 characters, so the text can't be held
// in a short fixed buffer. The digits after the leading zeros belong to the double nearest to
// 1e300, not to rounding noise.
TEST(FormatNumber, HugeValueIsPrintedInFull) {
  const std::string text = FormatSettings().FormatNumber(1e300, 2);
  EXPECT_EQ(text.size(), 304u);
  EXPECT_EQ(text.substr(0, 20), "10000000000000000525");
  EXPECT_EQ(text.substr(301), ".00");
}

// A double ends near 1.8e308. Both an exponent that is too large and 400 plain digits must reach
// infinity, with the sign kept.
TEST(ParseNumber, OverflowGivesInfinity) {
  EXPECT_EQ(FormatSettings().ParseNumber("1e999"), HUGE_VAL);
  EXPECT_EQ(FormatSettings().ParseNumber("-" + std::string(400, '9')), -HUGE_VAL);
}

struct CompareCase {
  const char* a;
  const char* b;
  int expected;
};

class CompareNumbersTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareNumbersTest, ComparesByValue) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatSettings().CompareNumbers(c.a, c.b), c.expected);
}

// Comparing as text would put "10" before "9" and make "2.50" differ from "2.5". Text that is no
// number counts as 0, so "abc" equals "0" and "-1" comes before "x".
INSTANTIATE_TEST_SUITE_P(Cases, CompareNumbersTest,
                         ::testing::Values(CompareCase{"10", "9", 1}, CompareCase{"9", "10", -1},
                                           CompareCase{"2.50", "2.5", 0},
                                           CompareCase{"abc", "0", 0},
                                           CompareCase{"-1", "x", -1}));

// ---- separated parts and packed file stamps --------------------------------------------

struct PartCase {
  const char* text;
  int n;
  int result;
  const char* part;
};

class SeparatedPartTest : public ::testing::TestWithParam<PartCase> {};

// The output starts as "junk" to show that a part that isn't found clears it, unlike the
// formatters, which leave their output alone for an unknown format.
TEST_P(SeparatedPartTest, FindsPart) {
  const auto& c = GetParam();
  std::string out = "junk";
  EXPECT_EQ(GetSeparatedPart(c.text, c.n, '/', out), c.result);
  EXPECT_EQ(out, c.part);
}

// Parts count from 0, and empty ones don't count: in "//a///b" part 0 is "a" and part 1 is "b". A
// separator at the end therefore adds no part, so "a/b/" has no part 2. A negative index fails
// like one past the end.
INSTANTIATE_TEST_SUITE_P(Cases, SeparatedPartTest,
                         ::testing::Values(PartCase{"a/b/c", 0, 0, "a"},
                                           PartCase{"a/b/c", 2, 0, "c"},
                                           PartCase{"//a///b", 1, 0, "b"},
                                           PartCase{"a/b/", 2, -1, ""},
                                           PartCase{"a", 1, -1, ""},
                                           PartCase{"", 0, -1, ""},
                                           PartCase{"///", 0, -1, ""},
                                           PartCase{"a", -1, -1, ""}));

TEST(PackedFileStamps, FormatDateAndTime) {
  // 2001-12-25: year 21, month 12, day 25; 14:37.
  const auto date = static_cast<std::uint16_t>((21 << 9) | (12 << 5) | 25);
  // Hours lie above bit 11 and minutes in the six bits from bit 5. The low five bits hold 3 here,
  // and neither expected text shows them. In the date, the year counts from 1980, so 21 is 2001.
  const auto time = static_cast<std::uint16_t>((14 << 11) | (37 << 5) | 3);
  EXPECT_EQ(WithFormats(6).FormatPackedFileDate(date), "2001-12-25");
  EXPECT_EQ(WithFormats(0, 0).FormatPackedFileTime(time), "02:37 pm");
  EXPECT_EQ(WithFormats(0, 1).FormatPackedFileTime(time), "14:37");
}

// Leading blanks and a sign are accepted and reading stops at the first other character. A number
// too large for int stops at INT_MAX or INT_MIN, where the behavior of atoi is undefined.
TEST(ReadWholeNumber, ReadsLikeAtoiWithoutOverflow) {
  EXPECT_EQ(ReadWholeNumber("  -42abc"), -42);
  EXPECT_EQ(ReadWholeNumber("x1"), 0);
  EXPECT_EQ(ReadWholeNumber("99999999999999999999"), INT_MAX);
  EXPECT_EQ(ReadWholeNumber("-99999999999999999999"), INT_MIN);
}

// Compares addresses, not contents: each call must return the same object, or a setting changed
// through one call would be missing from the next.
TEST(FormatSettings, ProcessInstanceIsShared) {
  EXPECT_EQ(&FormatSettings::Process(), &FormatSettings::Process());
}

struct TimeBytesCase {
  TimeValue time;
  std::uint32_t bytes;
  std::int64_t seconds;
};

class TimeBytesTest : public ::testing::TestWithParam<TimeBytesCase> {};

// OrderNumber must equal the stored bytes. Hours lie in the highest of the three bytes, then
// minutes, then seconds, so comparing the integers orders times correctly.
TEST_P(TimeBytesTest, StoredFormRoundTripsAndOrders) {
  const TimeBytesCase& c = GetParam();
  SCOPED_TRACE(c.bytes);
  EXPECT_EQ(c.time.ToBytes(), c.bytes);
  EXPECT_EQ(TimeValue::FromBytes(c.bytes), c.time);
  EXPECT_EQ(TimeValue::FromBytes(c.bytes | 0xAB000000u), c.time);  // the fourth byte is not read
  EXPECT_EQ(c.time.SecondsSinceMidnight(), c.seconds);
  EXPECT_EQ(c.time.OrderNumber(), c.bytes);
}

// The braces hold seconds, minutes, hours: {5, 2, 1} is 1:02:05, stored as 0x010205 and equal to
// 3600 + 120 + 5 = 3725 seconds. Hour 255 adds nothing to the seconds, but minutes and seconds
// still count: {7, 30, 255} gives 30 * 60 + 7 = 1807.
INSTANTIATE_TEST_SUITE_P(Times, TimeBytesTest,
                         ::testing::Values(TimeBytesCase{{0, 0, 0}, 0, 0},
                                           TimeBytesCase{{5, 2, 1}, 0x010205, 3725},
                                           TimeBytesCase{{59, 59, 23}, 0x173B3B, 86399},
                                           TimeBytesCase{kNoTime, 0xFF0000, 0},
                                           TimeBytesCase{{7, 30, 255}, 0xFF1E07, 1807}));

// A default TimeValue is "no time", not midnight, which is a real time. Its order number 0xFF0000
// is above 0x173B3B for 23:59:59, so it sorts last, although SecondsSinceMidnight gives 0 for it.
// The mark also survives the trip through the stored bytes.
TEST(TimeValue, NoTimeIsHours255AndOrdersAfterEveryTime) {
  EXPECT_TRUE(kNoTime.IsNoTime());
  EXPECT_EQ(TimeValue{}, kNoTime);
  EXPECT_FALSE((TimeValue{0, 0, 0}.IsNoTime()));
  EXPECT_GT(kNoTime.OrderNumber(), (TimeValue{59, 59, 23}.OrderNumber()));
  EXPECT_EQ(WithFormats(0, 1).FormatTime(TimeValue::FromBytes(kNoTime.ToBytes())), "No Time");
}

}  // namespace
}  // namespace corvella
