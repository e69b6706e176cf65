// A record's key stays with it through every change of order, and every change to a
// database is told to its listeners once per step.
#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "engine/ChangeStep.h"

namespace corvella::test {
namespace {

// Three records "c", "a", "b" in slot 0, sorted on it when the test sorts.
DatabaseFixture ThreeRecords() {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text).SortBy(0);
  for (const char* text : {"c", "a", "b"}) f.AddText(0, text);
  return f;
}

TEST(RecordIdentity, AKeyFollowsItsRecordThroughEveryChangeOfOrder) {
  struct Case {
    const char* name;
    std::function<void(CorvellaPDB&)> change;
  };
  const Case cases[] = {
      {"sort", [](CorvellaPDB& db) { db.Sort(); }},
      {"reposition", [](CorvellaPDB& db) { db.RepositionRecord(0); }},
      {"delete before", [](CorvellaPDB& db) { db.DeleteRecord(1); }},
      {"delete those in view",
       [](CorvellaPDB& db) {
         FilterSetting& filter = db.Master().filters[0];
         filter.active = 1;
         filter.field = 0;
         filter.SetLowerText("a");  // "must contain a": only the record "a" passes
         db.DeleteRecords(0, false);
       }},
      {"append", [](CorvellaPDB& db) {
         EditBuffer buffer = db.NewEditBuffer();
         buffer.SetText(0, "0");
         db.AddRecord(buffer);  // sorts in front of every record
       }}};
  for (const Case& c : cases) {
    DatabaseFixture f = ThreeRecords();
    const std::uint32_t key = f.database.RecordKeyAt(0);
    ASSERT_NE(key, 0u);
    c.change(f.database);
    const int index = f.database.IndexOfRecordKey(key, 0);
    ASSERT_GE(index, 0) << c.name;
    EXPECT_EQ(f.Text(index, 0), "c") << c.name;
  }
}

TEST(RecordIdentity, KeysAreNeverReusedAndADeletedRecordIsGone) {
  DatabaseFixture f = ThreeRecords();
  const std::uint32_t doomed = f.database.RecordKeyAt(2);
  ASSERT_TRUE(f.database.DeleteRecord(2));
  EXPECT_EQ(f.database.IndexOfRecordKey(doomed, 2), -1);
  const int added = f.AddText(0, "d");
  EXPECT_NE(f.database.RecordKeyAt(added), doomed);
  EXPECT_EQ(f.database.RecordKeyAt(99), 0u);
  EXPECT_EQ(f.database.IndexOfRecordKey(0), -1);
}

TEST(ChangeSteps, ListenersHearOncePerStepAndNothingWhenNothingChanged) {
  DatabaseFixture f = ThreeRecords();
  int heard = 0;
  const int id = f.database.AddChangeListener([&heard] { ++heard; });
  const std::uint64_t revision = f.database.Revision();
  {
    ChangeStep outer(f.database, "Delete Records");
    {
      ChangeStep inner(f.database, "Delete Record");
      f.database.DeleteRecord(0);
    }
    f.database.DeleteRecord(0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(f.database.ChangeStepName(), "Delete Records");
  }
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(f.database.Revision(), revision + 1);
  { ChangeStep idle(f.database, "Find"); }
  EXPECT_EQ(heard, 1);
  f.database.DeleteRecord(0);  // outside a step: a step of its own
  EXPECT_EQ(heard, 2);
  f.database.RemoveChangeListener(id);
  f.AddText(0, "x");
  EXPECT_EQ(heard, 2);
}

TEST(ChangeSteps, ACopyOfADatabaseHasNoListeners) {
  DatabaseFixture f = ThreeRecords();
  int heard = 0;
  f.database.AddChangeListener([&heard] { ++heard; });
  CorvellaPDB copy = f.database;
  copy.DeleteRecord(0);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace corvella::test
