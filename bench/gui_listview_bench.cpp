// How long the window adds to opening a 65,000-record database: from OpenDatabaseFile to
// the first painted grid, and scrolling to the last row, against the load alone.
// Runs offscreen; needs no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "BigDatabase.h"
#include "WindowBenchmarks.h"
#include "app/Preferences.h"
#include "engine/CorvellaPDB.h"
#include "frame/TDatabaseListView.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"

namespace corvella {
namespace {

constexpr int kRecords = CorvellaPDB::kMaxRecords;

// The database the load and save benchmarks use, with the given number of records; each
// size is saved once.
const std::string& DatabaseFile(int records = kRecords) {
  static QTemporaryDir folder;
  static std::map<int, std::string> files;
  auto [at, added] = files.try_emplace(records);
  if (added) {
    at->second = folder.path().toStdString() + "/Big" + std::to_string(records) + ".PDB";
    if (!bench::WriteBigDatabase(at->second, records)) std::abort();
  }
  return at->second;
}

void BM_LoadOnly(benchmark::State& state) {
  const std::string& file = DatabaseFile();
  for (auto _ : state) {
    auto database = std::make_unique<CorvellaPDB>();
    benchmark::DoNotOptimize(database->LoadFromFile(file));
    // Freeing the records is left out, as closing the window is left out below.
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

// Notes when a widget has received its first paint event.
class PaintWatcher : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

// Closes the window of slot 0 and lets Qt delete it, so that every run starts alike.
void CloseSlot(TDatabaseListView& frame) {
  if (TDBListView* view = frame.SlotView(0)) frame.CloseListView(*view);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// A shown frame of a usual size, with its preferences.
struct ShownFrame {
  Preferences preferences;
  TDatabaseListView frame{EngineContext{}, &preferences, {}};
  ShownFrame() {
    frame.resize(1000, 700);
    frame.show();
  }
};

// The window of the big database, open and painted once; nullptr (the run skipped) when
// it did not open.
TDBListView* OpenBigDatabase(TDatabaseListView& frame, benchmark::State& state) {
  frame.OpenDatabaseFile(DatabaseFile(), 0);
  TDBListView* view = frame.SlotView(0);
  if (!view) {
    state.SkipWithError("the database did not open");
    return nullptr;
  }
  QCoreApplication::processEvents();
  return view;
}

// Run for a few records too (what the window itself costs) and for the most records whose
// rows are fitted to their texts.
void BM_OpenToFirstPaint(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string& file = DatabaseFile(records);
  ShownFrame shown;
  TDatabaseListView& frame = shown.frame;
  for (auto _ : state) {
    frame.OpenDatabaseFile(file, 0);
    TDBListView* view = frame.SlotView(0);
    if (!view) {
      state.SkipWithError("the database did not open");
      break;
    }
    if (view->Model()->rowCount() != records) {
      state.SkipWithError("the grid does not show every record");
      break;
    }
    // The events that show the new window paint it, the grid among it, as on a screen.
    PaintWatcher watcher;
    view->Grid()->viewport()->installEventFilter(&watcher);
    for (int round = 0; round < 100 && !watcher.painted; ++round) {
      QCoreApplication::processEvents();
    }
    if (!watcher.painted) {
      state.SkipWithError("the grid was not painted");
      break;
    }
    state.PauseTiming();
    view->Grid()->viewport()->removeEventFilter(&watcher);
    CloseSlot(frame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenToFirstPaint)->Arg(20)->Arg(1000)->Arg(kRecords)->Unit(benchmark::kMillisecond);

// The grid's own share: refilling the open window's grid and painting it.
void BM_RefillAndPaint(benchmark::State& state) {
  ShownFrame shown;
  TDBListView* view = OpenBigDatabase(shown.frame, state);
  if (!view) return;
  for (auto _ : state) {
    view->FillGrid();
    benchmark::DoNotOptimize(view->Grid()->viewport()->grab());
  }
  CloseSlot(shown.frame);
}
BENCHMARK(BM_RefillAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollToLastRow(benchmark::State& state) {
  ShownFrame shown;
  TDBListView* view = OpenBigDatabase(shown.frame, state);
  if (!view) return;
  QTableView* grid = view->Grid();
  for (auto _ : state) {
    grid->scrollToBottom();
    benchmark::DoNotOptimize(grid->viewport()->grab());
    state.PauseTiming();
    grid->scrollToTop();
    grid->viewport()->grab();
    state.ResumeTiming();
  }
  CloseSlot(shown.frame);
}
BENCHMARK(BM_ScrollToLastRow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  return corvella::bench::RunWindowBenchmarks(argc, argv);
}
