/*
 * Checks how a database orders its records: whole sorts, the placing of one added, stored or
 * repositioned record, comparison of two field values, and stepping through the records a filter
 * lets pass. SortBy names the keys, and Sort or a placing call then applies them to the records.
 * The later tests check what has to survive such changes: the current record stays on its record,
 * and the listener hears of each turn of the modified flag.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DatabaseFixture.h"
#include "RecordBytes.h"

namespace corvella::test {
namespace {

// Has no value in slot 0 yet is not empty: its size of 3 tells it apart from a record without
// bytes.
const std::vector<std::uint8_t> kNoValueRecord{0, 0xFF, 0xFF};

// By character code "Banana" would come first, since B is 66 and a is 97. The flag is cleared
// before sorting so that only Sort can have set it again.
TEST(RecordOrder, TextSortIgnoresLetterCase) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).SortBy(0);
  for (const char* text : {"cherry", "Banana", "apple"}) f.AddText(0, text);
  f.database.SetModified(false);
  f.database.Sort();
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"apple", "Banana", "cherry"}));
  EXPECT_TRUE(f.database.IsModified());
  f.SortBy(0, false);
  f.database.Sort();
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"cherry", "Banana", "apple"}));
}

// Direction reverses the values only. The two records without one tie, so they keep the order they
// were added in, the three-byte record before the empty one.
TEST(RecordOrder, RecordsWithoutValueComeFirstInBothDirections) {
  for (bool forward : {true, false}) {
    DatabaseFixture f;
    f.Slot(0, FieldType::Text).SortBy(0, forward);
    f.AddText(0, "b");
    f.AddRaw(kNoValueRecord);
    f.AddText(0, "a");
    f.AddRaw({});  // a record without bytes has no value in any key
    f.database.Sort();
    EXPECT_EQ(f.database.GetRecordData(0).size(), 3u) << forward;
    EXPECT_TRUE(f.database.GetRecordData(1).empty()) << forward;
    EXPECT_EQ(f.Text(2, 0), forward ? "a" : "b");
    EXPECT_EQ(f.Text(3, 0), forward ? "b" : "a");
  }
}

// The ties b1, B2, b0 stay in input order at first. The later key then orders them 2, 1, 0, which
// shows that an unset key in between is skipped and does not end the list of keys.
TEST(RecordOrder, SortIsStableAndUsesLaterKeysOnTies) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).Slot(1, FieldType::Integer).Slot(2, FieldType::Text).SortBy(0);
  const std::vector<std::pair<std::string, std::string>> rows{
      {"b", "1"}, {"a", "9"}, {"B", "2"}, {"a", "3"}, {"b", "0"}};
  for (const auto& row : rows) {
    f.Add([&](EditBuffer& b) {
      b.SetText(0, row.first);
      b.SetText(1, row.second);
    });
  }
  f.database.Sort();
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"9", "3", "1", "2", "0"}));  // input order kept
  f.SortBy(1, false, 2);  // tertiary key while the secondary names no field
  f.database.Sort();
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"9", "3", "2", "1", "0"}));
}

// Only the secondary key names a field here, so Sort moves nothing and leaves the modified flag
// alone. Storing with placement asked for also keeps index 1, although "0" would go in front of
// "b" by text.
TEST(RecordOrder, PrimaryKeyNoneLeavesTheListAlone) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).SortBy(0, true, 1);
  f.AddText(0, "b");
  int stored = f.AddText(0, "a");
  f.database.SetModified(false);
  f.database.Sort();
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(f.database.IsModified());
  EditBuffer buffer = f.database.NewEditBuffer();
  buffer.SetText(0, "0");
  ASSERT_TRUE(f.database.StoreRecord(stored, buffer, true));
  EXPECT_EQ(stored, 1);
}

TEST(RecordOrder, AddedRecordGoesAfterEqualRecords) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).Slot(1, FieldType::Text).SortBy(0);
  for (const char* key : {"a", "b", "b", "c"}) {
    f.Add([&](EditBuffer& b) { b.SetText(0, key); });
  }
  EditBuffer buffer = f.database.NewEditBuffer();
  buffer.SetText(0, "B");
  buffer.SetText(1, "new");
  ASSERT_TRUE(f.database.AddRecord(buffer));
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"", "", "", "new", ""}));
  // Moving an existing record towards the end and towards the start.
  EXPECT_EQ(f.database.RepositionRecord(0), 0);
  // StoreRecord writes the record's new place back into index: "z" goes from 0 to 4, the last of
  // five, and overwriting that same record with "a" brings it back to 0.
  buffer.SetText(0, "z");
  int index = 0;
  ASSERT_TRUE(f.database.StoreRecord(index, buffer, true));
  EXPECT_EQ(index, 4);
  buffer.SetText(0, "a");
  ASSERT_TRUE(f.database.StoreRecord(index, buffer, true));
  EXPECT_EQ(index, 0);
}

TEST(RecordOrder, TwoRecordsInTheWrongOrderAreSwapped) {
  DatabaseFixture f;
  f.Slot(3, FieldType::Date).SortBy(3);
  f.AddNumber(3, 40000);
  f.AddNumber(3, 100);
  f.database.Sort();
  EXPECT_EQ(f.database.CompareRecords(0, 1), -1);
  EXPECT_EQ(f.Text(0, 3), f.formats.FormatDayNumber(100));
}

// A record holds the item's number, not its text. With the flag off the numbers decide, so items
// 2, 0, 1 become 0, 1, 2; with it on the item texts decide, and "pear" moves from first to last.
TEST(RecordOrder, PopupOrderFollowsTheSortPopupsFlag) {
  DatabaseFixture f;
  f.Slot(0, FieldType::PopUp).SortBy(0);
  f.database.SetPopupItemText("pear", 0, 0);
  f.database.SetPopupItemText("Apple", 0, 1);
  f.database.SetPopupItemText("fig", 0, 2);
  for (std::uint8_t item : std::initializer_list<std::uint8_t>{2, 0, 1}) f.Add([&](EditBuffer& b) { b.SetByte(0, item); });
  f.database.Sort();
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"pear", "Apple", "fig"}));
  f.database.Master().sortPopups[0] = 1;
  f.database.Sort();
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"Apple", "fig", "pear"}));
}

// Both sides must have a value, since the test expects the result to change sign when the
// direction does, which does not hold for missing values.
struct CompareCase {
  const char* name;
  FieldType type;
  std::vector<std::uint8_t> a;  // value bytes of slot 0
  std::vector<std::uint8_t> b;
  int expected;                 // ascending
};


class CompareFieldValuesTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareFieldValuesTest, OrdersTwoValues) {
  const CompareCase& c = GetParam();
  DatabaseFixture f;
  f.Slot(0, c.type);
  if (c.type == FieldType::Calculated) f.database.Field(0).SetResultFormat(CalcResultFormat::Time);
  auto a = Record(c.a), b = Record(c.b);
  EXPECT_EQ(f.database.CompareFieldValues(a, b, 0, true), c.expected);
  EXPECT_EQ(f.database.CompareFieldValues(a, b, 0, false), -c.expected);
}

// Several pairs would come out the other way under a plainer comparison. As text "10.5" is below
// "9" and "3725" below "400"; as unsigned numbers four 0xFF bytes, here -1, would be above 1.
// Times are decided by the third byte first, so 1 loses to 2 despite the 59s before it, and 255
// lands after 23. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ByType, CompareFieldValuesTest,
    testing::Values(
        CompareCase{"TextCase", FieldType::Note, Z("ABC"), Z("abd"), -1},
        CompareCase{"TextLongCommonPrefix", FieldType::Text, Z("abcdefghijK"), Z("ABCDEFGHIJ"), 1},
        CompareCase{"AccentedCapitals", FieldType::Text, Z("\xC9t\xE9"), Z("\xE9T\xC9"), 0},
        CompareCase{"EmptyValueIsEmptyText", FieldType::Text, {}, Z("a"), -1},
        CompareCase{"IntegerSigned", FieldType::Integer, {0xFF, 0xFF, 0xFF, 0xFF}, {1, 0, 0, 0}, -1},
        CompareCase{"UniqueSigned", FieldType::Unique, {0, 0, 0, 0x80}, {1, 0, 0, 0}, -1},
        CompareCase{"FloatByNumber", FieldType::Float, Z("10.5"), Z("9"), 1},
        CompareCase{"CheckBox", FieldType::CheckBox, {1}, {0}, 1},
        CompareCase{"TimeHoursFirst", FieldType::Time, {59, 59, 1, 0}, {0, 0, 2, 0}, -1},
        CompareCase{"NoTimeLast", FieldType::Time, {0, 0, 255, 0}, {59, 59, 23, 0}, 1},
        CompareCase{"LinkedWithoutText", FieldType::Linked, std::vector<std::uint8_t>(24, 9), Linked(""), -1},
        CompareCase{"LinkedTexts", FieldType::Linked, Linked("Zed"), Linked("adam"), 1},
        CompareCase{"CalculatedTimeWhole", FieldType::Calculated, Z("3725"), Z("400"), 1},
        CompareCase{"ImageAlwaysEqual", FieldType::Image, {1}, {0}, 0}),
    [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

// A missing value is below "x" even with the direction reversed, unlike an empty text, which is a
// value and reverses with the rest.
TEST(RecordOrder, MissingValuesCompareBelowAndEqualToEachOther) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).Slot(1, FieldType::Text);
  auto full = Record(Z("x"));
  EXPECT_EQ(f.database.CompareFieldValues(kNoValueRecord, full, 0, false), -1);
  EXPECT_EQ(f.database.CompareFieldValues(full, kNoValueRecord, 0, false), 1);
  EXPECT_EQ(f.database.CompareFieldValues(kNoValueRecord, kNoValueRecord, 0, true), 0);
}

// The second argument decides whether a refusal is shown: slot 3 is refused silently, so five
// fields and the "no field" number 255 yield just two messages. Slot 4 refers to no other record
// itself but adds slot 3, which does, so the check has to follow operands. Slot 2 uses only slot 1
// and passes.
TEST(RecordOrder, CanSortByFieldRefusesWithTheRightMessage) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Image).Slot(1, FieldType::Integer);
  f.database.Field(0).SetName("Photo");
  f.Calculated(2, 1, CalcOperation::Add, 255, CalcResultFormat::Integer);
  f.Calculated(3, 3, CalcOperation::Add, 1, CalcResultFormat::Integer, 1);
  f.Calculated(4, 2, CalcOperation::Add, 3, CalcResultFormat::Integer);  // through slot 3
  f.database.Field(4).SetName("Total");
  EXPECT_FALSE(f.database.CanSortByField(0, true));
  EXPECT_TRUE(f.database.CanSortByField(1, true));
  EXPECT_TRUE(f.database.CanSortByField(2, true));
  EXPECT_FALSE(f.database.CanSortByField(3, false));
  EXPECT_FALSE(f.database.CanSortByField(4, true));
  EXPECT_TRUE(f.database.CanSortByField(255, true));
  ASSERT_EQ(f.prompts.shown.size(), 2u);
  EXPECT_EQ(f.prompts.shown[0].text, "This type of field (Photo) cannot currently be sorted!");
  EXPECT_EQ(f.prompts.shown[0].title, "INFO");
  EXPECT_EQ(f.prompts.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(f.prompts.shown[1].text,
            "Since this field (Total) references other records, it's value is relative to it's "
            "position, meaning that it cannot be the basis for a sort!");
  EXPECT_EQ(f.prompts.shown[1].title, "INFO");
}

TEST(RecordOrder, SortKeysAndStepping) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Integer).SortBy(0, true, 1);
  EXPECT_EQ(f.database.StepVisibleRecord(-1, 1, false), -1);  // empty database
  for (std::uint32_t n : {5, 15, 25, 35}) f.Add([&](EditBuffer& b) { b.SetText(0, std::to_string(n)); });
  EXPECT_TRUE(f.database.IsSortField(0));
  EXPECT_FALSE(f.database.IsSortField(1));

  // This refers to the database's own settings, so the bounds changed further down take effect at
  // the next call without being stored back.
  FilterSetting& filter = f.database.Master().filters[0];
  filter.active = 1;
  filter.field = 0;
  filter.lowerNumber = 10;
  filter.upperNumber = 30;  // records 1 and 2 visible
  struct Step { int position, steps; bool backward; int expected; };
  // Positions outside the list count as just before its start or just past its end: two steps from
  // -2 reach record 2, the second visible one, and two steps back from 99 reach record 1. The
  // starting record is not counted, and running out of visible records gives -1, not the last one
  // reached.
  for (const Step& s : {Step{-1, 1, false, 1}, Step{-2, 2, false, 2}, Step{-1, 3, false, -1},
                        Step{1, 1, false, 2}, Step{4, 1, true, 2}, Step{99, 2, true, 1},
                        Step{1, 1, true, -1}, Step{-1, 1, true, -1}, Step{99, 1, false, -1}}) {
    EXPECT_EQ(f.database.StepVisibleRecord(s.position, s.steps, s.backward), s.expected)
        << s.position << " " << s.steps << " " << s.backward;
  }
  EXPECT_EQ(f.database.FirstVisibleRecord(), 1);
  // No record passes now. FirstVisibleRecord then falls back to 0 while stepping reports -1, so a
  // result of 0 does not prove that record 0 is visible.
  filter.lowerNumber = 100;
  filter.upperNumber = 200;
  EXPECT_EQ(f.database.FirstVisibleRecord(), 0);
  EXPECT_EQ(f.database.StepVisibleRecord(4, 1, true), -1);
}

// The current record is the place Find Again continues from and the row the window shows
// selected: whatever moves the records, it stays on its record.
struct CurrentRecordCase {
  const char* name;
  std::function<void(DatabaseFixture&)> change;
  // GoogleTest finds this by argument lookup and prints the name; without it a failure would show
  // the raw bytes of the struct.
  friend void PrintTo(const CurrentRecordCase& c, std::ostream* os) { *os << c.name; }
};

class CurrentRecordFollows : public ::testing::TestWithParam<CurrentRecordCase> {};

// No sort key is set before the change runs, so the deletions work on the order d, b, c, a, e. The
// assertion keeps a current record of -1 from being used as an index.
TEST_P(CurrentRecordFollows, ItsRecord) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text);
  for (const char* name : {"d", "b", "c", "a", "e"}) f.AddText(0, name);
  f.database.SetCurrentRecord(2);  // "c"
  GetParam().change(f);
  const int current = f.database.CurrentRecord();
  ASSERT_GE(current, 0);
  EXPECT_EQ(f.Text(current, 0), "c");
}

std::function<void(DatabaseFixture&)> SortByName(bool forward) {
  // The direction is captured by value because the function runs long after SortByName has
  // returned.
  return [forward](DatabaseFixture& f) {
    f.SortBy(0, forward);
    f.database.Sort();
  };
}

// Moves one record to its place by the names and checks the place.
std::function<void(DatabaseFixture&)> Reposition(int record, int place) {
  // The other records need not be in order: the moved one goes before the first greater name.
  // Taking d out leaves b, c, a, e, so it lands at 3 and "c" slips from 2 to 1; moving a to 0
  // pushes "c" to 3.
  return [record, place](DatabaseFixture& f) {
    f.SortBy(0);
    EXPECT_EQ(f.database.RepositionRecord(record), place);
  };
}

// Filter 1 shows the records whose name contains text.
void FilterOnName(DatabaseFixture& f, const char* text) {
  FilterSetting& filter = f.database.Master().filters[0];
  filter.active = 1;
  filter.field = 0;
  filter.SetLowerText(text);
}

INSTANTIATE_TEST_SUITE_P(
    RecordOrder, CurrentRecordFollows,
    ::testing::Values(
        CurrentRecordCase{"Sort", SortByName(true)},
        CurrentRecordCase{"SortBackward", SortByName(false)},
        CurrentRecordCase{"RepositionAnEarlierRecordPastIt", Reposition(0, 3)},  // d before e
        CurrentRecordCase{"RepositionALaterRecordBeforeIt", Reposition(3, 0)},   // a first
        CurrentRecordCase{"RepositionItself", Reposition(2, 0)},                 // c before d
        CurrentRecordCase{"DeleteAnEarlierRecord",
                          [](DatabaseFixture& f) { f.database.DeleteRecord(1); }},
        CurrentRecordCase{"DeleteALaterRecord",
                          [](DatabaseFixture& f) { f.database.DeleteRecord(4); }},
        CurrentRecordCase{"DeleteRecordsOutsideTheFilter",
                          [](DatabaseFixture& f) {
                            // Mode 1 deletes what the filter hides. Two of the four deleted
                            // records, d and b, stood before "c", so its index falls from 2 to 0.
                            FilterOnName(f, "c");
                            f.database.DeleteRecords(1, false);
                            EXPECT_EQ(f.database.GetRecordCount(), 1);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordOrder, ADeletedCurrentRecordGivesItsPlaceToTheNextOne) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text);
  for (const char* name : {"a", "b", "c", "d"}) f.AddText(0, name);
  f.database.SetCurrentRecord(1);
  f.database.DeleteRecord(1);
  EXPECT_EQ(f.Text(f.database.CurrentRecord(), 0), "c");
  FilterOnName(f, "c");
  // Mode 0 deletes the records in view. That leaves a, d, and the current index 1 now means "d".
  f.database.DeleteRecords(0, false);  // deletes "c", the current record
  EXPECT_EQ(f.Text(f.database.CurrentRecord(), 0), "d");
  // Mode 2 ignores the filter, which still asks for "c", and empties the list; with no next record
  // the current one becomes -1.
  f.database.DeleteRecords(2, false);
  EXPECT_EQ(f.database.CurrentRecord(), -1);
}

TEST(RecordOrder, EveryChangeOfTheModifiedFlagIsReported) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).SortBy(0);
  std::vector<bool> reported;
  // The listener reads the flag itself, so the flag must already have its new value when the call
  // comes.
  f.database.SetModifiedListener([&] { reported.push_back(f.database.IsModified()); });
  f.AddText(0, "b");
  f.AddText(0, "a");  // already modified: no second report
  f.database.SetModified(false);
  f.database.Sort();
  f.database.SetModified(false);
  f.database.DeleteRecord(0);
  EXPECT_EQ(reported, (std::vector<bool>{true, false, true, false, true}));
}

}  // namespace
}  // namespace corvella::test
