/*
 * Checks what happens to a field's stored values when its type changes. ClassifyTypeChange sorts a
 * pair of types and a record count into keep, blank, convert or lose; ChangeFieldType is tested as
 * the full step, which asks before data is lost and can be refused; ConvertFieldType is tested as
 * the rewriting of the values. Tests script the answers first and read the shown prompts
 * afterwards. The database's uniqueCounter matters in many of them, since Unique and Link fields
 * take fresh numbers from it and converted values can raise it.
 */
#include <gtest/gtest.h>

#include "LinkFixtures.h"
#include "exchange/FieldTypeConversion.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

using K = FieldType;

// Compared word for word with the question shown. The texts about existing data differ in only a
// few words, which tell which of them was asked.
constexpr const char* kUniqueQuestion =
    "Use the existing data in this field for the unique values? (Note: The values must be "
    "unique numbers for this to convert properly.)";
constexpr const char* kLinkQuestion =
    "Use the existing data in this field for the link values? (Note: The values must be "
    "unique numbers for this to convert properly.)";
constexpr const char* kLinkedQuestion =
    "Use the existing data in this field for the linked values? (Note: The values must be "
    "numbers that relate to the link field for this to convert properly.)";
constexpr const char* kLossQuestion =
    "Can't Switch these Field Types without data loss.  Continue?";

// The record count is part of the case: Text to PopUp is Lose with 3 records but Keep with 0.
struct ClassCase {
  FieldType from;
  FieldType to;
  int records;
  TypeChange expected;
};

class ClassifyTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassifyTest, FollowsTheTable) {
  const ClassCase& c = GetParam();
  EXPECT_EQ(ClassifyTypeChange(c.from, c.to, c.records), c.expected)
      << FieldTypeName(c.from) << " -> " << FieldTypeName(c.to);
}

// The way back can be classed differently: Text to PopUp is Lose, PopUp to Text is Convert.
// Integer to Unique is Keep, while Integer to Link is Convert although its stored numbers stay, as
// that change asks a question and can move the counter. Turning a field into NotUsed is Keep even
// for Image; turning it on again gives Blank.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassifyTest,
    ::testing::Values(ClassCase{K::Image, K::NotUsed, 3, TypeChange::Keep},
                      ClassCase{K::NotUsed, K::Date, 3, TypeChange::Blank},
                      ClassCase{K::Text, K::Text, 3, TypeChange::Keep},
                      ClassCase{K::Text, K::PopUp, 0, TypeChange::Keep},
                      ClassCase{K::Calculated, K::Note, 3, TypeChange::Keep},
                      ClassCase{K::Note, K::Integer, 3, TypeChange::Convert},
                      ClassCase{K::DBPopup, K::Linked, 3, TypeChange::Convert},
                      ClassCase{K::Float, K::Time, 3, TypeChange::Convert},
                      ClassCase{K::Text, K::PopUp, 3, TypeChange::Lose},
                      ClassCase{K::Text, K::Heading, 3, TypeChange::Lose},
                      ClassCase{K::Integer, K::Unique, 3, TypeChange::Keep},
                      ClassCase{K::Integer, K::Link, 3, TypeChange::Convert},
                      ClassCase{K::Integer, K::Float, 3, TypeChange::Convert},
                      ClassCase{K::Integer, K::Date, 3, TypeChange::Lose},
                      ClassCase{K::PopUp, K::Text, 3, TypeChange::Convert},
                      ClassCase{K::Time, K::Text, 3, TypeChange::Convert},
                      ClassCase{K::Date, K::Integer, 3, TypeChange::Lose},
                      ClassCase{K::CheckBox, K::Float, 3, TypeChange::Lose},
                      ClassCase{K::Linked, K::Link, 3, TypeChange::Keep},
                      ClassCase{K::Unique, K::Integer, 3, TypeChange::Keep},
                      ClassCase{K::Link, K::Float, 3, TypeChange::Convert},
                      ClassCase{K::Unique, K::Linked, 3, TypeChange::Lose},
                      ClassCase{K::Image, K::Text, 3, TypeChange::Lose},
                      ClassCase{K::Heading, K::Note, 3, TypeChange::Lose}));

class ConversionTest : public ::testing::Test {
 protected:
  ConversionTest() { context.prompts = &prompts; }

  // Slot 0 a Text field holding "keep me" in each record, slot 1 the field converted.
  CorvellaPDB WithTexts(FieldType type, const std::vector<std::string>& texts) {
    CorvellaPDB database = MakeDatabase("Conv", {K::Text, type}, context);
    for (const std::string& text : texts) AddTextRecord(database, {"keep me", text});
    return database;
  }

  // Reads the stored numbers, not the shown text, which can be empty for a Linked field that holds
  // a number.
  std::vector<std::uint32_t> Numbers(const CorvellaPDB& database, int slot) {
    std::vector<std::uint32_t> numbers;
    for (int r = 0; r < database.GetRecordCount(); ++r) numbers.push_back(NumberIn(database, r, slot));
    return numbers;
  }

  ScriptedPrompts prompts;
  EngineContext context;
};

struct TextCase {
  FieldType from;
  FieldType to;
  std::vector<std::string> texts;
  std::vector<std::string> expected;
};

// Uses WithParamInterface because ConversionTest already derives from ::testing::Test, and
// TestWithParam would bring in that base a second time.
class TextToTypeTest : public ConversionTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextToTypeTest, ConvertsEachValueAndKeepsTheOtherSlots) {
  const TextCase& c = GetParam();
  CorvellaPDB database = WithTexts(c.from, c.texts);
  // Given for every pair, whether or not it asks something; the questions are checked in other
  // tests.
  prompts.answers = {Answer::Yes};
  ConvertFieldType(database, 1, c.to, 40);
  EXPECT_EQ(database.Field(1).type, c.to);
  EXPECT_EQ(TextsOf(database, 1), c.expected);
  EXPECT_EQ(TextsOf(database, 0), std::vector<std::string>(c.texts.size(), "keep me"));
  EXPECT_TRUE(database.IsModified());
}

// A number is read from the start of the text as far as it goes: "12abc" gives 12 and "abc" gives
// 0. A check box goes by that number and not by words, so "2" ticks it and "yes" does not. Empty
// dates and times come back as the words shown for a missing value.
INSTANTIATE_TEST_SUITE_P(
    Values, TextToTypeTest,
    ::testing::Values(
        TextCase{K::Text, K::Integer, {"12abc", "abc", " -7"}, {"12", "0", "-7"}},
        TextCase{K::Note, K::Integer, {"12abc", "abc", " -7"}, {"12", "0", "-7"}},
        TextCase{K::Text, K::CheckBox, {"yes", "2", "0"}, {"0", "1", "0"}},
        TextCase{K::Text, K::Date, {"03/31/2005", ""}, {"03/31/2005", "NO DATE"}},
        TextCase{K::Text, K::Time, {"10:30 pm", ""}, {"10:30 pm", "No Time"}},
        TextCase{K::Integer, K::Text, {"42", "-3"}, {"42", "-3"}},
        TextCase{K::Integer, K::Float, {"42"}, {"42"}}));

TEST_F(ConversionTest, ProgressShowsStatusAndMovesEveryTenRecords) {
  CorvellaPDB database = WithTexts(K::Text, std::vector<std::string>(25, "1"));
  ConvertFieldType(database, 1, K::Integer, 40);
  auto starts = prompts.Of(PromptRecord::Kind::ProgressStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].text, "Converting To Integer...");
  EXPECT_EQ(starts[0].number, 25);
  std::vector<int> positions;
  for (const auto& p : prompts.Of(PromptRecord::Kind::ProgressPosition)) positions.push_back(p.number);
  // 25 records move the progress at records 0, 10 and 20; no position is sent for the end.
  EXPECT_EQ(positions, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::ProgressEnd).size(), 1u);
}

TEST_F(ConversionTest, ExistingTextBecomesUniqueValuesAndSetsTheNextNumber) {
  CorvellaPDB database = WithTexts(K::Text, {"5", "200000003", ""});
  prompts.answers = {Answer::Yes};
  ConvertFieldType(database, 1, K::Unique, 40);
  EXPECT_EQ(prompts.Questions(), std::vector<std::string>{kUniqueQuestion});
  EXPECT_EQ(Numbers(database, 1), (std::vector<std::uint32_t>{5, 200000003, 0}));
  // The next number is one above the largest value, less the base of 100000000, so 200000003 gives
  // 100000004. The empty text became 0 and took no fresh number.
  EXPECT_EQ(database.Master().uniqueCounter, 100000004u);
}

TEST_F(ConversionTest, NoToTheUniqueQuestionGivesFreshNumbers) {
  CorvellaPDB database = WithTexts(K::Text, {"a", "b", "c"});
  // A fresh number is 100000000 plus the counter, which then goes up by one: three records take 7,
  // 8 and 9 and leave 10.
  database.Master().uniqueCounter = 7;
  prompts.answers = {Answer::No};
  ConvertFieldType(database, 1, K::Unique, 40);
  EXPECT_EQ(Numbers(database, 1), (std::vector<std::uint32_t>{100000007, 100000008, 100000009}));
  EXPECT_EQ(database.Master().uniqueCounter, 10u);
}

TEST_F(ConversionTest, IntegerToUniqueKeepsValuesAndNextNumber) {
  CorvellaPDB database = WithTexts(K::Integer, {"5", "9"});
  database.Master().uniqueCounter = 3;
  // Classed as Keep, so there is no question and no progress, and the counter is left alone.
  ASSERT_TRUE(ChangeFieldType(database, 1, K::Unique, 40));
  EXPECT_EQ(Numbers(database, 1), (std::vector<std::uint32_t>{5, 9}));
  EXPECT_EQ(database.Master().uniqueCounter, 3u);
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ConversionTest, IntegerToLinkKeepsStoredNumbersAfterTheQuestion) {
  CorvellaPDB database = WithTexts(K::Integer, {"100000020", "4"});
  prompts.answers = {Answer::Yes};
  ConvertFieldType(database, 1, K::Link, 40);
  EXPECT_EQ(prompts.Questions(), std::vector<std::string>{kLinkQuestion});
  // The stored numbers stay as they are, so no progress appears. Only the counter follows them:
  // 100000020 makes it 21.
  EXPECT_TRUE(prompts.Of(PromptRecord::Kind::ProgressStart).empty());
  EXPECT_EQ(Numbers(database, 1), (std::vector<std::uint32_t>{100000020, 4}));
  EXPECT_EQ(database.Master().uniqueCounter, 21u);
}

TEST_F(ConversionTest, TextToLinkedTakesTheNumberAsLinkingValue) {
  CorvellaPDB database = WithTexts(K::Text, {"100000002 Smith"});
  prompts.answers = {Answer::Yes};
  ConvertFieldType(database, 1, K::Linked, 40);
  EXPECT_EQ(prompts.Questions(), std::vector<std::string>{kLinkedQuestion});
  // The digits before the space become the stored number and the name is dropped. The shown text
  // is empty, so only the stored number proves the conversion.
  EXPECT_EQ(Numbers(database, 1), std::vector<std::uint32_t>{100000002});
  EXPECT_EQ(TextsOf(database, 1), std::vector<std::string>{""});
}

TEST_F(ConversionTest, LoweringTheCounterNeverReusesAnotherSlotsNumbers) {
  CorvellaPDB database = WithTexts(K::Text, {"5"});
  // With the counter at 50, this second numbered field may already use numbers below it, so the
  // value 5 in slot 1 must not pull the counter down to 6.
  database.Field(2).type = K::Link;
  database.Master().uniqueCounter = 50;
  prompts.answers = {Answer::Yes};
  ConvertFieldType(database, 1, K::Unique, 40);
  EXPECT_EQ(database.Master().uniqueCounter, 50u);
}

// Numbers above the largest value may be held elsewhere (a deleted record's link number in
// its children's files): converting existing data never lowers the next number, and
// raises it when the values ask for more.
TEST_F(ConversionTest, ConvertingExistingDataNeverLowersTheNextNumber) {
  struct Case {
    const char* name;
    FieldType from;
    FieldType to;
    std::vector<std::string> values;
    std::uint32_t before;
    std::uint32_t after;
  };
  // Values below 100000000 count as they are, so 70 gives 71; from larger ones the base is taken
  // off, so 100000080 gives 81. A lower result, such as 8 for the value 7, leaves the counter at
  // 50.
  const Case cases[] = {
      {"text to unique, below", K::Text, K::Unique, {"5", "7"}, 50, 50},
      {"text to unique, above", K::Text, K::Unique, {"5", "70"}, 50, 71},
      {"text to link, below", K::Text, K::Link, {"100000009"}, 50, 50},
      {"integer to link, below", K::Integer, K::Link, {"100000020", "4"}, 50, 50},
      {"integer to link, above", K::Integer, K::Link, {"100000080"}, 50, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorvellaPDB database = WithTexts(c.from, c.values);
    database.Master().uniqueCounter = c.before;
    prompts.answers = {Answer::Yes};
    ConvertFieldType(database, 1, c.to, 40);
    EXPECT_EQ(database.Master().uniqueCounter, c.after);
  }
}

TEST_F(ConversionTest, NumberedFieldsBecomeTextThroughTheirStoredNumber) {
  // The texts are empty, yet each record gets a number of its own, and that number is what becomes
  // the text.
  CorvellaPDB database = WithTexts(K::Unique, {"", ""});
  ConvertFieldType(database, 1, K::Text, 12);
  EXPECT_EQ(TextsOf(database, 1), (std::vector<std::string>{"100000001", "100000002"}));
  // The last argument of the conversion becomes the text field's maxChars.
  EXPECT_EQ(database.Field(1).maxChars, 12);
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::ProgressStart).at(0).text, "Converting To String...");
}

TEST_F(ConversionTest, ShownValuesBecomeText) {
  CorvellaPDB database = MakeDatabase("Conv", {K::CheckBox, K::PopUp, K::Date}, context);
  database.SetPopupItemText("Red", 1, 0);
  database.SetPopupItemCount(1, 1);
  // The first record has a tick, the only pop-up item and a date. The second has no tick, item 7,
  // which lies past the one-item list, and day number 0, so it shows the words for a missing
  // value.
  for (std::uint8_t item : {0, 7}) {
    EditBuffer buffer = database.NewEditBuffer();
    buffer.SetByte(0, item == 0 ? 1 : 0);
    buffer.SetByte(1, item);
    buffer.SetNumber(2, item == 0 ? DateToDayNumber(3, 1, 2005) : 0);
    int index = CorvellaPDB::kNewRecord;
    ASSERT_TRUE(database.StoreRecord(index, buffer, false));
  }
  // The slots are converted one after another in the same database, so each conversion must also
  // leave the others readable.
  for (int slot : {0, 1, 2}) ConvertFieldType(database, slot, K::Text, 40);
  EXPECT_EQ(TextsOf(database, 0), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(TextsOf(database, 1), (std::vector<std::string>{"Red", "No Value"}));
  EXPECT_EQ(TextsOf(database, 2), (std::vector<std::string>{"03/01/2005", "NO DATE"}));
}

TEST_F(ConversionTest, ImageToTextAsksAndNoKeepsThePictures) {
  CorvellaPDB database = MakeDatabase("Conv", {K::Text, K::Image}, context);
  EditBuffer buffer = database.NewEditBuffer();
  // Bytes other than zero, so that a cleared picture would show in the comparison of the whole
  // record.
  buffer.Slot(1)[0] = 1;
  buffer.Slot(1)[5] = 0xF0;
  ASSERT_TRUE(database.AddRecord(buffer));
  const auto before = database.Records()[0].bytes;

  prompts.answers = {Answer::No};
  // Answering No ends the change before anything is touched: the result is false, and the type and
  // record bytes stay.
  EXPECT_FALSE(ChangeFieldType(database, 1, K::Text, 40));
  EXPECT_EQ(prompts.Questions(), std::vector<std::string>{kLossQuestion});
  EXPECT_EQ(database.Field(1).type, K::Image);
  EXPECT_EQ(database.Records()[0].bytes, before);

  prompts.answers = {Answer::Yes};
  EXPECT_TRUE(ChangeFieldType(database, 1, K::Text, 40));
  EXPECT_EQ(database.Field(1).type, K::Text);
  // The picture is not turned into any text; after Yes the value is simply empty.
  EXPECT_EQ(TextsOf(database, 1), std::vector<std::string>{""});
}

TEST_F(ConversionTest, FromNotUsedGivesBlankValuesAndFreshNumbers) {
  CorvellaPDB database = WithTexts(K::NotUsed, {"", ""});
  database.Master().uniqueCounter = 40;
  // An unused field has no data to lose, so nothing is asked. A blank Link value still needs a
  // number, so the records take 40 and 41 from the counter.
  EXPECT_TRUE(ChangeFieldType(database, 1, K::Link, 40));
  EXPECT_TRUE(prompts.Questions().empty());
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::ProgressStart).at(0).text, "Converting From Not-Used...");
  EXPECT_EQ(Numbers(database, 1), (std::vector<std::uint32_t>{100000040, 100000041}));
  EXPECT_EQ(TextsOf(database, 0), (std::vector<std::string>{"keep me", "keep me"}));
}

TEST_F(ConversionTest, EmptyDatabaseChangesTypeWithoutQuestionOrConversion) {
  CorvellaPDB database = MakeDatabase("Conv", {K::Text, K::Image}, context);
  // Without records there is nothing to lose or rewrite, so only the type changes and no prompt of
  // any kind appears.
  EXPECT_TRUE(ChangeFieldType(database, 1, K::Unique, 40));
  EXPECT_EQ(database.Field(1).type, K::Unique);
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
}  // namespace corvella::test
