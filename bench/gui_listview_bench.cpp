// How long the window adds to opening a 65,000-record database: from OpenDatabaseFile to
// the first painted grid, and scrolling to the last row, against the load alone; and how
// long sorting, deleting every record and undoing that take, each to the repainted grid.
// Opening, sorting, deleting and undoing 65,000 records are held to bounds (a frame is
// 16.7 ms): the program exits with status 1 when a median is over its bound.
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
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"
#include "views/TDeleteRecords.h"

namespace corvella {
namespace {

constexpr int kRecords = CorvellaPDB::kMaxRecords;
// The bound on 65,000 records, in milliseconds, for opening to the painted grid, sorting,
// deleting every record and undoing that: each under two frames.
constexpr double kTwoFrames = 33;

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
  bench::RunBound bound(state, "Opening 65,000 records", kTwoFrames);
  for (auto _ : state) {
    bound.Start();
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
    bound.Stop();
    state.PauseTiming();
    view->Grid()->viewport()->removeEventFilter(&watcher);
    CloseSlot(frame);
    state.ResumeTiming();
  }
  if (records == kRecords) bound.Check();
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

// Sort Forward from a column's menu, by each of two columns in turn, to the repainted grid.
void BM_SortByColumn(benchmark::State& state) {
  ShownFrame shown;
  TDBListView* view = OpenBigDatabase(shown.frame, state);
  if (!view) return;
  bench::RunBound bound(state, "Sorting 65,000 records", kTwoFrames);
  int column = 0;
  for (auto _ : state) {
    view->SelectedField = column;
    bound.Start();
    view->SortForwardClick();
    benchmark::DoNotOptimize(view->Grid()->viewport()->grab());
    bound.Stop();
    column = 1 - column;
  }
  bound.Check();
  CloseSlot(shown.frame);
}
BENCHMARK(BM_SortByColumn)->Unit(benchmark::kMillisecond)->Iterations(10);

// Record > Delete Records of all the records, to the repainted (empty) grid, and Edit >
// Undo of it, to the grid of every record again.
void BM_DeleteAllAndUndo(benchmark::State& state) {
  const bool undo = state.range(0) != 0;
  ShownFrame shown;
  shown.frame.SetDialogRunner([](QDialog& dialog) {
    if (auto* which = qobject_cast<TDeleteRecords*>(&dialog))
      which->SetChoice(TDeleteRecords::AllRecords);
    return static_cast<int>(QDialog::Accepted);
  });
  TDBListView* view = OpenBigDatabase(shown.frame, state);
  if (!view) return;
  bench::RunBound bound(state, undo ? "Undoing the delete" : "Deleting 65,000 records", kTwoFrames);
  const FrameActions& actions = shown.frame.Actions();
  for (auto _ : state) {
    if (undo) state.PauseTiming();
    if (!undo) bound.Start();
    actions.ActionsDeleteRecords->trigger();
    benchmark::DoNotOptimize(view->Grid()->viewport()->grab());
    if (!undo) bound.Stop();
    if (view->Model()->rowCount() != 0) state.SkipWithError("the records were not deleted");
    if (undo) {
      state.ResumeTiming();
      bound.Start();
    } else {
      state.PauseTiming();
    }
    actions.EditUndo->trigger();
    benchmark::DoNotOptimize(view->Grid()->viewport()->grab());
    if (undo) bound.Stop();
    if (view->Model()->rowCount() != kRecords) state.SkipWithError("Undo did not bring them back");
    if (!undo) state.ResumeTiming();
  }
  bound.Check();
  CloseSlot(shown.frame);
}
BENCHMARK(BM_DeleteAllAndUndo)
    ->ArgName("undo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  return corvella::bench::RunWindowBenchmarks(argc, argv);
}
