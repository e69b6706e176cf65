/*
 * Checks calculated fields from a single result up to passes over all records. A calculation takes
 * two operands, each another slot or a constant, and leaves formatted text in an edit buffer or a
 * stored record. Slots are computed in display order and records from first to last, so a result
 * may depend on one computed just before it. The tests also cover what starts a pass, how sorting
 * and filters affect running totals, and what is left when a pass fails.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DatabaseFixture.h"

namespace corvella::test {
namespace {

struct OperationCase {
  const char* name;
  CalcOperation operation;
  std::string a, b;  // the two constants
  CalcResultFormat format;
  std::string expected;
};

class CalculateFieldTest : public testing::TestWithParam<OperationCase> {};

TEST_P(CalculateFieldTest, ComputesAndFormats) {
  const OperationCase& c = GetParam();
  DatabaseFixture f;
  // Operand number 255 means the constant, so this slot uses Constant1 and Constant2 and no other
  // slot.
  f.Calculated(0, 255, c.operation, 255, c.format);
  f.database.Field(0).SetConstant1(c.a);
  f.database.Field(0).SetConstant2(c.b);
  EditBuffer buffer = f.database.NewEditBuffer();
  EXPECT_EQ(f.database.CalculateField(0, buffer, CorvellaPDB::kNewRecord), 0);
  EXPECT_EQ(buffer.Text(0), c.expected);
  EXPECT_TRUE(f.database.IsSlotChanged(0));
}

// Division by zero, also by an empty constant that reads as 0, gives 0 in the chosen format
// instead of an error, and so does an unknown operation. -3 * 0 is negative zero in floating point
// and must not appear as "-0.00".
INSTANTIATE_TEST_SUITE_P(
    Operations, CalculateFieldTest,
    testing::Values(
        OperationCase{"Add", CalcOperation::Add, "1.5", "2", CalcResultFormat::FourDecimals,
                      "3.5000"},
        OperationCase{"Subtract", CalcOperation::Subtract, "1", "3", CalcResultFormat::Integer,
                      "-2"},
        OperationCase{"Multiply", CalcOperation::Multiply, "2.5", "3", CalcResultFormat::OneDecimal,
                      "7.5"},
        OperationCase{"Divide", CalcOperation::Divide, "1", "8", CalcResultFormat::ThreeDecimals,
                      "0.125"},
        OperationCase{"DivideByZeroDecimals", CalcOperation::Divide, "5", "0",
                      CalcResultFormat::FourDecimals, "0.0000"},
        OperationCase{"DivideByZeroInteger", CalcOperation::Divide, "5", "",
                      CalcResultFormat::Integer, "0"},
        OperationCase{"Min", CalcOperation::Min, "3", "-2", CalcResultFormat::Integer, "-2"},
        OperationCase{"Max", CalcOperation::Max, "3", "-2", CalcResultFormat::TwoDecimals, "3.00"},
        OperationCase{"Average", CalcOperation::Average, "3", "4", CalcResultFormat::OneDecimal,
                      "3.5"},
        OperationCase{"NegativeZeroReadsAsZero", CalcOperation::Multiply, "-3", "0",
                      CalcResultFormat::TwoDecimals, "0.00"},
        OperationCase{"UnknownOperation", static_cast<CalcOperation>(9), "3", "4",
                      CalcResultFormat::Integer, "0"}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST(Calculation, OperandsOfEveryKindReadAsNumbers) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Integer).Slot(1, FieldType::Time).Slot(2, FieldType::CheckBox);
  f.Slot(3, FieldType::Date).Slot(4, FieldType::Linked).Slot(5, FieldType::PopUp);
  // The arguments are the slot, first operand, operation, second operand and format; a further
  // argument, used below, selects operands from the previous record.
  f.Calculated(10, 0, CalcOperation::Add, 1, CalcResultFormat::Integer);     // 7 + 3725
  f.Calculated(11, 2, CalcOperation::Add, 3, CalcResultFormat::Date);        // 1 + 100
  f.Calculated(12, 4, CalcOperation::Add, 5, CalcResultFormat::OneDecimal);  // 2.5 + 3
  f.Calculated(13, 1, CalcOperation::Subtract, 255, CalcResultFormat::Time);
  f.database.Field(13).SetConstant2("60");
  EditBuffer buffer = f.database.NewEditBuffer();
  buffer.SetText(0, "7");
  // The bytes are hours, minutes and seconds: 1 * 3600 + 2 * 60 + 5 = 3725 seconds, which is the
  // number the calculations use.
  buffer.SetNumber(1, 0x010205);  // 1:02:05
  buffer.SetByte(2, 5);           // any tick counts as 1
  buffer.SetNumber(3, 100);
  buffer.SetLinkedText(4, "2.5");
  buffer.SetByte(5, 3);
  f.database.RecalculateBuffer(buffer, CorvellaPDB::kNewRecord);
  EXPECT_EQ(buffer.Text(10), "3732");
  EXPECT_EQ(buffer.Text(11), "101");
  EXPECT_EQ(buffer.Text(12), "5.5");
  // A Time result is kept in the buffer as plain seconds: 3725 - 60 = 3665.
  EXPECT_EQ(buffer.Text(13), "3665");
  buffer.SetNumber(1, 0xFF0000);  // no time counts as 0 hours
  f.database.RecalculateBuffer(buffer, CorvellaPDB::kNewRecord);
  EXPECT_EQ(buffer.Text(10), "7");
  // A buffer that did not come from NewEditBuffer has no place for the slot, and the calculation
  // reports -1.
  EditBuffer none;
  EXPECT_EQ(f.database.CalculateField(10, none, 0), -1);
}

TEST(Calculation, DecimalCommaRoundTrip) {
  DatabaseFixture f;
  f.formats.decimalComma = true;
  f.Calculated(0, 255, CalcOperation::Divide, 255, CalcResultFormat::TwoDecimals);
  f.database.Field(0).SetConstant1("5");
  f.database.Field(0).SetConstant2("4");
  f.Calculated(1, 0, CalcOperation::Multiply, 255, CalcResultFormat::TwoDecimals);
  f.database.Field(1).SetConstant2("2");
  EditBuffer buffer = f.database.NewEditBuffer();
  f.database.RecalculateBuffer(buffer, CorvellaPDB::kNewRecord);
  // 5 / 4 is written with a comma, and slot 1 then has to read that text back as 1.25 to reach
  // 2,50. A reader that stopped at the comma would give 2,00.
  EXPECT_EQ(buffer.Text(0), "1,25");
  EXPECT_EQ(buffer.Text(1), "2,50");
}

TEST(Calculation, DisplayOrderDecidesWhichOperandResultsAreNew) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Integer);
  f.Calculated(1, 2, CalcOperation::Add, 255, CalcResultFormat::Integer);  // uses slot 2
  f.Calculated(2, 0, CalcOperation::Add, 255, CalcResultFormat::Integer);  // = slot 0
  EditBuffer buffer = f.database.NewEditBuffer();
  buffer.SetText(0, "4");
  buffer.SetText(2, "1");
  // Slot 1 adds an unset constant, which counts as 0, to slot 2, and is computed before slot 2
  // takes over the 4 from slot 0.
  f.database.RecalculateBuffer(buffer, 0);  // slot 1 shown before slot 2: sees the old 1
  EXPECT_EQ(buffer.Text(1), "1");
  EXPECT_EQ(buffer.Text(2), "4");
  // With the two slots swapped in the display order, slot 2 becomes 6 first and slot 1 picks up
  // that new value in the same pass.
  f.database.Master().fieldOrder[1] = 2;
  f.database.Master().fieldOrder[2] = 1;
  buffer.SetText(0, "6");
  f.database.ClearChangedSlots();
  f.database.RecalculateBuffer(buffer, 0);
  EXPECT_EQ(buffer.Text(1), "6");
  EXPECT_TRUE(f.database.IsSlotChanged(1));
  // The mark follows a change of the result and not the act of computing, so a second pass with
  // equal results must leave it cleared.
  f.database.ClearFieldChanged(1);
  f.database.RecalculateBuffer(buffer, 0);  // same results: not marked again
  EXPECT_FALSE(f.database.IsSlotChanged(1));
}

// A running total: slot 1 = slot 1 of the previous record + slot 0.
class RunningTotal : public testing::Test {
 protected:
  void SetUp() override {
    f.Slot(0, FieldType::Integer);
    // The last argument makes the first operand, slot 1 itself, come from the previous record. The
    // first record has none and starts from 0.
    f.Calculated(1, 1, CalcOperation::Add, 0, CalcResultFormat::Integer, 1);
    // Adding a record does not compute its total; the totals stay empty until a pass runs.
    for (int n : {5, 7, 9}) f.Add([&](EditBuffer& b) { b.SetText(0, std::to_string(n)); });
  }
  std::vector<std::string> Totals() const {
    std::vector<std::string> totals;
    for (int r = 0; r < f.database.GetRecordCount(); ++r) totals.push_back(f.Stored(r, 1));
    return totals;
  }
  DatabaseFixture f;
};

TEST_F(RunningTotal, AddsUpAndFollowsAMove) {
  EXPECT_EQ(f.database.Recalculate(0), 0);
  // 5, then 5 + 7 = 12, then 12 + 9 = 21.
  EXPECT_EQ(Totals(), (std::vector<std::string>{"5", "12", "21"}));
  EXPECT_TRUE(f.database.ReferencesPreviousRecord(1));
  EXPECT_TRUE(f.database.HasDependentCalculations(0));
  EXPECT_FALSE(f.database.HasDependentCalculations(2));

  // The rotation gives the order 9, 5, 7 without telling the database, so the request below has to
  // name the old and new positions. The totals become 9, 14 and 21.
  std::rotate(f.database.RawRecords().begin(), f.database.RawRecords().begin() + 2,
              f.database.RawRecords().end());  // the last record moves to the top
  f.database.RequestRecalculation(2, 0);
  EXPECT_EQ(Totals(), (std::vector<std::string>{"9", "14", "21"}));
}

TEST_F(RunningTotal, ProgressTextsOfAPass) {
  f.SortBy(0);
  f.database.Master().resortPending = 1;
  f.database.Master().recalculationPending = 40;
  // The pass is asked to start at record 2, but the pending resort may move any record, so it has
  // to begin again at record 0. Both pending marks are cleared by the end.
  EXPECT_EQ(f.database.Recalculate(2), 0);
  std::vector<std::string> texts;
  for (const auto& shown : f.prompts.shown) {
    if (shown.kind != PromptRecord::Kind::ProgressPosition) texts.push_back(shown.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Recalculating Fields...", "Resorting...",
                                             "Recalculating Fields...", ""}));
  EXPECT_EQ(Totals(), (std::vector<std::string>{"5", "12", "21"}));  // resorted: from 0
  EXPECT_EQ(f.database.Master().resortPending, 0);
  EXPECT_EQ(f.database.Master().recalculationPending, 0);
  EXPECT_TRUE(f.database.IsModified());
}

TEST_F(RunningTotal, FilteredTotalSkipsHiddenRecords) {
  f.Add([](EditBuffer& b) { b.SetText(0, "11"); });
  f.database.Recalculate(0);
  FilterSetting& filter = f.database.Master().filters[0];
  filter.active = 1;
  filter.field = 0;
  filter.lowerNumber = 6;
  filter.upperNumber = 100;  // hides the 5
  f.database.Recalculate(0);
  // The hidden 5 keeps its total but passes nothing on: 7 starts afresh, then 7 + 9 = 16 and 16 +
  // 11 = 27.
  EXPECT_EQ(Totals(), (std::vector<std::string>{"5", "7", "16", "27"}));
}

TEST_F(RunningTotal, ARecordThatCannotBeReadEndsThePass) {
  // Without bytes, record 1 cannot be read. Record 0 is already done and keeps its result, record
  // 2 is never reached, and the pending mark is cleared all the same.
  f.database.RawRecords()[1].bytes = {};
  EXPECT_EQ(f.database.Recalculate(0), -1);
  EXPECT_EQ(f.Stored(0, 1), "5");
  EXPECT_EQ(f.Stored(2, 1), "");
  EXPECT_EQ(f.database.Master().recalculationPending, 0);
}

TEST_F(RunningTotal, CalculatedSortKeyResortsAndRecomputesPreviousRecordResults) {
  // Slot 2 is slot 0 times -1, so sorting by it in ascending order puts 9 first (-9, -7, -5). The
  // key itself is calculated: a first pass must finish before the sort, and the running totals
  // must be computed again in the new order, giving 9, 16 and 21.
  f.Calculated(2, 0, CalcOperation::Multiply, 255, CalcResultFormat::Integer);
  f.database.Field(2).SetConstant2("-1");
  f.SortBy(2);
  EXPECT_EQ(f.database.Recalculate(0), 0);
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"9", "7", "5"}));
  EXPECT_EQ(Totals(), (std::vector<std::string>{"9", "16", "21"}));
  std::vector<std::string> texts;
  for (const auto& shown : f.prompts.Of(PromptRecord::Kind::ProgressText))
    texts.push_back(shown.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Recalculating Fields...", "Resorting...",
                                             "Recalculating Previous Record Calculations..."}));
}

TEST(Calculation, RequestRecalculationOnlyWhenPreviousRecordResultsMayChange) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Integer);
  f.Calculated(1, 0, CalcOperation::Add, 255, CalcResultFormat::Integer);
  f.Add([](EditBuffer& b) { b.SetText(0, "3"); });
  // The positions differ, yet no calculation looks at a previous record, so no pass runs and slot
  // 1 stays empty.
  f.database.RequestRecalculation(0, 1);  // nothing uses the previous record
  EXPECT_EQ(f.Stored(0, 1), "");
  // From here on slot 2 uses slot 0 of the previous record and slot 3 uses slot 2, so a change in
  // slot 0 can reach other records.
  f.Calculated(2, 0, CalcOperation::Add, 255, CalcResultFormat::Integer, 1);
  f.Calculated(3, 2, CalcOperation::Add, 255, CalcResultFormat::Integer);
  f.database.ClearChangedSlots();
  f.database.RequestRecalculation(0, 0);  // in place, nothing changed
  EXPECT_EQ(f.Stored(0, 1), "");
  f.database.MarkFieldChanged(0);
  // The same call as before now runs a pass, because slot 0 is marked as changed; slot 1 is filled
  // along with the others.
  f.database.RequestRecalculation(0, 0);
  EXPECT_EQ(f.Stored(0, 1), "3");
  EXPECT_TRUE(f.database.HasCalculatedFields());
}

TEST(Calculation, LoadingRunsThePendingResortAndRecalculation) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Integer).SortBy(0);
  f.Calculated(1, 1, CalcOperation::Add, 0, CalcResultFormat::Integer, 1);
  for (int n : {9, 5}) f.Add([&](EditBuffer& b) { b.SetText(0, std::to_string(n)); });
  // The mark is saved with the master record while the records are still in the order 9, 5 and
  // without totals; the loading side has to finish the work.
  f.database.Master().resortPending = 1;
  const auto bytes = f.database.SaveToBytes();

  DatabaseFixture loaded;
  VisibleRecordList visible;
  // The list is attached before loading so that it is filled from the sorted records.
  loaded.database.AttachVisibleList(&visible);
  ASSERT_TRUE(loaded.database.LoadFromBytes(bytes, "x.pdb"));
  EXPECT_EQ(loaded.Column(0), (std::vector<std::string>{"5", "9"}));
  // After sorting, 5 comes first and the second total is 5 + 9 = 14.
  EXPECT_EQ(loaded.Stored(1, 1), "14");
  EXPECT_EQ(loaded.database.Master().resortPending, 0);
  EXPECT_EQ(visible, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace corvella::test
