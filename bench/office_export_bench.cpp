// The XML, HTML, workbook and document exports of a full database (65,000 records of 10
// columns) against the CSV export of the same database.  Each writes to a file in the
// system's temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/CorvellaPDB.h"
#include "exchange/CsvExport.h"
#include "exchange/DocExport.h"
#include "exchange/HtmlExport.h"
#include "exchange/WorkbookExport.h"
#include "exchange/XmlExport.h"

namespace {

using namespace corvella;

constexpr int kRecords = 65000;

// Built by the lambda on the first call and kept until the process exits. Later calls return the
// same const object, so all five exports read identical records.
const CorvellaPDB& FullDatabase() {
  static const std::unique_ptr<CorvellaPDB> database = [] {
    auto db = std::make_unique<CorvellaPDB>();
    db->InitDefaultHeader("Benchmark Stock");
    db->InitMasterRecord();
    const FieldType types[10] = {FieldType::Text,     FieldType::Integer, FieldType::Float,
                                 FieldType::Text,     FieldType::CheckBox, FieldType::Date,
                                 FieldType::Unique,   FieldType::Note,    FieldType::Text,
                                 FieldType::Integer};
    for (int slot = 0; slot < 10; ++slot) {
      db->Field(slot).type = types[slot];
      // Slots count from 0 but names from 1, so slot 0 becomes "Field & 1". The ampersand must be
      // escaped in XML and HTML output.
      db->Field(slot).SetName("Field & " + std::to_string(slot + 1));
    }
    for (int r = 0; r < kRecords; ++r) {
      EditBuffer buffer = db->NewEditBuffer();
      buffer.SetText(0, "Item number " + std::to_string(r));
      buffer.SetText(1, std::to_string(r * 7));
      buffer.SetText(2, std::to_string(r) + ".25");
      // The space after \xe9 ends the hex escape. That lone byte is not valid UTF-8, and the angle
      // brackets and ampersand need escaping in markup. The remainder gives 97 different texts, so
      // record 97 repeats record 0.
      buffer.SetText(3, "Caf\xe9 <" + std::to_string(r % 97) + "> & sons");
      buffer.SetByte(4, static_cast<std::uint8_t>(r % 2));
      buffer.SetNumber(5, static_cast<std::uint32_t>(40000 + r % 3000));
      // Each record gets its own number, from 100000000 up to 100064999, which fits in 32 bits.
      buffer.SetNumber(6, static_cast<std::uint32_t>(100000000 + r));
      buffer.SetText(7, "First line of the note\nsecond line, with \"quotes\"");
      buffer.SetText(8, "x");
      buffer.SetText(9, std::to_string(-r));
      // Declared afresh on each pass, so every call starts from kNewRecord whatever happened to
      // the variable in the call before.
      int index = CorvellaPDB::kNewRecord;
      db->StoreRecord(index, buffer, false);
    }
    return db;
  }();
  return *database;
}

std::string OutputPath(const char* extension) {
  // The process id keeps two simultaneous runs from writing to the same file, and the extension
  // separates the formats within one run.
  return (std::filesystem::temp_directory_path() /
          ("corvella-office-bench-" + std::to_string(::getpid()) + extension))
      .string();
}

// exportTo takes the database and a path and must return 1 for success; any other result marks the
// benchmark as failed.
template <typename Export>
void RunExport(benchmark::State& state, const char* extension, Export exportTo) {
  // Fetched before the timed loop, so the cost of building the database on first use stays out of
  // the figures.
  const CorvellaPDB& database = FullDatabase();
  const std::string path = OutputPath(extension);
  for (auto _ : state) {
    std::filesystem::remove(path);  // the workbook would otherwise be updated, not created
    if (exportTo(database, path) != 1) state.SkipWithError("export failed");
  }
  // Size of the file left by the last pass, in millions of bytes, so 5,000,000 bytes shows as 5.
  // It must be read before the removal below.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
}

void BM_CsvExport(benchmark::State& state) {
  RunExport(state, ".csv", [](const CorvellaPDB& db, const std::string& path) {
    CsvExportOptions options;
    options.fieldNamesFirst = true;
    return ExportToCSV(db, path, options);
  });
}

void BM_XmlExport(benchmark::State& state) {
  RunExport(state, ".xml", [](const CorvellaPDB& db, const std::string& path) {
    return ExportToXML(db, path, {});
  });
}

void BM_HtmlExport(benchmark::State& state) {
  RunExport(state, ".htm", [](const CorvellaPDB& db, const std::string& path) {
    // The output table is built inside the callback, so its cost counts towards the HTML time on
    // every pass.
    return ExportToHTML(OutputTable::ForRecordsInView(db, OutputMode::Html, false), path, {});
  });
}

void BM_WorkbookExport(benchmark::State& state) {
  RunExport(state, ".xlsx", [](const CorvellaPDB& db, const std::string& path) {
    return ExportToExcel(db, path, {});
  });
}

void BM_DocExport(benchmark::State& state) {
  RunExport(state, ".doc", [](const CorvellaPDB& db, const std::string& path) {
    return ExportToDoc(OutputTable::ForRecordsInView(db, OutputMode::Document, false), path);
  });
}

}  // namespace

// A fixed count of three passes replaces the library's own choice of how many to run.
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XmlExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HtmlExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorkbookExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DocExport)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
