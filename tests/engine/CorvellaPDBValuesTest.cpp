// Field slots, edit buffers, stored records and their text forms.
#include <gtest/gtest.h>

#include "engine/CorvellaPDB.h"
#include "engine/PdbFixture.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

// Today is 2026-12-15 10:20:30 for every database of these tests.
class ValuesTest : public ::testing::Test {
 protected:
  ScriptedPrompts prompts;
  FixedClock clock{3100000000u, LocalDateTime{2026, 12, 15, 10, 20, 30}};
  FormatSettings formats;

  // The context only carries pointers to the fixture's own prompts, clock and formats, so a
  // database built from it must not be used after the test object is gone.
  EngineContext Context() { return {.prompts = &prompts, .clock = &clock, .formats = &formats}; }
  // InitMasterRecord has to run before the types are assigned, because it sets the slots back to
  // Not Used. Slots that the list leaves out stay Not Used.
  CorvellaPDB NewDatabase(std::initializer_list<std::pair<int, FieldType>> types) {
    CorvellaPDB db(Context());
    db.InitMasterRecord();
    for (auto [slot, type] : types) db.Field(slot).type = type;
    return db;
  }
  // Returns a copy of the bytes, so a comparison does not depend on what happens to the database
  // afterwards.
  static Bytes Stored(const CorvellaPDB& db, int record) {
    auto data = db.GetRecordData(record);
    return Bytes(data.begin(), data.end());
  }
  // Puts raw bytes straight into the record list without going through an edit buffer. This lets
  // tests store records that AddRecord would not write, such as empty ones, ones without an end
  // marker or ones with oversized texts. The result is the index of the new record.
  static int AddStored(CorvellaPDB& db, Bytes bytes) {
    return db.AppendRecordEntry(RecordEntry{SharedBytes(bytes), 0, 0});
  }
};

TEST_F(ValuesTest, TwoTextSlotsAreStoredAsDocumented) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Text}, {2, FieldType::Text}});
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetText(0, "ab");
  buffer.SetText(2, "c");
  ASSERT_TRUE(db.AddRecord(buffer));
  // A record starts with a tag flag, here 0. Each slot then has a two-byte length, low byte first,
  // followed by its value. "ab" takes length 3 because the closing zero counts, the unused slot 1
  // is a bare length 0, and FF FF ends the record after the last used slot. That is 1 + 5 + 2 + 4
  // + 2 = 14 bytes.
  EXPECT_EQ(Stored(db, 0), (Bytes{0x00, 0x03, 0x00, 0x61, 0x62, 0x00, 0x00, 0x00, 0x02, 0x00, 0x63,
                                  0x00, 0xFF, 0xFF}));
  EXPECT_EQ(db.Records()[0].attributes, RecordEntry::kDirtyAttribute);
  EXPECT_EQ(db.Records()[0].uniqueId, 0u);
  EXPECT_TRUE(db.IsModified());
  EXPECT_EQ(db.GetStoredSize(buffer), 14);
}

TEST_F(ValuesTest, UsedLastSlotHasNoEndMarker) {
  CorvellaPDB db = NewDatabase({{29, FieldType::CheckBox}});
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetByte(29, 1);
  ASSERT_TRUE(db.AddRecord(buffer));
  // The flag byte and 29 empty lengths make 59 bytes, then slot 29 adds its length 1 and the value
  // 1. The record stops there at 62 bytes: slot 29 is the last one, so no FF FF is needed to say
  // that nothing follows.
  Bytes expected{0};
  for (int s = 0; s < 29; ++s) expected.insert(expected.end(), {0, 0});
  expected.insert(expected.end(), {1, 0, 1});
  EXPECT_EQ(Stored(db, 0), expected);
}

TEST_F(ValuesTest, EveryTypeIsStoredAndReadBack) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Integer},
                                {1, FieldType::Float},
                                {2, FieldType::PopUp},
                                {3, FieldType::CheckBox},
                                {4, FieldType::Unique},
                                {5, FieldType::Image},
                                {6, FieldType::Date},
                                {7, FieldType::Time},
                                {8, FieldType::Link},
                                {9, FieldType::Linked},
                                {10, FieldType::Note},
                                {11, FieldType::Heading},
                                {12, FieldType::DBPopup},
                                {13, FieldType::Calculated}});
  db.Field(13).SetResultFormat(CalcResultFormat::Integer);
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetText(0, "-42");
  buffer.SetText(1, "3.25");
  buffer.SetByte(2, 1);
  buffer.SetByte(3, 1);
  buffer.SetNumber(4, 100000005);
  // The first byte of an Image value is the flag that says pixels are present. Without it the bits
  // behind it would be dropped when the record is stored.
  buffer.Slot(5)[0] = 1;
  buffer.Slot(5)[1] = 0x80;
  // Dates are day numbers. 35064 is 96 years of 365 days plus 24 leap days, which counts from 1
  // January 1904 to 1 January 2000.
  buffer.SetNumber(6, 35064);
  buffer.SetNumber(7, 0x000A1400);  // 10:20:00
  buffer.SetNumber(8, 100000002);
  buffer.SetNumber(9, 100000003);
  buffer.SetLinkedText(9, "parent");
  buffer.SetText(10, "line1\nline2");
  buffer.SetText(12, "picked");
  buffer.SetText(13, "17");
  ASSERT_TRUE(db.AddRecord(buffer));

  auto record = db.GetRecordData(0);
  EXPECT_EQ(db.GetValueLength(record, 0), 4);
  EXPECT_EQ(db.GetValueLength(record, 5), kImageValueSize);
  // A Linked value holds a four-byte link number, a 20-byte tag and then the parent's text with
  // its closing zero: 24 + 6 + 1 = 31.
  EXPECT_EQ(db.GetValueLength(record, 9), 24 + 7);
  EXPECT_EQ(db.GetValueLength(record, 11), 0);
  // Slot 13 is the last one used, so the end marker stands where the length of slot 14 would be,
  // and the lookup gives -1.
  EXPECT_EQ(db.GetValueOffset(14, record), -1);

  auto back = db.CreateEditBuffer(0);
  ASSERT_TRUE(back.has_value());
  // Compares the whole buffer, so a value that changed or moved on its way through the stored form
  // fails here even if its text would look right.
  EXPECT_EQ(*back, buffer);

  // The lists are filled only now because the record stores just the item index 1. Its text is
  // looked up at the moment it is shown.
  db.SetPopupItemText("zero", 2, 0);
  db.SetPopupItemText("one", 2, 1);
  struct Expect {
    int slot;
    const char* text;
  } expected[] = {{0, "-42"}, {1, "3.25"},       {2, "one"}, {3, "1"},      {4, "100000005"},
                  {5, ""},    {6, "01/01/2000"}, {8, ""},    {9, "parent"}, {10, "line1\nline2"},
                  {11, ""},   {12, "picked"},    {13, "17"}, {14, ""}};
  for (const auto& e : expected) {
    SCOPED_TRACE("case " + std::to_string(&e - &expected[0]));
    // Starting from "junk" proves that the call overwrites the string also where the expected text
    // is empty, instead of leaving the caller's old content.
    std::string text = "junk";
    EXPECT_EQ(db.GetFieldText(0, e.slot, text), 1) << e.slot;
    EXPECT_EQ(text, e.text) << e.slot;
  }
  std::string text;
  // A Link slot shows nothing by default, and the fifth argument asks for its number. For a Linked
  // slot, false as the sixth argument gives the link number in place of the parent's text. The
  // fourth argument limits the length, and -1 sets no limit.
  db.GetFieldText(0, 8, text, -1, true);
  EXPECT_EQ(text, "100000002");
  db.GetFieldText(0, 9, text, -1, false, false);
  EXPECT_EQ(text, "100000003");
  db.GetFieldText(0, 10, text, 4);
  EXPECT_EQ(text, "line");
}

TEST_F(ValuesTest, IntegerTextIsReadUpToTheFirstOtherCharacter) {
  struct Case {
    const char* text;
    std::int32_t stored;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {"  -7", -7}, {"+8x", 8}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    CorvellaPDB db = NewDatabase({{0, FieldType::Integer}});
    EditBuffer buffer = db.NewEditBuffer();
    buffer.SetText(0, c.text);
    ASSERT_TRUE(db.AddRecord(buffer));
    Bytes expected{0, 4, 0};
    // Builds the four bytes low byte first. The cast keeps the lowest eight bits of each shift, so
    // -7 gives F9 FF FF FF.
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(c.stored >> (8 * i)));
    expected.insert(expected.end(), {0xFF, 0xFF});
    EXPECT_EQ(Stored(db, 0), expected) << c.text;
  }
}

TEST_F(ValuesTest, NumberTextsAreCutToFourteen) {
  for (FieldType type : {FieldType::Float, FieldType::Calculated}) {
    CorvellaPDB db = NewDatabase({{0, type}});
    EditBuffer buffer = db.NewEditBuffer();
    buffer.SetText(0, "12345678901234567890");
    EXPECT_EQ(buffer.Text(0), "12345678901234");  // slot of 15 holds 14 and a zero
    ASSERT_TRUE(db.AddRecord(buffer));
    // The stored length is 15 because the closing zero is counted along with the 14 digits.
    EXPECT_EQ(db.GetValueLength(db.GetRecordData(0), 0), 15);
  }
  CorvellaPDB db = NewDatabase({{0, FieldType::Float}});
  // This record bypasses the edit buffer and carries 17 digits plus a zero, hence length 18. It
  // shows that loading cuts to the slot size as well, so an overlong stored value cannot run into
  // the next slot.
  int r = AddStored(db, {0,   18,  0,   '1', '2', '3', '4', '5', '6', '7',  '8', '9',
                         '0', '1', '2', '3', '4', '5', '6', '7', 0,   0xFF, 0xFF});
  EXPECT_EQ(db.CreateEditBuffer(r)->Text(0), "12345678901234");
}

TEST_F(ValuesTest, ImageWithoutPixelsIsThreeBytes) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Image}});
  EditBuffer buffer = db.NewEditBuffer();
  buffer.Slot(0)[5] = 0x33;  // bits without the flag byte do not count
  ASSERT_TRUE(db.AddRecord(buffer));
  // With the flag byte 0 the value shrinks to that single byte: length 1, then 0. The stray 0x33
  // is not stored, so the slot comes back filled with zeros.
  EXPECT_EQ(Stored(db, 0), (Bytes{0, 1, 0, 0, 0xFF, 0xFF}));
  auto back = db.CreateEditBuffer(0);
  ASSERT_TRUE(back);
  EXPECT_EQ(Bytes(back->Slot(0).begin(), back->Slot(0).end()), Bytes(kImageValueSize, 0));
}

TEST_F(ValuesTest, TextLongerThanTheSlotIsCutWhenLoaded) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Text}});
  db.Field(0).maxChars = 10;
  // The slot needs one byte more than maxChars for the closing zero. The stored value has 15
  // letters and a zero, length 16, of which the first ten letters fit.
  EXPECT_EQ(db.GetFieldSlotSize(0), 11);
  int r = AddStored(db, {0,   16,  0,   'a', 'b', 'c', 'd', 'e', 'f',  'g', 'h',
                         'i', 'j', 'k', 'l', 'm', 'n', 'o', 0,   0xFF, 0xFF});
  EXPECT_EQ(db.CreateEditBuffer(r)->Text(0), "abcdefghij");
}

TEST_F(ValuesTest, PopupIndexPastTheListShowsNoValue) {
  CorvellaPDB db = NewDatabase({{0, FieldType::PopUp}});
  db.SetPopupItemText("only", 0, 0);
  // The list has one item, so 0 is its only valid index. 1 is the first index past the end and 255
  // the largest a byte can hold.
  for (std::uint8_t index : {1, 2, 255}) {
    int r = AddStored(db, {0, 1, 0, index, 0xFF, 0xFF});
    std::string text;
    EXPECT_EQ(db.GetFieldText(r, 0, text), 1);
    EXPECT_EQ(text, "No Value");
  }
}

TEST_F(ValuesTest, CheckBoxText) {
  CorvellaPDB db = NewDatabase({{0, FieldType::CheckBox}});
  for (auto [byte, text] : {std::pair<std::uint8_t, const char*>{0, "0"}, {1, "1"}}) {
    int r = AddStored(db, {0, 1, 0, byte, 0xFF, 0xFF});
    std::string out;
    db.GetFieldText(r, 0, out);
    EXPECT_EQ(out, text);
  }
}

TEST_F(ValuesTest, DateAndTimeTexts) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Date}, {1, FieldType::Time}});
  // Day number 0 means no date. The time bytes 0, 0, 255, 0 read low byte first as 0x00FF0000, so
  // the hour byte is 255, which marks a missing time. The record has no end marker and simply
  // stops after slot 1.
  int none = AddStored(db, {0, 4, 0, 0, 0, 0, 0, 4, 0, 0, 0, 255, 0});
  std::string text;
  db.GetFieldText(none, 0, text);
  EXPECT_EQ(text, "NO DATE");
  db.GetFieldText(none, 1, text);
  EXPECT_EQ(text, "No Time");
}

TEST_F(ValuesTest, CalculatedValuesByResultFormat) {
  struct Case {
    int format;
    Bytes value;
    const char* shown;
  } cases[] = {
      {2, {'3', '7', '2', '5', 0}, "1:02:05"},
      {3, {'3', '5', '0', '6', '4', 0}, "01/01/2000"},
      {0, {'1', '.', '5', 0}, "1.5"},
      {1, {'4', '2', 0}, "42"},
      {6, {'0', '.', '1', 0}, "0.1"},
      {7, {'1', 0}, "Error!"},
      {0, {}, "Error!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    CorvellaPDB db = NewDatabase({{0, FieldType::Calculated}});
    db.Field(0).SetResultFormat(static_cast<CalcResultFormat>(c.format));
    // One byte is enough for the length because the values in the table are short. The high byte
    // stays 0.
    Bytes record{0, static_cast<std::uint8_t>(c.value.size()), 0};
    record.insert(record.end(), c.value.begin(), c.value.end());
    record.insert(record.end(), {0xFF, 0xFF});
    int r = AddStored(db, record);
    std::string text;
    db.FormatCalculatedValue(0, text, db.GetRecordData(r));
    EXPECT_EQ(text, c.shown) << c.format;
  }
  CorvellaPDB db = NewDatabase({{0, FieldType::Calculated}});
  std::string text;
  // Here the end marker comes before slot 0, so the value is absent rather than empty. Both cases
  // end in the same text.
  db.FormatCalculatedValue(0, text, Bytes{0, 0xFF, 0xFF});
  EXPECT_EQ(text, "Error!");
}

TEST_F(ValuesTest, MissingValues) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Text}, {1, FieldType::Image}, {5, FieldType::Text}});
  // The record ends after slot 0, so slots 1, 3 and 5 have no stored value. Only the Text slot
  // reports this with 0, and it clears the string too.
  int r = AddStored(db, {0, 2, 0, 'x', 0, 0xFF, 0xFF});
  std::string text = "junk";
  EXPECT_EQ(db.GetFieldText(r, 5, text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(db.GetFieldText(r, 1, text), 1);  // Image always gives 1
  EXPECT_EQ(db.GetFieldText(r, 3, text), 1);  // Not Used too
  EXPECT_EQ(db.GetFieldText(99, 0, text), 0);
  // A record with no bytes lacks even the tag flag. It still counts as a record, but its fields
  // cannot be read and no edit buffer can be made from it.
  int empty = AddStored(db, {});
  EXPECT_EQ(db.GetFieldText(empty, 0, text), 0);
  EXPECT_FALSE(db.CreateEditBuffer(empty).has_value());
  EXPECT_TRUE(db.GetRecordData(empty).empty());
}

TEST_F(ValuesTest, BoundedValueLookups) {
  struct Case {
    Bytes record;
    int slot;
    int offset;
  } cases[] = {
      {{0, 2, 0, 'a', 0, 1, 0, 'b'}, 1, 7},
      {{0, 2, 0, 'a', 0, 5, 0, 'b'}, 1, -1},   // length runs past the end
      {{0, 9, 0, 'a'}, 1, -1},                 // skipped length runs past the end
      {{0, 2, 0, 'a', 0, 0xFF, 0xFF}, 1, -1},  // end marker
      {{0, 2, 0, 'a', 0}, 1, -1},              // no length left
      {{0, 2}, 0, -1},                         // half a length
      {{1, 0, 0}, 0, -1},                      // tag byte but no tag
      {{}, 0, -1},
      {{0, 0, 0}, 0, 3},  // length 0 is a value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    EXPECT_EQ(CorvellaPDB::GetValueOffset(c.slot, c.record), c.offset);
  }
  // With the flag set, 20 tag bytes follow it and the first length moves to offsets 21 and 22. The
  // value 7 is then at offset 23.
  Bytes tagged(21, 0);
  tagged[0] = 1;
  tagged.insert(tagged.end(), {1, 0, 7});
  EXPECT_EQ(CorvellaPDB::GetValueOffset(0, tagged), 23);
}

// New settings start the counter at 1 only where no number was handed out yet.
TEST_F(ValuesTest, NewSettingsKeepTheCounterOfADatabaseThatHandedOutNumbers) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Unique}});
  EXPECT_EQ(db.Master().uniqueCounter, 1u);
  EditBuffer buffer = db.NewEditBuffer();
  // Each call takes a fresh number even though the slot already holds one, so two calls move the
  // counter from 1 to 3. InitMasterRecord then resets the field types but leaves the counter,
  // since starting again at 1 would hand out the same numbers twice.
  db.AssignUniqueNumbers(buffer);
  db.AssignUniqueNumbers(buffer);
  db.InitMasterRecord();
  EXPECT_EQ(db.Master().uniqueCounter, 3u);
  EXPECT_EQ(db.Field(0).type, FieldType::NotUsed);
}

TEST_F(ValuesTest, UniqueNumbersAreConsecutive) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Unique}, {3, FieldType::Unique}});
  EditBuffer buffer = db.NewEditBuffer();
  db.AssignUniqueNumbers(buffer);
  // A unique number is 100000000 plus the counter, and the counter goes up after each slot, in
  // slot order. The slots are marked as changed too.
  EXPECT_EQ(buffer.Number(0), 100000001u);
  EXPECT_EQ(buffer.Number(3), 100000002u);
  EXPECT_EQ(db.Master().uniqueCounter, 3u);
  EXPECT_TRUE(db.IsSlotChanged(0));
  EXPECT_TRUE(db.IsSlotChanged(3));
  EXPECT_FALSE(db.IsSlotChanged(1));
}

TEST_F(ValuesTest, PrepareNewRecord) {
  CorvellaPDB db = NewDatabase({{0, FieldType::PopUp},
                                {1, FieldType::Unique},
                                {2, FieldType::Date},
                                {3, FieldType::Time},
                                {4, FieldType::Time},
                                {5, FieldType::Date}});
  // Has to be set before NewEditBuffer, because the flag adds the 20 tag bytes to the size of the
  // buffer.
  db.Master().recordTagFlag = 1;
  // For a PopUp slot operand1 is the item preselected in a new record.
  db.Field(0).operand1 = 3;
  // Behaviour 1 stamps a record when it is created. Behaviour 2 stamps it when it is modified, and
  // the creation of a record counts for that as well. Behaviour 0 leaves the slot without a date
  // or time.
  db.Field(2).behaviour = 1;
  db.Field(3).behaviour = 2;
  db.Field(4).behaviour = 0;
  db.Field(5).behaviour = 0;
  EditBuffer buffer = db.NewEditBuffer();
  db.PrepareEditBuffer(true, buffer, EditContext{}, true, CorvellaPDB::kNewRecord);
  EXPECT_EQ(std::string(buffer.Tag().begin(), buffer.Tag().begin() + 16), "Corvella Desktop");
  EXPECT_EQ(buffer.Byte(0), 3);
  EXPECT_EQ(buffer.Number(1), 100000001u);
  EXPECT_EQ(buffer.Number(2), DateToDayNumber(12, 15, 2026));
  // Hour, minute and second each take one byte: 0x0A is 10, 0x14 is 20 and 0x1E is 30.
  EXPECT_EQ(buffer.Number(3), 0x000A141Eu);  // 10:20:30
  EXPECT_EQ(buffer.Number(4), 0x00FF0000u);  // no time
  EXPECT_EQ(buffer.Number(5), 0u);
  EXPECT_FALSE(db.IsSlotChanged(5));
  ASSERT_TRUE(db.AddRecord(buffer));
  EXPECT_EQ(db.GetRecordData(0)[0], 1);
  // 21 bytes for flag and tag, 3 for the popup index with its length, 6 for each of the five
  // four-byte values with theirs, and 2 for the end marker: 56 in all.
  EXPECT_EQ(db.GetRecordData(0).size(), 21u + 3 + 6 + 6 + 6 + 6 + 6 + 2);
}

TEST_F(ValuesTest, CurrentDateIsKeptWhenAlreadyToday) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Date}});
  // Behaviour 3 brings the date up to today also when an existing record is prepared. The slot is
  // marked as changed only if the day number differs, so merely opening a record that is already
  // current does not make it look edited.
  db.Field(0).behaviour = 3;
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetNumber(0, DateToDayNumber(12, 15, 2026));
  db.PrepareEditBuffer(false, buffer, EditContext{}, false, 0);
  EXPECT_FALSE(db.IsSlotChanged(0));
  buffer.SetNumber(0, 5);
  db.PrepareEditBuffer(false, buffer, EditContext{}, false, 0);
  EXPECT_TRUE(db.IsSlotChanged(0));
  EXPECT_EQ(buffer.Number(0), DateToDayNumber(12, 15, 2026));
}

TEST_F(ValuesTest, LinkedValuesFromRequestsAndRestrictions) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Linked}, {1, FieldType::Linked}});
  LinkRestriction restriction;
  restriction.slot = 0;
  restriction.linkValue = 100000009;
  restriction.tag[0] = 'T';
  restriction.parentText = "Parent";
  std::vector<PendingLinkRequest> requests{
      {1, std::string("A\x07\x00\x00\x00", 5) + std::string(20, 'g') + "Picked"}};
  EditContext edit{&restriction, &requests, nullptr};
  EditBuffer buffer = db.NewEditBuffer();
  db.PrepareEditBuffer(true, buffer, edit, false, CorvellaPDB::kNewRecord);
  EXPECT_EQ(buffer.Number(0), 100000009u);
  EXPECT_EQ(buffer.Slot(0)[4], 'T');
  EXPECT_EQ(buffer.LinkedText(0), "Parent");
  EXPECT_EQ(buffer.Number(1), 7u);
  EXPECT_EQ(buffer.Slot(1)[4], 'g');
  EXPECT_EQ(buffer.LinkedText(1), "Picked");
  // A request is used up when it is applied. That is why the later calls with the same context
  // leave "Picked" in slot 1 and give the fresh record no text there.
  EXPECT_TRUE(requests[0].linkInfo.empty());

  // An existing record: the slot the restriction names is rebuilt, changed only if it
  // differs.
  db.ClearChangedSlots();
  db.PrepareEditBuffer(false, buffer, edit, false, 0);
  EXPECT_FALSE(db.IsSlotChanged(0));
  buffer.SetLinkedText(0, "Old");
  db.PrepareEditBuffer(false, buffer, edit, false, 0);
  EXPECT_TRUE(db.IsSlotChanged(0));
  EXPECT_EQ(buffer.LinkedText(0), "Parent");
  EXPECT_EQ(buffer.LinkedText(1), "Picked");

  // A new record: the other Linked slot gets link number -1 and no text.
  EditBuffer fresh = db.NewEditBuffer();
  db.PrepareEditBuffer(true, fresh, edit, false, CorvellaPDB::kNewRecord);
  EXPECT_EQ(fresh.Number(1), 0xFFFFFFFFu);
  EXPECT_EQ(fresh.LinkedText(1), "");
}

TEST_F(ValuesTest, PickedDBPopupValuesReplaceOrAppend) {
  CorvellaPDB db = NewDatabase({{0, FieldType::DBPopup}, {1, FieldType::DBPopup}});
  // The limits are set before the buffer is created because they determine the slot sizes.
  db.Field(0).maxChars = 6;
  db.Field(1).popupsAppend = 1;
  db.Field(1).maxChars = 6;
  std::vector<PendingPopupValue> values{{0, "new"}, {1, "more"}, {2, "other"}};
  EditContext edit{nullptr, nullptr, &values};
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetText(0, "old");
  buffer.SetText(1, "old");
  db.PrepareEditBuffer(false, buffer, edit, false, 0);
  EXPECT_EQ(buffer.Text(0), "new");
  // "old" and "more" join to "oldmore", which is cut to the six characters that maxChars allows.
  EXPECT_EQ(buffer.Text(1), "oldmor");
  EXPECT_TRUE(values[0].text.empty());
  EXPECT_TRUE(values[1].text.empty());
  // Slot 2 is Not Used, so its value is not taken over and stays pending, while the two applied
  // ones have been emptied.
  EXPECT_EQ(values[2].text, "other");
}

TEST_F(ValuesTest, ModificationStamps) {
  CorvellaPDB db = NewDatabase(
      {{0, FieldType::Date}, {1, FieldType::Date}, {2, FieldType::Time}, {3, FieldType::Time}});
  db.Field(0).behaviour = 2;
  db.Field(1).behaviour = 1;
  db.Field(2).behaviour = 2;
  db.Field(3).behaviour = 1;
  EditBuffer buffer = db.NewEditBuffer();
  // Only behaviour 2 is stamped here. Behaviour 1 belongs to the creation of a record and must not
  // move when the record is edited later.
  db.ApplyModificationStamps(buffer);
  EXPECT_EQ(buffer.Number(0), DateToDayNumber(12, 15, 2026));
  EXPECT_EQ(buffer.Number(1), 0u);
  EXPECT_EQ(buffer.Number(2), 0x000A141Eu);
  EXPECT_EQ(buffer.Number(3), 0u);
  EXPECT_TRUE(db.IsSlotChanged(0));
  EXPECT_FALSE(db.IsSlotChanged(1));
}

TEST_F(ValuesTest, StoreReplacesAndRefusesPastTheLimit) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Text}});
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetText(0, "a");
  ASSERT_TRUE(db.AddRecord(buffer));
  db.RawRecords()[0].attributes = 0x01;
  buffer.SetText(0, "b");
  int index = 0;
  ASSERT_TRUE(db.StoreRecord(index, buffer, false));
  // Storing over a record adds the dirty bit 0x40 to the attributes and keeps what was there: 0x01
  // becomes 0x41.
  EXPECT_EQ(db.Records()[0].attributes, 0x41);
  index = 5;
  EXPECT_FALSE(db.StoreRecord(index, buffer, false));
  // Fills the list up to the limit with blank entries, so that the next add is the first one too
  // many. The refused add must leave the count as it was.
  db.RawRecords().resize(CorvellaPDB::kMaxRecords);
  EXPECT_FALSE(db.AddRecord(buffer));
  EXPECT_EQ(db.GetRecordCount(), CorvellaPDB::kMaxRecords);
}

class CountingCascade : public LinkedRecordCascade {
 public:
  std::vector<int> calls;
  // Only notes the index and removes nothing itself, so the record counts in the test show the
  // work of DeleteRecords alone.
  void DeleteLinkedRecords(CorvellaPDB&, int recordIndex) override { calls.push_back(recordIndex); }
};

TEST_F(ValuesTest, DeleteRecordsRunsTheCascade) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Text}});
  for (Bytes b : {Bytes{0, 2, 0, 'a', 0}, Bytes{}, Bytes{0, 2, 0, 'c', 0}}) AddStored(db, b);
  CountingCascade cascade;
  db.SetLinkCascade(&cascade);
  // Mode 1 deletes the records that fail the filters, mode 0 those that pass them. The second
  // argument says whether the cascade is run.
  db.DeleteRecords(1, true);  // without filters no record fails them
  EXPECT_TRUE(cascade.calls.empty());
  ASSERT_EQ(db.GetRecordCount(), 3);
  db.DeleteRecords(0, true);  // and every record passes, also one without bytes
  // The cascade gets the indices as they were before the deletion. If they were taken while the
  // list was shrinking, they would not read 0, 1, 2.
  EXPECT_EQ(cascade.calls, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(db.GetRecordCount(), 0);
  AddStored(db, Bytes{0, 2, 0, 'a', 0});
  db.DeleteRecords(2, false);
  EXPECT_EQ(db.GetRecordCount(), 0);
  EXPECT_EQ(cascade.calls.size(), 3u);
}

TEST_F(ValuesTest, DeleteRecordsKeepsTheOthersInOrder) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Text}});
  for (Bytes b : {Bytes{0, 2, 0, 'a', 0}, Bytes{0, 3, 0, 'a', 'b', 0}, Bytes{},
                  Bytes{0, 3, 0, 'a', 'd', 0}, Bytes{}}) {
    AddStored(db, b);
  }
  FilterSetting& filter = db.Master().filters[0];
  filter.active = 1;
  filter.field = 0;
  filter.SetLowerText("a");
  db.DeleteRecords(1, false);  // the records without bytes fail the filter
  ASSERT_EQ(db.GetRecordCount(), 3);
  // Two records without bytes are gone, and the others close the gaps: "ad" moves from index 3 to
  // 2.
  for (auto [r, text] : {std::pair<int, const char*>{0, "a"}, {1, "ab"}, {2, "ad"}}) {
    std::string out;
    EXPECT_EQ(db.GetFieldText(r, 0, out), 1);
    EXPECT_EQ(out, text);
  }
  EXPECT_TRUE(db.IsModified());
}

TEST_F(ValuesTest, CopyRecordToAnotherDatabase) {
  CorvellaPDB source = NewDatabase({{0, FieldType::Text}, {1, FieldType::Unique}});
  CorvellaPDB target = NewDatabase({{0, FieldType::Text}, {1, FieldType::Unique}});
  target.Master().uniqueCounter = 50;
  AddStored(source, {0, 2, 0, 'x', 0, 4, 0, 1, 0, 0, 0, 0xFF, 0xFF});
  ASSERT_TRUE(source.CopyRecordTo(0, target));
  // The source's number 1 is replaced by a new one from the target's counter, since it could clash
  // with numbers there. 100000000 + 50 is 0x05F5E132, stored low byte first.
  EXPECT_EQ(Stored(target, 0), (Bytes{0, 2, 0, 'x', 0, 4, 0, 0x32, 0xE1, 0xF5, 0x05, 0xFF, 0xFF}));
  // A callback that returns false stops the copy, as does an index without a record. The count of
  // 1 below confirms that neither attempt added anything.
  EXPECT_FALSE(source.CopyRecordTo(0, target, [](CorvellaPDB&) { return false; }));
  EXPECT_FALSE(source.CopyRecordTo(3, target));
  EXPECT_EQ(target.GetRecordCount(), 1);
}

TEST_F(ValuesTest, FindRecordByFieldValueAndLinkInfo) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Link}, {1, FieldType::Text}});
  db.Field(0).operand1 = 1;        // show value from slot 1
  AddStored(db, {0, 2, 0, 9, 0});  // short value: counts as 9
  Bytes tagged{1};
  for (int i = 0; i < 20; ++i) tagged.push_back(static_cast<std::uint8_t>('a' + i));
  tagged.insert(tagged.end(), {4, 0, 7, 0, 0, 0, 3, 0, 'h', 'i', 0});
  AddStored(db, tagged);
  EXPECT_EQ(db.FindRecordByFieldValue(7, 0), 1);
  EXPECT_EQ(db.FindRecordByFieldValue(9, 0), 0);
  // 0 is also the answer when nothing matches, so the result alone does not tell a missing value
  // from a match in the first record.
  EXPECT_EQ(db.FindRecordByFieldValue(8, 0), 0);
  EXPECT_EQ(db.FindRecordByFieldValue(0, 5), 0);

  std::string info = db.GetLinkInfo(1, 0);
  // One letter, four bytes of link number, 20 bytes of tag and "hi". The closing zero of the
  // stored text is not carried over.
  ASSERT_EQ(info.size(), 1u + 4 + 20 + 2);
  EXPECT_EQ(info[0], 'A');
  EXPECT_EQ(info[1], 7);
  EXPECT_EQ(info.substr(5, 20), "abcdefghijklmnopqrst");
  EXPECT_EQ(info.substr(25), "hi");
  EXPECT_EQ(db.GetLinkInfo(0, 1), "");
}

TEST_F(ValuesTest, EffectiveTypesAndDecimalPlaces) {
  struct Case {
    int format;
    FieldType effective;
    int decimals;
  } cases[] = {{0, FieldType::Float, 4}, {1, FieldType::Integer, 0},   {2, FieldType::Time, 0},
               {3, FieldType::Date, 0},  {4, FieldType::Float, 3},     {5, FieldType::Float, 2},
               {6, FieldType::Float, 1}, {9, FieldType::Calculated, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    CorvellaPDB db = NewDatabase({{0, FieldType::Calculated}, {1, FieldType::Float}});
    db.Field(0).SetResultFormat(static_cast<CalcResultFormat>(c.format));
    // For a Float slot maxChars is the number of decimal places, not a text length. A Calculated
    // slot takes its places from the result format instead.
    db.Field(1).maxChars = 2;
    EXPECT_EQ(db.GetEffectiveType(0), c.effective) << c.format;
    EXPECT_EQ(db.GetDecimalPlaces(0), c.decimals) << c.format;
    EXPECT_EQ(db.GetEffectiveType(1), FieldType::Float);
    EXPECT_EQ(db.GetDecimalPlaces(1), 2);
  }
}

TEST_F(ValuesTest, SlotSizes) {
  CorvellaPDB db = NewDatabase({});
  // Indexed by the numeric value of the field type. A type added without an entry here would be
  // expected to have size 0.
  const int sizes[kFieldTypeCount] = {0, 41, 15, 15, 1, 1, 4, 2001, 4, 4, 4, 280, 2000, 0, 41, 15};
  // The buffer has a fixed part of 61 bytes even when no slot is used. The slot sizes come on top,
  // and the tag adds 20 more.
  int total = 1 + 60;
  for (int t = 0; t < kFieldTypeCount; ++t) {
    db.Field(t).type = static_cast<FieldType>(t);
    EXPECT_EQ(db.GetFieldSlotSize(t), sizes[t]) << FieldTypeName(static_cast<FieldType>(t));
    total += sizes[t];
  }
  EXPECT_EQ(db.GetEditBufferSize(), total);
  EXPECT_EQ(static_cast<int>(db.NewEditBuffer().Size()), total);
  db.Master().recordTagFlag = 1;
  EXPECT_EQ(db.GetEditBufferSize(), total + 20);
}

TEST_F(ValuesTest, DisplayPositionsAndColumns) {
  CorvellaPDB db =
      NewDatabase({{0, FieldType::Text}, {2, FieldType::Integer}, {4, FieldType::Note}});
  // fieldOrder lists the slot shown at each position. The column counts only used slots, so with 3
  // and 1 unused, slot 2 is at position 2 but in column 1, and slot 0 at position 4 but in column
  // 2.
  db.Master().fieldOrder = {4, 3, 2, 1, 0};
  for (int j = 5; j < kFieldSlots; ++j) db.Master().fieldOrder[j] = static_cast<std::uint8_t>(j);
  EXPECT_EQ(db.GetDisplayPosition(4), 0);
  EXPECT_EQ(db.GetDisplayPosition(0), 4);
  EXPECT_EQ(db.GetColumnOfSlot(4), 0);
  EXPECT_EQ(db.GetColumnOfSlot(2), 1);
  EXPECT_EQ(db.GetColumnOfSlot(0), 2);
  EXPECT_EQ(db.GetDisplayPosition(40), -1);
}

TEST_F(ValuesTest, FieldTypeQueries) {
  CorvellaPDB a = NewDatabase({{0, FieldType::Text}});
  CorvellaPDB b = NewDatabase({{0, FieldType::Text}});
  EXPECT_TRUE(a.HaveSameFieldTypes(b));
  b.Field(3).type = FieldType::Link;
  EXPECT_FALSE(a.HaveSameFieldTypes(b));
  EXPECT_FALSE(a.HasLinkFields());
  EXPECT_TRUE(b.HasLinkFields());
  EXPECT_TRUE(a.IsExported(0));
  EXPECT_FALSE(a.IsExported(1));  // Not Used
  a.Field(0).exportFlag = 0;
  EXPECT_FALSE(a.IsExported(0));
}

TEST_F(ValuesTest, SortedPopupTexts) {
  CorvellaPDB db = NewDatabase({});
  std::vector<std::string> texts{"b", "B", "a", "10", "9", "A"};
  db.SortPopupTexts(texts, false);
  // Text sorting compares character codes: digits come before capitals and capitals before small
  // letters, and "10" precedes "9". The numeric sort compares values, so there 10 follows 9.
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "9", "A", "B", "a", "b"}));
  std::vector<std::string> numbers{"10", "9", "-1", "2.5", "100", "0",
                                   "3",  "7", "1",  "4",   "11",  "5"};
  db.SortPopupTexts(numbers, true);
  EXPECT_EQ(numbers, (std::vector<std::string>{"-1", "0", "1", "2.5", "3", "4", "5", "7", "9", "10",
                                               "11", "100"}));
}

TEST_F(ValuesTest, PopupListOperations) {
  CorvellaPDB db(Context());
  // Writing item 2 of an empty list extends it to three items, with 0 and 1 created along the way.
  db.SetPopupItemText("x", 0, 2);
  EXPECT_EQ(db.GetPopupItemCount(0), 3);
  db.SetPopupItemCount(0, 1);
  EXPECT_EQ(db.GetPopupItemCount(0), 1);
  db.SetPopupItemCount(0, 99);
  // A count above the maximum is reduced to it. Writing past that end does not extend the list,
  // and reading there gives "No Value".
  EXPECT_EQ(db.GetPopupItemCount(0), PopupList::kMaxItems);
  db.SetPopupItemText("y", 0, 60);  // beyond the last item: ignored
  EXPECT_EQ(db.GetPopupItemCount(0), PopupList::kMaxItems);
  EXPECT_EQ(db.GetPopupItemText(0, 60), "No Value");
  db.ClearPopupList(0);
  EXPECT_EQ(db.GetPopupItemCount(0), 0);
  db.MarkPopupListModified(0);
  EXPECT_EQ(db.Popups(0).attributes, 0x40);
}

TEST_F(ValuesTest, AccessWord) {
  CorvellaPDB db(Context());
  db.SetAccessLevel(AccessAction::EditRecords, AccessLevel::ViewRecordsOnly);
  db.SetAccessLevel(AccessAction::BeamDatabase, AccessLevel::NoAccess);
  EXPECT_EQ(db.Master().accessLevels, 0x8030);
  // The levels share one word, so setting the second must leave the first intact. This reads back
  // the one set earlier.
  EXPECT_EQ(db.GetAccessLevel(AccessAction::EditRecords), AccessLevel::ViewRecordsOnly);
  EXPECT_EQ(db.CheckOpenAccess(), 0);
  db.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::NoAccess);
  EXPECT_EQ(db.CheckOpenAccess(), -1);
  db.SetBackupFlag(false);
  EXPECT_EQ(db.Header().attributes, 0);
  db.SetBackupFlag(true);
  EXPECT_EQ(db.Header().attributes, 0x0008);
}

TEST_F(ValuesTest, ClearDropsRecordsAndPopups) {
  CorvellaPDB db = NewDatabase({{0, FieldType::Text}});
  AddStored(db, {0, 2, 0, 'a', 0});
  db.SetPopupItemText("p", 0, 0);
  db.MarkRecordModified(0);
  EXPECT_EQ(db.Records()[0].attributes, 0x40);
  db.Clear();
  EXPECT_EQ(db.GetRecordCount(), 0);
  EXPECT_EQ(db.GetPopupItemCount(0), 0);
}

TEST_F(ValuesTest, NewMasterRecordMatchesTheDocumentedBytes) {
  MasterRecord master;
  Bytes encoded(MasterRecord::kSize);
  // Encode gets only a pointer and cannot check the room behind it, so the caller must provide
  // kSize bytes.
  master.Encode(encoded.data());
  EXPECT_EQ(encoded, NewMasterBytes());
}

}  // namespace
}  // namespace corvella::test
