// Move, Copy, Merge and Delete Records between real database files.
#include <QAction>

#include "FrameFixture.h"
#include "engine/RecordFraming.h"
#include "engine/ValueBytes.h"
#include "frame/FrameActions.h"
#include "frame/TransferCommands.h"
#include "support/TestDatabases.h"
#include "views/TDeleteRecords.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

// Triggers the frame's record actions on small databases written by each test and compares both
// ends afterwards. The helpers add records with their unique numbers and tie databases together by
// link numbers, which NumberIn reads back from a stored record so that a child can be given its
// parent's. Target files, passwords, answers and dialog steps are queued before an action is
// triggered, because the command takes them while it runs. Results are read in two ways: NamesIn
// on a view's Database shows the state in memory, NamesIn on a path the state on disk, and the
// tests depend on which of the two a command changes.
std::uint32_t NumberIn(const CorvellaPDB& database, int record, int slot) {
  return ValueNumber32(GetValueBytes(database.GetRecordData(record), slot));
}

// Slot 0 must be a text field. The numbers are put into the buffer before AddRecord stores it, so
// a Unique or Link field of the new record can be read with NumberIn right away.
void AddNamed(CorvellaPDB& database, const std::string& name) {
  EditBuffer buffer = database.NewEditBuffer();
  buffer.SetText(0, name);
  database.AssignUniqueNumbers(buffer);
  database.AddRecord(buffer);
}

// A Link field ("Link") or a Linked field ("Parent") naming the other database's slot.
void MakeLinkingField(CorvellaPDB& database, int slot, FieldType type, const char* other,
                      int otherSlot) {
  FieldDefinition& field = database.Field(slot);
  field.type = type;
  field.SetName(type == FieldType::Link ? "Link" : "Parent");
  // The other database is named by its database name, not by a path. The two sides must point at
  // each other: slot 1 of Grand names Kids and slot 1, and slot 1 of Kids names Grand and slot 1.
  field.SetOtherDatabaseName(other);
  field.otherField = static_cast<std::uint8_t>(otherSlot);
}

// The slot given is the Linked field and takes the parent's number. AssignUniqueNumbers then fills
// the child's own Link field, if it has one, which is how Bo is both a child of Ann and a parent
// of Car.
void AddChild(CorvellaPDB& database, const std::string& name, int slot, std::uint32_t link) {
  EditBuffer buffer = database.NewEditBuffer();
  buffer.SetText(0, name);
  buffer.SetNumber(slot, link);
  database.AssignUniqueNumbers(buffer);
  database.AddRecord(buffer);
}

// Counts the forms shown since prompts.shown was last cleared, whether they were answered or
// cancelled.
std::size_t PasswordsAsked(const ScriptedPrompts& prompts) {
  return prompts.Of(PromptRecord::Kind::Password).size();
}

class TransferTest : public FrameFixture {
 protected:
  // Birds whose filter keeps the names holding an "o": Robin and Heron of the four.
  std::string WriteFilteredBirds() {
    return files.Write("Birds.PDB", "Birds", [](CorvellaPDB& database) {
      database.Field(0).type = FieldType::Text;
      database.Field(0).SetName("Name");
      // The order matters to the move test, which expects Heron before Robin in the target.
      for (const char* name : {"Robin", "Wren", "Heron", "Swift"}) AddNamed(database, name);
      database.Master().filters[0].active = 1;
      database.Master().filters[0].field = 0;
      database.Master().filters[0].SetLowerText("o");
    });
  }
};

TEST_F(TransferTest, MovingTheFilterRangeMovesTheVisibleRecordsIntoAFileAtOnce) {
  TDBListView* view = Open(WriteFilteredBirds());
  ASSERT_NE(view, nullptr);
  // Shows that the filter works before the move: two rows for four records.
  ASSERT_EQ(view->RowRecords.size(), 2u);
  const std::string other = files.Write("Other.PDB", "Other", {"Kite"});
  prompts.files.push_back(other);
  // No dialog step is queued, as the move takes the filter range without asking.
  frame->Actions().ActionsMoveRecordsTo->trigger();

  // The source keeps the others and shows them at once; it is changed, not saved.
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Wren", "Swift"}));
  EXPECT_TRUE(view->Database->IsModified());
  EXPECT_EQ(view->StatusText(1), "Modified");
  // The target, shown by no window, is written at once; visited from the last record
  // down and added at the end, the records arrive in reverse order.
  EXPECT_EQ(NamesIn(other), (std::vector<std::string>{"Kite", "Heron", "Robin"}));
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_EQ(view->StatusText(0), "Moved 2 records to Other.PDB");
}

TEST_F(TransferTest, CopyingIntoAnOpenDatabaseLeavesItModifiedAndNumbersAfresh) {
  auto withUniques = [](const std::vector<std::string>& names) {
    // The names are captured by copy, because the returned function runs after the argument it was
    // made from may be gone.
    return [names](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name"},
                              {1, FieldType::Unique, "Id"},
                              {2, FieldType::Unique, "Tag"}});
      for (const std::string& name : names) AddNamed(database, name);
    };
  };
  TDBListView* source = Open(files.Write("Birds.PDB", "Birds", withUniques({"Robin"})));
  const std::string otherPath = files.Write("Other.PDB", "Other", [&](CorvellaPDB& database) {
    withUniques({"Kite"})(database);
    // Set after Kite has taken its own numbers, so Robin's copy starts at 100000000 plus 40, far
    // from the numbers it has in the source.
    database.Master().uniqueCounter = 40;
  });
  TDBListView* target = Open(otherPath);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  // The target was opened last, so the source is brought to the front again: the action works on
  // the window shown.
  frame->ShowListView(*source);

  prompts.files.push_back(otherPath);
  frame->Actions().ActionsCopyRecordsTo->trigger();
  EXPECT_EQ(NamesIn(*source->Database), std::vector<std::string>{"Robin"});
  ASSERT_EQ(NamesIn(*target->Database), (std::vector<std::string>{"Kite", "Robin"}));
  // Both Unique fields count on from the target's counter, one after the other.
  EXPECT_EQ(NumberIn(*target->Database, 1, 1), 100000040u);
  EXPECT_EQ(NumberIn(*target->Database, 1, 2), 100000041u);
  EXPECT_TRUE(target->Database->IsModified());
  EXPECT_EQ(NamesIn(otherPath), std::vector<std::string>{"Kite"});  // not saved
  EXPECT_EQ(source->StatusText(0), "Copied 1 record to Other.PDB");
}

TEST_F(TransferTest, RefusalsNameTheReason) {
  // Both files have the same slot, name and text field; only the type of slot 5 differs, which is
  // enough for a mismatch.
  auto slotFive = [](FieldType type) {
    return [type](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name"}, {5, type, "When"}});
      AddNamed(database, "Robin");
    };
  };
  const std::string birds = files.Write("Birds.PDB", "Birds", slotFive(FieldType::Date));
  const std::string times = files.Write("Times.PDB", "Times", slotFive(FieldType::Time));
  // Taken before the commands run, so the last check can show that the refused target was not even
  // rewritten with the same records.
  const std::string before = ReadFileBytes(times);
  ASSERT_NE(Open(birds), nullptr);

  prompts.files.push_back(times);
  frame->Actions().ActionsCopyRecordsTo->trigger();
  prompts.files.push_back(files.PathOf("BIRDS.PDB"));  // its own file, in other letters
  frame->Actions().ActionsCopyRecordsTo->trigger();
  prompts.files.push_back(files.WriteJunk("Junk.PDB"));
  frame->Actions().ActionsCopyRecordsTo->trigger();

  const std::vector<std::string> messages = prompts.Messages();
  // Each of the three commands gives one message. The one for the junk file is only counted, not
  // compared.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], TransferCommands::MismatchMessage(times).ToUtf8());
  EXPECT_EQ(messages[1], TransferCommands::kSameDatabaseMessage);
  EXPECT_EQ(ReadFileBytes(times), before);  // never written back
}

// A target that may not take records refuses the whole command once, not once per record;
// one that asks a password asks it once; a source whose records may not be deleted
// refuses a move once, and nothing is copied either.
TEST_F(TransferTest, ARightIsAskedOncePerCommandAndARefusalStopsIt) {
  struct Case {
    const char* name;
    AccessAction action;
    AccessLevel level;
    bool move;
    int moved;  // records in the target afterwards, besides its own
  };
  const Case cases[] = {
      {"add refused", AccessAction::AddRecords, AccessLevel::NoAccess, true, 0},
      {"add with password", AccessAction::AddRecords, AccessLevel::PasswordRequired, false, 4},
      {"delete refused", AccessAction::DeleteRecords, AccessLevel::NoAccess, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh frame, so no window of the case before is in the way; the prompts
    // outlive the frame and are cleared separately.
    MakeFrame();
    prompts.shown.clear();
    // The right to delete is checked on the source and the right to add on the target, so the
    // level is set on the one the case is about.
    const bool onSource = c.action == AccessAction::DeleteRecords;
    const std::string source = files.Write("Birds.PDB", "Birds", [&](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name"}});
      for (const char* name : {"Robin", "Wren", "Heron", "Swift"}) AddNamed(database, name);
      if (onSource) database.SetAccessLevel(c.action, c.level);
    });
    const std::string target = files.Write("Other.PDB", "Other", [&](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name"}});
      AddNamed(database, "Kite");
      if (!onSource) database.SetAccessLevel(c.action, c.level);
      // Set in each case, though only the one with PasswordRequired comes to ask for it.
      database.Master().SetPassword("kite");
    });
    TDBListView* view = Open(source);
    ASSERT_NE(view, nullptr);
    prompts.files.push_back(target);
    // One more than needed, so that asking a second time would be answered and counted instead of
    // finding no answer.
    prompts.passwords = {std::string("kite"), std::string("kite")};
    (c.move ? frame->Actions().ActionsMoveRecordsTo : frame->Actions().ActionsCopyRecordsTo)
        ->trigger();
    std::size_t passwords = 0;
    for (const PromptRecord& shown : prompts.shown) {
      passwords += shown.kind == PromptRecord::Kind::Password;
    }
    // NoAccess refuses with a message and shows no password form, as no password could open the
    // way.
    const bool refused = c.level == AccessLevel::NoAccess;
    EXPECT_EQ(prompts.Messages().size(), refused ? 1u : 0u);
    EXPECT_EQ(passwords, refused ? 0u : 1u);
    // Read from disk, since no window shows the target: Kite alone after a refusal, 1 + 4 = 5
    // after the copy.
    EXPECT_EQ(NamesIn(target).size(), 1u + static_cast<std::size_t>(c.moved));
    // Each case here expects 4: the two moves are refused, and the third command is a copy.
    EXPECT_EQ(view->Database->GetRecordCount(), c.move && !refused ? 0 : 4);
    // Tests only the refused cases: a refusal must leave the source unmodified.
    EXPECT_FALSE(refused && view->Database->IsModified());
  }
}

TEST_F(TransferTest, MergingTheOwnFileAddsItsSavedRecordsOnceMore) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}));
  ASSERT_NE(view, nullptr);
  // Added to the database in memory only; the file keeps Robin and Wren.
  AddNamed(*view->Database, "Unsaved");
  prompts.files.push_back(view->Database->GetFileName());
  frame->Actions().MergeDatabase->trigger();
  // The merge reads the file and not the open database, so Unsaved appears once: 3 in memory plus
  // 2 from disk.
  EXPECT_EQ(NamesIn(*view->Database),
            (std::vector<std::string>{"Robin", "Wren", "Unsaved", "Robin", "Wren"}));
  // The rows follow too, including the one for Unsaved, which was added without going through the
  // window.
  EXPECT_EQ(view->RowRecords.size(), 5u);
  EXPECT_EQ(view->StatusText(0), "Merged 2 records from Birds.PDB");
}

// Grand -> Kids -> Toys by Link fields; deleting all of Grand with Yes empties what
// belonged to it two levels down and keeps the rest.
TEST_F(TransferTest, DeletingAllRecordsWithLinksFollowsThemTwoLevelsDown) {
  // Filled while one file is written and used while the next is, so Grand must be written before
  // Kids and Kids before Toys.
  std::uint32_t annLink = 0;
  std::uint32_t boLink = 0;
  const std::string grand = files.Write("Grand.PDB", "Grand", [&](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    MakeLinkingField(database, 1, FieldType::Link, "Kids", 1);
    AddNamed(database, "Ann");
    annLink = NumberIn(database, 0, 1);
  });
  const std::string kids = files.Write("Kids.PDB", "Kids", [&](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    MakeLinkingField(database, 1, FieldType::Linked, "Grand", 1);
    // Kids stands in the middle: slot 1 points up to Grand, slot 2 down to Toys, each with a
    // number of its own.
    MakeLinkingField(database, 2, FieldType::Link, "Toys", 1);
    AddChild(database, "Bo", 1, annLink);
    // 999 is no number of a Grand record, so Zed must survive, as must Yo with 888 one level
    // further down.
    AddChild(database, "Zed", 1, 999);
    boLink = NumberIn(database, 0, 2);
  });
  const std::string toys = files.Write("Toys.PDB", "Toys", [&](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name"}});
    // Points at slot 2 of Kids, its Link field, and not at slot 1, which holds the numbers of
    // Grand.
    MakeLinkingField(database, 1, FieldType::Linked, "Kids", 2);
    AddChild(database, "Car", 1, boLink);
    AddChild(database, "Yo", 1, 888);
  });
  TDBListView* view = Open(grand);
  ASSERT_NE(view, nullptr);

  dialogs.steps = {DialogScript::For<TDeleteRecords>([](TDeleteRecords& dialog) {
    // The form opens on the filter range, so all records have to be chosen.
    EXPECT_EQ(dialog.Choice(), TDeleteRecords::WithinFilterRange);
    dialog.SetChoice(TDeleteRecords::AllRecords);
    return static_cast<int>(QDialog::Accepted);
  })};
  // Yes to deleting the linked records as well; the one answer covers both levels.
  prompts.answers.push_back(Answer::Yes);
  frame->Actions().ActionsDeleteRecords->trigger();

  EXPECT_EQ(view->Database->GetRecordCount(), 0);
  EXPECT_EQ(prompts.Questions().size(), 1u);
  // Neither Kids nor Toys is shown by a window, so the cascade has to write them to disk itself.
  EXPECT_EQ(NamesIn(kids), std::vector<std::string>{"Zed"});
  EXPECT_EQ(NamesIn(toys), std::vector<std::string>{"Yo"});
}

// Three orders, each with a line in Lines, which also holds a line of no order.  Deleting
// every order with its linked records asks the right on Lines once for the command, not
// once per order; a refusal is shown once, and then one message says how many more orders
// kept their lines.
TEST_F(TransferTest, TheCascadeAsksALinkedDatabasesRightOncePerCommand) {
  struct Case {
    const char* name;
    AccessAction action;
    AccessLevel level;
    bool linesShown;
    std::optional<std::string> password;  // every answer to the password form
    // Password forms expected during the command; 0 for no access, which is refused without a
    // form.
    std::size_t asked;
    bool deleted;  // the orders' lines are gone
  };
  const Case cases[] = {
      {"delete with password", AccessAction::DeleteRecords, AccessLevel::PasswordRequired,
       false, "pw", 1, true},
      {"delete with password, shown", AccessAction::DeleteRecords,
       AccessLevel::PasswordRequired, true, "pw", 1, true},
      {"open with password", AccessAction::OpenDatabase, AccessLevel::PasswordRequired, false,
       "pw", 1, true},
      {"password cancelled", AccessAction::DeleteRecords, AccessLevel::PasswordRequired, false,
       std::nullopt, 1, false},
      {"password cancelled, shown", AccessAction::DeleteRecords, AccessLevel::PasswordRequired,
       true, std::nullopt, 1, false},
      {"open password cancelled", AccessAction::OpenDatabase, AccessLevel::PasswordRequired,
       false, std::nullopt, 1, false},
      {"no access", AccessAction::DeleteRecords, AccessLevel::NoAccess, false, "pw", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFrame();
    // Made anew for each case, so that indexes 0 to 2 are the orders just written.
    std::vector<std::uint32_t> links;
    const std::string orders = files.Write("Orders.PDB", "Orders", [&](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name"}});
      MakeLinkingField(database, 1, FieldType::Link, "Lines", 1);
      for (const char* name : {"Ann", "Bo", "Cy"}) {
        AddNamed(database, name);
        // The record just added is the last one, so its index is the count less one.
        links.push_back(NumberIn(database, database.GetRecordCount() - 1, 1));
      }
    });
    const std::string lines = files.Write("Lines.PDB", "Lines", [&](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name"}});
      MakeLinkingField(database, 1, FieldType::Linked, "Orders", 1);
      AddChild(database, "bolt", 1, links[0]);
      // Belongs to no order and must be left in each case; it shows that the lines are picked by
      // link and not all deleted.
      AddChild(database, "loose", 1, 999);
      AddChild(database, "nut", 1, links[1]);
      AddChild(database, "washer", 1, links[2]);
      database.SetAccessLevel(c.action, c.level);
      database.Master().SetPassword("pw");
    });
    TDBListView* linesView = nullptr;
    if (c.linesShown) {
      prompts.passwords = {std::string("pw")};  // opening it is no part of the command
      linesView = Open(lines);
      ASSERT_NE(linesView, nullptr);
    }
    TDBListView* view = Open(orders);
    ASSERT_NE(view, nullptr);
    frame->ShowListView(*view);
    // Drops the password form shown for opening Lines, which would otherwise count as one of the
    // command's.
    prompts.shown.clear();
    // Replaces what is left from opening Lines. Four answers are more than the three orders need,
    // so asking once per order would show up as a count of 3 instead of running out of answers.
    prompts.passwords.assign(4, c.password);

    dialogs.steps = {DialogScript::For<TDeleteRecords>([](TDeleteRecords& dialog) {
      dialog.SetChoice(TDeleteRecords::AllRecords);
      return static_cast<int>(QDialog::Accepted);
    })};
    prompts.answers.push_back(Answer::Yes);
    frame->Actions().ActionsDeleteRecords->trigger();

    // The orders go in every case: a refusal on Lines keeps the lines but does not hold back the
    // orders.
    EXPECT_EQ(view->Database->GetRecordCount(), 0);
    EXPECT_EQ(PasswordsAsked(prompts), c.asked);
    const std::vector<std::string> kept = {"bolt", "loose", "nut", "washer"};
    const std::vector<std::string> left =
        c.deleted ? std::vector<std::string>{"loose"} : kept;
    // A window that shows Lines has the changes in memory, so its Database is read; without one
    // they must be in the file.
    EXPECT_EQ(linesView ? NamesIn(*linesView->Database) : NamesIn(lines), left);
    if (c.deleted) {
      EXPECT_TRUE(prompts.Messages().empty());
    } else {
      // The first order's refusal gives the first message; the other two of the three are summed
      // up in the second, hence 2.
      EXPECT_EQ(prompts.Messages(),
                (std::vector<std::string>{
                    "Sorry, You do Not have Security Access to Perform this Operation!",
                    "The linked records in Lines were not deleted for 2 more records either."}));
    }
  }
}

}  // namespace
}  // namespace corvella::test
