/*
 * Checks how links between databases work across files: finding the other file, showing a parent's
 * text in a child, walking a parent's children and deleting them with the parent. Tests build
 * databases in memory, save them into a temporary folder, run a LinkedDatabases object over them
 * and reload the files to see what changed on disk. Records and access levels must be set before
 * the save, because the other database is read from its file unless an OpenDatabases list offers a
 * loaded one. Scripted prompts supply answers and record messages.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LinkFixtures.h"
#include "exchange/LinkedDatabaseFile.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/OpenDatabases.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

// Compared as a whole with the recorded messages, so it must match letter for letter, odd capitals
// included.
constexpr const char* kAccessMessage =
    "Sorry, You do Not have Security Access to Perform this Operation!";

// A database file whose header carries `name`.
void WriteDatabaseNamed(const std::string& path, const std::string& name) {
  // One text field is enough, since the search goes by file name and header name and not by
  // records.
  CorvellaPDB database = MakeDatabase(name, {FieldType::Text});
  SaveAs(database, path);
}

// ---- Finding the other database ------------------------------------------------------

struct FindCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the other titles.
  const char* title;
  // The files are written in this order, which lets a case show that the order of creation does
  // not decide.
  std::vector<std::pair<const char*, const char*>> files;  // file name, header name
  const char* wanted;
  const char* expected;  // file name, or "" for none
};

class FindLinkedFile : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindLinkedFile, FindsByNameThenUnderscoresThenHeaderScan) {
  const FindCase& c = GetParam();
  TempFolder folder;
  for (const auto& [file, name] : c.files) WriteDatabaseNamed(folder.File(file), name);
  // Parent.PDB is never written: the reference path only tells in which folder to look.
  auto found = FindLinkedDatabaseFile(c.wanted, folder.File("Parent.PDB"));
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found) << *found;
  } else {
    ASSERT_TRUE(found);
    EXPECT_EQ(std::filesystem::path(*found).filename().string(), c.expected);
  }
}

// The cases fix the order of the rules: file of that name, then blanks as underscores, then a scan
// of the headers. A file name alone is not enough: Parts.PDB with the header "Old Parts" is passed
// over for X.PDB. File names match in any letter case, header names only exactly. Among scanned
// files the name order decides, so A.PDB wins although B.PDB was written first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindLinkedFile,
    ::testing::Values(
        FindCase{"ExactName", {{"Parts.PDB", "Parts"}}, "Parts", "Parts.PDB"},
        FindCase{"BlanksAsUnderscores", {{"My_Parts.PDB", "My Parts"}}, "My Parts", "My_Parts.PDB"},
        FindCase{"HeaderScan", {{"Inventory.PDB", "My Parts"}}, "My Parts", "Inventory.PDB"},
        // "Another" is listed before "My Parts": only the exact-name rule puts it second.
        FindCase{"ExactBeatsScannedDuplicate",
                 {{"Another.PDB", "My Parts"}, {"My Parts.PDB", "My Parts"}},
                 "My Parts",
                 "My Parts.PDB"},
        FindCase{"FirstOfTwoScanned",
                 {{"B.PDB", "My Parts"}, {"A.PDB", "My Parts"}},
                 "My Parts",
                 "A.PDB"},
        FindCase{"FileNameLetterCaseIgnored", {{"parts.pdb", "Parts"}}, "Parts", "parts.pdb"},
        FindCase{"HeaderNameLetterCaseMatters", {{"Parts.PDB", "parts"}}, "Parts", ""},
        FindCase{"ExactFileWithOtherHeaderFallsToScan",
                 {{"Parts.PDB", "Old Parts"}, {"X.PDB", "Parts"}},
                 "Parts",
                 "X.PDB"},
        FindCase{"NotPresent", {{"Other.PDB", "Other"}}, "Parts", ""},
        FindCase{"ScanSkipsOtherExtensions", {{"Parts.bak", "Parts"}}, "Parts", ""},
        FindCase{"EmptyName", {{".PDB", ""}}, "", ""}),
    [](const auto& info) { return std::string(info.param.title); });

// The files really exist and their headers carry the very names asked for, so a search that joined
// folder and name would find them: from users, "../Secret" leads to Secret.PDB one level up. Both
// kinds of slash and a drive colon are refused, even where the target lies below the folder.
TEST(FindLinkedFile, NameThatLeavesTheFolderFindsNothing) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "users" / "sub");
  WriteDatabaseNamed(folder.File("Secret.PDB"), "../Secret");
  WriteDatabaseNamed(folder.File("users/sub/Inner.PDB"), "sub/Inner");
  const std::string reference = folder.File("users/Parent.PDB");
  EXPECT_FALSE(FindLinkedDatabaseFile("../Secret", reference));
  EXPECT_FALSE(FindLinkedDatabaseFile("..", reference));
  EXPECT_FALSE(FindLinkedDatabaseFile("sub/Inner", reference));
  EXPECT_FALSE(FindLinkedDatabaseFile("sub\\Inner", reference));
  EXPECT_FALSE(FindLinkedDatabaseFile("C:Inner", reference));
  // An empty reference path gives no folder to search.
  EXPECT_FALSE(FindLinkedDatabaseFile("Secret", ""));
}

// ---- A parent "Orders" (customer, Link) and a child "Lines" (item, Linked) ------------

class LinkedDatabasesTest : public ::testing::Test {
 protected:
  // Both slots are 1 but belong to different databases: the Link slot to Orders, the Linked slot
  // to Order Lines.
  static constexpr int kLinkSlot = 1;
  static constexpr int kLinkedSlot = 1;

  // The orders come first because their fresh link numbers are what the lines store. Smith's two
  // lines stand around the one of Jones, so tests can tell picking by number from picking by
  // position.
  LinkedDatabasesTest() {
    context.prompts = &prompts;
    orders = MakeDatabase("Orders", {FieldType::Text}, context);
    MakeLinkField(orders, kLinkSlot, "Order Lines", kLinkedSlot, 0);
    smith = AddTextRecord(orders, {"Smith"});
    jones = AddTextRecord(orders, {"Jones"});
    lines = MakeDatabase("Order Lines", {FieldType::Text}, context);
    MakeLinkedField(lines, kLinkedSlot, "Orders", kLinkSlot);
    AddChildRecord(lines, "bolt", kLinkedSlot, SmithNumber(), "Smith");
    AddChildRecord(lines, "nut", kLinkedSlot, JonesNumber(), "Jones");
    AddChildRecord(lines, "washer", kLinkedSlot, SmithNumber(), "Smith");
  }

  std::uint32_t SmithNumber() const { return NumberIn(orders, smith, kLinkSlot); }
  std::uint32_t JonesNumber() const { return NumberIn(orders, jones, kLinkSlot); }
  // Both files go into one folder, since each database is looked for beside the other.
  // Order_Lines.PDB is found for "Order Lines" through the underscore rule. Changes made to either
  // database after this call are not in the files.
  void SaveBoth() {
    SaveAs(orders, folder.File("Orders.PDB"));
    SaveAs(lines, folder.File("Order_Lines.PDB"));
  }

  TempFolder folder;
  ScriptedPrompts prompts;
  EngineContext context;
  CorvellaPDB orders;
  CorvellaPDB lines;
  int smith = -1;
  int jones = -1;
};

TEST_F(LinkedDatabasesTest, ShownValueComesFromTheParentRecord) {
  SaveBoth();
  LinkedDatabases links;
  EXPECT_EQ(links.GetLinkedShownValue(lines, kLinkedSlot, JonesNumber()), "Jones");
  EXPECT_EQ(links.GetLinkedShownValue(lines, kLinkedSlot, SmithNumber()), "Smith");
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(LinkedDatabasesTest, DeletedParentShowsEmptyText) {
  // Jones is the second record, so a lookup that fell back to record 0 would show Smith.
  const std::uint32_t jonesNumber = JonesNumber();
  // The number is read before this line, since it goes with the record. No cascade is set on the
  // orders here, so the lines keep pointing to the deleted record.
  orders.DeleteRecord(jones);
  SaveBoth();
  LinkedDatabases links;
  EXPECT_EQ(links.GetLinkedShownValue(lines, kLinkedSlot, jonesNumber), "");
}

TEST_F(LinkedDatabasesTest, ShownValueFailsSilentlyWithoutParentDatabase) {
  // Only the child is saved, so the search for "Orders" finds nothing; a value that is merely
  // shown must not raise a message.
  SaveAs(lines, folder.File("Order_Lines.PDB"));
  LinkedDatabases links;
  EXPECT_EQ(links.GetLinkedShownValue(lines, kLinkedSlot, SmithNumber()), "");
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(LinkedDatabasesTest, OpenLinkedReportsMissingAndUnreadableChild) {
  SaveAs(orders, folder.File("Orders.PDB"));
  LinkedDatabases links;
  EXPECT_FALSE(links.OpenLinkedDatabase(orders, kLinkSlot, smith, AccessAction::OpenDatabase));
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{LinkedDatabases::kNotPresentMessage});

  // A file with a good header and nothing after it.
  SaveAs(lines, folder.File("Order_Lines.PDB"));
  // The header survives, so the file is still found by name, but loading it fails. This tells the
  // "cannot open" message from the "not present" one above.
  std::filesystem::resize_file(folder.File("Order_Lines.PDB"), PdbHeader::kSize);
  prompts.shown.clear();
  EXPECT_FALSE(links.OpenLinkedDatabase(orders, kLinkSlot, smith, AccessAction::OpenDatabase));
  // Guards back(), which must not be called on an empty vector. Only the last message is compared,
  // so loading may report its own trouble first.
  ASSERT_FALSE(prompts.Messages().empty());
  EXPECT_EQ(prompts.Messages().back(), LinkedDatabases::kCannotOpenMessage);
}

TEST_F(LinkedDatabasesTest, OpenLinkedGivesRestrictionOfTheParentRecord) {
  SaveBoth();
  LinkedDatabases links;
  // Jones is record 1, so a restriction that wrongly took the first record would show in the
  // number, the text and the linking record.
  auto linked = links.OpenLinkedDatabase(orders, kLinkSlot, jones, AccessAction::OpenDatabase);
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->database->GetDatabaseName(), "Order Lines");
  EXPECT_EQ(linked->restriction.slot, kLinkedSlot);
  EXPECT_EQ(linked->restriction.linkValue, JonesNumber());
  EXPECT_EQ(linked->restriction.parentText, "Jones");
  EXPECT_EQ(linked->linkingRecord, jones);
  // Closing also empties the pointer in the caller's object, so the child cannot be used through
  // it afterwards.
  links.CloseLinkedDatabase(*linked);
  EXPECT_FALSE(linked->database);
}

TEST_F(LinkedDatabasesTest, WalkVisitsOnlyThisParentsChildrenInOrder) {
  SaveBoth();
  LinkedDatabases links;
  std::vector<std::string> items;
  EXPECT_TRUE(links.WalkLinkedRecords(orders, kLinkSlot, smith, AccessAction::OpenDatabase, false,
                                      [&](CorvellaPDB& child, int record) {
                                        std::string text;
                                        child.GetFieldText(record, 0, text);
                                        items.push_back(text);
                                      }));
  // Record 1, "nut", carries the number of Jones and is skipped; the others come in record order.
  EXPECT_EQ(items, (std::vector<std::string>{"bolt", "washer"}));
}

TEST_F(LinkedDatabasesTest, ShownChildIsSharedRefreshedNotSavedAndGetsItsFiltersBack) {
  SaveBoth();
  // A second instance, loaded from the file, plays the database in an open window; the fixture's
  // own lines object takes no part from here on.
  auto shownLines = std::make_shared<CorvellaPDB>(context);
  ASSERT_TRUE(shownLines->LoadFromFile(folder.File("Order_Lines.PDB")));
  // Two filters are switched on so that the checks at the end can show both are on again after the
  // deletion.
  shownLines->Master().filters[0].active = 1;
  shownLines->Master().filters[1].active = 1;
  OpenDatabases shown;
  shown.Add(shownLines);
  int refreshed = 0;
  shown.SetRefreshHandler([&](CorvellaPDB& database) {
    EXPECT_EQ(&database, shownLines.get());
    ++refreshed;
  });
  // Taken before the deletion, so that an unchanged time shows that the file was not written.
  const auto before = std::filesystem::last_write_time(folder.File("Order_Lines.PDB"));

  // The list of shown databases makes the cascade work on the loaded instance instead of reading
  // the file again.
  LinkedDatabases links({&shown, {}, nullptr});
  orders.SetLinkCascade(&links);
  // Mode 2 removes every record here, and true lets the cascade run for each of them.
  orders.DeleteRecords(2, true);

  EXPECT_EQ(TextsOf(*shownLines, 0), std::vector<std::string>{});
  EXPECT_TRUE(shownLines->IsModified());
  EXPECT_EQ(shownLines->Master().filters[0].active, 1);
  EXPECT_EQ(shownLines->Master().filters[1].active, 1);
  EXPECT_EQ(refreshed, 2);  // once per deleted parent
  EXPECT_EQ(std::filesystem::last_write_time(folder.File("Order_Lines.PDB")), before);
  // The file still has its three records while the shared instance has none and is marked
  // modified: saving is left to whoever shows it.
  EXPECT_EQ(Reload(folder.File("Order_Lines.PDB")).GetRecordCount(), 3);
}

TEST(OpenDatabasesTest, FindsByPathIgnoringLetterCase) {
  OpenDatabases shown;
  auto database = std::make_shared<CorvellaPDB>();
  database->SetFileName("/data/Palm/Orders.PDB");
  shown.Add(database);
  // Adding the same database twice must leave one entry, or the single Remove below would not be
  // enough.
  shown.Add(database);
  EXPECT_EQ(shown.Count(), 1u);
  // No such file is needed on disk: the stored path is compared as text, without regard to letter
  // case.
  EXPECT_EQ(shown.Find("/DATA/palm/orders.pdb"), database);
  EXPECT_EQ(shown.Find("/data/Palm/Other.PDB"), nullptr);
  shown.Remove(database.get());
  EXPECT_EQ(shown.Find("/data/Palm/Orders.PDB"), nullptr);
}

// Notes each path instead of installing anything, so a test can see which files were handed over
// and how often.
class RecordingInstaller final : public LinkedSaveInstaller {
 public:
  void InstallAfterSave(const std::string& path) override { paths.push_back(path); }
  std::vector<std::string> paths;
};

TEST_F(LinkedDatabasesTest, DeletingAParentDeletesItsChildrenSavesAndInstalls) {
  SaveBoth();
  RecordingInstaller installer;
  LinkedDatabases links({nullptr, {}, &installer});
  // Called directly, so only the children go and the orders stay. Bolt and washer are both
  // deleted, yet the file is saved and handed to the installer once.
  links.DeleteLinkedRecords(orders, smith);
  CorvellaPDB saved = Reload(folder.File("Order_Lines.PDB"));
  EXPECT_EQ(TextsOf(saved, 0), std::vector<std::string>{"nut"});
  EXPECT_EQ(installer.paths, std::vector<std::string>{folder.File("Order_Lines.PDB")});
}

TEST_F(LinkedDatabasesTest, ChildWithoutDeleteAccessKeepsItsRecords) {
  // Set before SaveBoth, because the right is read from the child's file and not from this object.
  lines.SetAccessLevel(AccessAction::DeleteRecords, AccessLevel::NoAccess);
  SaveBoth();
  LinkedDatabases links;
  orders.SetLinkCascade(&links);
  orders.DeleteRecords(2, true);
  // The parents go even though their children may not be deleted; a refusal in the child does not
  // hold up the command.
  EXPECT_EQ(orders.GetRecordCount(), 0);
  // Refused once for the command; the second order is not asked about again.
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{kAccessMessage});
  EXPECT_EQ(Reload(folder.File("Order_Lines.PDB")).GetRecordCount(), 3);
  // Two orders were deleted and the first was covered by the access message, so the closing report
  // counts 1 more.
  links.ReportKeptLinkedRecords();
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{
                kAccessMessage,
                "The linked records in Order Lines were not deleted for 1 more record either."}));
}

TEST_F(LinkedDatabasesTest, DeletingChildrenNeedsTheRightToOpenTheChild) {
  // The level and the password are stored in the child's file by the save below; setting them
  // later would leave the file open to all.
  lines.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
  lines.Master().SetPassword("pw");
  SaveBoth();
  LinkedDatabases links;
  prompts.passwords = {std::nullopt};  // cancelled
  links.DeleteLinkedRecords(orders, smith);
  EXPECT_EQ(Reload(folder.File("Order_Lines.PDB")).GetRecordCount(), 3);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{kAccessMessage});

  // The refusal holds for the rest of that command; the next command asks again.
  links.DeleteLinkedRecords(orders, jones);
  // Still one password prompt after two calls: the object remembers the refusal and does not ask
  // for Jones.
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::Password).size(), 1u);
  // A new object stands for a new command and starts without the remembered refusal. With the
  // right password Smith's lines go, and only "nut" is left.
  LinkedDatabases again;
  prompts.passwords = {std::string("pw")};
  again.DeleteLinkedRecords(orders, smith);
  CorvellaPDB saved = Reload(folder.File("Order_Lines.PDB"));
  EXPECT_EQ(TextsOf(saved, 0), std::vector<std::string>{"nut"});
}

TEST_F(LinkedDatabasesTest, AskingHappensOnlyForDatabasesWithLinkFields) {
  // One answer is enough, since Lines has a Linked field but no Link field and so raises no
  // question.
  prompts.answers = {Answer::Yes};
  EXPECT_TRUE(LinkedDatabases::AskDeleteLinkedRecords(orders));
  EXPECT_FALSE(LinkedDatabases::AskDeleteLinkedRecords(lines));
  EXPECT_EQ(prompts.Questions(), std::vector<std::string>{LinkedDatabases::kDeleteLinkedQuestion});
}

// ---- Deeper and circular links -------------------------------------------------------

TEST(LinkedCascade, TwoLevelsRemoveGrandchildren) {
  // Lines is child and parent at once: slot 1 points up to an order, and slot 2 is the Link that
  // notes point to. Deleting a line must therefore start a walk of its own into Notes.
  TempFolder folder;
  CorvellaPDB orders = MakeDatabase("Orders", {FieldType::Text});
  MakeLinkField(orders, 1, "Lines", 1, 0);
  CorvellaPDB lines = MakeDatabase("Lines", {FieldType::Text});
  MakeLinkedField(lines, 1, "Orders", 1);
  MakeLinkField(lines, 2, "Notes", 1, 0);
  CorvellaPDB notes = MakeDatabase("Notes", {FieldType::Text});
  MakeLinkedField(notes, 1, "Lines", 2);

  const int keep = AddTextRecord(orders, {"keep"});
  const int doomed = AddTextRecord(orders, {"doomed"});
  // Adding the line gives its Link slot a fresh number, so each line must exist before the notes
  // that store that number.
  const int keptLine = AddChildRecord(lines, "kept line", 1, NumberIn(orders, keep, 1));
  const int doomedLine = AddChildRecord(lines, "doomed line", 1, NumberIn(orders, doomed, 1));
  AddChildRecord(notes, "kept note", 1, NumberIn(lines, keptLine, 2));
  AddChildRecord(notes, "doomed note", 1, NumberIn(lines, doomedLine, 2));
  AddChildRecord(notes, "doomed note 2", 1, NumberIn(lines, doomedLine, 2));
  SaveAs(orders, folder.File("Orders.PDB"));
  SaveAs(lines, folder.File("Lines.PDB"));
  SaveAs(notes, folder.File("Notes.PDB"));

  LinkedDatabases links;
  orders.SetLinkCascade(&links);
  // This empties the orders in memory only. The files keep their records, so the next step can
  // start from a reload.
  orders.DeleteRecords(2, false);  // without notification nothing else goes
  EXPECT_EQ(Reload(folder.File("Lines.PDB")).GetRecordCount(), 2);

  // The reloaded file still holds both orders in the order they were added, so the index in doomed
  // remains valid.
  CorvellaPDB reloaded = Reload(folder.File("Orders.PDB"));
  reloaded.SetLinkCascade(&links);
  links.DeleteLinkedRecords(reloaded, doomed);
  EXPECT_EQ(TextsOf(Reload(folder.File("Lines.PDB")), 0), std::vector<std::string>{"kept line"});
  EXPECT_EQ(TextsOf(Reload(folder.File("Notes.PDB")), 0), std::vector<std::string>{"kept note"});
}

// Deleting one order whose two lines each have notes in a protected Notes file: the walk
// into Notes starts once per line, and its password is asked once for the command.
TEST(LinkedCascade, AGrandchildsPasswordIsAskedOncePerCommand) {
  TempFolder folder;
  ScriptedPrompts prompts;
  EngineContext context;
  context.prompts = &prompts;
  CorvellaPDB orders = MakeDatabase("Orders", {FieldType::Text}, context);
  MakeLinkField(orders, 1, "Lines", 1, 0);
  CorvellaPDB lines = MakeDatabase("Lines", {FieldType::Text}, context);
  MakeLinkedField(lines, 1, "Orders", 1);
  MakeLinkField(lines, 2, "Notes", 1, 0);
  CorvellaPDB notes = MakeDatabase("Notes", {FieldType::Text}, context);
  MakeLinkedField(notes, 1, "Lines", 2);
  // Opening and deleting both need the password, so one correct answer has to cover both rights as
  // well as both lines.
  notes.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
  notes.SetAccessLevel(AccessAction::DeleteRecords, AccessLevel::PasswordRequired);
  notes.Master().SetPassword("pw");

  const int order = AddTextRecord(orders, {"order"});
  for (const char* line : {"first", "second"}) {
    const int added = AddChildRecord(lines, line, 1, NumberIn(orders, order, 1));
    AddChildRecord(notes, std::string(line) + " note", 1, NumberIn(lines, added, 2));
  }
  // Its number belongs to neither line, so this note must outlive the deletion and shows that the
  // walk goes by number.
  AddChildRecord(notes, "other note", 1, 12345);
  SaveAs(orders, folder.File("Orders.PDB"));
  SaveAs(lines, folder.File("Lines.PDB"));
  SaveAs(notes, folder.File("Notes.PDB"));

  // More answers than needed, so a repeated question would be answered and then show up in the
  // count of prompts.
  prompts.passwords.assign(4, std::string("pw"));
  LinkedDatabases links;
  links.DeleteLinkedRecords(orders, order);
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::Password).size(), 1u);
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_EQ(Reload(folder.File("Lines.PDB")).GetRecordCount(), 0);
  EXPECT_EQ(TextsOf(Reload(folder.File("Notes.PDB")), 0),
            std::vector<std::string>{"other note"});
}

// Without the path guard each of these recurses until the stack runs out.
TEST(LinkedCascade, CycleOfTwoDatabasesEnds) {
  // A's Link in slot 1 leads to B's slot 1, and B's Link in slot 2 leads back to A's slot 2, so
  // following children from A returns to A.
  TempFolder folder;
  CorvellaPDB a = MakeDatabase("A", {FieldType::Text});
  MakeLinkField(a, 1, "B", 1, 0);
  MakeLinkedField(a, 2, "B", 2);
  CorvellaPDB b = MakeDatabase("B", {FieldType::Text});
  MakeLinkedField(b, 1, "A", 1);
  MakeLinkField(b, 2, "A", 2, 0);
  // A's record and B's record are each other's parent and child.
  const int aRecord = AddTextRecord(a, {"a"});
  const int bRecord = AddChildRecord(b, "b", 1, NumberIn(a, aRecord, 1));
  // B's number exists only once B's record has been added, so A's Linked slot is filled in
  // afterwards to close the circle.
  EditBuffer buffer = *a.CreateEditBuffer(aRecord);
  buffer.SetNumber(2, NumberIn(b, bRecord, 2));
  // StoreRecord gets a copy of the index, which lets aRecord stay constant for the deletion below.
  int index = aRecord;
  ASSERT_TRUE(a.StoreRecord(index, buffer, false));
  AddTextRecord(a, {"other"});
  SaveAs(a, folder.File("A.PDB"));
  SaveAs(b, folder.File("B.PDB"));

  LinkedDatabases links;
  a.SetLinkCascade(&links);
  // B's record is deleted and its own Link then points back to A, which is already on the path, so
  // the walk stops. Both of A's records stay, in memory and in the file.
  links.DeleteLinkedRecords(a, aRecord);
  EXPECT_EQ(Reload(folder.File("B.PDB")).GetRecordCount(), 0);
  EXPECT_EQ(a.GetRecordCount(), 2);  // A itself is not entered again
  EXPECT_EQ(Reload(folder.File("A.PDB")).GetRecordCount(), 2);
}

TEST(LinkedCascade, DatabaseLinkedToItselfEnds) {
  TempFolder folder;
  CorvellaPDB tree = MakeDatabase("Tree", {FieldType::Text});
  // The Link in slot 1 and the Linked field in slot 2 belong to the same database, so the leaf is
  // a child within the root's own file.
  MakeLinkField(tree, 1, "Tree", 2, 0);
  MakeLinkedField(tree, 2, "Tree", 1);
  const int root = AddTextRecord(tree, {"root"});
  AddChildRecord(tree, "leaf", 2, NumberIn(tree, root, 1));
  SaveAs(tree, folder.File("Tree.PDB"));

  LinkedDatabases links;
  tree.SetLinkCascade(&links);
  // Every record goes from the instance in memory, but the cascade does not open Tree a second
  // time, so its file keeps both records.
  tree.DeleteRecords(2, true);
  EXPECT_EQ(tree.GetRecordCount(), 0);
  EXPECT_EQ(Reload(folder.File("Tree.PDB")).GetRecordCount(), 2);  // the file is not touched
}

TEST(LinkedCascade, LinkWithoutChildSlotDeletesNothing) {
  TempFolder folder;
  CorvellaPDB parent = MakeDatabase("P", {FieldType::Text});
  // 255 means that no child slot is named, so there is nothing to compare the parent's number
  // with, although C does have a matching Linked field.
  MakeLinkField(parent, 1, "C", 255, 0);
  CorvellaPDB child = MakeDatabase("C", {FieldType::Text});
  MakeLinkedField(child, 1, "P", 1);
  const int record = AddTextRecord(parent, {"p"});
  AddChildRecord(child, "c", 1, NumberIn(parent, record, 1));
  // A child with number 0 is a likely false match if an unnamed slot were read as the value 0;
  // both children must stay.
  AddChildRecord(child, "c2", 1, 0);
  SaveAs(parent, folder.File("P.PDB"));
  SaveAs(child, folder.File("C.PDB"));
  LinkedDatabases links;
  links.DeleteLinkedRecords(parent, record);
  EXPECT_EQ(Reload(folder.File("C.PDB")).GetRecordCount(), 2);
}

}  // namespace
}  // namespace corvella::test
