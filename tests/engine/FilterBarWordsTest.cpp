// The filter bar's words: how typed text becomes words, which text forms of the shown
// fields they are searched in (letter case and accents ignored), and how the words of a
// view narrow the records it shows without changing the database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "engine/ChangeStep.h"
#include "engine/TextFolding.h"
#include "engine/WordFilter.h"

namespace corvella::test {
namespace {

// Folding can lengthen a text, since one byte may stand for two letters: \xC6 gives "ae", \xDF
// "ss", \xDE "th" and \x8C "oe".
TEST(PlainFoldTest, DropsLetterCaseAndAccents) {
  // Windows-1252: M\xFCller = Müller, \xC6 = Æ, \xDF = ß, \xDE = Þ, \x8C = Œ, \xD1 = Ñ.
  EXPECT_EQ(PlainFold("M\xFCller MULLER m\xDCLLER"), "muller muller muller");
  // The literals are split after a hex escape because the escape takes in all hex digits that
  // follow: "\xDFe" would be read as one number too large for a char.
  EXPECT_EQ(PlainFold("\xC6sop Stra\xDF"
                      "e \xDEor \x8Cuvre \xD1"
                      "and\xFA"),
            "aesop strasse thor oeuvre nandu");
  // \x8A, \x8E and \x9F are letters in Windows-1252 but control codes in Latin-1, so a fold
  // written for Latin-1 would leave them unchanged.
  EXPECT_EQ(PlainFold("\xC0\xC1\xC2\xC3\xC4\xC5 \xC7 \xC8\xC9\xCA\xCB \xD8 \x8A\x8E\x9F"),
            "aaaaaa c eeee o szy");
  // Signs and digits stay as they are.
  EXPECT_EQ(PlainFold("\xD7\xF7 12,5% \x80"), "\xD7\xF7 12,5% \x80");
}

TEST(WordFilterTest, SplitsTypedTextIntoFoldedWords) {
  const struct {
    const char* typed;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"M\xFCller", {"muller"}},
      {"  Muller\tK\xF6LN \r\n x ", {"muller", "koln", "x"}},
      {"a\xA0"
       "b",
       {"a", "b"}},  // a no-break space separates too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const WordFilter filter(c.typed);
    EXPECT_EQ(filter.Words(), c.words);
    EXPECT_EQ(filter.IsEmpty(), c.words.empty());
  }
}

// Words are searched as plain substrings in any order, so "berlin-mitte, mullerstrasse" holds both
// "muller" and "berlin" although neither comes in typed order. The filter folds its own words,
// while the text given to Matches here is already folded.
TEST(WordFilterTest, EveryWordMustOccur) {
  const WordFilter filter("m\xFCller berlin");
  EXPECT_TRUE(filter.Matches("anna muller\nberlin\n"));
  EXPECT_TRUE(filter.Matches("berlin-mitte, mullerstrasse\n"));
  EXPECT_FALSE(filter.Matches("anna muller\nhamburg\n"));
  EXPECT_TRUE(WordFilter("").Matches(""));
}

// A filter narrows an earlier one when whatever it matches was matched before, which lets a shown
// list be thinned out instead of rebuilt. "a b" to "ab" narrows, as a text with "ab" holds both
// letters; "ab" to "a b" does not, as "b-a" would newly match.
TEST(WordFilterTest, KnowsWhenWordsNarrowEarlierWords) {
  const struct {
    const char* earlier;
    const char* now;
    bool narrows;
  } cases[] = {
      {"mul", "mull", true}, {"mull", "mul", false}, {"a", "a b", true},
      {"a b", "ab", true},   {"ab", "a b", false},   {"", "x", true},
      {"x", "", false},      {"Bar", "bar", true},   {"foo bar", "bar foo", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.earlier) + " -> " + c.now);
    EXPECT_EQ(WordFilter(c.now).Narrows(WordFilter(c.earlier)), c.narrows);
  }
}

// One shown field of a type, one record filled by fill, and whether typed finds it.
struct ShownTypeCase {
  const char* what;
  FieldType type;
  std::function<void(DatabaseFixture&)> define;
  std::function<void(EditBuffer&)> fill;
  const char* typed;
  bool found;
};

class ShownTextFormTest : public testing::TestWithParam<ShownTypeCase> {};

TEST_P(ShownTextFormTest, WordsAreSearchedInTheShownTextForm) {
  const ShownTypeCase& c = GetParam();
  DatabaseFixture f;
  f.Slot(0, c.type);
  // The check is needed because calling an empty std::function throws.
  if (c.define) c.define(f);
  const int record = f.Add(c.fill);
  f.database.SetViewWords(0, c.typed);
  EXPECT_EQ(f.database.HoldsViewWords(0, record), c.found);
}

auto Popup(std::vector<std::string> items) {
  // Captures a copy of the items, because the function runs in a test body after the parameter is
  // gone.
  return [items](DatabaseFixture& f) {
    for (const std::string& item : items) {
      // An index equal to the current count appends, so the count is read anew for each item: the
      // first becomes item 0, the next item 1.
      f.database.SetPopupItemText(item, 0, f.database.GetPopupItemCount(0));
    }
  };
}

// 2023-12-25 in days since 1904-01-01.
constexpr std::uint32_t kChristmas2023 = 43823;

// The typed text is split as in the filter bar: "02:05 pm" is two words, both found in the text of
// 14 << 16 | 5 << 8, which is hour 14 and minute 5. "00007" finds 100000007 because part of a
// number is enough. Pop-up records store an item's index, so 1 is found as "grun" and 255, which
// no item has, as "no value".
INSTANTIATE_TEST_SUITE_P(
    Types, ShownTextFormTest,
    testing::Values(
        ShownTypeCase{"text, accents and case",
                      FieldType::Text,
                      {},
                      [](EditBuffer& b) { b.SetText(0, "Anna M\xFCller"); },
                      "MULLER anna",
                      true},
        ShownTypeCase{"text, accent typed",
                      FieldType::Text,
                      {},
                      [](EditBuffer& b) { b.SetText(0, "Anna Muller"); },
                      "m\xFCl",
                      true},
        ShownTypeCase{"text, one word missing",
                      FieldType::Text,
                      {},
                      [](EditBuffer& b) { b.SetText(0, "Anna M\xFCller"); },
                      "anna berlin",
                      false},
        ShownTypeCase{"note, words on two lines",
                      FieldType::Note,
                      {},
                      [](EditBuffer& b) { b.SetText(0, "line one\nline two"); },
                      "one two",
                      true},
        ShownTypeCase{"db popup value",
                      FieldType::DBPopup,
                      {},
                      [](EditBuffer& b) { b.SetText(0, "K\xF6ln"); },
                      "koln",
                      true},
        ShownTypeCase{"integer as its decimal text",
                      FieldType::Integer,
                      {},
                      [](EditBuffer& b) { b.SetText(0, "-42"); },
                      "-42",
                      true},
        ShownTypeCase{"float as stored",
                      FieldType::Float,
                      {},
                      [](EditBuffer& b) { b.SetText(0, "3.50"); },
                      "3.5",
                      true},
        ShownTypeCase{"unique number",
                      FieldType::Unique,
                      {},
                      [](EditBuffer& b) { b.SetNumber(0, 100000007); },
                      "00007",
                      true},
        ShownTypeCase{"pop-up item by its name", FieldType::PopUp, Popup({"Rot", "Gr\xFCn"}),
                      [](EditBuffer& b) { b.SetByte(0, 1); }, "grun", true},
        ShownTypeCase{"pop-up item not chosen", FieldType::PopUp, Popup({"Rot", "Gr\xFCn"}),
                      [](EditBuffer& b) { b.SetByte(0, 1); }, "rot", false},
        ShownTypeCase{"pop-up without an item shows No Value", FieldType::PopUp, Popup({"Rot"}),
                      [](EditBuffer& b) { b.SetByte(0, 255); }, "no value", true},
        ShownTypeCase{"date by the date format",
                      FieldType::Date,
                      {},
                      [](EditBuffer& b) { b.SetNumber(0, kChristmas2023); },
                      "12/25/2023",
                      true},
        ShownTypeCase{"date without a date",
                      FieldType::Date,
                      {},
                      [](EditBuffer& b) { b.SetNumber(0, 0); },
                      "no date",
                      true},
        ShownTypeCase{"time by the time format",
                      FieldType::Time,
                      {},
                      [](EditBuffer& b) { b.SetNumber(0, 14u << 16 | 5u << 8); },
                      "02:05 pm",
                      true},
        ShownTypeCase{"linked shows its text",
                      FieldType::Linked,
                      {},
                      [](EditBuffer& b) { b.SetLinkedText(0, "Z\xFCrich office"); },
                      "zurich",
                      true},
        ShownTypeCase{"calculated result", FieldType::Calculated,
                      [](DatabaseFixture& f) {
                        // Both operands are constants and none is set here, so the text found is
                        // the "12.75" that fill stores, not a sum worked out during the search.
                        f.Calculated(0, 255, CalcOperation::Add, 255,
                                     CalcResultFormat::TwoDecimals);
                      },
                      [](EditBuffer& b) { b.SetText(0, "12.75"); }, "12.75", true},
        ShownTypeCase{"a check box has no text",
                      FieldType::CheckBox,
                      {},
                      [](EditBuffer& b) { b.SetByte(0, 1); },
                      "1",
                      false},
        ShownTypeCase{"a picture has no text",
                      FieldType::Image,
                      {},
                      [](EditBuffer& b) { b.Slot(0)[0] = 1; },
                      "1",
                      false}),
    [](const testing::TestParamInfo<ShownTypeCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "text, accents
      // and case" becomes "text__accents_and_case".
      std::string name = info.param.what;
      for (char& c : name) {
        // The cast matters because std::isalnum is undefined for negative values other than EOF,
        // which a signed char can hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Two Text fields, Name and Town, and a third one not shown in the list.
class ViewWordsTest : public testing::Test {
 protected:
  // Record 2 has "müller" only in the hidden slot 2, so a search that took in hidden fields would
  // show it. Records are numbered 0 to 3 in the order added.
  ViewWordsTest() {
    f.Slot(0, FieldType::Text).Slot(1, FieldType::Text).Slot(2, FieldType::Text);
    f.database.Field(2).pixelsShown = 0;
    Add("Anna M\xFCller", "Berlin", "secret");
    Add("Bernd Muller", "Hamburg", "");
    Add("Carla Schmidt", "Berlin", "m\xFCller");
    Add("Dieter Meier", "K\xF6ln", "");
    f.database.AttachVisibleList(&list);
    f.database.SetViewContext(kSlot, -1);
  }
  void Add(const char* name, const char* town, const char* hidden) {
    f.Add([&](EditBuffer& b) {
      b.SetText(0, name);
      b.SetText(1, town);
      b.SetText(2, hidden);
    });
  }
  std::vector<int> Shown(const char* words) {
    f.database.SetViewWords(kSlot, words);
    f.database.RebuildVisibleList();
    return list;
  }

  static constexpr int kSlot = 3;
  DatabaseFixture f;
  VisibleRecordList list;
};

TEST_F(ViewWordsTest, EachWordInAnyShownField) {
  EXPECT_EQ(Shown("muller"), (std::vector<int>{0, 1}));  // not the hidden field's
  // The words may be met by different fields: record 0 has one in Name and the other in Town.
  EXPECT_EQ(Shown("muller berlin"), (std::vector<int>{0}));
  EXPECT_EQ(Shown("berlin"), (std::vector<int>{0, 2}));
  EXPECT_EQ(Shown("secret"), (std::vector<int>{}));
  // A word never runs from one field into the next.
  EXPECT_EQ(Shown("mullerberlin"), (std::vector<int>{}));
  EXPECT_EQ(Shown(""), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(f.database.HasViewWords(kSlot));
}

TEST_F(ViewWordsTest, NarrowsOnTopOfTheFiltersAndTheVisibleTest) {
  FilterSetting& filter = f.database.Master().filters[0];
  filter.active = 1;
  filter.field = 1;
  filter.SetLowerText("berlin");
  // The filter on Town leaves records 0 and 2, and "a" occurs in both; "schmidt" then keeps only
  // record 2, so a record must pass the filter and the words.
  EXPECT_EQ(Shown("a"), (std::vector<int>{0, 2}));
  EXPECT_EQ(Shown("schmidt"), (std::vector<int>{2}));
  EXPECT_TRUE(f.database.IsRecordVisible(2));
  EXPECT_FALSE(f.database.IsRecordVisible(0));
  // The records in view in one pass are those IsRecordVisible holds for, one by one.
  EXPECT_EQ(f.database.RecordsInView(), (std::vector<int>{2}));
  Shown("a");
  EXPECT_EQ(f.database.RecordsInView(), (std::vector<int>{0, 2}));
  Shown("schmidt");
  // Another view of the database has words of its own (none).
  f.database.SetViewContext(kSlot + 1, -1);
  EXPECT_EQ(f.database.RecordsInView(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(f.database.IsRecordVisible(0));
  EXPECT_FALSE(f.database.IsRecordVisible(1));  // the filter still holds
  std::vector<int> other;
  // The view is named here, so the words of kSlot apply although kSlot + 1 is the current context.
  f.database.FillViewList(other, kSlot);
  EXPECT_EQ(other, (std::vector<int>{2}));
}

// The words go from wide to narrow, which narrowing depends on, as it thins out the earlier
// result. "m" keeps all four records, "mu" and "mul" keep 0 and 1, and "mull berlin" keeps 0.
TEST_F(ViewWordsTest, NarrowingTheShownListGivesWhatRebuildingGives) {
  f.database.RebuildVisibleList();
  for (const char* words : {"m", "mu", "mul", "mull berlin"}) {
    SCOPED_TRACE(words);
    std::vector<int> narrowed = list;
    f.database.SetViewWords(kSlot, words);
    f.database.NarrowViewList(narrowed, kSlot);
    f.database.RebuildVisibleList();
    EXPECT_EQ(narrowed, list);
  }
}

TEST_F(ViewWordsTest, WordsChangeNothingOfTheDatabase) {
  // With history kept, a recorded step would make CanUndo true, so the check below has something
  // to detect.
  f.database.KeepHistory(1 << 20);
  f.database.SetModified(false);
  const std::uint64_t revision = f.database.Revision();
  const std::vector<std::uint8_t> saved = f.database.SaveToBytes();
  Shown("berlin");
  EXPECT_EQ(f.database.ViewWords(kSlot), "berlin");
  EXPECT_EQ(f.database.Revision(), revision);
  EXPECT_FALSE(f.database.IsModified());
  EXPECT_FALSE(f.database.CanUndo());
  std::vector<std::uint8_t> again = f.database.SaveToBytes();
  // Only the modification date (header bytes 40..43) may differ between two saves.
  ASSERT_EQ(again.size(), saved.size());
  // The sizes were asserted equal first, so the same offsets apply to both; levelling the four
  // bytes allows one comparison of the whole.
  for (std::size_t i = 40; i < 44; ++i) again[i] = saved[i];
  EXPECT_EQ(again, saved);
}

TEST_F(ViewWordsTest, FollowsChangesOfRecordsAndOfWhatIsShown) {
  EXPECT_EQ(Shown("hamburg"), (std::vector<int>{1}));
  // A record stored anew is searched in its new text.
  EditBuffer buffer = *f.database.CreateEditBuffer(3);
  buffer.SetText(1, "Hamburg-Altona");
  int index = 3;
  {
    const ChangeStep step(f.database, "Edit Record");
    // StoreRecord takes the index by reference; false leaves the record at its place, so it is
    // still record 3 below.
    ASSERT_TRUE(f.database.StoreRecord(index, buffer, false));
  }
  EXPECT_EQ(Shown("hamburg"), (std::vector<int>{1, 3}));
  // A field hidden from the list is no longer searched.
  {
    const ChangeStep step(f.database, "Hide Field");
    f.database.Field(1).pixelsShown = 0;
    // pixelsShown is written straight into the field definition, so SetModified is what tells the
    // database of the change.
    f.database.SetModified(true);
  }
  EXPECT_EQ(Shown("hamburg"), (std::vector<int>{}));
  // Sorting moves the records; each keeps its own text.
  {
    const ChangeStep step(f.database, "Sort");
    f.database.Field(1).pixelsShown = 40;
    // SortBy only sets the key; Sort moves the records. Descending by Town puts "Hamburg-Altona"
    // at 0 and "Hamburg" at 1, ahead of the two Berlin records.
    f.SortBy(1, false);
    f.database.Sort();
  }
  EXPECT_EQ(Shown("hamburg"), (std::vector<int>{0, 1}));
  std::string town;
  f.database.GetFieldText(0, 1, town);
  EXPECT_EQ(town, "Hamburg-Altona");
}

TEST_F(ViewWordsTest, FollowsTheTextFormPreferences) {
  DatabaseFixture dates;
  dates.Slot(0, FieldType::Date);
  dates.AddNumber(0, kChristmas2023);
  dates.database.SetViewWords(0, "12/25/2023");
  EXPECT_TRUE(dates.database.HoldsViewWords(0, 0));
  // The database holds a pointer to these settings, so the change reaches it without a call, and
  // the same words stop matching because the date now reads 25/12/2023.
  dates.formats.dateFormat = 1;  // day first
  EXPECT_FALSE(dates.database.HoldsViewWords(0, 0));
  dates.database.SetViewWords(0, "25/12/2023");
  EXPECT_TRUE(dates.database.HoldsViewWords(0, 0));
}

TEST_F(ViewWordsTest, FollowsRenamedPopupItems) {
  DatabaseFixture colours;
  colours.Slot(0, FieldType::PopUp);
  Popup({"Rot", "Blau"})(colours);
  // The record stores the item's index 1, not its name, so renaming the item changes its text
  // without touching the record.
  colours.Add([](EditBuffer& b) { b.SetByte(0, 1); });
  colours.database.SetViewWords(0, "blau");
  EXPECT_TRUE(colours.database.HoldsViewWords(0, 0));
  {
    const ChangeStep step(colours.database, "Popup List");
    colours.database.SetPopupItemText("Hellblau", 0, 1);
    colours.database.SetModified(true);
  }
  // "blau" would be found in both names; only "hellblau" shows that the new one is searched.
  colours.database.SetViewWords(0, "hellblau");
  EXPECT_TRUE(colours.database.HoldsViewWords(0, 0));
  colours.database.SetViewWords(0, "rot");
  EXPECT_FALSE(colours.database.HoldsViewWords(0, 0));
}

}  // namespace
}  // namespace corvella::test
