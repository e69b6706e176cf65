// The chart beside a field report: round-number bins, the period of a date chart, the
// counts of a text field's values, and what a screen reader is told of the chart.
#include <gtest/gtest.h>

#include <cmath>

#include "LinkFixtures.h"
#include "exchange/FieldReport.h"
#include "exchange/HistogramBins.h"
#include "exchange/ReportChartMaker.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

using Texts = std::vector<std::string>;

// Collects the labels in bar order, so one comparison checks their wording, their order and the
// number of bars, and a mismatch prints them together.
Texts Labels(const ReportChart& chart) {
  Texts labels;
  for (const ChartBar& bar : chart.bars) labels.push_back(bar.label.ToUtf8());
  return labels;
}

std::vector<std::int64_t> Counts(const ReportChart& chart) {
  std::vector<std::int64_t> counts;
  for (const ChartBar& bar : chart.bars) counts.push_back(bar.count);
  return counts;
}

// The spoken lines as UTF-8: first the chart's title, then either its bars and average or the
// words for an empty chart. A chart of shape None gives no lines.
Texts Summary(const ReportChart& chart) {
  Texts lines;
  for (const TextPattern& line : chart.Summary()) lines.push_back(line.ToUtf8());
  return lines;
}

// ---- bins ---------------------------------------------------------------------------------

struct BinCase {
  const char* name;
  // The smallest and largest value to cover, and the narrowest width a bin may have: 1 for whole
  // numbers, 0.01 for two decimals.
  double low, high, finest;
  double width;  // expected
  int count;
  // The multiple of the width at or just below low: 30 with bins of 20 starts at 20, and -47 with
  // bins of 2 starts at -48.
  double firstEdge;
};

class HistogramBinsTest : public ::testing::TestWithParam<BinCase> {};

TEST_P(HistogramBinsTest, RoundWidthsCoverTheValuesInTenToThirtyBins) {
  const BinCase& c = GetParam();
  const HistogramBins bins = HistogramBins::Cover(c.low, c.high, c.finest);
  EXPECT_DOUBLE_EQ(bins.Width(), c.width);
  EXPECT_EQ(bins.Count(), c.count);
  EXPECT_DOUBLE_EQ(bins.Edge(0), c.firstEdge);
  // The bins hold every value (up to the rounding of an edge such as 3 x 0.1).
  EXPECT_LE(bins.Edge(0) - c.low, 1e-9 * bins.Width());
  // An upper edge belongs to the next bin, so the last edge has to lie above high and not merely
  // on it; the small slack is for rounding alone.
  EXPECT_GT(bins.Edge(bins.Count()) - c.high, -1e-9 * bins.Width());
  EXPECT_EQ(bins.IndexOf(c.low), 0);
  // No empty bin trails the data, yet a high value on an edge opens a bin of its own: 0 to 1000 in
  // bins of 50 takes 21 bins, the last one from 1000 to 1050.
  EXPECT_EQ(bins.IndexOf(c.high), bins.Count() - 1);
  // Every width is 1, 2 or 5 times a power of ten.
  const double mantissa = bins.Width() / std::pow(10.0, std::floor(std::log10(bins.Width())));
  // The logarithm, the power and the division each round, so the mantissa is compared within a
  // tolerance and not exactly.
  EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
              std::fabs(mantissa - 5) < 1e-9)
      << mantissa;
}

// The width is the narrowest round one that keeps to thirty bins: 30 to 397 would need 37 bins of
// 10, but takes 19 bins of 20, ending at 400. The function at the end names each case after its
// first field, so those names must be unique and made of characters a test name may hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistogramBinsTest,
    ::testing::Values(
        // The sample's stock: 30 to 397 in bins of 20 from 20.
        BinCase{"Stock", 30, 397, 1, 20, 19, 20}, BinCase{"Hundreds", 0, 1000, 1, 50, 21, 0},
        BinCase{"Negatives", -47, -3, 1, 2, 23, -48},
        BinCase{"AcrossZero", -95, 120, 1, 10, 23, -100},
        // Whole numbers close together: bins of one, fewer than ten.
        BinCase{"FewWholeNumbers", 1, 5, 1, 1, 5, 1},
        BinCase{"Decimals", 0.05, 0.95, 0.01, 0.05, 19, 0.05},
        BinCase{"TenthsOnTheEdge", 0.3, 2.9, 0.1, 0.1, 27, 0.3},
        BinCase{"OneValue", 42, 42, 1, 1, 1, 42},
        BinCase{"AllEqualDecimals", 2.5, 2.5, 0.01, 0.01, 1, 2.5},
        BinCase{"Millions", 3000000, 4000000, 1, 50000, 21, 3000000},
        BinCase{"WholeRange", -2147483648.0, 2147483647.0, 1, 200000000, 22, -2200000000.0}),
    [](const ::testing::TestParamInfo<BinCase>& info) { return std::string(info.param.name); });

TEST(HistogramBins, ValuesFarOutsideTheDoubleRangeGiveOneBinWithoutLooping) {
  // The distance between these ends is 3.4e308, more than a double can hold, so subtracting them
  // gives infinity. The exact count is left open, within its bounds.
  const HistogramBins huge = HistogramBins::Cover(-1.7e308, 1.7e308, 1);
  EXPECT_GE(huge.Count(), 1);
  EXPECT_LE(huge.Count(), HistogramBins::kMostBins);
  // NaN compares false with everything and an infinite end is never reached by widening, so a
  // search for a fitting width could not rely on comparisons to stop. These inputs, and a finest
  // width of zero, give a single bin.
  EXPECT_EQ(HistogramBins::Cover(NAN, 3, 1).Count(), 1);
  EXPECT_EQ(HistogramBins::Cover(0, INFINITY, 1).Count(), 1);
  EXPECT_EQ(HistogramBins::Cover(0, 3, 0).Count(), 1);
}

// ---- the chart of a report ---------------------------------------------------------------

class ReportChartTest : public ::testing::Test {
 protected:
  // The context holds pointers to the fixture's own members, so a test may change formats after
  // its database is built and the next report still follows the change.
  ReportChartTest() {
    context.prompts = &prompts;
    context.formats = &formats;
  }

  // Builds a database with one field named "Amount" and one record per text, in the given order.
  // An empty list gives a database without records.
  CorvellaPDB WithTexts(FieldType type, const Texts& texts) {
    CorvellaPDB database = MakeDatabase("Report", {type}, context);
    database.Field(0).SetName("Amount");
    for (const std::string& text : texts) {
      EditBuffer buffer = database.NewEditBuffer();
      buffer.SetText(0, text);
      // Set anew for each text, so that each store adds a record whatever the call before left in
      // the variable.
      int index = CorvellaPDB::kNewRecord;
      // ASSERT_TRUE would not compile here, because it leaves the function without a value and
      // this one returns a database.
      EXPECT_TRUE(database.StoreRecord(index, buffer, false));
    }
    return database;
  }

  // Like WithTexts, but stores the raw number, which is how dates and times are given: a day
  // number with 0 for no date, or a packed time with hour 255 for no time.
  CorvellaPDB WithNumbers(FieldType type, const std::vector<std::uint32_t>& numbers) {
    CorvellaPDB database = MakeDatabase("Report", {type}, context);
    database.Field(0).SetName("Amount");
    for (std::uint32_t number : numbers) {
      EditBuffer buffer = database.NewEditBuffer();
      buffer.SetNumber(0, number);
      int index = CorvellaPDB::kNewRecord;
      EXPECT_TRUE(database.StoreRecord(index, buffer, false));
    }
    return database;
  }

  ScriptedPrompts prompts;
  FormatSettings formats;
  // Declared last and so destroyed first, before the prompts and formats it points to.
  EngineContext context;
};

TEST_F(ReportChartTest, IntegerHistogramCountsEveryEntryOnceAndMarksTheReportsAverage) {
  const FieldReportResult report =
      FieldReport::RunWithChart(WithTexts(FieldType::Integer, {"-5", "7", "12", "12", "40"}), 0);
  const ReportChart& chart = report.chart;
  EXPECT_EQ(chart.shape, ChartShape::Histogram);
  EXPECT_EQ(chart.fieldName, "Amount");
  // -5 to 40: bins of 2 from -6 to 42, each holding two whole numbers.
  ASSERT_EQ(chart.bars.size(), 24u);
  EXPECT_EQ(chart.edges.front(), "-6");
  EXPECT_EQ(chart.edges.back(), "42");
  // For whole numbers the label names the last number in the bin, -5, and not the edge at -4 where
  // the next bin begins.
  EXPECT_EQ(chart.bars[0].label.ToUtf8(), "-6 to -5");
  EXPECT_EQ(chart.bars[0].count, 1);
  // Bar 9 starts at -6 + 9 x 2 = 12, so it takes both entries of 12.
  EXPECT_EQ(chart.bars[9].label.ToUtf8(), "12 to 13");
  EXPECT_EQ(chart.bars[9].count, 2);
  std::int64_t total = 0;
  for (const ChartBar& bar : chart.bars) total += bar.count;
  EXPECT_EQ(total, 5);
  // The report's own average line and the mark agree: 66 / 5 = 13.2 gives 13.
  EXPECT_EQ(report.lines.back().ToUtf8(), "Average:            13");
  EXPECT_EQ(chart.averageText, "13");
  ASSERT_TRUE(chart.averageAt.has_value());
  // The mark's position is counted in bars from the first edge, so 9.5 is the middle of the bar
  // from 12 to 13. It is worked out from the rounded 13; the exact 13.2 would give 9.6.
  EXPECT_DOUBLE_EQ(*chart.averageAt, 9.5);  // (13 - -6) / 2
  // The lines are exactly those of the report without a chart.
  EXPECT_EQ(report.lines,
            FieldReport::Run(WithTexts(FieldType::Integer, {"-5", "7", "12", "12", "40"}), 0));
}

TEST_F(ReportChartTest, OneValueAndAllEqualValuesGiveOneBarLabelledWithTheValue) {
  for (const Texts& texts : {Texts{"7"}, Texts{"7", "7", "7"}}) {
    const ReportChart chart =
        FieldReport::RunWithChart(WithTexts(FieldType::Integer, texts), 0).chart;
    // A bin of width one holds a single whole number, so its label is that number and not a range.
    EXPECT_EQ(Labels(chart), Texts{"7"});
    EXPECT_EQ(Counts(chart), std::vector<std::int64_t>{static_cast<std::int64_t>(texts.size())});
    // The average equals the first edge, which puts the mark at the very start of the only bar.
    EXPECT_DOUBLE_EQ(chart.averageAt.value(), 0);
  }
}

TEST_F(ReportChartTest, NoEntriesGiveNoBarsAndSaySo) {
  for (FieldType type : {FieldType::Integer, FieldType::Float, FieldType::CheckBox, FieldType::Date,
                         FieldType::Time, FieldType::Text}) {
    const ReportChart chart = FieldReport::RunWithChart(WithTexts(type, {}), 0).chart;
    // An empty chart keeps the shape of its field type. None is for a field that cannot be
    // charted, so the two cases stay distinct.
    EXPECT_NE(chart.shape, ChartShape::None) << static_cast<int>(type);
    EXPECT_TRUE(chart.bars.empty()) << static_cast<int>(type);
    EXPECT_FALSE(chart.averageAt.has_value());
    EXPECT_EQ(Summary(chart).at(1), "No entries");
  }
}

TEST_F(ReportChartTest, DecimalEdgesFollowTheDecimalComma) {
  formats.decimalComma = true;
  CorvellaPDB database = WithTexts(FieldType::Float, {"1,25", "2,5", "3,75"});
  // Two decimals for the Float field: the edges read 1,20 and 1,30 although the bins are a tenth
  // wide.
  database.Field(0).maxChars = 2;
  const ReportChart chart = FieldReport::RunWithChart(database, 0).chart;
  ASSERT_EQ(chart.bars.size(), 26u);  // 1.2 to 3.8 in bins of 0.1
  EXPECT_EQ(chart.edges.front(), "1,20");
  // Decimals have no last value before the next edge to name, so the label says "to under": 1,30
  // itself belongs to the second bar.
  EXPECT_EQ(chart.bars.front().label.ToUtf8(), "1,20 to under 1,30");
  EXPECT_EQ(chart.averageText, "2,50");
}

TEST_F(ReportChartTest, CheckBoxesAreTwoBarsWithTheirShares) {
  CorvellaPDB database = MakeDatabase("Report", {FieldType::CheckBox}, context);
  database.Field(0).SetName("Reorder");
  for (std::uint8_t tick : {1, 0, 0, 0}) {
    EditBuffer buffer = database.NewEditBuffer();
    buffer.SetByte(0, tick);
    int index = CorvellaPDB::kNewRecord;
    ASSERT_TRUE(database.StoreRecord(index, buffer, false));
  }
  // Set after the records are stored; the shares in the labels are formatted when the chart is
  // made, so they still get the comma.
  formats.decimalComma = true;
  const ReportChart chart = FieldReport::RunWithChart(database, 0).chart;
  EXPECT_EQ(chart.shape, ChartShape::Columns);
  // One tick in four records is 25 percent. Checked comes first even when it is the smaller bar.
  EXPECT_EQ(Labels(chart), (Texts{"Checked (25,00%)", "Not checked (75,00%)"}));
  EXPECT_EQ(Counts(chart), (std::vector<std::int64_t>{1, 3}));
}

struct PeriodCase {
  const char* name;
  int firstMonth, firstDay, firstYear;
  int lastMonth, lastDay, lastYear;
  DatePeriod period;
  // Counts the periods from the first date to the last, including those without a record.
  std::size_t bars;
};

class DatePeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(DatePeriodTest, DaysUnderSixtyDaysYearsAboveTenYearsMonthsBetween) {
  const PeriodCase& c = GetParam();
  const DayNumber first = DateToDayNumber(c.firstMonth, c.firstDay, c.firstYear);
  const DayNumber last = DateToDayNumber(c.lastMonth, c.lastDay, c.lastYear);
  EXPECT_EQ(ReportChartMaker::PeriodFor(first, last), c.period);
  FormatSettings formats;
  // The dates are passed with the latest first, so the chart has to find its own range and cannot
  // rely on sorted input.
  const ReportChart chart = ReportChartMaker::Dates("Due", {last, first, first}, formats);
  EXPECT_EQ(chart.bars.size(), c.bars);
  // The first date occurs twice and the last once; when both are the same day, all three fall into
  // one bar.
  EXPECT_EQ(chart.bars.front().count, c.bars == 1 ? 3 : 2);
  EXPECT_EQ(chart.bars.back().count, c.bars == 1 ? 3 : 1);
}

// The cases sit on both sides of each limit. 1 January to 29 February 2024 is 59 days apart and
// gives 60 daily bars; one day more changes to months. January 2000 to December 2009 is 120
// months; one month more changes to years. Sixty years still get a bar each, while 120 years are
// grouped by five.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatePeriodTest,
    ::testing::Values(PeriodCase{"OneDay", 3, 1, 2024, 3, 1, 2024, DatePeriod::Day, 1},
                      PeriodCase{"FiftyNineDays", 1, 1, 2024, 2, 29, 2024, DatePeriod::Day, 60},
                      PeriodCase{"SixtyDays", 1, 1, 2024, 3, 1, 2024, DatePeriod::Month, 3},
                      PeriodCase{"TenYears", 1, 15, 2000, 12, 15, 2009, DatePeriod::Month, 120},
                      PeriodCase{"AboveTenYears", 1, 15, 2000, 1, 15, 2010, DatePeriod::Year, 11},
                      PeriodCase{"SixtyYears", 6, 1, 1950, 6, 1, 2009, DatePeriod::Year, 60},
                      // Bins of five years from 1905: 1905-1909 ... 2020-2024.
                      PeriodCase{"ACentury", 6, 1, 1905, 6, 1, 2024, DatePeriod::Years, 24}),
    [](const ::testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

TEST_F(ReportChartTest, DateBarsAreLabelledInTheDateFormat) {
  formats.dateFormat = 2;  // 25.12.2001
  const std::vector<std::uint32_t> days = {DateToDayNumber(3, 30, 2024),
                                           DateToDayNumber(4, 1, 2024), 0};
  const ReportChart byDay = FieldReport::RunWithChart(WithNumbers(FieldType::Date, days), 0).chart;
  EXPECT_EQ(byDay.title.ToUtf8(), "Records per day");
  // 31 March has no record but keeps its bar, so the time axis has no gap.
  EXPECT_EQ(Labels(byDay), (Texts{"30.03.2024", "31.03.2024", "01.04.2024"}));
  EXPECT_EQ(Counts(byDay), (std::vector<std::int64_t>{1, 0, 1}));  // no date: no bar

  formats.dateFormat = 6;  // 2001-12-25
  // These dates are 63 days apart, just enough for months; December and January appear with a
  // count of zero.
  const std::vector<std::uint32_t> months = {DateToDayNumber(11, 30, 2023),
                                             DateToDayNumber(2, 1, 2024)};
  const ReportChart byMonth =
      FieldReport::RunWithChart(WithNumbers(FieldType::Date, months), 0).chart;
  EXPECT_EQ(byMonth.title.ToUtf8(), "Records per month");
  // The month label keeps the order and the separator of the date format and drops the day.
  EXPECT_EQ(Labels(byMonth), (Texts{"2023-11", "2023-12", "2024-01", "2024-02"}));
  EXPECT_EQ(Counts(byMonth), (std::vector<std::int64_t>{1, 0, 0, 1}));

  const ReportChart byYear = ReportChartMaker::Dates(
      "Due", {DateToDayNumber(1, 1, 1990), DateToDayNumber(12, 31, 2001)}, formats);
  EXPECT_EQ(byYear.title.ToUtf8(), "Records per year");
  EXPECT_EQ(byYear.bars.front().label.ToUtf8(), "1990");
  EXPECT_EQ(byYear.bars.back().label.ToUtf8(), "2001");
}

TEST_F(ReportChartTest, TimesCountPerHourOfTheDayInTheTimeFormat) {
  // A stored time has its hour from bit 16 and its minute from bit 8; hour 255 means that no time
  // was entered.
  constexpr std::uint32_t kNoTime = 255u << 16;
  const std::vector<std::uint32_t> times = {(9u << 16) | (15u << 8), (9u << 16) | (59u << 8),
                                            23u << 16, kNoTime};
  formats.timeFormat = 1;  // 24 hours
  const ReportChart chart = FieldReport::RunWithChart(WithNumbers(FieldType::Time, times), 0).chart;
  EXPECT_EQ(chart.title.ToUtf8(), "Records per hour of the day");
  // Hours without a record have their bar too, so a bar's index is its hour.
  ASSERT_EQ(chart.bars.size(), 24u);
  EXPECT_EQ(chart.bars[0].label.ToUtf8(), "00:00");
  EXPECT_EQ(chart.bars[9].label.ToUtf8(), "09:00");
  EXPECT_EQ(chart.bars[9].count, 2);
  EXPECT_EQ(chart.bars[23].count, 1);
  // A calculated duration past a day and a negative one count by their hour of the day.
  const ReportChart durations = ReportChartMaker::Hours("Took", {25 * 3600, -1800}, formats);
  EXPECT_EQ(durations.bars[1].count, 1);
  EXPECT_EQ(durations.bars[23].count, 1);
}

TEST_F(ReportChartTest, CalculatedFieldsChartByTheirResultKind) {
  // As times, both results fall into hour 1, because 90000 seconds is a day and an hour.
  CorvellaPDB database = WithTexts(FieldType::Calculated, {"3600", "90000"});
  database.Field(0).SetResultFormat(CalcResultFormat::Time);
  const ReportChart time = FieldReport::RunWithChart(database, 0).chart;
  EXPECT_EQ(time.bars.size(), 24u);
  EXPECT_EQ(time.bars[1].count, 2);
  database.Field(0).SetResultFormat(CalcResultFormat::TwoDecimals);
  EXPECT_EQ(FieldReport::RunWithChart(database, 0).chart.shape, ChartShape::Histogram);
  // A number that matches no known result kind gives neither chart nor report lines, and so
  // nothing to read aloud.
  database.Field(0).SetResultFormat(static_cast<CalcResultFormat>(9));
  const FieldReportResult none = FieldReport::RunWithChart(database, 0);
  EXPECT_EQ(none.chart.shape, ChartShape::None);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_TRUE(none.chart.Summary().empty());
}

// ---- counting a text field's values ------------------------------------------------------

TEST_F(ReportChartTest, CountsReportListsTheMostFrequentFirstThenTheOthers) {
  Texts texts;
  // "Value 1" once ... "Value 25" 25 times, three empty, and one "Red" with a line break.
  for (int value = 1; value <= 25; ++value) {
    for (int i = 0; i < value; ++i) texts.push_back("Value " + std::to_string(value));
  }
  texts.insert(texts.end(), {"", "", "", "Red\nwine", "B", "A"});
  const FieldReportResult report = FieldReport::RunWithChart(WithTexts(FieldType::Text, texts), 0);
  Texts lines;
  for (const TextPattern& line : report.lines) lines.push_back(line.ToUtf8());
  // Four heading lines, the twenty most frequent values, and one line that gathers the others.
  ASSERT_EQ(lines.size(), 4u + 20u + 1u);
  EXPECT_EQ(lines[0], "Report for Amount");
  EXPECT_EQ(lines[1], "Number of Entries:  328");  // 325 + 3 single ones
  EXPECT_EQ(lines[2], "Without a Value:    3");
  // The 25 numbered values and three single ones. The empty texts are counted in the line above
  // and are not a value of their own.
  EXPECT_EQ(lines[3], "Different Values:   28");
  EXPECT_EQ(lines[4], "25  Value 25");
  // The twentieth value, since 25 down to 6 makes twenty. Its count is padded to the width of the
  // largest so that the columns line up.
  EXPECT_EQ(lines[23], " 6  Value 6");
  // Values 1..5 (15 records) and A, B, "Red wine": 8 values, 18 records.
  EXPECT_EQ(lines[24], "18  Other values (8)");

  const ReportChart& chart = report.chart;
  EXPECT_EQ(chart.shape, ChartShape::Rows);
  ASSERT_EQ(chart.bars.size(), 21u);
  EXPECT_EQ(chart.bars.front(), (ChartBar{TextPattern::Stored("Value 25"), 25}));
  EXPECT_EQ(chart.bars.back().label.ToUtf8(), "Other values (8)");
  EXPECT_EQ(chart.bars.back().count, 18);
}

TEST_F(ReportChartTest, CountsOfAPopUpFieldWithTiesInTheOrderOfTheirTexts) {
  CorvellaPDB database = MakeDatabase("Report", {FieldType::PopUp}, context);
  database.Field(0).SetName("Category");
  // The bytes written as \xC9 here and \xFC further down are single-byte characters, as the
  // database stores text; the report gives them back as UTF-8.
  for (const char* item : {"Tools", "Plumbing", "\xC9lectrique"}) {
    // The current count is the next free index, so the items get choices 0, 1 and 2 in this order.
    database.SetPopupItemText(item, 0, database.GetPopupItemCount(0));
  }
  // Tools, Plumbing, Tools, Plumbing, Électrique and one record without a choice.
  for (std::uint8_t choice : {0, 1, 0, 1, 2, 255}) {
    EditBuffer buffer = database.NewEditBuffer();
    buffer.SetByte(0, choice);
    int index = CorvellaPDB::kNewRecord;
    ASSERT_TRUE(database.StoreRecord(index, buffer, false));
  }
  EXPECT_EQ(FieldReport::KindOf(database, 0), ReportKind::Counts);
  const FieldReportResult report = FieldReport::RunWithChart(database, 0);
  Texts lines;
  for (const TextPattern& line : report.lines) lines.push_back(line.ToUtf8());
  // Plumbing and Tools both have two records and are ordered by their text, although Tools is the
  // earlier item and was stored first. The record with choice 255 is not among the five entries.
  EXPECT_EQ(lines, (Texts{"Report for Category", "Number of Entries:  5", "Without a Value:    1",
                          "Different Values:   3", "2  Plumbing", "2  Tools", "1  Électrique"}));
  EXPECT_EQ(Labels(report.chart), (Texts{"Plumbing", "Tools", "Électrique"}));
}

// ---- what a screen reader is told ---------------------------------------------------------

TEST_F(ReportChartTest, TheSummaryNamesEveryBarWithItsCountAndTheAverage) {
  CorvellaPDB database = WithTexts(FieldType::Integer, {"1", "2", "2"});
  database.Field(0).SetName("In stock");
  // The average is 5 / 3, about 1.67, and is shown rounded to 2 as suits a whole-number field.
  EXPECT_EQ(
      Summary(FieldReport::RunWithChart(database, 0).chart),
      (Texts{"Chart of In stock: Records per range of values", "1: 1", "2: 2", "Average: 2"}));
  // The function is called on the spot to fill the counts, so the chart is made without a database
  // or a report.
  const ReportChart counts = ReportChartMaker::Counts("Colour", [] {
    ValueCounts values;
    for (const char* text : {"Rot", "Gr\xFCn", "Rot"}) values.Add(text);
    return values;
  }());
  // Values of a text field have no average, so the summary ends with the last bar.
  EXPECT_EQ(Summary(counts), (Texts{"Chart of Colour: Records per value, most frequent first",
                                    "Rot: 2", "Grün: 1"}));
}

}  // namespace
}  // namespace corvella::test
