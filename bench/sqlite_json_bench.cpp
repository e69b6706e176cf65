// The SQLite and JSON conversions in process over a 65,000-record database of realistic
// texts (WriteRealisticDatabase): database to SQLite, SQLite to database, database to JSON,
// and database to CSV beside them.  scripts/bench-sqlite compares the whole program with
// sqlite3 on the same records.  "--write-database=PATH" only writes that database (for the
// script) and ends.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "BigDatabase.h"
#include "exchange/AuthorizedOpen.h"
#include "exchange/CsvExport.h"
#include "exchange/JsonExport.h"
#include "exchange/SqliteExport.h"
#include "exchange/SqliteImport.h"

namespace {

namespace fs = std::filesystem;
using namespace corvella;

// The file left by --write-database has this many records too, so the script's comparison rests on
// the same number.
constexpr int kRecords = 65000;

// pdb and sqlite are inputs, written once and then only read; out is the target that every
// benchmark writes to and none reads.
struct Files {
  fs::path folder;
  std::string pdb;
  std::string sqlite;
  std::string out;
};

// The first call writes both inputs and later calls return the same paths. The order inside
// matters: the SQLite file is exported from the .pdb file just written, so both come from the same
// records.
const Files& BenchFiles() {
  static const Files files = [] {
    Files f;
    f.folder = fs::temp_directory_path() / "corvella_sqlite_bench";
    fs::create_directories(f.folder);
    f.pdb = (f.folder / "big.pdb").string();
    f.sqlite = (f.folder / "big.sqlite").string();
    f.out = (f.folder / "out").string();
    bench::WriteRealisticDatabase(f.pdb, kRecords);
    auto opened = AuthorizedOpen::Open(f.pdb, {}, EngineContext{});
    PromptsProgress progress(SilentPrompts::Instance());
    ExportToSQLite(*opened.database, f.sqlite, {}, progress);
    return f;
  }();
  return files;
}

// Opens the shared .pdb file anew and hands the database to the caller, who frees it at the end of
// the iteration. The three exports call this inside their timed loops, so their figures include
// loading the database.
std::unique_ptr<CorvellaPDB> OpenBig() {
  return AuthorizedOpen::Open(BenchFiles().pdb, {}, EngineContext{}).database;
}

void BM_DatabaseToSqlite(benchmark::State& state) {
  PromptsProgress progress(SilentPrompts::Instance());
  for (auto _ : state) {
    auto database = OpenBig();
    benchmark::DoNotOptimize(ExportToSQLite(*database, BenchFiles().out, {}, progress));
  }
}
BENCHMARK(BM_DatabaseToSqlite)->Unit(benchmark::kMillisecond);

void BM_SqliteToDatabase(benchmark::State& state) {
  PromptsProgress progress(SilentPrompts::Instance());
  for (auto _ : state) {
    // Each run imports into a new, empty database. Saving it is timed as well, so the figure
    // covers the way from file to file.
    CorvellaPDB database;
    benchmark::DoNotOptimize(ImportFromSQLite(database, BenchFiles().sqlite, {}, progress));
    database.SetFileName(BenchFiles().out);
    benchmark::DoNotOptimize(database.SaveToFile());
  }
}
BENCHMARK(BM_SqliteToDatabase)->Unit(benchmark::kMillisecond);

void BM_DatabaseToJson(benchmark::State& state) {
  PromptsProgress progress(SilentPrompts::Instance());
  for (auto _ : state) {
    auto database = OpenBig();
    benchmark::DoNotOptimize(ExportToJSON(*database, BenchFiles().out, {}, progress));
  }
}
BENCHMARK(BM_DatabaseToJson)->Unit(benchmark::kMillisecond);

void BM_DatabaseToCsv(benchmark::State& state) {
  for (auto _ : state) {
    auto database = OpenBig();
    CsvExportOptions options;
    options.fieldNamesFirst = true;
    benchmark::DoNotOptimize(ExportToCSV(*database, BenchFiles().out, options));
  }
}
BENCHMARK(BM_DatabaseToCsv)->Unit(benchmark::kMillisecond);

}  // namespace

// The switch counts only as the sole argument, and the path is whatever follows the equals sign:
// --write-database=/tmp/a.pdb writes /tmp/a.pdb. The exit status tells the calling script whether
// the database was saved.
int main(int argc, char** argv) {
  const char* kWrite = "--write-database=";
  if (argc == 2 && std::strncmp(argv[1], kWrite, std::strlen(kWrite)) == 0) {
    return corvella::bench::WriteRealisticDatabase(argv[1] + std::strlen(kWrite), kRecords) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
