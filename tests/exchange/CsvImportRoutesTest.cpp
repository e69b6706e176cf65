// The import writes each line's values straight from the file's bytes into the stored
// record.  Every case here is imported that way and, line by line, the long way round as
// well: each value read into a string, converted into an edit buffer slot and stored
// through the engine's StoreRecord.  Both must give the same bytes, popup lists and
// next unique number.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "exchange/CsvImport.h"
#include "exchange/LeadingNumber.h"
#include "exchange/PictureFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::DefineFields;
using test::TestField;

// The conversions of a CSV text into an edit buffer slot, one type at a time.
class EditBufferRoute {
 public:
  // The columns are worked out once, here, so the fields and their order must be set in the
  // database before the route is built.
  EditBufferRoute(CorvellaPDB& database, bool physicalOrder, LinkedValueLookup& linked)
      : database_(database),
        linked_(linked),
        columns_(CsvColumnsOfSlots(database, physicalOrder)) {}

  // Stores one line as one new record. A slot without a column keeps what the new buffer holds. A
  // value is asked for even where the line is too short to have one, as the rows with short lines
  // need.
  void Add(const CsvLine& line) {
    EditBuffer buffer = database_.NewEditBuffer();
    // The records are compared byte by byte, so the tag must be the same text that the import
    // writes.
    if (database_.Master().HasRecordTags()) buffer.SetTagText("FromCSV");
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      if (columns_[slot] >= 0)
        Set(buffer, slot, line.Value(static_cast<std::size_t>(columns_[slot])));
    }
    int index = CorvellaPDB::kNewRecord;
    // A failed ASSERT leaves only this method, not the test; the comparison of record counts later
    // stops the test.
    ASSERT_TRUE(database_.StoreRecord(index, buffer, false));
  }

 private:
  // Cuts first and folds line ends afterwards, so the limit counts the raw bytes. With limit 3,
  // "a\r\nbc" is cut to "a\r\n" and becomes "a\n". Any run of CR and LF shrinks to one LF, so
  // "q\r\n\r\nq" becomes "q\nq".
  static std::string Cut(const std::string& text, std::size_t limit, bool lineEnds) {
    std::string cut = text.substr(0, limit);
    if (!lineEnds) return cut;
    std::string out;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      const bool end = cut[i] == '\r' || cut[i] == '\n';
      const bool afterEnd = i > 0 && (cut[i - 1] == '\r' || cut[i - 1] == '\n');
      if (!end)
        out += cut[i];
      else if (!afterEnd)
        out += '\n';
    }
    return out;
  }

  // Finds the item for a text and adds the text to the slot's list when it is new, so the order of
  // the lines decides the item numbers. Empty texts and those containing "no value" in any case
  // give 255. The search itself is case-sensitive: "Red" and "red" are two items.
  std::uint8_t PopupItem(int slot, const std::string& text) {
    std::string lower = text;
    // The parameter is unsigned because tolower is undefined for negative values, and bytes such
    // as E9 are negative where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text.empty() || lower.find("no value") != std::string::npos) return 255;
    const int count = database_.GetPopupItemCount(slot);
    for (int item = 0; item < count; ++item) {
      if (database_.Popups(slot).items[static_cast<std::size_t>(item)] == text) {
        return static_cast<std::uint8_t>(item);
      }
    }
    // Checked after the search, so texts already in a full list are still found; only new ones
    // fall back to 255.
    if (count >= PopupList::kMaxItems) return 255;
    database_.SetPopupItemText(text, slot, count);
    return static_cast<std::uint8_t>(count);
  }

  void Set(EditBuffer& buffer, int slot, const std::string& text) {
    const FormatSettings& formats = database_.Context().Formats();
    switch (database_.Field(slot).type) {
      case FieldType::Text:
      case FieldType::DBPopup:
        buffer.SetText(slot, Cut(text, 254, true));
        break;
      case FieldType::Note:
        buffer.SetText(slot, Cut(text, 1999, true));
        break;
      case FieldType::Integer:
        // Printed again from the number, so other characters in the cell do not reach the slot.
        buffer.SetText(slot, std::to_string(ReadLeadingInteger(text)));
        break;
      case FieldType::Float:
      case FieldType::Calculated:
        // The first nine characters go in without a check: 3.14159265358 becomes 3.1415926, and
        // even "x" is kept.
        buffer.SetText(slot, text.substr(0, 9));
        break;
      case FieldType::PopUp:
        buffer.SetByte(slot, PopupItem(slot, text));
        break;
      case FieldType::CheckBox:
        // Only a text that begins with 0 clears the box. An empty cell sets it, just as "yes"
        // does.
        buffer.SetByte(slot, !text.empty() && text[0] == '0' ? 0 : 1);
        break;
      case FieldType::Image: {
        ImageValueBytes picture{};
        // An empty cell or a missing file leaves the slot as it was. Any other result copies the
        // array, which starts as zeros.
        if (!text.empty() && PictureFile::Load(text, picture) != PictureFile::LoadResult::Missing) {
          std::copy(picture.begin(), picture.end(), buffer.Slot(slot).begin());
        }
        break;
      }
      case FieldType::Date:
        buffer.SetNumber(slot, formats.ParseDayNumber(text));
        break;
      case FieldType::Time: {
        int h = 0, m = 0, s = 0;
        formats.ParseTimeWithSeconds(text, h, m, s);
        // TimeValue takes the seconds first, so 13:45:10 goes in as 10, 45, 13. Swapping the
        // arguments would still compile.
        buffer.SetNumber(slot, TimeValue{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(m),
                                         static_cast<std::uint8_t>(h)}
                                   .ToBytes());
        break;
      }
      case FieldType::Linked: {
        const std::uint32_t number = ReadLeadingNumber(text);
        buffer.SetNumber(slot, number);
        // The shown text is stored with the number, so it has to be looked up now, as each line is
        // stored.
        buffer.SetLinkedText(slot, linked_.GetLinkedShownValue(database_, slot, number));
        break;
      }
      case FieldType::Unique:
      case FieldType::Link: {
        const std::uint32_t number = ReadLeadingNumber(text);
        buffer.SetNumber(slot, number);
        // The counter moves on with each number read, for Link fields as well as Unique ones. It
        // is compared at the end of the test.
        database_.Master().uniqueCounter =
            NextUniqueCounterAfter(database_.Master().uniqueCounter, number);
        break;
      }
      default:
        break;
    }
  }

  // Both references are borrowed: the database and the lookup must outlive the route.
  CorvellaPDB& database_;
  LinkedValueLookup& linked_;
  // The column of the CSV line that feeds each slot, negative where none does.
  std::array<int, kFieldSlots> columns_;
};

// Rows are filled in by position, so one that sets a later member must also spell out those before
// it, as ShortSlots does to reach textMaxChars.
struct RouteCase {
  const char* name;
  std::vector<TestField> fields;
  std::string csv;
  bool physicalOrder = false;
  bool recordTags = false;
  std::vector<int> fieldOrder = {};  // empty: 0 to 29
  std::uint16_t textMaxChars = 40;   // of every Text and DB Popup slot
};

// The test recognises the row with the picture by the length of this list, so another row with
// fifteen fields would be mistaken for it. The list and the long texts below must stand above
// kRouteCases, which copies them when it is built.
const std::vector<TestField> kEveryType = {
    {0, FieldType::Text, "Text"},        {1, FieldType::Integer, "Integer"},
    {2, FieldType::Float, "Float"},      {3, FieldType::PopUp, "PopUp"},
    {4, FieldType::CheckBox, "Check"},   {5, FieldType::Unique, "Unique"},
    {6, FieldType::Image, "Image"},      {7, FieldType::Date, "Date"},
    {8, FieldType::Time, "Time"},        {9, FieldType::Link, "Link"},
    {10, FieldType::Linked, "Linked"},   {11, FieldType::Note, "Note"},
    {12, FieldType::Heading, "Heading"}, {13, FieldType::DBPopup, "DBPopup"},
    {14, FieldType::Calculated, "Calc"},
};

const std::string kLong300(300, 'x');
// 1000 + 2 + 1498 makes 2500 bytes. The Note's cut at 1999 leaves 1000 + 2 + 997, and folding the
// CR LF then gives 1998, which shows whether the cut comes before the folding.
const std::string kLong2500 = std::string(1000, 'n') + "\r\n" + std::string(1498, 'm');

const RouteCase kRouteCases[] = {
    {"EveryType", kEveryType,
     "plain,-42abc,3.14159265358,Red,0,150000000,,12/31/"
     "99,13:45:10,7,5,note,head,db,12345678901\r\n"
     "\"a,b\",  +17,x,No value "
     "here,yes,3,nothere.bmp,1/1/1904,25:61:61,100000002,abc,\"two\r\nlines\",,,\r\n"
     ",,,,,,,,,,,,,,\r\n"},
    {"QuotesDoubledLoneAndAfterTheEnd",
     {{0, FieldType::Text, "A"}, {1, FieldType::Text, "B"}, {2, FieldType::Note, "C"}},
     "\"say \"\"hi\"\"\",ab\"cd,\"x\"y\r\nbare\"quote\r\nstill,in\"\r\n\"\"\"\",\"\",\"a\"\"\r\n"},
    {"LineEnds",
     {{0, FieldType::Text, "A"}, {1, FieldType::Note, "B"}, {2, FieldType::Float, "C"}},
     "crlf,1,2\r\nlf,\"a\nb\",\"1\r2\"\ncr\rlfcr\n\r\"q\r\n\r\nq\",\"n\r\rn\"\r\n\r\nlast,no,end"},
    {"EmptyAndMissingValues",
     {{0, FieldType::Text, "A"},
      {1, FieldType::Integer, "B"},
      {2, FieldType::PopUp, "C"},
      {3, FieldType::CheckBox, "D"},
      {4, FieldType::Date, "E"}},
     ",,,,\r\n\r\n,\r\n\"\",\"\",\"\",\"\",\"\"\r\n"},
    {"OverlongValues",
     {{0, FieldType::Text, "A"},
      {1, FieldType::Note, "B"},
      {2, FieldType::DBPopup, "C"},
      {3, FieldType::Float, "D"}},
     kLong300 + ",\"" + kLong2500 + "\"," + kLong300 + "," + kLong300 + "\r\n"},
    {"ShortSlots",
     {{0, FieldType::Text, "A"}, {1, FieldType::DBPopup, "B"}},
     "abcdefgh,\"a\r\nbcdefgh\"\r\n",
     false,
     false,
     {},
     3},
    {"ZeroCharacterSlots", {{0, FieldType::Text, "A"}}, "abc\r\n\r\n", false, false, {}, 0},
    {"Windows1252Bytes",
     {{0, FieldType::Text, "A"}, {1, FieldType::PopUp, "B"}},
     "caf\xe9 \x80,\xe9t\xe9\r\n\xff\xfe,\xe9t\xe9\r\n"},
    {"Utf8Text",
     {{0, FieldType::Text, "A"}, {1, FieldType::Note, "B"}},
     "\xef\xbb\xbf"
     "caf\xc3\xa9,\"\xe2\x82\xac \xe4\xb8\xad\"\r\n"},
    {"GapsBetweenUsedSlots",
     {{2, FieldType::Text, "A"}, {5, FieldType::Integer, "B"}, {29, FieldType::Text, "C"}},
     "a,1,c\r\nx\r\n"},
    {"RecordTags",
     {{0, FieldType::Text, "A"}, {3, FieldType::Linked, "L"}},
     "a,9\r\n",
     false,
     true},
    {"FieldOrderAndPhysicalOrder",
     {{0, FieldType::Text, "A"}, {1, FieldType::Integer, "B"}, {2, FieldType::Date, "C"}},
     "x,1,1/2/2003\r\n2/3/2004,y,5\r\n",
     false,
     false,
     {2, 0, 1}},
    {"PhysicalOrderIgnoresTheFieldOrder",
     {{0, FieldType::Text, "A"}, {1, FieldType::Integer, "B"}, {2, FieldType::Date, "C"}},
     "x,1,1/2/2003\r\n",
     true,
     false,
     {2, 0, 1}},
    {"MoreThanThirtyValues",
     {{0, FieldType::Text, "A"}, {29, FieldType::Text, "Last"}},
     "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z,1,2,3,4,5,6,\"7\"\r\n"},
    {"PopupListFillsUp",
     {{0, FieldType::PopUp, "P"}},
     [] {
       std::string csv;
       // Gives 62 different items and then item0, item1 and item2 again. The repeats must be found
       // in the list even when it has no room left.
       for (int i = 0; i < 65; ++i) csv += "item" + std::to_string(i % 62) + "\r\n";
       return csv;
     }()},
};

class CsvImportRoutesTest : public ::testing::TestWithParam<RouteCase> {
 protected:
  // Both databases get their fields from here, so a difference found later comes from the route
  // and not from the setup.
  void Define(CorvellaPDB& database, const RouteCase& c) {
    DefineFields(database, c.fields);
    for (const TestField& field : c.fields) {
      if (field.type == FieldType::Text || field.type == FieldType::DBPopup) {
        database.Field(field.slot).maxChars = c.textMaxChars;
      }
    }
    database.Master().recordTagFlag = c.recordTags ? 1 : 0;
    if (!c.fieldOrder.empty()) {
      auto& order = database.Master().fieldOrder;
      // Slots the case does not name follow in rising order, so each slot still appears exactly
      // once: 2, 0, 1 is followed by 3, 4 and so on. An empty list leaves the order as it was.
      std::vector<int> rest;
      for (int slot = 0; slot < kFieldSlots; ++slot) {
        if (std::find(c.fieldOrder.begin(), c.fieldOrder.end(), slot) == c.fieldOrder.end())
          rest.push_back(slot);
      }
      std::size_t at = 0;
      for (int slot : c.fieldOrder) order[at++] = static_cast<std::uint8_t>(slot);
      for (int slot : rest) order[at++] = static_cast<std::uint8_t>(slot);
    }
  }

  test::ScriptedPrompts prompts_;
  test::TempFolder folder_;
};

TEST_P(CsvImportRoutesTest, StraightIntoTheRecordEqualsThroughTheEditBuffer) {
  const RouteCase& c = GetParam();
  // Picture files named by the Image column exist beside the CSV file.
  const unsigned char pixels[] = {0, 0, 0, 255, 255, 255};
  // One black and one white pixel, three bytes each, in a picture two wide and one high.
  // stbi_write_bmp returns 0 on failure.
  ASSERT_NE(stbi_write_bmp(folder_.File("p.bmp").c_str(), 2, 1, 3, pixels), 0);
  std::string csv = c.csv;
  if (c.fields.size() == kEveryType.size()) {
    // The Image column (the seventh value) names the picture on the first line.
    const std::size_t line = csv.find("150000000,,");
    // Nine digits and a comma are ten characters, so the path lands between the two commas, in the
    // empty Image cell.
    csv.insert(line + 10, folder_.File("p.bmp"));
  }
  const std::string path = folder_.Write("in.csv", csv);
  const EngineContext context{.prompts = &prompts_};

  CorvellaPDB direct(context);
  Define(direct, c);
  CsvImportOptions options;
  options.mode = CsvImportMode::AppendRecords;
  // The long route stores each line as a record, so the import must not take the first one as
  // names.
  options.hasFieldNames = false;
  options.physicalOrder = c.physicalOrder;
  ASSERT_EQ(ImportFromCSV(direct, path, options), CsvImportResult::Imported);

  CorvellaPDB throughBuffer(context);
  Define(throughBuffer, c);
  LinkedValueLookup linked(context);
  // Built after Define, because the constructor reads the field order.
  EditBufferRoute route(throughBuffer, c.physicalOrder, linked);
  // The same text the import reads: UTF-8 files are turned into stored bytes first.
  std::string bytes = test::ReadFileBytes(path);
  // Converted before the reader is built, because the reader works on stored bytes. Text that is
  // not taken as UTF-8 goes through unchanged, as in the import.
  if (CsvTextIsUtf8(bytes)) bytes = CsvUtf8ToStoredText(bytes).bytes;
  CsvReader reader(bytes);
  CsvLine line;
  while (reader.ReadCSVLine(line)) route.Add(line);

  // Stops the test on a difference, because the loop below uses one index for both databases.
  ASSERT_EQ(direct.GetRecordCount(), throughBuffer.GetRecordCount());
  for (int r = 0; r < direct.GetRecordCount(); ++r) {
    const auto a = direct.GetRecordData(r);
    const auto b = throughBuffer.GetRecordData(r);
    // Copied into vectors so that a difference in length fails as well, and the bytes are printed.
    EXPECT_EQ(std::vector<std::uint8_t>(a.begin(), a.end()),
              std::vector<std::uint8_t>(b.begin(), b.end()))
        << "record " << r;
  }
  // Goes over all slots, not just the PopUp ones, so a list written to the wrong slot is noticed
  // too.
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    EXPECT_EQ(direct.Popups(slot).items, throughBuffer.Popups(slot).items) << "slot " << slot;
  }
  EXPECT_EQ(direct.Master().uniqueCounter, throughBuffer.Master().uniqueCounter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvImportRoutesTest, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvella
