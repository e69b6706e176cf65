// Loading and saving whole database files.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ByteOrder.h"
#include "engine/CorvellaPDB.h"
#include "engine/PdbFixture.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

// Larger than 2147483647, so a date handled as a signed 32-bit number would turn negative and fail
// the comparisons.
constexpr std::uint32_t kNow = 3100000000u;

// Holds what a database needs from outside. Context() hands out pointers to these members, so a
// database made from it must not outlive the fixture. Databases made in one test share the same
// prompt record, and messages pile up there until a test clears them.
class PdbFileTest : public ::testing::Test {
 protected:
  ScriptedPrompts prompts;
  FixedClock clock{kNow, LocalDateTime{2026, 12, 15, 10, 20, 30}};
  FormatSettings formats;
  TempFolder folder;

  EngineContext Context() { return {.prompts = &prompts, .clock = &clock, .formats = &formats}; }
  // A second call with the same name replaces the first file, which the loops over cases rely on.
  std::string Write(const Bytes& bytes, const std::string& name = "db.pdb") {
    std::string path = folder.File(name);
    WriteFile(path, bytes);
    return path;
  }
  // Needs exactly one message since the test began or the record was cleared. A failed ASSERT
  // leaves this helper but not the calling test.
  void ExpectOneError(const std::string& text, const std::string& title = "ERROR!") {
    auto messages = prompts.Of(PromptRecord::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, text);
    EXPECT_EQ(messages[0].title, title);
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
  }
};

// A layout-2 file with every kept item set to something other than its default.
PdbFixture RichFixture() {
  // The values are distinct and mostly odd-looking, so that an item dropped, swapped or reset to
  // its default on the way through load and save shows up as a differing byte.
  PdbFixture f;
  PutText(f.header, 0, "Rich Name");
  PutBE16(f.header, 32, 0x0019);
  PutBE16(f.header, 34, 7);
  PutBE32(f.header, 44, 12345);  // last backup
  PutBE32(f.header, 48, 4242);   // modification number
  PutBE32(f.header, 56, 77);     // sort info offset
  // Changes the four type bytes and stops short of the creator at offset 64; with another creator
  // the load would be refused.
  PutText(f.header, 60, "XYZW");
  PutBE32(f.header, 68, 0x01020304);  // unique id seed
  PutBE32(f.header, 72, 0x0A0B0C0D);  // next record list id
  f.masterAttributes = 0x12;
  f.masterUniqueId = 0xABCDEF;
  Bytes& m = f.master;
  PutBE32(m, 0, 17);
  m[194] = 0x5A;             // reserved byte
  PutBE16(m, 198, 0xBEEF);   // reserved word
  PutBE16(m, 1942, 0x1234);  // reserved word
  // Gives the thirty bytes the values 100 to 129, so a shift by one position is noticed.
  for (int s = 0; s < 30; ++s) m[2008 + s] = static_cast<std::uint8_t>(s + 100);
  PutText(m, 2040, "An Author");
  PutText(m, 2080, "Some comments");
  PutText(m, FieldAt(0) + 36, "Name");
  SetFieldType(m, 0, 1);  // Text
  SetFieldType(m, 1, 2);  // Integer
  SetFieldType(m, 2, 4);  // Pop-Up
  // A 20-character other database name fills its item without terminator.
  SetFieldType(m, 3, 10);  // Link
  PutText(m, FieldAt(3) + 14, "ABCDEFGHIJKLMNOPQRST");
  // The result is still a permutation of the slots, so loading leaves it alone; an order with
  // repeats would be reset and break the byte comparison.
  std::swap(m[1948], m[1949]);  // field order 1, 0, 2, ...
  // Each item ends in a zero byte and three more zeros close the list, so this one holds "a" and
  // "b".
  f.popups[2] = {{'a', 0, 'b', 0, 0, 0, 0}, 0x40, 0x000102};
  f.popups[7].uniqueId = 0x00FFEE;
  // After a leading zero byte come the values in slot order, each with a little-endian 16-bit
  // length: 3 bytes "ab" with its terminator, 4 bytes for the integer 7, 1 byte for the pop-up, 4
  // bytes for the link. FF FF ends the record.
  f.records.push_back(
      {{0, 3, 0, 'a', 'b', 0, 4, 0, 7, 0, 0, 0, 1, 0, 1, 4, 0, 1, 0, 0, 0, 0xFF, 0xFF},
       0x40,
       0x112233});
  // An empty text still takes one byte, its terminator. F9 FF FF FF is -7 in little-endian order,
  // and FF FF follows at once, so the record ends before slots 2 and 3.
  f.records.push_back({{0, 1, 0, 0, 4, 0, 0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x00, 0x445566});
  return f;
}

TEST_F(PdbFileTest, LoadAndSaveKeepsEveryByte) {
  Bytes original = RichFixture().Build();
  std::string path = Write(original);
  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromFile(path));
  EXPECT_TRUE(prompts.shown.empty());
  // Loading an intact file must not count as a change: the master record's dirty bit is set when a
  // modified database is saved, and that would alter a byte below.
  EXPECT_FALSE(db.IsModified());
  EXPECT_EQ(db.GetRecordCount(), 2);
  ASSERT_TRUE(db.SaveToFile());

  Bytes saved = ReadFile(path);
  ASSERT_EQ(saved.size(), original.size());
  EXPECT_EQ(GetBE32(saved, 40), kNow);  // modification date set on saving
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // Skips the four bytes of the modification date, which the save takes from the clock.
    if (i >= 40 && i < 44) continue;
    ASSERT_EQ(saved[i], original[i]) << "byte " << i;
  }
}

TEST_F(PdbFileTest, SaveRecomputesLayoutAndMarksMasterWhenModified) {
  PdbFixture f = RichFixture();
  // The extra record makes the list one entry longer, so the offsets in the loaded file are 8
  // bytes higher than in the expected image. Deleting the record again means the save has to work
  // them out anew.
  f.records.push_back(f.records[0]);
  std::string path = Write(f.Build());
  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromFile(path));
  ASSERT_TRUE(db.DeleteRecord(2));
  ASSERT_TRUE(db.SaveToFile());
  EXPECT_FALSE(db.IsModified());

  Bytes saved = ReadFile(path);
  Bytes expected = RichFixture().Build();
  // An entry in the record list starts with a 4-byte offset, and the attribute byte follows it.
  // The master record is entry 0, so its 0x12 becomes 0x52.
  expected[78 + 4] |= 0x40;  // master record's dirty bit
  ASSERT_EQ(saved.size(), expected.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (i >= 40 && i < 44) continue;
    ASSERT_EQ(saved[i], expected[i]) << "byte " << i;
  }
}

// Checks the arithmetic of the file layout. The header takes 78 bytes and the list 8 bytes for
// each of 31 fixed entries, the master record and 30 popup lists; with 2 more bytes that makes
// 328. The master record starts 40 bytes later at 368 and is 2152 bytes long, so the first popup
// list is at 2520. Each user record adds 8 to all of these.
TEST_F(PdbFileTest, NewDatabaseLayout) {
  for (int n : {0, 1, 5}) {
    CorvellaPDB db(Context());
    db.InitMasterRecord();
    db.Field(0).type = FieldType::Text;
    for (int i = 0; i < n; ++i) {
      EditBuffer buffer = db.NewEditBuffer();
      buffer.SetText(0, "x");
      ASSERT_TRUE(db.AddRecord(buffer));
    }
    db.SetFileName(folder.File("new.pdb"));
    ASSERT_TRUE(db.SaveToFile());
    Bytes saved = ReadFile(db.GetFileName());
    std::uint32_t userRecords = static_cast<std::uint32_t>(n);
    EXPECT_EQ(GetBE32(saved, 52), 8 * userRecords + 328);
    EXPECT_EQ(GetBE32(saved, 78), 8 * userRecords + 368) << "master record";
    EXPECT_EQ(GetBE32(saved, 78 + 8), 8 * userRecords + 2520) << "first popup list";
    EXPECT_EQ((saved[76] << 8) | saved[77], n + 31);
    Bytes expectedMaster = NewMasterBytes();
    SetFieldType(expectedMaster, 0, 1);
    EXPECT_TRUE(
        std::equal(expectedMaster.begin(), expectedMaster.end(), saved.begin() + 8 * n + 368));
    EXPECT_EQ(saved[8 * n + 2520], 0);  // empty popup lists: three zero bytes each
    // The thirty empty lists take 90 bytes and each record 7. With n = 5 the file has 40 + 2520 +
    // 90 + 35 = 2685 bytes.
    EXPECT_EQ(saved.size(), 8u * n + 2520 + 90 + 7u * n);  // records 00 02 00 'x' 00 FF FF
  }
}

TEST_F(PdbFileTest, DefaultHeader) {
  // No master record is set up and no record added, yet the image has 31 entries: the master
  // record and the popup lists are written in any case.
  CorvellaPDB db(Context());
  db.InitDefaultHeader("Name");
  Bytes image = db.SaveToBytes();
  Bytes expected(78, 0);
  PutText(expected, 0, "Name");
  PutBE16(expected, 32, 0x0008);
  // The creation date of a new header is a fixed number, while the modification date comes from
  // the clock.
  PutBE32(expected, 36, 893970430);
  PutBE32(expected, 40, kNow);
  PutBE32(expected, 48, 86);
  PutBE32(expected, 52, 8 * 0 + 328);
  PutText(expected, 60, "DATACrvl");
  PutBE16(expected, 76, 31);
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 78), expected);
}

TEST_F(PdbFileTest, PopupListsAreStoredAndRead) {
  CorvellaPDB db(Context());
  db.SetPopupItemText("a", 4, 0);
  db.SetPopupItemText("b", 4, 1);
  Bytes image = db.SaveToBytes();
  // Entry 0 is the master record, so popup list 4 is entry 5, at 78 + 40 = 118.
  std::uint32_t at = GetBE32(image, 78 + 8 * 5);
  EXPECT_EQ(Bytes(image.begin() + at, image.begin() + at + 7), (Bytes{0x61, 0, 0x62, 0, 0, 0, 0}));
  std::uint32_t empty = GetBE32(image, 78 + 8 * 6);
  // The distance between two neighbouring offsets is the length of the first list; an empty one
  // still has its three zero bytes.
  EXPECT_EQ(GetBE32(image, 78 + 8 * 7) - empty, 3u);

  CorvellaPDB back(Context());
  ASSERT_TRUE(back.LoadFromBytes(image, "mem.pdb"));
  EXPECT_EQ(back.GetPopupItemCount(4), 2);
  EXPECT_EQ(back.GetPopupItemText(4, 1), "b");
  // Index 2 is one past the last item; the call answers with a placeholder text instead of
  // failing.
  EXPECT_EQ(back.GetPopupItemText(4, 2), "No Value");
}

TEST_F(PdbFileTest, PopupReadingStopsAtSixtyItemsOrAnEmptyItem) {
  PdbFixture f;
  f.popups[0].bytes.clear();
  // Seventy items of two bytes each, with no closing zeros, so nothing but the limit of sixty can
  // end the reading before the list does.
  for (int i = 0; i < 70; ++i) f.popups[0].bytes.insert(f.popups[0].bytes.end(), {'x', 0});
  // The second zero in a row is an empty item, which ends the list; "b" after it is not read.
  f.popups[1].bytes = {'a', 0, 0, 'b', 0, 0, 0};
  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromBytes(f.Build(), "p.pdb"));
  EXPECT_EQ(db.GetPopupItemCount(0), 60);
  EXPECT_EQ(db.GetPopupItemCount(1), 1);
}

TEST_F(PdbFileTest, ForeignCreatorIsRefused) {
  PdbFixture f;
  PutText(f.header, 64, "Othr");
  std::string path = Write(f.Build());
  PdbHeader header;
  // The result tells two failures apart: -1 for a file that was read but belongs to another
  // creator, 0 for one that cannot be opened. Success is 1, as CreationDateRules checks.
  EXPECT_EQ(CorvellaPDB::ReadPdbHeader(path, header), -1);
  EXPECT_EQ(CorvellaPDB::ReadPdbHeader(folder.File("missing.pdb"), header), 0);
  CorvellaPDB db(Context());
  EXPECT_FALSE(db.LoadFromFile(path));
  ExpectOneError("ERROR: Reading header!\nMake sure you are converting a Corvella data file!\n");
}

TEST_F(PdbFileTest, MissingFileIsReported) {
  CorvellaPDB db(Context());
  std::string path = folder.File("missing.pdb");
  EXPECT_FALSE(db.LoadFromFile(path));
  ExpectOneError("ERROR: Cannot Open File: " + path + " for reading\n");
  EXPECT_FALSE(db.IsLoaded());
}

TEST_F(PdbFileTest, HeaderWithoutRecordsIsRefused) {
  Bytes file = PdbFixture().Build();
  // What remains is a valid header with no record list behind it, so the failure has to come from
  // the step after the header, as the message shows.
  file.resize(78);
  PutBE16(file, 76, 0);
  std::string path = Write(file);
  CorvellaPDB db(Context());
  EXPECT_FALSE(db.LoadFromFile(path));
  ExpectOneError("ERROR: Reading MasterRecord\n");
  MasterRecord master;
  EXPECT_FALSE(CorvellaPDB::ReadMasterRecord(path, master));
}

// Reading only the master record agrees with a full load about which files have one.
TEST_F(PdbFileTest, MasterRecordAloneAgreesWithTheLoad) {
  const Bytes intact = PdbFixture().Build();
  // The first list entry belongs to the master record and begins with its offset. The cases below
  // cut or bend the file relative to it.
  const std::uint32_t masterAt = ReadBE32(intact.data() + 78);
  struct Case {
    const char* name;
    Bytes file;
    bool readable;
  } cases[] = {
      {"intact", intact, true},
      {"cut inside the master record", Bytes(intact.begin(), intact.begin() + masterAt + 100), false},
      {"cut inside the record list", Bytes(intact.begin(), intact.begin() + 82), false},
      {"master offset past the end",
       [&] {
         Bytes file = intact;
         PutBE32(file, 78, static_cast<std::uint32_t>(file.size() + 10));
         return file;
       }(),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.file);
    MasterRecord master;
    EXPECT_EQ(CorvellaPDB::ReadMasterRecord(path, master), c.readable);
    CorvellaPDB db(Context());
    EXPECT_EQ(db.LoadFromFile(path), c.readable);
    if (c.readable) {
      // Both records are encoded back to bytes, so the comparison covers whatever Encode writes
      // without naming the fields.
      Bytes read(MasterRecord::kSize), loaded(MasterRecord::kSize);
      master.Encode(read.data());
      db.Master().Encode(loaded.data());
      EXPECT_EQ(read, loaded);
    }
  }
}

// Pins down the order of two repairs. First a creation date later than the modification date is
// lowered to it, then a date of zero is replaced by the clock's time. The third case depends on
// this: 0 and 500 become kNow and 500, but if the lowering came last, kNow would be cut to 500.
TEST_F(PdbFileTest, CreationDateRules) {
  struct Case {
    std::uint32_t creation, modification, expectedCreation, expectedModification;
  } cases[] = {
      {500, 400, 400, 400},
      {400, 500, 400, 500},
      {0, 500, kNow, 500},
      {500, 0, kNow, kNow},  // lowered to 0, then both replaced
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    PdbFixture f;
    PutBE32(f.header, 36, c.creation);
    PutBE32(f.header, 40, c.modification);
    CorvellaPDB db(Context());
    ASSERT_TRUE(db.LoadFromBytes(f.Build(), "d.pdb"));
    EXPECT_EQ(db.Header().creationDate, c.expectedCreation);
    EXPECT_EQ(db.Header().modificationDate, c.expectedModification);
  }
  PdbFixture f;
  PutBE32(f.header, 36, 900);
  PutBE32(f.header, 40, 800);
  PdbHeader header;
  // Reading the header alone lowers the creation date as well, here from 900 to 800.
  ASSERT_EQ(CorvellaPDB::ReadPdbHeader(Write(f.Build()), header), 1);
  EXPECT_EQ(header.creationDate, 800u);
}

TEST_F(PdbFileTest, LayoutOneMasterRecordIsUpgraded) {
  PdbFixture f;
  Bytes& m = f.master;
  // A layout-1 master record ends at 2038, before the access word at that offset and the author
  // and comments after it. The upgrade has to supply those 114 bytes to reach 2152.
  m.resize(2038);
  m[1946] = 1;
  // A database with a password gets its access levels from this: opening and properties require it
  // afterwards, editing records does not.
  PutText(m, 202, "secret");
  SetFieldType(m, 0, 3);  // Float
  PutBE16(m, FieldAt(0) + 2, 2);
  SetFieldType(m, 1, 12);  // Note
  SetFieldType(m, 2, 4);   // Pop-Up with a default item
  m[FieldAt(2) + 12] = 5;
  m[FieldAt(3) + 8] = 0;   // visible but not exported
  m[FieldAt(4) + 10] = 3;  // previous-record bits
  m[FieldAt(4) + 34] = 2;  // DB Popup group
  m[200] = 1;
  PutBE16(m, 1944, 7);
  m[1939] = 1;
  m[1947] = 1;
  std::string path = Write(f.Build());

  MasterRecord master;
  // Reading the master record alone returns it already upgraded, although the file on disk still
  // has the old layout.
  ASSERT_TRUE(CorvellaPDB::ReadMasterRecord(path, master));
  EXPECT_EQ(master.layoutVersion, 2);
  EXPECT_EQ(master.fields[0].maxChars, 4);
  EXPECT_EQ(master.fields[1].popupsAppend, 1);
  EXPECT_EQ(master.fields[2].operand1, 0);
  EXPECT_EQ(master.fields[3].exportFlag, 1);
  EXPECT_EQ(master.fields[4].previousRecordBits, 0);
  EXPECT_EQ(master.fields[4].dbPopupGroup, 0);
  EXPECT_EQ(master.globalFind, 0);
  EXPECT_EQ(master.filterFlags, 0);
  EXPECT_EQ(master.findMode, 0);
  EXPECT_EQ(master.resortPending, 0);

  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromFile(path));
  EXPECT_EQ(db.GetAccessLevel(AccessAction::OpenDatabase), AccessLevel::PasswordRequired);
  EXPECT_EQ(db.GetAccessLevel(AccessAction::DBProperties), AccessLevel::PasswordRequired);
  EXPECT_EQ(db.GetAccessLevel(AccessAction::EditRecords), AccessLevel::FullAccess);
  EXPECT_EQ(db.CheckOpenAccess(), 1);
  ASSERT_TRUE(db.SaveToFile());
  Bytes saved = ReadFile(path);
  std::uint32_t masterAt = GetBE32(saved, 78);
  // The first popup list directly follows the master record, so the difference of their offsets is
  // the length written for it.
  EXPECT_EQ(GetBE32(saved, 78 + 8) - masterAt, 2152u);
  EXPECT_EQ(saved[masterAt + 1946], 2);
  // The low bits hold the level for opening, as OpenAccessLevels shows, so 0x0101 stands for
  // PasswordRequired twice: once for opening and once, eight bits higher, for the properties.
  EXPECT_EQ((saved[masterAt + 2038] << 8) | saved[masterAt + 2039], 0x0101);
}

// An order that does not name each slot once is replaced by 0, 1, 2 and so on; a valid one is
// kept. In the last case the bytes begin 40, 0, 1, 3; with 40 read as 0, slot 0 appears twice and
// slot 2 is missing, so the order is reset.
TEST_F(PdbFileTest, FieldOrderIsMadeAPermutation) {
  struct Case {
    std::vector<std::pair<int, std::uint8_t>> changes;
    std::vector<std::uint8_t> expectedStart;
  } cases[] = {
      {{{0, 1}}, {0, 1, 2}},                   // slot 1 twice: 0..29
      {{{0, 200}}, {0, 1, 2}},                 // beyond 127 kept, so not a permutation
      {{{0, 5}, {5, 0}}, {5, 1, 2}},           // a valid permutation stays
      {{{0, 40}, {1, 0}, {2, 1}}, {0, 1, 2}},  // 40 read as 0: repeats
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    PdbFixture f;
    for (auto [at, value] : c.changes) f.master[1948 + at] = value;
    CorvellaPDB db(Context());
    ASSERT_TRUE(db.LoadFromBytes(f.Build(), "o.pdb"));
    for (std::size_t j = 0; j < c.expectedStart.size(); ++j) {
      EXPECT_EQ(db.Master().fieldOrder[j], c.expectedStart[j]);
    }
  }
}

// Levels 0 and 1 load, so a required password does not make the load itself fail; 2 and 3 deny it
// with a single warning and leave no records in the database.
TEST_F(PdbFileTest, OpenAccessLevels) {
  struct Case {
    unsigned level;
    bool loads;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    PdbFixture f;
    PutBE16(f.master, 2038, c.level);
    ScriptedPrompts local;
    EngineContext context = Context();
    // Each case gets its own prompt record, so the count of messages below starts at zero.
    context.prompts = &local;
    CorvellaPDB db(context);
    EXPECT_EQ(db.LoadFromBytes(f.Build(), "a.pdb"), c.loads) << c.level;
    if (!c.loads) {
      ASSERT_EQ(local.Messages().size(), 1u);
      auto shown = local.Of(PromptRecord::Kind::Message)[0];
      EXPECT_EQ(shown.text, "Action Not Allowed for this Database!");
      EXPECT_EQ(shown.title, "ACCESS DENIED");
      EXPECT_EQ(shown.icon, MessageIcon::Warning);
      EXPECT_EQ(db.GetRecordCount(), 0);
    }
  }
}

TEST_F(PdbFileTest, RecalculationMarkWithoutCalculatedSlotsIsCleared) {
  PdbFixture f;
  // Writes the last two bytes of the 2152-byte master record. No slot here is calculated, so the
  // mark has nothing to work on and loading drops it.
  PutBE16(f.master, 2150, 40);
  f.master[1947] = 1;  // resort pending
  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromBytes(f.Build(), "r.pdb"));
  EXPECT_EQ(db.Master().recalculationPending, 0);
  EXPECT_EQ(db.Master().resortPending, 0);
  EXPECT_TRUE(db.IsLoaded());
}

// ---- Damaged files ----------------------------------------------------------------------

struct Damage {
  // One way to spoil an intact file and what must follow. The change is applied to the bytes of
  // TwoRecordFile before loading, and the messages must match in full and in order, so an empty
  // list means that the load stays silent.
  const char* name;
  std::function<void(Bytes&)> apply;
  bool loads;
  int records;  // records held after loading
  std::vector<std::string> messages;
};

class DamagedFileTest : public PdbFileTest, public ::testing::WithParamInterface<Damage> {};

// Two user records "ab" / "cd" in slot 0 (Text); the first user record entry is at
// 78 + 8 * 31 = 326, the second at 334.
Bytes TwoRecordFile() {
  PdbFixture f;
  SetFieldType(f.master, 0, 1);
  f.popups[0].bytes = {'p', 0, 0, 0, 0};
  f.records.push_back({{0, 3, 0, 'a', 'b', 0, 0xFF, 0xFF}});
  f.records.push_back({{0, 3, 0, 'c', 'd', 0, 0xFF, 0xFF}});
  return f.Build();
}

// Runs each damage through the whole cycle: load, compare messages and record count, read the
// values, save, load the saved file and compare the records byte for byte. Damage may cost
// content, but what was loaded must survive a save unchanged.
TEST_P(DamagedFileTest, LoadsWhatCanBeReadAndSavesAgain) {
  Bytes file = TwoRecordFile();
  GetParam().apply(file);
  CorvellaPDB db(Context());
  db.SetFileName(folder.File("unused.pdb"));
  EXPECT_EQ(db.LoadFromBytes(file, folder.File("damaged.pdb")), GetParam().loads);
  EXPECT_EQ(prompts.Messages(), GetParam().messages);
  EXPECT_EQ(db.GetRecordCount(), GetParam().records);
  // A refused load ends the test here, since there is nothing to read or save.
  if (!GetParam().loads) return;
  // Every value that loads reads within its own record's bytes.
  for (int r = 0; r < db.GetRecordCount(); ++r) {
    SCOPED_TRACE("record " + std::to_string(r));
    std::string text;
    // The length stored in front of a value may be damaged, so a text that is returned must not be
    // longer than its record.
    if (db.GetFieldText(r, 0, text) == 1) EXPECT_LE(text.size(), db.GetRecordData(r).size());
  }
  ASSERT_TRUE(db.SaveToFile());
  CorvellaPDB back(Context());
  // Asks the database for its file name, so the test does not depend on which of the two names
  // given above the save used.
  ASSERT_TRUE(back.LoadFromFile(db.GetFileName()));
  EXPECT_EQ(back.GetRecordCount(), db.GetRecordCount());
  for (int r = 0; r < db.GetRecordCount(); ++r) {
    auto a = db.GetRecordData(r);
    auto b = back.GetRecordData(r);
    // The form with four iterators also compares the lengths, so a record cut short or extended
    // fails.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
}

// Entry 0 is the master record and entries 1 to 30 are popup lists, so user records begin at entry
// 31.
const std::uint32_t kFirstUser = 78 + 8 * 31;

// Damage to the header, to the master record or to its place in the file refuses the load; damage
// to a record or popup list does not, and an unreadable record still keeps its place in the count.
// A record ends where the next one starts, so in OffsetsOutOfOrder moving the second offset 4
// bytes before the first makes record 0 unreadable. Cutting 3 bytes off the last record shortens
// it without a message. The final lambda supplies the test names, which must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Offsets, DamagedFileTest,
    ::testing::Values(
        Damage{"Intact", [](Bytes&) {}, true, 2, {}},
        Damage{"ShortHeader",
               [](Bytes& b) { b.resize(50); },
               false,
               0,
               {"ERROR: Reading header!\nMake sure you are converting a Corvella data file!\n"}},
        Damage{"MasterPastEnd",
               [](Bytes& b) { PutBE32(b, 78, 0xFFFFFFF0u); },
               false,
               0,
               {"ERROR: Reading MasterRecord\n"}},
        Damage{"MasterCutShort",
               [](Bytes& b) { PutBE32(b, 78, static_cast<std::uint32_t>(b.size() - 100)); },
               false,
               0,
               {"ERROR: Reading MasterRecord\n"}},
        Damage{"FirstRecordPastEnd",
               [](Bytes& b) { PutBE32(b, kFirstUser, 0x7FFFFFFF); },
               true,
               2,
               {"ERROR:Reading Record: 0\n"}},
        Damage{"OffsetsOutOfOrder",
               [](Bytes& b) { PutBE32(b, kFirstUser + 8, GetBE32(b, kFirstUser) - 4); },
               true,
               2,
               {"ERROR:Reading Record: 0\n"}},
        Damage{"LastRecordLengthPastEnd", [](Bytes& b) { b.resize(b.size() - 3); }, true, 2, {}},
        Damage{"ValueLengthPastRecord",
               [](Bytes& b) { b[GetBE32(b, kFirstUser) + 1] = 0xF0; },
               true,
               2,
               {}},
        Damage{
            "PopupOffsetPastEnd", [](Bytes& b) { PutBE32(b, 78 + 8, 0xFFFFFF00u); }, true, 2, {}},
        Damage{"PopupWithoutTerminator",
               [](Bytes& b) {
                 // Offsets 86 and 94 hold the starts of the first and second popup list. Filling
                 // everything between them leaves no zero byte at which an item could end.
                 std::uint32_t at = GetBE32(b, 86);
                 for (std::uint32_t i = at; i < GetBE32(b, 94); ++i) b[i] = 'z';
               },
               true,
               2,
               {}},
        Damage{"TruncatedInsideRecordList",
               [](Bytes& b) { b.resize(kFirstUser + 4); },
               false,
               0,
               {"ERROR: Reading MasterRecord\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entries past the real list are read from whatever bytes follow, up to the end of the
// file; the one entry past the end is reported, and at most ten damaged records are.
TEST_F(PdbFileTest, RecordListLongerThanTheFile) {
  Bytes file = TwoRecordFile();
  // The largest count 16 bits can hold, far more entries than the file has room for.
  PutBE16(file, 76, 65535);
  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromBytes(file, folder.File("long.pdb")));
  // Counts the whole 8-byte entries that fit behind the header; the division drops a partial one.
  // As numbering starts at 0, this is also the number of the first entry that cannot be read.
  // Subtracting the 31 fixed entries leaves the user records.
  int firstMissingEntry = static_cast<int>((file.size() - 78) / 8);
  EXPECT_EQ(db.GetRecordCount(), firstMissingEntry - 31);
  auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].ends_with(
      "ERROR:Reading Record Info: " + std::to_string(firstMissingEntry) + "\n"))
      << messages[0];
  // No exact number is expected, because the bytes taken for entries are really other parts of the
  // file and some may look like usable offsets.
  EXPECT_GE(db.UnreadRecords(), 1);
  EXPECT_TRUE(db.SaveToFile());
}

// Every unreadable record used to raise a box of its own (ten at most); now one box lists
// the first ten in the loader's words and counts the rest.
TEST_F(PdbFileTest, UnreadableRecordsAreReportedInOneMessage) {
  const struct {
    int unreadable;
    std::string expected;
  } cases[] = {
      {0, ""},
      {1, "ERROR:Reading Record: 0\n"},
      {3, "ERROR:Reading Record: 0\nERROR:Reading Record: 1\nERROR:Reading Record: 2\n"},
      {13,
       "ERROR:Reading Record: 0\nERROR:Reading Record: 1\nERROR:Reading Record: 2\n"
       "ERROR:Reading Record: 3\nERROR:Reading Record: 4\nERROR:Reading Record: 5\n"
       "ERROR:Reading Record: 6\nERROR:Reading Record: 7\nERROR:Reading Record: 8\n"
       "ERROR:Reading Record: 9\n... and 3 more\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unreadable);
    // The record of prompts is shared by all cases, so it is emptied before each one.
    prompts.shown.clear();
    PdbFixture f;
    SetFieldType(f.master, 0, 1);
    for (int r = 0; r < 14; ++r) f.records.push_back({{0, 2, 0, 'x', 0, 0xFF, 0xFF}});
    Bytes file = f.Build();
    // The damaged entries start at record 0 and have no gaps. A record's end comes from the next
    // entry, so an intact record in front of a damaged one could become unreadable too and upset
    // the count.
    for (int r = 0; r < c.unreadable; ++r) PutBE32(file, kFirstUser + 8 * r, 0x7FFFFFFF);
    CorvellaPDB db(Context());
    ASSERT_TRUE(db.LoadFromBytes(file, folder.File("damaged.pdb")));
    // Unreadable records are still counted as records; UnreadRecords tells how many there are.
    EXPECT_EQ(db.GetRecordCount(), 14);
    EXPECT_EQ(db.UnreadRecords(), c.unreadable);
    if (c.expected.empty()) {
      EXPECT_TRUE(prompts.shown.empty());
      continue;
    }
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, c.expected);
    EXPECT_EQ(prompts.shown[0].title, "ERROR!");
  }
}

// ---- Saving that fails ------------------------------------------------------------------

TEST_F(PdbFileTest, SaveIntoMissingFolderFails) {
  // A regular file stands where the path needs a folder. This makes the save fail for the
  // superuser as well, whom missing permissions would not stop.
  Write(Bytes{1, 2, 3}, "plainfile");
  CorvellaPDB db(Context());
  db.InitMasterRecord();
  db.SetModified(true);
  db.SetFileName(folder.File("plainfile") + "/db.pdb");
  EXPECT_FALSE(db.SaveToFile());
  // The mark must outlive a failed save, or the unsaved changes would look as if they were on
  // disk.
  EXPECT_TRUE(db.IsModified());
  EXPECT_EQ(ReadFile(folder.File("plainfile")), (Bytes{1, 2, 3}));
}

TEST_F(PdbFileTest, SaveOverAFolderFailsAndLeavesNoTemporaryFile) {
  std::filesystem::create_directory(folder.File("target.pdb"));
  CorvellaPDB db(Context());
  db.SetFileName(folder.File("target.pdb"));
  db.SetModified(true);
  EXPECT_FALSE(db.SaveToFile());
  EXPECT_TRUE(db.IsModified());
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("target.pdb")));
  // The folder standing in the target's place is the one entry allowed; a forgotten temporary file
  // would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A full disk: the file size limit makes the writes fail part-way.
TEST_F(PdbFileTest, WriteErrorKeepsTheOldFile) {
  Bytes original = TwoRecordFile();
  std::string path = Write(original);
  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromFile(path));
  db.Field(1).type = FieldType::Note;
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetText(1, std::string(1999, 'n'));
  // Forty notes of 1999 characters come to almost 80000 bytes, well over the limit of 20000, so
  // the save breaks off while writing and not when it opens the file.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(db.AddRecord(buffer));

  bool result;
  {
    // The limit ends with this block, before the checks read files and report their results.
    FileSizeLimit limit(20000);
    result = db.SaveToFile();
  }

  EXPECT_FALSE(result);
  EXPECT_TRUE(db.IsModified());
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(PdbFileTest, SaveKeepsPermissionsOfTheOldFile) {
  std::string path = Write(TwoRecordFile());
  // Mode 0640 differs from 0600 and 0644, which a newly created file often gets, so it must have
  // been taken from the old file.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  CorvellaPDB db(Context());
  ASSERT_TRUE(db.LoadFromFile(path));
  ASSERT_TRUE(db.SaveToFile());
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
}

// A database kept in one folder and linked from another (a sync folder, say) stays shared:
// the save replaces the link's target, beside which its temporary file was made, and the
// link stays a link.
TEST_F(PdbFileTest, SavingThroughASymbolicLinkReplacesTheTargetAndKeepsTheLink) {
  namespace fs = std::filesystem;
  fs::create_directory(folder.Path() / "kept");
  fs::create_directory(folder.Path() / "synced");
  const fs::path target = folder.Path() / "kept" / "Birds.PDB";
  const fs::path link = folder.Path() / "synced" / "Birds.PDB";
  // Each case makes its link when it is run, because the folder holding the links is emptied
  // before each one.
  const struct {
    const char* name;
    std::function<void()> makeLink;
    bool targetExists;
  } cases[] = {
      {"relative link", [&] { fs::create_symlink("../kept/Birds.PDB", link); }, true},
      {"absolute link", [&] { fs::create_symlink(target, link); }, true},
      {"chain of links",
       [&] {
         // Two links have to be followed here, the second by a name relative to the folder it is
         // in.
         fs::create_symlink(target, folder.Path() / "synced" / "middle");
         fs::create_symlink("middle", link);
       },
       true},
      {"link to a file not made yet", [&] { fs::create_symlink(target, link); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder.Path() / "synced");
    fs::create_directory(folder.Path() / "synced");
    // In the last case the target stays missing, so the link points to nothing until the save
    // creates the file.
    fs::remove(target);
    if (c.targetExists) {
      const Bytes bytes = TwoRecordFile();
      // The stream is a temporary that closes at the end of this statement, so the bytes are in
      // the file before it is loaded.
      std::ofstream(target, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    c.makeLink();
    CorvellaPDB db(Context());
    if (c.targetExists) {
      ASSERT_TRUE(db.LoadFromFile(link.string()));
    } else {
      // With no file to load, the database is started empty and given the link as its file name.
      db.InitMasterRecord();
      db.SetFileName(link.string());
    }
    // A change that can be recognised later: finding this name in the target proves that the save
    // went through the link.
    db.SetDatabaseName("Saved");
    ASSERT_TRUE(db.SaveToFile());
    EXPECT_TRUE(fs::is_symlink(link));
    // symlink_status does not follow links, so this fails if the target itself had been turned
    // into one.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    CorvellaPDB back(Context());
    // Opens the target by its own path, so the result does not depend on the link.
    ASSERT_TRUE(back.LoadFromFile(target.string()));
    EXPECT_EQ(back.GetDatabaseName(), "Saved");
    // Nothing was left beside the link or the target.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.Path() / "kept"), fs::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace corvella::test
