// Find & Replace in the records' texts: what matches, what a replacement becomes, what a
// field refuses, the order Find Next goes in, and that Replace All is one step which Undo
// takes back to the very bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "engine/ChangeStep.h"
#include "engine/TextReplacement.h"

namespace corvella::test {
namespace {

// Slot numbers, which also give the order a search takes within a record: FindNext reaches kName
// before kTown. The lengths and popup items noted beside them are set in the fixture's
// constructor, so the two must change together.
constexpr int kName = 0;    // Text, 20 characters
constexpr int kTown = 1;    // Text, 12 characters
constexpr int kNote = 2;    // Note
constexpr int kColour = 3;  // Pop-Up: Red, Green, Dark red
constexpr int kCount = 4;   // Integer: never searched
constexpr int kShop = 5;    // DB Popup

// googletest builds a new fixture for each test, so every test starts with these six slots and no
// records, and record indexes count from 0 in the order of Add as long as no sort key is set.
class ReplaceFixture : public testing::Test {
 protected:
  ReplaceFixture() {
    f.Slot(kName, FieldType::Text)
        .Slot(kTown, FieldType::Text)
        .Slot(kNote, FieldType::Note)
        .Slot(kColour, FieldType::PopUp)
        .Slot(kCount, FieldType::Integer)
        .Slot(kShop, FieldType::DBPopup);
    f.database.Field(kName).maxChars = 20;
    f.database.Field(kTown).maxChars = 12;
    // Passing the current item count as the index appends, so Red becomes item 0, Green 1 and Dark
    // red 2. The colour numbers given to Add rely on that order.
    for (const char* item : {"Red", "Green", "Dark red"}) {
      f.database.SetPopupItemText(item, kColour, f.database.GetPopupItemCount(kColour));
    }
  }
  // colour is the item's index in the popup list, stored as one byte; 255 stands for no item. The
  // Integer slot always gets "12", so a search for a digit has something it must leave alone.
  int Add(const char* name, const char* town, const char* note, int colour, const char* shop = "") {
    return f.Add([&](EditBuffer& b) {
      b.SetText(kName, name);
      b.SetText(kTown, town);
      b.SetText(kNote, note);
      b.SetByte(kColour, static_cast<std::uint8_t>(colour));
      b.SetText(kCount, "12");
      b.SetText(kShop, shop);
    });
  }
  std::vector<int> All() const {
    std::vector<int> records;
    for (int r = 0; r < f.database.GetRecordCount(); ++r) records.push_back(r);
    return records;
  }
  // The step stays open until the result has been computed, so the changes to all records close as
  // one step with this name. Without it each stored record would be a step of its own.
  TextReplacement::Result ReplaceAll(ReplaceRequest request) {
    const ChangeStep step(f.database, "Replace All");
    return TextReplacement(f.database, std::move(request)).ReplaceAll(All());
  }

  DatabaseFixture f;
};

TEST_F(ReplaceFixture, ReplacesEveryOccurrenceByTheOptions) {
  const struct {
    const char* what;
    ReplaceRequest request;
    const char* value;
    const char* expected;  // nullptr: no match
  } cases[] = {
      {"case ignored", {"berlin", "Bonn"}, "Berlin-Berlin", "Bonn-Bonn"},
      {"accented capitals fold", {"\xE9t\xE9", "X"}, "\xC9T\xC9", "X"},
      {"match case", {"berlin", "Bonn", kName, true}, "Berlin", nullptr},
      {"match case found", {"Ber", "Ver", kName, true}, "Berlin Ber", "Verlin Ver"},
      {"whole value", {"berlin", "Bonn", kName, false, true}, "Berlin", "Bonn"},
      {"whole value only", {"berlin", "Bonn", kName, false, true}, "Berlin Mitte", nullptr},
      {"emptied", {"x", ""}, "xax", "a"},
      {"the replacement is not searched again", {"a", "aa"}, "aba", "aabaa"},
      {"an empty find text matches nothing", {"", "X"}, "abc", nullptr},
  };
  // Each case gets a database with a single text slot, apart from the fixture's own, so no other
  // field can match.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseFixture one;
    one.Slot(kName, FieldType::Text);
    const int record = one.AddText(kName, c.value);
    ReplaceRequest request = c.request;
    // Cases that name no slot would otherwise search all text fields; setting it here makes them
    // differ in their options alone.
    request.slot = kName;
    TextReplacement replacement(one.database, request);
    // Asked before ReplaceAt, which changes the text that Matches looks at.
    EXPECT_EQ(replacement.Matches({record, kName}), c.expected != nullptr);
    const auto result = replacement.ReplaceAt({record, kName});
    // The count is of fields, not occurrences: "Berlin-Berlin" has two hits and still counts 1.
    EXPECT_EQ(result.replaced, c.expected ? 1 : 0);
    EXPECT_EQ(one.Text(record, kName), c.expected ? c.expected : c.value);
  }
}

TEST_F(ReplaceFixture, SearchesEveryTextFieldOrTheOneChosen) {
  Add("Oak", "Oakham", "oak leaves\nand more", 1, "Oak Shop");
  const auto every = ReplaceAll({"oak", "Elm"});
  EXPECT_EQ(every.replaced, 4);  // name, town, note, shop; never the number
  EXPECT_EQ(f.Text(0, kName), "Elm");
  EXPECT_EQ(f.Text(0, kTown), "Elmham");
  EXPECT_EQ(f.Text(0, kNote), "Elm leaves\nand more");
  EXPECT_EQ(f.Text(0, kShop), "Elm Shop");
  EXPECT_EQ(f.Text(0, kCount), "12");
  // The only "1" is in the Integer slot. A field that is not searched is passed over silently, not
  // reported as a refusal.
  EXPECT_TRUE(ReplaceAll({"1", "9"}).refusals.empty());
  EXPECT_EQ(f.Text(0, kCount), "12");

  // The name is "Elm" by now and would match too, but the request is limited to the town.
  const auto one = ReplaceAll({"elm", "Ash", kTown});
  EXPECT_EQ(one.replaced, 1);
  EXPECT_EQ(f.Text(0, kName), "Elm");
  EXPECT_EQ(f.Text(0, kTown), "Ashham");
}

TEST_F(ReplaceFixture, PopUpsAreReplacedByItemName) {
  Add("a", "", "", 0);    // Red
  Add("b", "", "", 2);    // Dark red
  Add("c", "", "", 1);    // Green
  Add("d", "", "", 255);  // no item: nothing to find
  // "red" -> "green": Red becomes Green; "Dark green" is no item and is refused.
  const auto result = ReplaceAll({"red", "green", kColour});
  EXPECT_EQ(result.replaced, 1);
  EXPECT_EQ(f.Text(0, kColour), "Green");  // found by its name with letter case ignored
  EXPECT_EQ(f.Text(1, kColour), "Dark red");
  ASSERT_EQ(result.refusals.size(), 1u);
  EXPECT_EQ(result.refusals[0].reason, ReplaceRefusal::Reason::NoSuchItem);
  // The inner parentheses keep the macro from splitting its argument at the comma between the
  // braces.
  EXPECT_EQ(result.refusals[0].place, (ReplacePlace{1, kColour}));
  EXPECT_EQ(result.refusals[0].value, "Dark green");
  EXPECT_EQ(f.Text(3, kColour), "No Value");
  // A whole name to another item.
  EXPECT_EQ(ReplaceAll({"dark red", "Red", kColour, false, true}).replaced, 1);
  EXPECT_EQ(f.Text(1, kColour), "Red");
}

TEST_F(ReplaceFixture, RefusesWhatAFieldCannotHoldAndReplacesTheRest) {
  Add("Ann", "Rome", "", 0);
  // Both hits grow by one character, so 11 becomes 13, over the limit of 12. Replacing just one
  // would fit, but the value is refused whole and stays as it was.
  Add("Bob", "Romeo Rome.", "", 0);  // 11 of 12 characters
  const auto result = ReplaceAll({"rome", "Milan"});
  EXPECT_EQ(result.replaced, 1);
  EXPECT_EQ(f.Text(0, kTown), "Milan");
  EXPECT_EQ(f.Text(1, kTown), "Romeo Rome.");
  ASSERT_EQ(result.refusals.size(), 1u);
  const ReplaceRefusal& refusal = result.refusals[0];
  EXPECT_EQ(refusal.reason, ReplaceRefusal::Reason::TooLong);
  EXPECT_EQ(refusal.place, (ReplacePlace{1, kTown}));
  EXPECT_EQ(refusal.value, "Milano Milan.");
  EXPECT_EQ(refusal.limit, 12);
  // A note holds 1,999 characters.
  Add("Cy", "", std::string(1990, 'n').c_str(), 0);
  // The 1,990 characters hold 995 separate pairs, each growing by two, which would give 3,980. The
  // fixture sets no maxChars for the note, so the limit reported is the field type's own.
  const auto note = ReplaceAll({"nn", "nnnn", kNote});
  ASSERT_EQ(note.refusals.size(), 1u);
  EXPECT_EQ(note.refusals[0].limit, 1999);
}

TEST_F(ReplaceFixture, FindNextGoesThroughRecordsAndFieldsAndRoundToTheStart) {
  Add("x", "x", "", 0);  // 0: name, town
  Add("a", "b", "", 0);  // 1: nothing
  Add("c", "x", "", 0);  // 2: town
  const TextReplacement search(f.database, {"x", ""});
  const std::vector<int> records = All();
  // An empty place starts the search at the first field of the first record. A given place is
  // itself skipped at first, so passing the last hit moves on to the next.
  EXPECT_EQ(search.FindNext(records, {}), (ReplacePlace{0, kName}));
  EXPECT_EQ(search.FindNext(records, {0, kName}), (ReplacePlace{0, kTown}));
  EXPECT_EQ(search.FindNext(records, {0, kTown}), (ReplacePlace{2, kTown}));
  EXPECT_EQ(search.FindNext(records, {2, kTown}), (ReplacePlace{0, kName}));
  // Only the records given: record 2 alone finds itself again.
  EXPECT_EQ(search.FindNext({2}, {2, kTown}), (ReplacePlace{2, kTown}));
  EXPECT_TRUE(search.FindNext({1}, {}).IsNone());
  EXPECT_TRUE(TextReplacement(f.database, {"zzz", ""}).FindNext(records, {}).IsNone());
}

TEST_F(ReplaceFixture, StoresAsTheEditorDoes) {
  // A modification date, a Calculated field over a text, and the text a sort key.
  constexpr int kChanged = 6;
  constexpr int kTotal = 7;
  f.Slot(kChanged, FieldType::Date);
  f.database.Field(kChanged).behaviour =
      static_cast<std::uint8_t>(DateBehaviour::DateRecordModified);
  f.Calculated(kTotal, kName, CalcOperation::Add, 255, CalcResultFormat::Integer);
  f.database.Field(kTotal).SetConstant1("0");
  f.database.Field(kTotal).SetConstant2("1");
  // Sorting on the name makes the replacement move its record: "1" at index 0 becomes "9" and goes
  // to index 2, so the checks below look there.
  f.SortBy(kName);
  Add("1", "", "", 0);
  Add("2", "", "", 0);
  Add("3", "", "", 0);
  const auto result = ReplaceAll({"1", "9", kName});
  EXPECT_EQ(result.replaced, 1);
  EXPECT_EQ(f.Column(kName), (std::vector<std::string>{"2", "3", "9"}));
  // The stored result was recalculated from the new name: 9 + 1 = 10.
  EXPECT_EQ(f.Stored(2, kTotal), "10");
  std::string date;
  f.database.GetFieldText(2, kChanged, date);
  EXPECT_NE(date, "NO DATE");
  f.database.GetFieldText(0, kChanged, date);
  EXPECT_EQ(date, "NO DATE");  // a record nothing was replaced in keeps its date
}

TEST_F(ReplaceFixture, ReplaceAllIsOneStepThatUndoTakesBackToTheBytes) {
  for (int i = 0; i < 50; ++i)
    Add("Anna", i % 2 ? "Z\xFCrich" : "Bern", "Z\xFCrich, \"Nord\"\nsee", 1);
  // History starts after the records are added, so their 50 steps cannot be undone and a single
  // Undo empties the list.
  f.database.KeepHistory(64 << 20);
  f.database.SetModified(false);
  const std::vector<std::uint8_t> before = f.database.SaveToBytes();
  // Marks the state just saved as unmodified; Undo has to come back to exactly this point for the
  // flag to be clear again.
  f.database.SetModified(false);
  const auto result = ReplaceAll({"z\xFCrich", "Genf"});
  // All 50 notes and the towns of the 25 odd records match; a record with both counts twice.
  EXPECT_EQ(result.replaced, 75);
  EXPECT_TRUE(f.database.IsModified());
  EXPECT_EQ(f.database.UndoStepName(), "Replace All");
  ASSERT_TRUE(f.database.Undo());
  EXPECT_FALSE(f.database.CanUndo());
  EXPECT_FALSE(f.database.IsModified());
  std::vector<std::uint8_t> after = f.database.SaveToBytes();
  // Must hold before the loop below, which indexes both by the same positions.
  ASSERT_EQ(after.size(), before.size());
  // The header's modification date (bytes 40..43) is the time of the save.
  for (std::size_t i = 40; i < 44; ++i) after[i] = before[i];
  EXPECT_EQ(after, before);
  ASSERT_TRUE(f.database.Redo());
  EXPECT_EQ(f.Text(1, kTown), "Genf");
}

}  // namespace
}  // namespace corvella::test
