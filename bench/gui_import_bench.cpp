// The window's import of the realistic 65,000-line table (File > Import into a new
// database, with the program's own progress window), against what CONVERT:TOPDB does with
// the same file in process (import and save).  The window's import should stay within three
// times the conversion.  Runs offscreen; needs no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "RealisticTable.h"
#include "app/Preferences.h"
#include "engine/CorvellaPDB.h"
#include "exchange/CsvImport.h"
#include "frame/ExchangeCommands.h"
#include "frame/TDatabaseListView.h"
#include "views/QtPrompts.h"
#include "views/TDBListView.h"

namespace corvella {
namespace {

constexpr int kLines = 65000;

const std::string& TableFile() {
  static QTemporaryDir folder;
  static const std::string file = [] {
    const std::string path = folder.path().toStdString() + "/table.csv";
    bench::RealisticTable table;
    table.lines = kLines;
    std::ofstream(path, std::ios::binary) << bench::RealisticCsv(table);
    return path;
  }();
  return file;
}

CsvImportOptions NewDatabase() {
  CsvImportOptions options;
  options.mode = CsvImportMode::NewDatabase;
  options.hasFieldNames = true;
  options.databaseName = "Table";
  return options;
}

// What CONVERT:TOPDB does after reading its command line.
void BM_ConvertToDatabase(benchmark::State& state) {
  const std::string& file = TableFile();
  QTemporaryDir folder;
  const std::string target = folder.path().toStdString() + "/Table.PDB";
  for (auto _ : state) {
    CorvellaPDB database;
    ImportFromCSV(database, file, NewDatabase());
    database.SetFileName(target);
    if (database.GetRecordCount() != kLines || !database.SaveToFile()) {
      state.SkipWithError("the conversion failed");
    }
  }
}
BENCHMARK(BM_ConvertToDatabase)->Unit(benchmark::kMillisecond);

// From the confirmed import dialog to the new window painted with its records, the progress
// window shown on the way.
void BM_WindowImport(benchmark::State& state) {
  const std::string& file = TableFile();
  Preferences preferences;
  QtPrompts prompts;
  EngineContext context;
  context.prompts = &prompts;
  TDatabaseListView frame(context, &preferences, {});
  prompts.SetParent(&frame);
  frame.resize(1000, 700);
  frame.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    frame.Exchange().ImportIntoNewDatabase(file, NewDatabase());
    TDBListView* view = frame.SlotView(0);
    if (!view || view->Database->GetRecordCount() != kLines) {
      state.SkipWithError("the import failed");
      break;
    }
    view->Grid()->viewport()->repaint();
    state.PauseTiming();
    view->Database->SetModified(false);
    frame.CloseListView(*view);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
