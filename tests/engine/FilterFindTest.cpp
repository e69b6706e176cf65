/*
 * Checks how stored filters and the search text choose records, first on single hand-made values
 * and then on whole small databases. The table of filter cases calls EvaluateFilter directly, so
 * it needs neither active filters nor a list of shown records. The combination tests write
 * settings and flags into the master record and then rebuild an attached list to bring them into
 * effect. The find tests put their text and options in the master record before calling Find, then
 * check its result and the record and field position it hands back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DatabaseFixture.h"
#include "RecordBytes.h"

namespace corvella::test {
namespace {

// Date and time limits are kept in the first four bytes of the same 40-byte arrays that hold text
// limits for other types; the bytes after them stay as they were.
void SetLimitBytes(std::array<std::uint8_t, 40>& text, std::uint32_t n) {
  auto bytes = LE(n);
  std::memcpy(text.data(), bytes.data(), 4);
}

struct FilterCase {
  const char* name;
  FieldType type;
  CalcResultFormat format;  // for Calculated slots
  std::function<void(FilterSetting&)> limits;
  std::vector<std::uint8_t> value;
  bool expected;
};

class EvaluateFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(EvaluateFilterTest, ByType) {
  const FilterCase& c = GetParam();
  DatabaseFixture f;
  f.Slot(0, c.type);
  f.database.Field(0).SetResultFormat(c.format);
  // The array counts from 0 but EvaluateFilter from 1, so filters[1] is its filter 2.
  FilterSetting& filter = f.database.Master().filters[1];
  filter.field = 0;
  c.limits(filter);
  EXPECT_EQ(f.database.EvaluateFilter(2, Record(c.value)), c.expected);
  // Even the cases that accept anything or an empty value, such as ImageAlways and
  // CheckBoxUnticked, must fail when the record has no value for the slot.
  EXPECT_FALSE(f.database.EvaluateFilter(2, std::vector<std::uint8_t>{0, 0xFF, 0xFF}));  // no value
}

auto Contains(const char* text) {
  return [text](FilterSetting& s) { s.SetLowerText(text); };
}
auto Numbers(std::uint32_t low, std::uint32_t high) {
  return [low, high](FilterSetting& s) {
    s.lowerNumber = low;
    s.upperNumber = high;
  };
}
auto Texts(const char* low, const char* high) {
  return [low, high](FilterSetting& s) {
    s.SetLowerText(low);
    s.SetUpperText(high);
  };
}
auto Limits(std::uint32_t low, std::uint32_t high) {
  return [low, high](FilterSetting& s) {
    SetLimitBytes(s.lower, low);
    SetLimitBytes(s.upper, high);
  };
}
constexpr auto kNoFormat = CalcResultFormat::FourDecimals;
// The conversion wraps to 4294967291. Integer reads it back as -5 and accepts it as a lower bound,
// while Unique compares it unsigned and finds it above 200000000.
const std::uint32_t kMinus5 = static_cast<std::uint32_t>(-5);

// Times hold hour, minute and second in one byte each, so 0x0B3B3B is 11:59:59 and lies between
// 00:10:00 and 12:00:00. A calculated time is stored in seconds: 3725 is 01:02:05, within 01:00:00
// to 02:00:00. 0xFF0000, no time, needs an upper limit of no time too; for a calculated time such
// limits count as zero. Decimal limits compare by value, so "2.0" meets the upper limit "2". An
// empty text limit asks for an empty text, not for any text.
INSTANTIATE_TEST_SUITE_P(
    Filters, EvaluateFilterTest,
    testing::Values(
        FilterCase{"TextContainsAnyCase", FieldType::Text, kNoFormat, Contains("smith"), Z("Mr SMITH"), true},
        FilterCase{"TextMissing", FieldType::Note, kNoFormat, Contains("smith"), Z("Jones"), false},
        FilterCase{"EmptyMustContainWantsEmpty", FieldType::Text, kNoFormat, Contains(""), Z(""), true},
        FilterCase{"EmptyMustContainRejectsText", FieldType::DBPopup, kNoFormat, Contains(""), Z("x"), false},
        FilterCase{"IntegerLowerBound", FieldType::Integer, kNoFormat, Numbers(10, 20), LE(10), true},
        FilterCase{"IntegerUpperBound", FieldType::Integer, kNoFormat, Numbers(10, 20), LE(20), true},
        FilterCase{"IntegerAbove", FieldType::Integer, kNoFormat, Numbers(10, 20), LE(21), false},
        FilterCase{"IntegerSigned", FieldType::Integer, kNoFormat, Numbers(kMinus5, 0), LE(kMinus5), true},
        FilterCase{"UniqueUnsigned", FieldType::Unique, kNoFormat, Numbers(0, 200000000), LE(kMinus5), false},
        FilterCase{"FloatRange", FieldType::Float, kNoFormat, Texts("1.5", "2"), Z("2.0"), true},
        FilterCase{"FloatEmptyIsZero", FieldType::Float, kNoFormat, Texts("1", "2"), {}, false},
        FilterCase{"PopupValueMustBe", FieldType::PopUp, kNoFormat, Numbers(2, 0), {2}, true},
        FilterCase{"CheckBoxUnticked", FieldType::CheckBox, kNoFormat, Numbers(0, 0), {}, true},
        FilterCase{"DateInRange", FieldType::Date, kNoFormat, Limits(100, 200), LE(200), true},
        FilterCase{"DateOutside", FieldType::Date, kNoFormat, Limits(100, 200), LE(99), false},
        FilterCase{"TimeInRange", FieldType::Time, kNoFormat, Limits(0x000A00, 0x0C0000), LE(0x0B3B3B), true},
        FilterCase{"NoTimeNeedsNoTimeUpper", FieldType::Time, kNoFormat, Limits(0, 0x173B3B), LE(0xFF0000), false},
        FilterCase{"NoTimeWithNoTimeUpper", FieldType::Time, kNoFormat, Limits(0, 0xFF0000), LE(0xFF0000), true},
        FilterCase{"LinkedWithoutTextNever", FieldType::Linked, kNoFormat, Contains(""), std::vector<std::uint8_t>(24, 1), false},
        FilterCase{"LinkedEmptyText", FieldType::Linked, kNoFormat, Contains(""), Linked(""), true},
        FilterCase{"LinkedContains", FieldType::Linked, kNoFormat, Contains("ACME"), Linked("acme ltd"), true},
        FilterCase{"CalcInteger", FieldType::Calculated, CalcResultFormat::Integer, Numbers(kMinus5, 5), Z("-5"), true},
        FilterCase{"CalcTimeSeconds", FieldType::Calculated, CalcResultFormat::Time, Limits(0x010000, 0x020000), Z("3725"), true},
        FilterCase{"CalcTimeNoTimeIsZero", FieldType::Calculated, CalcResultFormat::Time, Limits(0xFF0000, 0xFF0000), Z("0"), true},
        FilterCase{"CalcDate", FieldType::Calculated, CalcResultFormat::Date, Limits(100, 200), Z("150"), true},
        FilterCase{"CalcDecimal", FieldType::Calculated, CalcResultFormat::TwoDecimals, Texts("0.5", "1"), Z("0.75"), true},
        FilterCase{"CalcUnknownFormatNever", FieldType::Calculated, static_cast<CalcResultFormat>(9), Texts("", ""), Z("0"), false},
        FilterCase{"ImageAlways", FieldType::Image, kNoFormat, Contains("x"), {0}, true}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Five records with Text in slot 0 and Integer in slot 1.
class FilterCombination : public testing::Test {
 protected:
  void SetUp() override {
    f.Slot(0, FieldType::Text).Slot(1, FieldType::Integer);
    const std::vector<std::pair<std::string, int>> rows{
        {"Smith", 1}, {"jones", 15}, {"SMITHERS", 30}, {"", 12}, {"brown", 5}};
    for (const auto& row : rows) {
      f.Add([&](EditBuffer& b) {
        b.SetText(0, row.first);
        b.SetText(1, std::to_string(row.second));
      });
    }
    f.database.AttachVisibleList(&visible);
  }
  // index counts from 0 here. Both kinds of limit are written, and the type of the field decides
  // which one is read, so callers pass "" or 0 for the other.
  void Filter(int index, int slot, const char* text, std::uint32_t low, std::uint32_t high) {
    FilterSetting& filter = f.database.Master().filters[static_cast<std::size_t>(index)];
    filter.active = 1;
    filter.field = static_cast<std::uint16_t>(slot);
    filter.SetLowerText(text);
    filter.lowerNumber = low;
    filter.upperNumber = high;
  }
  std::vector<int> Rebuilt() {
    f.database.RebuildVisibleList();
    return visible;
  }

  DatabaseFixture f;
  VisibleRecordList visible;
};

TEST_F(FilterCombination, BothOffShowsEveryRecordEvenWithoutBytes) {
  f.AddRaw({});
  EXPECT_EQ(Rebuilt(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Six records make 5 the last valid index; 6 and -1 are refused even though no filter is active.
  EXPECT_FALSE(f.database.RecordPassesFilters(6, nullptr));
  EXPECT_FALSE(f.database.RecordPassesFilters(-1, nullptr));
}

TEST_F(FilterCombination, NegationAndOrAndAnd) {
  Filter(0, 0, "smith", 0, 0);
  EXPECT_EQ(Rebuilt(), (std::vector<int>{0, 2}));
  f.database.Master().filterFlags = MasterRecord::kNegateFilter1;
  EXPECT_EQ(Rebuilt(), (std::vector<int>{1, 3, 4}));
  Filter(1, 1, "", 10, 20);
  EXPECT_EQ(Rebuilt(), (std::vector<int>{1, 3}));  // AND: not smith and 10..20
  f.database.Master().filterFlags = MasterRecord::kCombineWithOr;
  EXPECT_EQ(Rebuilt(), (std::vector<int>{0, 1, 2, 3}));  // OR: smith or 10..20
  f.database.Master().filterFlags = MasterRecord::kCombineWithOr | MasterRecord::kNegateFilter2;
  // Smith or not 10..20: records 0 and 2 pass by either side, record 4 by its number 5, while 15
  // and 12 fall in the range and their texts lack "smith".
  EXPECT_EQ(Rebuilt(), (std::vector<int>{0, 2, 4}));
  // Positions are those in the list last rebuilt, {0, 2, 4}; a record that is not in it gives -1.
  EXPECT_EQ(f.database.FindVisiblePosition(4), 2);
  EXPECT_EQ(f.database.FindVisiblePosition(3), -1);
}

TEST_F(FilterCombination, FilterTwoAloneAndTheViewsLinkRestriction) {
  Filter(1, 1, "", 1, 12);
  EXPECT_EQ(Rebuilt(), (std::vector<int>{0, 3, 4}));
  LinkRestriction restriction;
  restriction.slot = 1;
  restriction.linkValue = 12;
  // The restriction belongs to view 7 and acts only while that view is the context: of the numbers
  // 1, 12 and 5 that pass the filter, it leaves record 3 with its 12.
  f.database.SetLinkRestriction(7, restriction);
  f.database.SetViewContext(7, 2);
  EXPECT_EQ(Rebuilt(), (std::vector<int>{3}));
  // RecordPassesFilters looks at the filters alone, IsRecordVisible at the view's link restriction
  // as well.
  EXPECT_TRUE(f.database.RecordPassesFilters(0, nullptr));
  EXPECT_FALSE(f.database.IsRecordVisible(0));
  f.database.SetViewContext(8, -1);  // another view of the same database
  EXPECT_EQ(Rebuilt(), (std::vector<int>{0, 3, 4}));
  f.database.AttachVisibleList(nullptr);
  f.database.RebuildVisibleList();  // nothing to fill
  EXPECT_EQ(visible, (std::vector<int>{0, 3, 4}));
}

// ---- Find -----------------------------------------------------------------------------

class FindTest : public testing::Test {
 protected:
  void SetUp() override {
    f.Slot(0, FieldType::Text).Slot(1, FieldType::Integer).Slot(2, FieldType::CheckBox);
    f.Slot(3, FieldType::Date).Slot(4, FieldType::Time);
    f.Calculated(5, 255, CalcOperation::Add, 255, CalcResultFormat::Time);
    // The first six fields are shown in reverse, so slot 0 stands at position 5 and slot 5 at
    // position 0. Find hands back the position, not the slot.
    f.database.Master().fieldOrder = {5, 4, 3, 2, 1, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    f.Add([](EditBuffer& b) {
      b.SetText(0, "Alpha");
      b.SetText(1, "312");
      b.SetByte(2, 0);
      b.SetNumber(4, 0xFF0000);
      b.SetText(5, "40");
    });
    f.Add([](EditBuffer& b) {
      b.SetText(0, "beta");
      b.SetText(1, "123");
      b.SetByte(2, 1);
      b.SetNumber(3, DateToDayNumber(3, 4, 2001));
      b.SetNumber(4, 0x0A1E00);
      b.SetText(5, "3725");
    });
  }
  int FindWith(const std::string& text, int field, bool beginsWith, bool caseSensitive = false,
               int start = 0, int startSlot = 0) {
    MasterRecord& master = f.database.Master();
    master.SetFindText(text);
    master.findField = static_cast<std::uint8_t>(field);
    master.findMode = beginsWith;
    master.findCase = caseSensitive;
    // -7 differs from -1 and from any valid index, so a value left over from an earlier search
    // cannot pass as a new result.
    foundRecord = -7;
    foundSlot = -7;
    // The last argument false keeps a failed search from showing a message.
    return f.database.Find(start, startSlot, foundRecord, foundSlot, nullptr, false);
  }

  DatabaseFixture f;
  int foundRecord = -7;
  int foundSlot = -7;
};

TEST_F(FindTest, IntegerCandidatesNeedDigitsOnly) {
  EXPECT_EQ(FindWith("12", 255, true), 1);
  EXPECT_EQ(foundSlot, 4);  // slot 1 is shown fifth
  EXPECT_EQ(FindWith("12", 255, false), 0);  // 312 contains 12
  // A text that is not all digits rules the Integer field out, and so do "" and "-", though ""
  // would be contained in any number.
  EXPECT_EQ(FindWith("12a", 1, false), -1);
  EXPECT_EQ(FindWith("", 1, false), -1);
  EXPECT_EQ(FindWith("-", 1, false), -1);
}

TEST_F(FindTest, CheckBoxMatchesOnlyExactDigits) {
  EXPECT_EQ(FindWith("1", 2, false), 1);
  EXPECT_EQ(foundSlot, 3);
  EXPECT_EQ(FindWith("0", 2, false), 0);
  EXPECT_EQ(FindWith("10", 2, false), -1);
}

TEST_F(FindTest, CaseFoldingOnlyForTextLikeCandidates) {
  EXPECT_EQ(FindWith("ALPH", 0, true), 0);
  EXPECT_EQ(FindWith("ALPH", 0, true, true), -1);
  EXPECT_EQ(FindWith("No Time", 4, false, true), 0);
  EXPECT_EQ(FindWith("No Time", 4, false), -1);  // search text folded, candidate not
  EXPECT_EQ(FindWith("No Date", 3, false, true), 0);
  EXPECT_EQ(FindWith("NO DATE", 3, false, true), -1);
  // This works without case sensitivity because folding leaves a text without letters unchanged.
  EXPECT_EQ(FindWith("03/04/2001", 3, false), 1);
}

TEST_F(FindTest, CalculatedTimeIsFoundByItsDuration) {
  // 3725 seconds is 1:02:05, which contains "1:02"; the stored digits themselves are not searched.
  EXPECT_EQ(FindWith("1:02", 5, false), 1);
  EXPECT_EQ(foundRecord, 1);
  EXPECT_EQ(foundSlot, 0);
  EXPECT_EQ(FindWith("3725", 5, false), -1);
}

TEST_F(FindTest, AllFieldsStartsAtTheGivenSlotOnlyInTheFirstRecord) {
  // Record 1 is searched from its first slot again, so "beta" is found in slot 0.
  EXPECT_EQ(FindWith("a", 255, false, false, 0, 4), 1);  // Alpha skipped: slot 0 < start slot
  EXPECT_EQ(FindWith("a", 255, false, false, -5, 0), 0);
  EXPECT_EQ(foundSlot, 5);
}

TEST_F(FindTest, NothingFoundTellsTheUser) {
  MasterRecord& master = f.database.Master();
  master.SetFindText("zebra");
  master.findField = 255;
  int record = -1, slot = -1;
  EXPECT_EQ(f.database.Find(0, 0, record, slot, nullptr, true), -1);
  ASSERT_EQ(f.prompts.shown.size(), 1u);
  EXPECT_EQ(f.prompts.shown[0].text, "Not Found in Database!");
  EXPECT_EQ(f.prompts.shown[0].title, "NOT FOUND");
  // Nothing went wrong: the search has its answer.
  EXPECT_EQ(f.prompts.shown[0].icon, MessageIcon::Information);
}

TEST_F(FindTest, FieldMatchesTextOnStoredBytes) {
  auto record = f.database.GetRecordData(1);
  std::vector<std::uint8_t> bytes(record.begin(), record.end());
  EXPECT_TRUE(f.database.FieldMatchesText(bytes, 0, "ET", false, false));
  EXPECT_FALSE(f.database.FieldMatchesText(bytes, 0, "ET", false, true));
  // 0x0A1E00 is hour 10, minute 30, so the field is compared in its shown form and not as four
  // bytes.
  EXPECT_TRUE(f.database.FieldMatchesText(bytes, 4, "10:30", false, true));
  EXPECT_FALSE(f.database.FieldMatchesText(bytes, 9, "", false, false));  // Not Used
}

}  // namespace
}  // namespace corvella::test
