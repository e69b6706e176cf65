// Undo and redo of change steps: every kind of step taken back and done again gives the
// database exactly as it was (file bytes, record keys, modified flag), a long random
// sequence undone gives the original and redone the final state, and the history stays
// within its memory bound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "engine/ChangeStep.h"
#include "engine/PdbWriter.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

// The file the database would be saved as (without touching its dates), and the records'
// keys, which are no part of the file but must come back too.
struct State {
  std::vector<std::uint8_t> file;
  std::vector<std::uint32_t> keys;
  bool operator==(const State&) const = default;
};

State StateOf(CorvellaPDB& db) {
  PdbContent content{db.Header(),         &db.Master(), db.MasterAttributes(),
                     db.MasterUniqueId(), nullptr,      &db.Records()};
  std::array<PopupList, kFieldSlots> popups;
  for (int slot = 0; slot < kFieldSlots; ++slot) popups[slot] = db.Popups(slot);
  content.popups = &popups;
  VectorSink sink;
  PdbWriter::Write(content, sink);
  State state{std::move(sink.bytes), {}};
  for (const RecordEntry& entry : db.Records()) state.keys.push_back(entry.key);
  return state;
}

// Text slot 0 (sorted on), Integer slot 1, Pop-Up slot 2 with a list; records "e".."a",
// then one read from a file (not marked as changed) without a value.
void Build(DatabaseFixture& f) {
  f.Slot(0, FieldType::Text).Slot(1, FieldType::Integer).Slot(2, FieldType::PopUp).SortBy(0);
  f.database.SetPopupItemText("red", 2, 0);
  f.database.SetPopupItemText("blue", 2, 1);
  int n = 5;
  for (const char* text : {"e", "c", "a", "d", "b"}) {
    f.Add([&](EditBuffer& b) {
      b.SetText(0, text);
      b.SetText(1, std::to_string(n--));
    });
  }
  f.AddRaw({0, 0xFF, 0xFF});
  f.database.SetCurrentRecord(3);
  f.database.SetModified(false);
  f.database.KeepHistory(ChangeHistory::kDefaultMemoryLimit);
}

EditBuffer Buffer(CorvellaPDB& db, const std::string& text) {
  EditBuffer buffer = db.NewEditBuffer();
  buffer.SetText(0, text);
  buffer.SetText(1, "42");
  return buffer;
}

struct StepCase {
  const char* name;  // also the step's name as the Edit menu shows it
  std::function<void(CorvellaPDB&)> change;
  bool setsModified = true;  // Clear and the raw appends leave the flag to their callers
};

const StepCase kSteps[] = {
    {"Edit Record",
     [](CorvellaPDB& db) {
       int index = 1;
       db.StoreRecord(index, Buffer(db, "x"), false);
     }},
    {"Edit Record",  // stored and moved to its sorted place
     [](CorvellaPDB& db) {
       int index = 0;
       db.StoreRecord(index, Buffer(db, "0"), true);
     }},
    {"New Record", [](CorvellaPDB& db) { db.AddRecord(Buffer(db, "bb")); }},
    {"Delete Record", [](CorvellaPDB& db) { db.DeleteRecord(3); }},
    {"Delete Records", [](CorvellaPDB& db) { db.DeleteRecords(2, false); }},
    {"Delete Records",  // those in view: the filter's own settings are part of the step
     [](CorvellaPDB& db) {
       ChangeStep step(db, "Delete Records");
       FilterSetting& filter = db.Master().filters[0];
       filter.active = 1;
       filter.field = 0;
       filter.SetLowerText("d");  // must contain "d": only "d" passes
       db.SetModified(true);
       db.DeleteRecords(1, false);
     }},
    {"Sort",
     [](CorvellaPDB& db) {
       ChangeStep step(db, "Sort");
       db.Master().sortKeys[0] = {1, 0};
       db.Sort();
     }},
    {"Clear", [](CorvellaPDB& db) { db.Clear(); }, false},
    {"New Record",
     [](CorvellaPDB& db) {
       RecordEntry entry;
       entry.bytes = SharedBytes(std::vector<std::uint8_t>{0, 0xFF, 0xFF});
       db.AppendRecordEntry(entry);
     },
     false},
    {"Edit Record", [](CorvellaPDB& db) { db.MarkRecordModified(5); }, false},
    {"Edit Popup List",
     [](CorvellaPDB& db) {
       ChangeStep step(db, "Edit Popup List");
       db.ClearPopupList(2);
       db.SetPopupItemText("green", 2, 0);
       db.MarkPopupListModified(2);
       db.SetModified(true);
     }},
    {"Database Properties",
     [](CorvellaPDB& db) {
       ChangeStep step(db, "Database Properties");
       db.SetDatabaseName("Renamed");
       db.SetBackupFlag(false);
       db.Field(1).SetName("Amount");
       db.SetModified(true);
     }},
    {"Import",  // many changes in one step, in an order that only undo in reverse survives
     [](CorvellaPDB& db) {
       ChangeStep step(db, "Import");
       db.AddRecord(Buffer(db, "aa"));
       db.DeleteRecord(0);
       int index = 2;
       db.StoreRecord(index, Buffer(db, "zz"), true);
       db.Sort();
       db.DeleteRecords(2, false);
       db.AddRecord(Buffer(db, "q"));
     }},
};

TEST(UndoRedo, EveryKindOfStepIsUndoneAndRedoneExactly) {
  for (const StepCase& c : kSteps) {
    DatabaseFixture f;
    Build(f);
    CorvellaPDB& db = f.database;
    const State before = StateOf(db);
    c.change(db);
    const State after = StateOf(db);
    ASSERT_NE(after, before) << c.name;
    EXPECT_EQ(db.IsModified(), c.setsModified) << c.name;
    ASSERT_TRUE(db.CanUndo()) << c.name;
    EXPECT_EQ(db.UndoStepName(), c.name);

    ASSERT_TRUE(db.Undo()) << c.name;
    EXPECT_EQ(StateOf(db), before) << c.name;
    EXPECT_FALSE(db.IsModified()) << c.name << ": back at the saved state";
    EXPECT_FALSE(db.CanUndo()) << c.name;
    EXPECT_EQ(db.RedoStepName(), c.name);

    ASSERT_TRUE(db.Redo()) << c.name;
    EXPECT_EQ(StateOf(db), after) << c.name;
    EXPECT_TRUE(db.IsModified()) << c.name << ": not the state saved";
    EXPECT_FALSE(db.CanRedo()) << c.name;
  }
}

// A cancelled command (ChangeStep::Cancel) leaves the database exactly as it was when it
// allowed the cancel, with the unique-number counter and the modified flag, and leaves
// nothing to undo or redo; changes of the same step before that point stay.
TEST(UndoRedo, EveryKindOfStepCancelledLeavesTheDatabaseAsItWas) {
  for (const bool changedBefore : {false, true}) {
    for (const StepCase& c : kSteps) {
      DatabaseFixture f;
      Build(f);
      CorvellaPDB& db = f.database;
      db.AddRecord(Buffer(db, "undoable"));
      const std::string undoName = db.UndoStepName();
      {
        ChangeStep command(db, "Command");
        if (changedBefore) db.AddRecord(Buffer(db, "kept"));
        const State before = StateOf(db);
        const bool modified = db.IsModified();
        const std::uint32_t counter = db.Master().uniqueCounter;
        ASSERT_TRUE(command.AllowCancel());
        c.change(db);
        db.Master().uniqueCounter += 7;  // numbers the command would have used
        ASSERT_NE(StateOf(db), before) << c.name;
        command.Cancel();
        EXPECT_EQ(StateOf(db), before) << c.name;
        EXPECT_EQ(db.IsModified(), modified) << c.name;
        EXPECT_EQ(db.Master().uniqueCounter, counter) << c.name;
      }
      EXPECT_FALSE(db.CanRedo()) << c.name;
      if (changedBefore) {
        EXPECT_EQ(db.UndoStepName(), "Command") << c.name;
        ASSERT_TRUE(db.Undo());
      }
      EXPECT_EQ(db.UndoStepName(), undoName) << c.name << ": nothing left of the command";
    }
  }
}

TEST(UndoRedo, OnlyADatabaseThatKeepsItsHistoryAllowsACancel) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text);
  ChangeStep step(f.database, "Command");
  EXPECT_FALSE(step.AllowCancel());
  f.database.AddRecord(Buffer(f.database, "stays"));
  step.Cancel();  // nothing can be taken back
  EXPECT_EQ(f.database.GetRecordCount(), 1);
}

TEST(UndoRedo, TheModifiedFlagIsClearExactlyAtTheLastSave) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  db.DeleteRecord(0);
  db.DeleteRecord(0);
  db.SetModified(false);  // saved here
  db.DeleteRecord(0);
  EXPECT_TRUE(db.IsModified());
  db.Undo();
  EXPECT_FALSE(db.IsModified());
  db.Undo();
  EXPECT_TRUE(db.IsModified());
  db.Undo();
  EXPECT_TRUE(db.IsModified()) << "the state that was read is no longer the one on disk";
  db.Redo();
  db.Redo();
  EXPECT_FALSE(db.IsModified());
  // A new step after undoing makes the saved state unreachable.
  db.Undo();
  db.AddRecord(Buffer(db, "n"));
  db.Undo();
  EXPECT_TRUE(db.IsModified());
  EXPECT_EQ(db.RedoStepName(), "New Record");
}

TEST(UndoRedo, KeysComeBackWithTheirRecordsAndAnUndoneRecordIsGone) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  const std::uint32_t deleted = db.RecordKeyAt(2);
  db.DeleteRecord(2);
  EXPECT_EQ(db.IndexOfRecordKey(deleted), -1);
  db.Undo();
  EXPECT_EQ(db.IndexOfRecordKey(deleted), 2);

  int index = CorvellaPDB::kNewRecord;
  db.StoreRecord(index, Buffer(db, "new"), false);
  const std::uint32_t added = db.RecordKeyAt(index);
  db.Undo();
  // An editor holding the key finds nothing, so it stores nowhere.
  EXPECT_EQ(db.IndexOfRecordKey(added), -1);
  db.Redo();
  EXPECT_EQ(db.IndexOfRecordKey(added), index);
  const int another = f.AddText(0, "later");
  EXPECT_NE(db.RecordKeyAt(another), added) << "keys are never used twice";
}

TEST(UndoRedo, ListenersHearEveryUndoAndRedoOnce) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  db.DeleteRecord(0);
  int heard = 0;
  db.AddChangeListener([&heard] { ++heard; });
  const std::uint64_t revision = db.Revision();
  db.Undo();
  EXPECT_EQ(heard, 1);
  db.Redo();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(db.Revision(), revision + 2);
  EXPECT_FALSE(db.Redo());
  EXPECT_EQ(heard, 2);
}

TEST(UndoRedo, NothingIsUndoneInsideAStepAndAStepThatChangedNothingIsNoStep) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  db.DeleteRecord(0);
  {
    ChangeStep step(db, "Sort");
    EXPECT_FALSE(db.CanUndo());
    EXPECT_FALSE(db.Undo());
  }
  EXPECT_EQ(db.UndoStepName(), "Delete Record");
  db.Undo();
  { ChangeStep idle(db, "Find"); }
  db.SetModified(true);  // the flag alone changes no byte
  EXPECT_EQ(db.RedoStepName(), "Delete Record") << "nothing made the undone step unreachable";
  EXPECT_FALSE(db.CanUndo());
}

TEST(UndoRedo, AChangeOutsideAnyStepIsAStepOfItsOwn) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  const State before = StateOf(db);
  db.Field(0).pixelsShown = 12;
  db.SetModified(true);
  EXPECT_EQ(db.UndoStepName(), ChangeHistory::kUnnamedStep);
  db.Undo();
  EXPECT_EQ(StateOf(db), before);
}

TEST(UndoRedo, NavigationBetweenStepsIsKeptForRedo) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  db.DeleteRecord(4);
  db.SetCurrentRecord(1);  // a click on a row: no change
  db.Undo();
  EXPECT_EQ(db.CurrentRecord(), 3) << "the current record as it was before the step";
  db.Redo();
  EXPECT_EQ(db.CurrentRecord(), 1);
}

TEST(UndoRedo, ADatabaseWithoutHistoryAndACopyKeepNothing) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text);
  f.AddText(0, "a");
  EXPECT_FALSE(f.database.CanUndo());
  f.database.KeepHistory(ChangeHistory::kDefaultMemoryLimit);
  f.AddText(0, "b");
  EXPECT_TRUE(f.database.CanUndo());
  CorvellaPDB copy = f.database;
  EXPECT_FALSE(copy.CanUndo());
  EXPECT_FALSE(copy.KeepsHistory());
  copy.DeleteRecord(0);
  EXPECT_FALSE(copy.CanUndo());
}

TEST(UndoRedo, TheOldestStepsGoWhenTheHistoryOutgrowsItsBound) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  // Each edit keeps one old record; room for about three such steps.
  auto edit = [&db](const std::string& text) {
    int index = 1;
    db.StoreRecord(index, Buffer(db, text), false);
  };
  edit("probe");
  const std::size_t oneStep = db.History().MemoryUsed();
  db.SetHistoryLimit(oneStep * 3 + oneStep / 2);
  EXPECT_EQ(db.History().UndoCount(), 1u);
  for (int i = 0; i < 10; ++i) edit("n" + std::to_string(i));
  EXPECT_EQ(db.History().UndoCount(), 3u);
  EXPECT_LE(db.History().MemoryUsed(), db.History().MemoryLimit());
  while (db.Undo()) {
  }
  std::string text;
  db.GetFieldText(1, 0, text);
  EXPECT_EQ(text, "n6") << "the three newest steps were undone";
  EXPECT_TRUE(db.IsModified()) << "the saved state was dropped with the oldest steps";
  // A step larger than the whole bound is not kept at all.
  db.SetHistoryLimit(16);
  db.DeleteRecords(2, false);
  EXPECT_FALSE(db.CanUndo());
  EXPECT_FALSE(db.CanRedo());
}

// Storing the bytes a record already holds changes nothing: no step (Redo stays), no mark.
// So does the recalculation a window runs when it is activated, when every result is
// already what it computes; one that changes a value is a change.
TEST(UndoRedo, AStoreOrARecalculationThatChangesNoByteIsNoStep) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Integer);
  f.Calculated(1, 1, CalcOperation::Add, 0, CalcResultFormat::Integer, 1);  // running total
  for (int n : {5, 7, 9}) f.Add([&](EditBuffer& b) { b.SetText(0, std::to_string(n)); });
  CorvellaPDB& db = f.database;
  db.Recalculate(0);
  db.SetModified(false);
  db.KeepHistory(ChangeHistory::kDefaultMemoryLimit);
  db.DeleteRecord(2);
  db.Undo();
  ASSERT_FALSE(db.IsModified());
  const std::uint8_t attributes = db.Records()[1].attributes;

  std::optional<EditBuffer> same = db.CreateEditBuffer(1);
  ASSERT_TRUE(same);
  int index = 1;
  EXPECT_TRUE(db.StoreRecord(index, *same, true));
  db.RequestRecalculation(0, 1);  // as on activation: the totals are as they were
  EXPECT_EQ(db.History().RedoCount(), 1u);
  EXPECT_FALSE(db.IsModified());
  EXPECT_EQ(db.Records()[1].attributes, attributes);

  // A total that is wrong (a value changed behind the history's back) is put right, and
  // that is a change.
  EditBuffer changed = *db.CreateEditBuffer(0);
  changed.SetText(0, "6");
  db.RawRecords()[0].bytes = SharedBytes([&] {
    std::vector<std::uint8_t> stored;
    db.EditBufferToStored(changed, stored);
    return stored;
  }());
  db.RequestRecalculation(0, 1);
  EXPECT_EQ(f.Stored(2, 1), "22");
  EXPECT_TRUE(db.IsModified());
}

// A record with a Unique slot, as a new record's editor and the copy of a record get it.
EditBuffer NumberedRecord(CorvellaPDB& db, const std::string& text) {
  EditBuffer buffer = db.NewEditBuffer();
  db.PrepareEditBuffer(true, buffer, EditContext{}, true, CorvellaPDB::kNewRecord);
  buffer.SetText(0, text);
  return buffer;
}

std::vector<std::uint32_t> UniqueNumbers(const CorvellaPDB& db) {
  std::vector<std::uint32_t> numbers;
  for (const std::string& text : TextsOf(db, 1)) {
    numbers.push_back(static_cast<std::uint32_t>(std::stoul(text)));
  }
  return numbers;
}

// Whatever is undone or redone, the unique-number counter never goes back below a number
// once handed out: not for an editor's new record that was open across the undo, not for
// records undone whose numbers others (a linked file) may already hold.
TEST(UndoRedo, NoUniqueNumberIsHandedOutTwiceAcrossUndoAndRedo) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).Slot(1, FieldType::Unique);
  CorvellaPDB& db = f.database;
  db.SetModified(false);
  db.KeepHistory(ChangeHistory::kDefaultMemoryLimit);
  db.AddRecord(NumberedRecord(db, "first"));
  // A new record's editor takes its number when it opens; an earlier step is undone
  // meanwhile, then the editor stores, and another record is added.
  EditBuffer editor = NumberedRecord(db, "editor");
  ASSERT_TRUE(db.Undo());
  EXPECT_TRUE(db.IsModified()) << "the counter is past the one saved";
  db.AddRecord(editor);
  db.AddRecord(NumberedRecord(db, "after"));
  EXPECT_EQ(UniqueNumbers(db), (std::vector<std::uint32_t>{100000002, 100000003}));
  // Undone and redone back and forth, the counter stays past every number given.
  while (db.Undo()) {
  }
  db.AddRecord(NumberedRecord(db, "again"));
  EXPECT_EQ(UniqueNumbers(db), (std::vector<std::uint32_t>{100000004}));
  db.Undo();
  db.Redo();
  db.Undo();
  EXPECT_EQ(db.Master().uniqueCounter, 5u);
  db.SetModified(false);  // saved
  db.AddRecord(NumberedRecord(db, "saved"));
  db.Undo();
  EXPECT_TRUE(db.IsModified()) << "the file still holds the lower counter";
}

// A command that writes the settings back as it found them when it started (a dialog's
// working copy) ends its step with the counter past the numbers handed out meanwhile.
TEST(UndoRedo, AStepNeverEndsWithTheCounterLowerThanItWas) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).Slot(1, FieldType::Unique);
  CorvellaPDB& db = f.database;
  db.AddRecord(NumberedRecord(db, "first"));
  {
    const ChangeStep step(db, "Database Properties");
    const MasterRecord before = db.Master();
    db.AddRecord(NumberedRecord(db, "second"));
    db.Master() = before;
  }
  EXPECT_EQ(db.Master().uniqueCounter, 3u);
  db.AddRecord(NumberedRecord(db, "third"));
  EXPECT_EQ(UniqueNumbers(db), (std::vector<std::uint32_t>{100000001, 100000002, 100000003}));
}

// A step keeps what it changed: an edit of one record costs about that record, not a copy
// of the fields and settings; a change of the settings costs them.
TEST(UndoRedo, AStepCostsWhatItChanged) {
  DatabaseFixture f;
  Build(f);
  CorvellaPDB& db = f.database;
  int index = 1;
  db.StoreRecord(index, Buffer(db, "x"), false);
  const std::size_t edit = db.History().MemoryUsed();
  EXPECT_LT(edit, 1024u) << "an edit keeps one record of a few bytes";
  {
    ChangeStep step(db, "Database Properties");
    db.Field(1).SetName("Amount");
    db.SetModified(true);
  }
  EXPECT_GT(db.History().MemoryUsed() - edit, sizeof(MasterRecord));
}

// The bound counts what the history really keeps alive: a record of a file's image that
// only the history still holds keeps the whole image, so the image counts whole.
TEST(UndoRedo, TheBoundCountsTheBlocksOnlyTheHistoryKeepsAlive) {
  DatabaseFixture source;
  source.Slot(0, FieldType::Note);
  for (int r = 0; r < 100; ++r) {
    source.AddText(0, std::string(1500, static_cast<char>('a' + r % 26)));
  }
  auto image = std::make_shared<std::vector<std::uint8_t>>(source.database.SaveToBytes());
  const std::size_t imageSize = image->size();

  DatabaseFixture f;
  CorvellaPDB& db = f.database;
  ASSERT_TRUE(db.LoadFromBytes(*image, "image.pdb", image));
  db.KeepHistory(ChangeHistory::kDefaultMemoryLimit);
  const std::weak_ptr<std::vector<std::uint8_t>> held = image;
  image.reset();
  auto edit = [&db](int r) {
    EditBuffer buffer = db.NewEditBuffer();
    buffer.SetText(0, "edited");
    db.StoreRecord(r, buffer, false);
  };
  {
    // One step edits every record but the first, the next one the first: the database
    // holds nothing of the image any more, the two steps hold all of it.
    ChangeStep step(db, "Import");
    for (int r = 1; r < db.GetRecordCount(); ++r) edit(r);
  }
  edit(0);
  ASSERT_EQ(db.History().UndoCount(), 2u);
  ASSERT_FALSE(held.expired());
  EXPECT_GE(db.History().MemoryUsed(), imageSize);
  // Room for half the image: the first step goes, and the second alone keeps the image.
  db.SetHistoryLimit(imageSize / 2);
  EXPECT_LE(db.History().MemoryUsed(), db.History().MemoryLimit());
  EXPECT_TRUE(held.expired() || db.History().MemoryUsed() >= imageSize)
      << "the image is still held but counted as " << db.History().MemoryUsed() << " bytes";
}

// A seeded random sequence of changing operations, with clicks on rows between them:
// undoing the steps one by one gives the database as it was before each step, all of them
// the bytes it started with, and redoing all gives the final state.
TEST(UndoRedo, RandomSequencesUndoToTheStartAndRedoToTheEnd) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    DatabaseFixture f;
    Build(f);
    CorvellaPDB& db = f.database;
    const State start = StateOf(db);
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<State> beforeStep;  // the state before each step kept
    for (int operation = 0; operation < 40; ++operation) {
      const int count = db.GetRecordCount();
      State before = StateOf(db);
      const std::size_t steps = db.History().UndoCount();
      switch (pick(9)) {
        case 0:
          db.AddRecord(Buffer(db, std::string(1, static_cast<char>('a' + pick(26)))));
          break;
        case 1:
          if (count > 0) {
            int index = pick(count);
            db.StoreRecord(index, Buffer(db, "s" + std::to_string(pick(100))), pick(2) == 0);
          }
          break;
        case 2:
          if (count > 0) db.DeleteRecord(pick(count));
          break;
        case 3: {
          ChangeStep s(db, "Sort");
          db.Master().sortKeys[0] = {static_cast<std::uint8_t>(pick(2)),
                                     static_cast<std::uint8_t>(pick(2))};
          db.Sort();
          break;
        }
        case 4: {
          ChangeStep s(db, "Delete Records");
          FilterSetting& filter = db.Master().filters[0];
          filter.active = 1;
          filter.SetLowerText(std::string(1, static_cast<char>('a' + pick(26))));
          db.SetModified(true);
          db.DeleteRecords(pick(2), false);
          break;
        }
        case 5: {
          ChangeStep s(db, "Edit Popup List");
          db.SetPopupItemText("item" + std::to_string(pick(9)), 2, pick(3));
          db.SetModified(true);
          break;
        }
        case 6:
          if (count > 0) db.MarkRecordModified(pick(count));
          break;
        case 7:
          db.SetCurrentRecord(pick(count + 1));  // a click on a row: no step
          break;
        default:
          if (pick(4) == 0) db.Clear();
          break;
      }
      if (db.History().UndoCount() > steps) beforeStep.push_back(std::move(before));
    }
    ASSERT_EQ(db.History().UndoCount(), beforeStep.size()) << "seed " << seed;
    const State end = StateOf(db);
    for (std::size_t i = beforeStep.size(); i > 0; --i) {
      ASSERT_TRUE(db.Undo()) << "seed " << seed;
      ASSERT_EQ(StateOf(db), beforeStep[i - 1]) << "seed " << seed << " step " << i;
    }
    EXPECT_FALSE(db.Undo());
    // Clicks before the first step stay: the file is the one read apart from them.
    db.SetCurrentRecord(3);
    EXPECT_EQ(StateOf(db), start) << "seed " << seed;
    EXPECT_FALSE(db.IsModified()) << "seed " << seed;
    while (db.Redo()) {
    }
    if (!beforeStep.empty()) EXPECT_EQ(StateOf(db), end) << "seed " << seed;
  }
}

}  // namespace
}  // namespace corvella::test
