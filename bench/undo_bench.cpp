// Undo and redo on the shared 65,000-record database: Delete Records of every record, its
// undo and its redo (each should take at most twice the delete), the same delete without a
// history (what it cost before), a record edit with and without a history (the step should
// add well under a millisecond), the same edit once the history is at its bound (each edit
// then drops the oldest step: within twice an edit below the bound), the memory the process
// really holds for a full history (within the bound plus a fifth), and the snapshot a working
// copy is written from, which is taken on the window's thread.
//
// For the memory figure run that benchmark alone, so that no other one's peak counts:
//   bench/undo_bench --benchmark_filter=HistoryMemory
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// One record edited and stored as the record editor stores it, in a step of its own: a name
// with accents and a comma, different each time (Windows-1252 bytes, as stored).
class RecordEdits {
 public:
  explicit RecordEdits(CorvellaPDB& database) : database_(database) {
    std::optional<corvella::EditBuffer> buffer = database.CreateEditBuffer(kRecord);
    if (!buffer) std::abort();
    buffer_ = std::move(*buffer);
  }
  void Next() {
    buffer_.SetText(0, "M\xfcller, Zo\xeb " + std::to_string(n_++));
    const ChangeStep step(database_, "Edit Record");
    int index = kRecord;
    database_.StoreRecord(index, buffer_, false);
  }
  // Edits until the history holds as much as its bound allows and has begun to drop steps.
  void FillHistory() {
    const ChangeHistory& history = database_.History();
    std::size_t kept = 0;
    while (history.UndoCount() >= kept) {
      kept = history.UndoCount();
      Next();
    }
    for (int more = 0; more < 1000; ++more) Next();
  }

 private:
  static constexpr int kRecord = 32500;
  CorvellaPDB& database_;
  corvella::EditBuffer buffer_;
  int n_ = 0;
};

void EditRecord(benchmark::State& state, bool history) {
  std::unique_ptr<CorvellaPDB> database = Shown(history);
  RecordEdits edits(*database);
  for (auto _ : state) edits.Next();
}
void BM_EditRecordWithoutHistory(benchmark::State& state) {
  EditRecord(state, false);
}
void BM_EditRecordStep(benchmark::State& state) {
  EditRecord(state, true);
}
BENCHMARK(BM_EditRecordWithoutHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditRecordStep)->Unit(benchmark::kMicrosecond);

// The same edit with the history at its bound (256 MB): each one drops the oldest step.
void BM_EditRecordStepAtTheBound(benchmark::State& state) {
  std::unique_ptr<CorvellaPDB> database = Shown(true);
  RecordEdits edits(*database);
  edits.FillHistory();
  for (auto _ : state) edits.Next();
  state.counters["steps_kept"] = static_cast<double>(database->History().UndoCount());
}
BENCHMARK(BM_EditRecordStepAtTheBound)->Unit(benchmark::kMicrosecond);

// The process's memory, resident now and at its highest, in bytes (Linux /proc).
std::size_t ProcessMemory(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) {
      return std::strtoull(line.c_str() + std::strlen(field), nullptr, 10) << 10;
    }
  }
  return 0;
}

// What a full history really costs: the growth of the process's peak memory while edits fill
// the history to its bound and go on, against the bound.
void BM_HistoryMemoryAtTheBound(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CorvellaPDB> database = Shown(true);
    const std::size_t before = ProcessMemory("VmRSS:");
    state.ResumeTiming();
    RecordEdits edits(*database);
    edits.FillHistory();
    state.PauseTiming();
    const std::size_t peak = ProcessMemory("VmHWM:");
    const double bound = static_cast<double>(database->History().MemoryLimit());
    state.counters["bound_MB"] = bound / (1 << 20);
    state.counters["counted_MB"] =
        static_cast<double>(database->History().MemoryUsed()) / (1 << 20);
    state.counters["peak_growth_MB"] = static_cast<double>(peak - before) / (1 << 20);
    state.counters["peak_per_bound"] = static_cast<double>(peak - before) / bound;
    database.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryMemoryAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);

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
