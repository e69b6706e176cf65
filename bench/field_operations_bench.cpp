// Field type conversion and field reports over a full database (65,000 records), and the
// linked-value lookup of a parent with many records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/CorvellaPDB.h"
#include "exchange/FieldReport.h"
#include "exchange/FieldTypeConversion.h"
#include "exchange/LinkedDatabases.h"

namespace corvella {
namespace {

constexpr int kRecords = 65000;

// Slot 0 Text "Name n", slot 1 Text holding a number, slot 2 Float.
CorvellaPDB FullDatabase() {
  // Returns the database by value, so each benchmark owns the one it gets and may change it
  // freely.
  CorvellaPDB database;
  database.InitDefaultHeader("Bench");
  database.InitMasterRecord();
  database.Field(0).type = FieldType::Text;
  database.Field(1).type = FieldType::Text;
  database.Field(2).type = FieldType::Float;
  database.Field(2).maxChars = 2;
  for (int r = 0; r < kRecords; ++r) {
    EditBuffer buffer = database.NewEditBuffer();
    buffer.SetText(0, "Name " + std::to_string(r));
    // Whole numbers from -500 to 499, each used 65 times; record 1234 gets 234 - 500 = -266. As
    // each text is a valid integer, the conversion benchmark measures the ordinary case and not
    // the handling of unreadable text.
    buffer.SetText(1, std::to_string(r % 1000 - 500));
    buffer.SetText(2, std::to_string(r % 100) + ".25");
    int index = CorvellaPDB::kNewRecord;
    database.StoreRecord(index, buffer, false);
  }
  return database;
}

void BM_ConvertTextToInteger(benchmark::State& state) {
  const CorvellaPDB original = FullDatabase();
  for (auto _ : state) {
    state.PauseTiming();
    // The conversion changes the field's type, so each pass needs a copy that still holds text.
    // The copying is done with the timer stopped.
    CorvellaPDB database = original;
    state.ResumeTiming();
    ConvertFieldType(database, 1, FieldType::Integer, 40);
    benchmark::DoNotOptimize(database.GetRecordCount());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ConvertTextToInteger)->Unit(benchmark::kMillisecond);

void BM_DecimalReport(benchmark::State& state) {
  const CorvellaPDB database = FullDatabase();
  for (auto _ : state) benchmark::DoNotOptimize(FieldReport::Run(database, 2));
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DecimalReport)->Unit(benchmark::kMillisecond);

// One shown value read from a saved parent of 65,000 records (load, find, close).
void BM_LinkedShownValue(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "corvella-link-bench";
  std::filesystem::create_directories(folder);
  CorvellaPDB parent = FullDatabase();
  parent.SetDatabaseName("Parent");
  // This field and the child's slot 1 name each other: each gives the other's database name and
  // slot, 1 here and 3 there. Change one side and the other has to follow.
  parent.Field(3).type = FieldType::Link;
  parent.Field(3).SetOtherDatabaseName("Child");
  parent.Field(3).otherField = 1;
  parent.Field(3).operand1 = 0;
  // The records were stored before slot 3 became a link, so each is read back, given its unique
  // number and stored again. Passing r as the index replaces the record in place; kNewRecord would
  // ask for a new one.
  for (int r = 0; r < parent.GetRecordCount(); ++r) {
    EditBuffer buffer = *parent.CreateEditBuffer(r);
    parent.AssignUniqueNumbers(buffer);
    int index = r;
    parent.StoreRecord(index, buffer, false);
  }
  parent.SetFileName((folder / "Parent.PDB").string());
  parent.SaveToFile();
  CorvellaPDB child;
  child.InitDefaultHeader("Child");
  child.InitMasterRecord();
  child.Field(1).type = FieldType::Linked;
  child.Field(1).SetOtherDatabaseName("Parent");
  child.Field(1).otherField = 3;
  // The child gets a path beside the parent's file but is not saved; only the parent exists on
  // disk.
  child.SetFileName((folder / "Child.PDB").string());
  LinkedDatabases links;
  // Lies 65,000 above the base, so the lookup aims at the end of the parent's numbering instead of
  // its first records.
  const std::uint32_t last = MasterRecord::kUniqueNumberBase + kRecords;
  for (auto _ : state) benchmark::DoNotOptimize(links.GetLinkedShownValue(child, 1, last));
  // Must wait until the loop is done, because each lookup loads the parent from this folder.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LinkedShownValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella

BENCHMARK_MAIN();
