// Printing the 65,000-record database in the record view format into a PDF file, and its
// text export, against the CSV export of the same database (the text export should stay
// within twice the CSV export's time).  Every file goes to a temporary folder; runs
// offscreen and needs no display.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BigDatabase.h"
#include "app/BulkHeap.h"
#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "exchange/CsvExport.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/RecordTextExport.h"
#include "views/RecordViewPrintJob.h"

namespace corvella {
namespace {

struct Loaded {
  QTemporaryDir folder;
  std::unique_ptr<CorvellaPDB> database = std::make_unique<CorvellaPDB>();
  std::vector<int> records;

  std::string PathOf(const char* name) const { return folder.filePath(name).toStdString(); }
};

Loaded& BigDatabase() {
  static Loaded* loaded = [] {
    auto* l = new Loaded;
    const std::string file = l->PathOf("Big.PDB");
    if (!bench::WriteBigDatabase(file, CorvellaPDB::kMaxRecords) ||
        !l->database->LoadFromFile(file)) {
      std::abort();
    }
    for (int r = 0; r < l->database->GetRecordCount(); ++r) l->records.push_back(r);
    return l;
  }();
  return *loaded;
}

void SetSize(benchmark::State& state, const std::string& path) {
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_CsvExport(benchmark::State& state) {
  Loaded& big = BigDatabase();
  const std::string path = big.PathOf("big.csv");
  CsvExportOptions options;
  options.fieldNamesFirst = true;
  options.withinFilters = false;
  for (auto _ : state) {
    if (ExportToCSV(*big.database, path, options) != 1) state.SkipWithError("export failed");
  }
  SetSize(state, path);
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);

void BM_TextExport(benchmark::State& state) {
  Loaded& big = BigDatabase();
  const std::string path = big.PathOf("big.txt");
  LinkedDatabases links;
  RecordTextExport text(links, false);
  for (auto _ : state) {
    if (!text.Export(*big.database, big.records, path)) state.SkipWithError("export failed");
  }
  SetSize(state, path);
}
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond);

void BM_PrintRecordViewToPdf(benchmark::State& state) {
  Loaded& big = BigDatabase();
  const std::string path = big.PathOf("big.pdf");
  LinkedDatabases links;
  for (auto _ : state) {
    AtomicFileWriter file(path, false);
    if (!file.Open() || !RecordViewPrintJob::PrintToPdf(*big.database, big.records, links, file) ||
        !file.Commit()) {
      state.SkipWithError("printing failed");
    }
  }
  SetSize(state, path);
}
// Tens of thousands of pages: one run says enough.
BENCHMARK(BM_PrintRecordViewToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The heap as the conversions prepare it (CONVERT:TOPDF and CONVERT:TOTXT).
  corvella::PrepareHeapForBulkData();
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
