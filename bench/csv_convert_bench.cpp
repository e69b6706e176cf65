// The two command-line CSV conversions in process, over a generated 65,000-line,
// 10-column CSV file: CSV to database (import into a new database and save) and database
// to CSV (open and export), plus the CSV reader alone.  scripts/bench-csv compares the
// whole program with sqlite3 on the same kind of file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "exchange/AuthorizedOpen.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/CsvReader.h"

namespace {

namespace fs = std::filesystem;
using namespace corvella;

// Counts the data lines only; the header line comes on top, so a full read returns 65,001 lines.
// The conversion benchmarks also multiply by it to report items per second, so it must match what
// GenerateCsv writes.
constexpr int kLines = 65000;

struct Files {
  fs::path folder;
  std::string csv;
  std::string pdb;
  std::string out;
};

// Names, numbers, prices, dates, flags, a quoted text with a separator, codes.
std::string GenerateCsv() {
  static const char* kWords[] = {"alpha", "bravo", "charlie", "delta", "echo",
                                 "foxtrot", "golf", "hotel", "india", "juliet"};
  // The fixed seed repeats the same draws on each run, so timings of one build are taken over the
  // same data.
  std::mt19937 random(1);
  // Gives 0 to n - 1, so n must be above zero. 1 + pick(28) keeps the day valid in any month, and
  // 10 + pick(16) gives the years 2010 to 2025.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string csv = "Name,Qty,Price,Date,Done,City,Code,Note,Ref,Tag\r\n";
  char line[256];
  for (int i = 0; i < kLines; ++i) {
    // The note holds a comma inside quotes, so a reader that ignored quoting would find eleven
    // columns instead of ten. The longest possible line is about 100 characters, well within the
    // buffer.
    std::snprintf(line, sizeof line,
                  "%s %d,%d,%d.%02d,%d/%d/20%02d,%d,%sville,C%06d,\"note, with comma %d\",%d,%s\r\n",
                  kWords[pick(10)], i, pick(10000), pick(1000), pick(100), 1 + pick(12),
                  1 + pick(28), 10 + pick(16), pick(2), kWords[pick(10)], i, i,
                  100000 + pick(900000), kWords[pick(10)]);
    csv += line;
  }
  return csv;
}

const Files& BenchFiles() {
  // Built on the first call and kept for the rest of the run. The benchmarks call this before
  // their timed loops, so generating and importing are not measured.
  static const Files files = [] {
    Files f;
    f.folder = fs::temp_directory_path() / "corvella_csv_bench";
    fs::create_directories(f.folder);
    f.csv = (f.folder / "big.csv").string();
    f.pdb = (f.folder / "big.pdb").string();
    f.out = (f.folder / "out.csv").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // import below reads it. Binary mode keeps the line ends as generated.
    std::ofstream(f.csv, std::ios::binary) << GenerateCsv();
    CorvellaPDB database;
    CsvImportOptions options;
    options.databaseName = "Bench";
    ImportFromCSV(database, f.csv, options);
    database.SetFileName(f.pdb);
    database.SaveToFile();
    return f;
  }();
  return files;
}

void BM_ReadCsvLines(benchmark::State& state) {
  const Files& files = BenchFiles();
  for (auto _ : state) {
    // Reading uses the reader up, so each pass opens a new one and the cost of opening is part of
    // the time.
    auto reader = CsvReader::Open(files.csv);
    CsvLine line;
    int lines = 0;
    while (reader->ReadCSVLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(files.csv)));
}
BENCHMARK(BM_ReadCsvLines)->Unit(benchmark::kMillisecond);

void BM_CsvToDatabase(benchmark::State& state) {
  const Files& files = BenchFiles();
  const std::string target = (files.folder / "made.pdb").string();
  for (auto _ : state) {
    // A new database for each pass keeps the imports from adding up; its destruction falls inside
    // the timed loop too.
    CorvellaPDB database;
    CsvImportOptions options;
    options.databaseName = "Bench";
    ImportFromCSV(database, files.csv, options);
    database.SetFileName(target);
    if (!database.SaveToFile()) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CsvToDatabase)->Unit(benchmark::kMillisecond);

void BM_DatabaseToCsv(benchmark::State& state) {
  const Files& files = BenchFiles();
  for (auto _ : state) {
    auto database = AuthorizedOpen::Open(files.pdb, "", EngineContext{}).database;
    // The null test comes first, so a failed open is reported without reaching the export. The
    // database is freed at the end of each pass, within the measured time.
    if (!database || ExportToCSV(*database, files.out, {}) != 1) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DatabaseToCsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
