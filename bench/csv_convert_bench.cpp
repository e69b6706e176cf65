// The two command-line CSV conversions in process, over the realistic 65,000-line table of
// bench/table (accented UTF-8 text, quoted commas and line breaks, empty values): CSV to
// database (import into a new database and save; also of the table's ASCII twin, which
// should cost nearly the same) and database to CSV (open and export, also as UTF-8), plus
// the CSV reader alone.  scripts/bench-csv compares the whole program with sqlite3 on the
// same table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RealisticTable.h"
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

// CSV to database as CONVERT:TOPDB does it: imported into a new database and saved.
bool ImportAndSave(const std::string& csv, const std::string& pdb) {
  CorvellaPDB database;
  CsvImportOptions options;
  options.databaseName = "Bench";
  ImportFromCSV(database, csv, options);
  database.SetFileName(pdb);
  return database.SaveToFile();
}

struct Files {
  fs::path folder;
  std::string csv;
  std::string twin;  // the ASCII twin
  std::string pdb;
  std::string out;
};

const Files& BenchFiles() {
  static const Files files = [] {
    Files f;
    f.folder = fs::temp_directory_path() / "corvella_csv_bench";
    fs::create_directories(f.folder);
    f.csv = (f.folder / "big.csv").string();
    f.twin = (f.folder / "twin.csv").string();
    f.pdb = (f.folder / "big.pdb").string();
    f.out = (f.folder / "out.csv").string();
    bench::RealisticTable table;
    table.lines = kLines;
    std::ofstream(f.csv, std::ios::binary) << bench::RealisticCsv(table);
    table.asciiTwin = true;
    std::ofstream(f.twin, std::ios::binary) << bench::RealisticCsv(table);
    ImportAndSave(f.csv, f.pdb);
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

// Arg 0: the table as it is; 1: its ASCII twin.
void BM_CsvToDatabase(benchmark::State& state) {
  const Files& files = BenchFiles();
  const std::string& csv = state.range(0) == 0 ? files.csv : files.twin;
  const std::string target = (files.folder / "made.pdb").string();
  for (auto _ : state) {
    if (!ImportAndSave(csv, target)) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CsvToDatabase)->ArgName("ascii")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: Windows-1252, as the program writes by default; 1: UTF-8.
void BM_DatabaseToCsv(benchmark::State& state) {
  const Files& files = BenchFiles();
  CsvExportOptions options;
  if (state.range(0) == 1) options.encoding = CsvEncoding::Utf8;
  for (auto _ : state) {
    auto database = AuthorizedOpen::Open(files.pdb, "", EngineContext{}).database;
    if (!database || ExportToCSV(*database, files.out, options) != 1) {
      state.SkipWithError("export failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DatabaseToCsv)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
