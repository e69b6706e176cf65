/*
 * Checks the lines a report gives for one field of a database: which figures appear for each field
 * type, how they are worked out and how they are written. Each test builds a small database with
 * the field in slot 0, runs the report and compares its lines, as filled-in text or as patterns.
 * The database works through a context that points at the fixture's prompts and format settings,
 * so a test can switch the decimal sign between two reports or look at the progress messages
 * afterwards.
 */
#include <gtest/gtest.h>

#include "LinkFixtures.h"
#include "exchange/FieldReport.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

using Lines = std::vector<std::string>;

// The report's lines as the command line would show them: the English, filled in.
Lines Report(const CorvellaPDB& database, int slot) {
  Lines lines;
  for (const TextPattern& line : FieldReport::Run(database, slot)) lines.push_back(line.ToUtf8());
  return lines;
}

class FieldReportTest : public ::testing::Test {
 protected:
  // The context holds pointers, so a setting changed after the database is made still reaches the
  // next report.
  FieldReportTest() {
    context.prompts = &prompts;
    context.formats = &formats;
  }

  // A database whose slot 0, named "Amount", has the type given; each record is filled by
  // the callback.
  template <typename Fill>
  CorvellaPDB Database(FieldType type, int records, Fill fill) {
    CorvellaPDB database = MakeDatabase("Report", {type}, context);
    database.Field(0).SetName("Amount");
    for (int r = 0; r < records; ++r) {
      EditBuffer buffer = database.NewEditBuffer();
      fill(buffer, r);
      // Set anew for each record, so every call stores a further one.
      int index = CorvellaPDB::kNewRecord;
      EXPECT_TRUE(database.StoreRecord(index, buffer, false));
    }
    return database;
  }

  CorvellaPDB WithTexts(FieldType type, const std::vector<std::string>& texts) {
    return Database(type, static_cast<int>(texts.size()),
                    [&](EditBuffer& buffer, int r) { buffer.SetText(0, texts[r]); });
  }

  ScriptedPrompts prompts;
  FormatSettings formats;
  EngineContext context;
};

TEST_F(FieldReportTest, IntegerReportRoundsPositiveAverageHalfUp) {
  CorvellaPDB database = WithTexts(FieldType::Integer, {"1", "2", "2"});
  // Minimum Total and Maximum Total are the lowest and highest running sums after each record: 1,
  // 3 and 5 give 1 and 5. The average 5 / 3 = 1.67 goes up to 2.
  EXPECT_EQ(Report(database, 0),
            (Lines{"Report for Amount", "Number of Entries:  3", "Minimum Value:      1",
                   "Maximum Value:      2", "Sum:                5", "Minimum Total:      1",
                   "Maximum Total:      5", "Average:            2"}));
  auto starts = prompts.Of(PromptRecord::Kind::ProgressStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].text, "Calculating Report...");
  EXPECT_EQ(starts[0].number, 3);
}

// Each line is its English pattern with the figure beside it, so that the window shows it
// in the program's language; the field's name is a stored text.
TEST_F(FieldReportTest, LinesKeepTheirPatternsAndFiguresApart) {
  // The database is a temporary, gone once this statement ends, so the lines compared below must
  // stand without it.
  const std::vector<TextPattern> lines =
      FieldReport::Run(WithTexts(FieldType::Integer, {"1", "2", "2"}), 0);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], TextPattern::Fill("Report for %1", {TextPattern::Stored("Amount")}));
  EXPECT_EQ(lines[1], TextPattern::Fill("Number of Entries:  %1", {TextPattern::Number(3)}));
  EXPECT_EQ(lines[7], TextPattern::Fill("Average:            %1", {TextPattern::Number(2)}));
}

TEST_F(FieldReportTest, IntegerReportTruncatesNegativeAverage) {
  // The average -11 / 2 = -5.5 loses its fraction. The running sums are -5 and -11; a starting 0
  // is not among them, or Maximum Total would be 0.
  Lines lines = Report(WithTexts(FieldType::Integer, {"-5", "-6"}), 0);
  EXPECT_EQ(lines[7], "Average:            -5");
  EXPECT_EQ(lines[5], "Minimum Total:      -11");
  EXPECT_EQ(lines[6], "Maximum Total:      -5");
}

TEST_F(FieldReportTest, IntegerReportOfLargeValues) {
  // Both values are above 65535, so 16 bits would not hold them.
  Lines lines = Report(WithTexts(FieldType::Integer, {"3000000", "4000000"}), 0);
  EXPECT_EQ(lines[2], "Minimum Value:      3000000");
  EXPECT_EQ(lines[3], "Maximum Value:      4000000");
}

TEST_F(FieldReportTest, EmptyReportIsAllZero) {
  // With no entries there is nothing to divide by: the average is 0, and so is the minimum, with
  // no starting value showing through.
  Lines lines = Report(WithTexts(FieldType::Integer, {}), 0);
  EXPECT_EQ(lines[1], "Number of Entries:  0");
  EXPECT_EQ(lines[2], "Minimum Value:      0");
  EXPECT_EQ(lines[7], "Average:            0");
}

TEST_F(FieldReportTest, CheckBoxPercentagesWithPointAndComma) {
  // One tick in four gives 1 / 4 = 25.00 percent checked and 3 / 4 = 75.00 not checked.
  const std::vector<std::uint8_t> ticks = {1, 0, 0, 0};
  CorvellaPDB database =
      Database(FieldType::CheckBox, 4, [&](EditBuffer& buffer, int r) { buffer.SetByte(0, ticks[r]); });
  Lines expected = {"Report for Amount",         "Number of Entries:      4",
                    "Items Checked:          1", "Items Not-Checked:      3",
                    "Percentage Checked:     25.00", "Percentage Not-Checked: 75.00"};
  EXPECT_EQ(Report(database, 0), expected);
  formats.decimalComma = true;
  Lines lines = Report(database, 0);
  EXPECT_EQ(lines[4], "Percentage Checked:     25,00");
  EXPECT_EQ(lines[5], "Percentage Not-Checked: 75,00");
}

TEST_F(FieldReportTest, DateReportSpansDaysAndLeavesOutEmptyDates) {
  // Day number 0 stands for no date: it is counted apart and kept out of the minimum. The span is
  // the difference between the outer days, 31 - 1 = 30, not the number of days touched.
  const std::vector<DayNumber> days = {DateToDayNumber(3, 31, 2005), 0, DateToDayNumber(3, 1, 2005)};
  CorvellaPDB database =
      Database(FieldType::Date, 3, [&](EditBuffer& buffer, int r) { buffer.SetNumber(0, days[r]); });
  EXPECT_EQ(Report(database, 0),
            (Lines{"Report for Amount", "Number of Entries:  2", "Without a Date:     1",
                   "Minimum Value:      03/01/2005", "Maximum Value:      03/31/2005",
                   "Days Spanned:       30"}));
}

TEST_F(FieldReportTest, TimeReportTotalsInDaysAndAverages) {
  const std::vector<std::uint32_t> hours = {23, 2};
  CorvellaPDB database = Database(FieldType::Time, 2, [&](EditBuffer& buffer, int r) {
    // The hour sits above the lower 16 bits. 23 + 2 = 25 hours are shown as 1 day and 1:00:00, and
    // their half as 12:30:00. As no time is missing, the report has no line for missing ones.
    buffer.SetNumber(0, hours[r] << 16);
  });
  EXPECT_EQ(Report(database, 0),
            (Lines{"Report for Amount", "Number of Entries:  2", "Minimum Value:      2:00:00",
                   "Maximum Value:      23:00:00", "Average Time:       12:30:00",
                   "Total Time:         1 Day(s), 1:00:00"}));
}

// Every figure counts the same records: two at 9:15 among three without a time.
TEST_F(FieldReportTest, TimeWithoutValueIsLeftOutOfEveryFigure) {
  // An hour of 255 marks a missing time. The total is divided by the two real times, 18:30:00 / 2
  // = 9:15:00; all five records would give 3:42:00.
  constexpr std::uint32_t kNoTime = 255u << 16;
  constexpr std::uint32_t kQuarterPastNine = (9u << 16) | (15u << 8);
  const std::vector<std::uint32_t> times = {kNoTime, kQuarterPastNine, kNoTime, kQuarterPastNine,
                                            kNoTime};
  CorvellaPDB database = Database(
      FieldType::Time, 5, [&](EditBuffer& buffer, int r) { buffer.SetNumber(0, times[r]); });
  EXPECT_EQ(Report(database, 0),
            (Lines{"Report for Amount", "Number of Entries:  2", "Without a Time:     3",
                   "Minimum Value:      9:15:00", "Maximum Value:      9:15:00",
                   "Average Time:       9:15:00", "Total Time:         18:30:00"}));
}

TEST_F(FieldReportTest, FloatReportUsesTheFieldsDecimalPlaces) {
  CorvellaPDB database = WithTexts(FieldType::Float, {"1.5", "2.25"});
  // For a Float field maxChars is the number of decimals. The average 3.75 / 2 = 1.875 is rounded
  // to 1.88.
  database.Field(0).maxChars = 2;
  EXPECT_EQ(Report(database, 0), (Lines{"Report for Amount", "Number of Entries:   2",
                                        "Minimum Value:       1.50", "Maximum Value:       2.25",
                                        "Sum:                 3.75", "Minimum Total:       1.50",
                                        "Maximum Total:       3.75", "Average:             1.88"}));
  formats.decimalComma = true;
  EXPECT_EQ(Report(database, 0)[4], "Sum:                 3,75");
}

TEST_F(FieldReportTest, CalculatedFieldsReportByResultFormat) {
  // Read as times, these are seconds: 90000 gives 25:00:00, not wrapped at a day, while the sum
  // 93600 is 26 hours, shown as 1 day and 2:00:00.
  CorvellaPDB database = WithTexts(FieldType::Calculated, {"3600", "90000"});
  database.Field(0).SetResultFormat(CalcResultFormat::Time);
  EXPECT_EQ(FieldReport::KindOf(database, 0), ReportKind::Time);
  Lines lines = Report(database, 0);
  EXPECT_EQ(lines[3], "Maximum Value:      25:00:00");
  EXPECT_EQ(lines[5], "Total Time:         1 Day(s), 2:00:00");

  // Only the format changes, not the stored values, so the same sum now prints as a decimal.
  database.Field(0).SetResultFormat(CalcResultFormat::OneDecimal);
  EXPECT_EQ(FieldReport::KindOf(database, 0), ReportKind::Decimal);
  EXPECT_EQ(FieldReport::DecimalPlaces(database, 0), 1);
  EXPECT_EQ(Report(database, 0)[4], "Sum:                 93600.0");
  // A format number that KindOf has no report for gives an empty list, without even the title
  // line.
  database.Field(0).SetResultFormat(static_cast<CalcResultFormat>(9));
  EXPECT_EQ(FieldReport::KindOf(database, 0), ReportKind::None);
  EXPECT_TRUE(Report(database, 0).empty());
}

TEST(FieldReportChoice, AcceptsOnlyReportableTypes) {
  EXPECT_TRUE(FieldReport::CanReportOn(FieldType::Calculated));
  EXPECT_TRUE(FieldReport::CanReportOn(FieldType::CheckBox));
  // Pop-Up and Text fields count their values.
  EXPECT_TRUE(FieldReport::CanReportOn(FieldType::Text));
  EXPECT_TRUE(FieldReport::CanReportOn(FieldType::PopUp));
  EXPECT_FALSE(FieldReport::CanReportOn(FieldType::Unique));
  // Note is refused although Text is accepted, so the two can't share one rule here.
  EXPECT_FALSE(FieldReport::CanReportOn(FieldType::Note));
  EXPECT_FALSE(FieldReport::CanReportOn(FieldType::DBPopup));
}

}  // namespace
}  // namespace corvella::test
