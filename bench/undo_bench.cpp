// Undo and redo on the shared 65,000-record database: Delete Records of every record, its
// undo and its redo (each should take at most twice the delete), the same delete without a
// history (what it cost before), a record edit with and without a history (the step should
// add well under a millisecond), and the snapshot a working copy is written from, which is
// taken on the window's thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "BigDatabase.h"
#include "app/BulkHeap.h"
#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"

namespace {

using corvella::ChangeHistory;
using corvella::ChangeStep;
using corvella::CorvellaPDB;

// The database read once from a generated file; every benchmark works on copies of it.
const CorvellaPDB& Loaded() {
  static const CorvellaPDB database = [] {
    corvella::PrepareHeapForBulkData();
    const auto folder =
        std::filesystem::temp_directory_path() / ("corvella-bench-undo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "big.pdb").string();
    if (!corvella::bench::WriteBigDatabase(file, CorvellaPDB::kMaxRecords)) std::abort();
    CorvellaPDB db;
    if (!db.LoadFromFile(file)) std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return db;
  }();
  return database;
}

// A copy as a window holds it: with or without its history.
std::unique_ptr<CorvellaPDB> Shown(bool history) {
  auto database = std::make_unique<CorvellaPDB>(Loaded());
  if (history) database->KeepHistory(ChangeHistory::kDefaultMemoryLimit);
  return database;
}

void DeleteAll(CorvellaPDB& database) {
  const ChangeStep step(database, "Delete Records");
  database.DeleteRecords(2, false);
}

// The stages of one Delete Records: the delete itself, its undo, its redo.
enum class Stage { Delete, Undo, Redo };

void DeleteAllRecords(benchmark::State& state, bool history, Stage stage) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CorvellaPDB> database = Shown(history);
    if (stage != Stage::Delete) DeleteAll(*database);
    if (stage == Stage::Redo) database->Undo();
    state.ResumeTiming();
    switch (stage) {
      case Stage::Delete:
        DeleteAll(*database);
        break;
      case Stage::Undo:
        database->Undo();
        break;
      case Stage::Redo:
        database->Redo();
        break;
    }
    benchmark::DoNotOptimize(database->GetRecordCount());
    state.PauseTiming();
    database.reset();  // freeing the records is no part of the operation
    state.ResumeTiming();
  }
}

void BM_DeleteAllRecordsWithoutHistory(benchmark::State& state) {
  DeleteAllRecords(state, false, Stage::Delete);
}
void BM_DeleteAllRecords(benchmark::State& state) {
  DeleteAllRecords(state, true, Stage::Delete);
}
void BM_UndoDeleteAllRecords(benchmark::State& state) {
  DeleteAllRecords(state, true, Stage::Undo);
}
void BM_RedoDeleteAllRecords(benchmark::State& state) {
  DeleteAllRecords(state, true, Stage::Redo);
}
BENCHMARK(BM_DeleteAllRecordsWithoutHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAllRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDeleteAllRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDeleteAllRecords)->Unit(benchmark::kMillisecond);

// One record edited and stored as the record editor stores it, in a step of its own.
void EditRecord(benchmark::State& state, bool history) {
  std::unique_ptr<CorvellaPDB> database = Shown(history);
  std::optional<corvella::EditBuffer> buffer = database->CreateEditBuffer(32500);
  if (!buffer) std::abort();
  int n = 0;
  for (auto _ : state) {
    buffer->SetText(0, "edited " + std::to_string(n++ % 100));
    const ChangeStep step(*database, "Edit Record");
    int index = 32500;
    database->StoreRecord(index, *buffer, false);
  }
}
void BM_EditRecordWithoutHistory(benchmark::State& state) {
  EditRecord(state, false);
}
void BM_EditRecordStep(benchmark::State& state) {
  EditRecord(state, true);
}
BENCHMARK(BM_EditRecordWithoutHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditRecordStep)->Unit(benchmark::kMicrosecond);

void BM_SnapshotForWorkingCopy(benchmark::State& state) {
  std::unique_ptr<CorvellaPDB> database = Shown(true);
  for (auto _ : state) {
    corvella::DatabaseSnapshot snapshot = database->TakeSnapshot();
    benchmark::DoNotOptimize(snapshot.records.data());
    state.PauseTiming();
    snapshot = {};  // released on the worker, after the write
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SnapshotForWorkingCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
