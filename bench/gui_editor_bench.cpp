// The record editor on a database whose 30 fields are all in use: opening it on a record
// (building a control for every field), and stepping to the next record 1,000 times, which
// reuses the controls because the field layout stays the same.  Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/Preferences.h"
#include "engine/CorvellaPDB.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"
#include "WindowBenchmarks.h"

namespace corvella {
namespace {

// Kept above kSteps so that stepping from record 0 ends on record 1000, which still exists among
// records 0 to 1099.
constexpr int kRecords = 1100;
constexpr int kSteps = 1000;

// Thirty fields of the kinds an editor shows, in turn; 1,100 records.
const std::string& ThirtyFieldFile() {
  static QTemporaryDir folder;
  static std::string path;
  // The path stays empty until the first call has built the file; later calls return here with the
  // same file.
  if (!path.empty()) return path;
  const FieldType kinds[] = {
      FieldType::Text,  FieldType::Integer,  FieldType::Float, FieldType::Date,   FieldType::Time,
      FieldType::PopUp, FieldType::CheckBox, FieldType::Note,  FieldType::Unique, FieldType::Text};
  CorvellaPDB db;
  db.InitMasterRecord();
  db.SetDatabaseName("Thirty");
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    FieldDefinition& field = db.Field(slot);
    // The ten kinds repeat, so slots 2, 12 and 22 are all Float.
    field.type = kinds[slot % 10];
    field.SetName("Field " + std::to_string(slot));
    if (field.type == FieldType::Float) field.maxChars = 2;
    if (field.type == FieldType::PopUp) {
      for (const char* item : {"red", "green", "blue"}) {
        // The current item count serves as the next free position: red goes to 0, green to 1, blue
        // to 2.
        db.SetPopupItemText(item, slot, db.GetPopupItemCount(slot));
      }
    }
  }
  EditBuffer buffer = db.NewEditBuffer();
  for (int r = 0; r < kRecords; ++r) {
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      switch (db.Field(slot).type) {
        case FieldType::Text:
          buffer.SetText(slot, "Text " + std::to_string(r));
          break;
        case FieldType::Integer:
          buffer.SetText(slot, std::to_string(r * 3));
          break;
        case FieldType::Float:
          buffer.SetText(slot, std::to_string(r) + ".50");
          break;
        case FieldType::Date:
          buffer.SetNumber(slot, 36000 + static_cast<std::uint32_t>(r));
          break;
        case FieldType::Time:
          // The value sits above the low 16 bits, which stay zero: record 25 gives 1 << 16, or
          // 65536.
          buffer.SetNumber(slot, static_cast<std::uint32_t>(r % 24) << 16);
          break;
        case FieldType::PopUp:
        case FieldType::CheckBox:
          buffer.SetByte(slot, static_cast<std::uint8_t>(r % 2));
          break;
        case FieldType::Note:
          buffer.SetText(slot, "A note\nof two lines " + std::to_string(r));
          break;
        // Only Unique slots arrive here; AssignUniqueNumbers fills them below, before the record
        // is stored.
        default:
          break;
      }
    }
    db.AssignUniqueNumbers(buffer);
    // Set afresh for each record, so every store asks for a new record and not for an earlier
    // one's index.
    int index = CorvellaPDB::kNewRecord;
    if (!db.StoreRecord(index, buffer, false)) std::abort();
  }
  path = folder.path().toStdString() + "/Thirty.PDB";
  db.SetFileName(path);
  if (!db.SaveToFile()) std::abort();
  return path;
}

// The frame holds a pointer to the preferences, so they are declared first and outlive it. The
// view stays null when the database did not open, which callers must test before use.
struct ShownFrame {
  Preferences preferences;
  TDatabaseListView frame{EngineContext{}, &preferences, {}};
  TDBListView* view = nullptr;
  ShownFrame() {
    frame.resize(1000, 700);
    frame.show();
    frame.OpenDatabaseFile(ThirtyFieldFile(), 0);
    view = frame.SlotView(0);
    QCoreApplication::processEvents();
  }
};

void CloseEditor(TDBListView& view) {
  if (view.Editor) view.Editor->CancelButtonClick();
  // Deletions put off with deleteLater are sent explicitly, because processEvents by itself does
  // not deliver them when no event loop is running.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// From the row click to the editor shown with the record's values.
void BM_OpenEditor(benchmark::State& state) {
  // Built before the timed loop, so generating the file and opening the database do not count.
  ShownFrame shown;
  if (!shown.view) {
    state.SkipWithError("the database did not open");
    return;
  }
  for (auto _ : state) {
    shown.view->GridClickCell(1, 0);
    QCoreApplication::processEvents();
    if (!shown.view->Editor) {
      state.SkipWithError("no editor opened");
      break;
    }
    // Closing is left out of the time, yet must happen in every run so that the next click has to
    // open an editor again.
    state.PauseTiming();
    CloseEditor(*shown.view);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

// 1,000 presses of "+" from the first record: each commits the record shown and shows the
// next one in the same controls.
void BM_StepNext1000(benchmark::State& state) {
  ShownFrame shown;
  if (!shown.view) {
    state.SkipWithError("the database did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    shown.view->GridClickCell(1, 0);
    TEditRecord* editor = shown.view->Editor;
    if (!editor) {
      state.SkipWithError("no editor opened");
      break;
    }
    // Read after the editor has opened, so its first build is not taken for a rebuild during the
    // steps.
    const int builds = editor->BuildCount();
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) editor->NextRecordButtonClick();
    // Events are handled once after all the steps, so the time holds one round of pending repaints
    // and not one for each step.
    QCoreApplication::processEvents();
    state.PauseTiming();
    // Starting at record 0, 1,000 steps must end at record 1000; a smaller number means a step did
    // not advance, and a changed build count means controls were made anew.
    if (shown.view->CurrentRecord != kSteps || editor->BuildCount() != builds) {
      state.SkipWithError("the steps did not reuse the controls");
      break;
    }
    CloseEditor(*shown.view);
    state.ResumeTiming();
  }
  state.counters["per_step_ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Fixed at three runs, 3,000 steps in all, instead of a number the library picks from the time a
// run takes.
BENCHMARK(BM_StepNext1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  return corvella::bench::RunWindowBenchmarks(argc, argv);
}
