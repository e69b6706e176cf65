// How long the window adds to opening a 65,000-record database: from OpenDatabaseFile to
// the first painted grid, and scrolling to the last row, against the load alone.
// Runs offscreen; needs no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <malloc.h>
#include <memory>

#include "app/Preferences.h"
#include "app/gui/TDatabaseListView.h"
#include "engine/CorvellaPDB.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"

namespace corvella {
namespace {

constexpr int kRecords = 65000;

struct Column {
  FieldType type;
  const char* name;
  int pixels;
};

const Column kColumns[] = {
    {FieldType::Text, "Name", 60},    {FieldType::Integer, "Count", 30},
    {FieldType::Float, "Price", 40},  {FieldType::Date, "Bought", 40},
    {FieldType::Time, "At", 30},      {FieldType::CheckBox, "Paid", 15},
    {FieldType::Note, "Notes", 80},   {FieldType::Unique, "Number", 40},
    {FieldType::PopUp, "Colour", 30},
};

const std::string& DatabaseFile() {
  static QTemporaryDir folder;
  static std::string path = [] {
    CorvellaPDB database;
    database.InitMasterRecord();
    database.SetDatabaseName("Big");
    for (int slot = 0; slot < static_cast<int>(std::size(kColumns)); ++slot) {
      FieldDefinition& field = database.Field(slot);
      field.type = kColumns[slot].type;
      field.SetName(kColumns[slot].name);
      field.pixelsShown = static_cast<std::uint16_t>(kColumns[slot].pixels);
    }
    database.SetPopupItemText("Red", 8, 0);
    database.SetPopupItemText("Blue", 8, 1);
    database.SetPopupItemCount(8, 2);
    for (int i = 0; i < kRecords; ++i) {
      EditBuffer buffer = database.NewEditBuffer();
      buffer.SetText(0, "Customer " + std::to_string(i));
      buffer.SetText(1, std::to_string(i % 977));
      buffer.SetText(2, std::to_string(i % 313) + ".25");
      buffer.SetNumber(3, static_cast<std::uint32_t>(40000 + i % 3000));
      buffer.SetByte(5, static_cast<std::uint8_t>(i % 2));
      buffer.SetText(6, i % 5 == 0 ? "first line\nsecond line" : "one line");
      buffer.SetNumber(7, static_cast<std::uint32_t>(100000001 + i));
      buffer.SetByte(8, static_cast<std::uint8_t>(i % 2));
      database.AddRecord(buffer);
    }
    std::string file = folder.path().toStdString() + "/Big.PDB";
    database.SetFileName(file);
    database.SaveToFile();
    return file;
  }();
  return path;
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

void BM_OpenToFirstPaint(benchmark::State& state) {
  const std::string& file = DatabaseFile();
  ShownFrame shown;
  TDatabaseListView& frame = shown.frame;
  for (auto _ : state) {
    frame.OpenDatabaseFile(file, 0);
    TDBListView* view = frame.SlotView(0);
    if (!view) {
      state.SkipWithError("the database did not open");
      break;
    }
    if (view->Model()->rowCount() != kRecords) {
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
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Freed memory stays with the process, as it does in a program that has run a while;
  // otherwise each run would pay for handing the records' pages back and faulting them in
  // again, which the window's runs (freed later, among Qt's own memory) do not.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
