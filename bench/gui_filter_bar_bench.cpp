// The filter bar and Find and Replace on 65,000 records of ten shown fields: a keystroke in
// the bar until the grid is painted again (the words typed on and taken back, each a run),
// Replace All of a value every record holds, through the window and in the engine alone,
// and its undo.  Runs offscreen; needs no display.  Read the median of the repetitions.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "WindowBenchmarks.h"
#include "app/Preferences.h"
#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TextReplacement.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/FilterBar.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"
#include "views/TFindReplaceForm.h"

namespace corvella {
namespace {

constexpr int kRecords = CorvellaPDB::kMaxRecords;
constexpr int kCountry = 3;

// People of a customer list: accented names and towns (Windows-1252), streets with commas
// and quotes, notes over two lines, and numbers, dates, times and a pop-up; every field shown.
CorvellaPDB MakePeople() {
  CorvellaPDB db;
  db.InitMasterRecord();
  db.SetDatabaseName("People");
  const struct {
    FieldType type;
    const char* name;
  } fields[] = {{FieldType::Text, "Name"},     {FieldType::Text, "Town"},
                {FieldType::Text, "Street"},   {FieldType::Text, "Country"},
                {FieldType::Note, "Notes"},    {FieldType::Integer, "Orders"},
                {FieldType::Float, "Balance"}, {FieldType::Date, "Since"},
                {FieldType::Time, "Call at"},  {FieldType::PopUp, "Status"}};
  for (int slot = 0; slot < 10; ++slot) {
    db.Field(slot).type = fields[slot].type;
    db.Field(slot).SetName(fields[slot].name);
    db.Field(slot).pixelsShown = 50;
    db.Field(slot).maxChars = 60;
  }
  for (const char* item : {"Neu", "Stammkunde", "Gesperrt"}) {
    db.SetPopupItemText(item, 9, db.GetPopupItemCount(9));
  }
  const std::array<const char*, 8> first = {"Anna",   "J\xFCrgen", "Fran\xE7oise", "Bj\xF6rn",
                                            "Zo\xEB", "Se\xE1n",   "Ren\xE9",      "Ines"};
  const std::array<const char*, 8> last = {"M\xFCller",
                                           "Schr\xF6"
                                           "der",
                                           "Gar\xE7on",
                                           "\xD8stergaard",
                                           "Dvo\xF8\xE1k",
                                           "Nu\xF1"
                                           "ez",
                                           "Ha\xDF",
                                           "Weber"};
  const std::array<const char*, 8> towns = {"Z\xFCrich", "K\xF6ln", "M\xFCnchen", "Gen\xE8ve",
                                            "Malm\xF6",  "Bern",    "Graz",       "Li\xE8ge"};
  EditBuffer buffer = db.NewEditBuffer();
  for (int r = 0; r < kRecords; ++r) {
    buffer.SetText(0,
                   std::string(first[r % 8]) + " " + last[(r / 8) % 8] + " " + std::to_string(r));
    buffer.SetText(1, towns[(r / 3) % 8]);
    buffer.SetText(2,
                   "Hauptstra\xDF"
                   "e " +
                       std::to_string(r % 200) + ", \"Hinterhaus\"");
    buffer.SetText(kCountry, "Deutschland");
    buffer.SetText(4, "Ruft gern vormittags an,\nbestellt meist " + std::to_string(r % 12) +
                          " St\xFC"
                          "ck");
    buffer.SetText(5, std::to_string(r % 97));
    buffer.SetText(6, std::to_string(r % 1000) + ".50");
    buffer.SetNumber(7, 40000 + static_cast<std::uint32_t>(r % 2000));
    buffer.SetNumber(8, static_cast<std::uint32_t>(8 + r % 10) << 16);
    buffer.SetByte(9, static_cast<std::uint8_t>(r % 3));
    int index = CorvellaPDB::kNewRecord;
    if (!db.StoreRecord(index, buffer, false)) std::abort();
  }
  return db;
}

const std::string& PeopleFile() {
  static QTemporaryDir folder;
  static const std::string path = [] {
    std::string file = folder.path().toStdString() + "/People.PDB";
    CorvellaPDB db = MakePeople();
    db.SetFileName(file);
    if (!db.SaveToFile()) std::abort();
    return file;
  }();
  return path;
}

struct ShownFrame {
  Preferences preferences;
  TDatabaseListView frame{EngineContext{}, &preferences, {}};
  TDBListView* view = nullptr;
  explicit ShownFrame(benchmark::State& state) {
    frame.resize(1000, 700);
    frame.show();
    frame.OpenDatabaseFile(PeopleFile(), 0);
    view = frame.SlotView(0);
    if (!view || view->Model()->rowCount() != kRecords) {
      state.SkipWithError("the database did not open");
      view = nullptr;
      return;
    }
    QCoreApplication::processEvents();
  }
};

// Typing a name and taking it back, one keystroke a run: each run types the next state of
// the words into the bar, and the grid is painted with the rows that hold them.
void BM_FilterBarKeystroke(benchmark::State& state) {
  ShownFrame shown(state);
  if (!shown.view) return;
  const char* const typed[] = {"m",
                               "m\xFC",
                               "m\xFCl",
                               "m\xFCll",
                               "m\xFClle",
                               "m\xFCller",
                               "m\xFCller z",
                               "m\xFCller z\xFC",
                               "m\xFCller z\xFCr",
                               "m\xFCller z\xFC",
                               "m\xFCller z",
                               "m\xFCller",
                               "m\xFClle",
                               "m\xFCll",
                               "m\xFCl",
                               "m\xFC",
                               "m",
                               ""};
  QLineEdit* box = shown.view->WordsBar()->Edit();
  shown.view->ShowFilterBar();
  // The texts searched are made once, when the bar is first used.
  box->setText("x");
  box->clear();
  std::size_t next = 0;
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    box->setText(QString::fromLatin1(typed[next]));
    benchmark::DoNotOptimize(shown.view->Grid()->viewport()->grab());
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    next = (next + 1) % std::size(typed);
  }
  // The figure asked for is the keystroke's median; the slowest is the first letter, which
  // searches every record.
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
  state.counters["max_ms"] = milliseconds.back();
}
BENCHMARK(BM_FilterBarKeystroke)->Unit(benchmark::kMillisecond)->Iterations(180);

// The first keystroke after the database changed: every record's texts are made again.
void BM_FilterBarAfterAChange(benchmark::State& state) {
  ShownFrame shown(state);
  if (!shown.view) return;
  QLineEdit* box = shown.view->WordsBar()->Edit();
  CorvellaPDB& database = *shown.view->Database;
  for (auto _ : state) {
    state.PauseTiming();
    box->clear();
    {
      // A change of the field definitions: no text searched before is of use.
      const ChangeStep step(database, "Column Width");
      database.Field(0).pixelsShown = database.Field(0).pixelsShown == 50 ? 51 : 50;
      database.SetModified(true);
    }
    shown.view->CatchUp();
    state.ResumeTiming();
    box->setText("m\xFCller");
    benchmark::DoNotOptimize(shown.view->Grid()->viewport()->grab());
  }
}
BENCHMARK(BM_FilterBarAfterAChange)->Unit(benchmark::kMillisecond)->Iterations(10);

// Replace All from the window: the value of every record replaced as one step, the grid
// and status shown anew.
void BM_ReplaceAllInTheWindow(benchmark::State& state) {
  ShownFrame shown(state);
  if (!shown.view) return;
  shown.view->ShowFindReplace();
  TFindReplaceForm& form = *shown.view->FindReplaceForm();
  form.AllRecords()->setChecked(true);
  bool toGermany = true;
  for (auto _ : state) {
    form.FindText()->setText(toGermany ? "Deutschland" : "Germany");
    form.ReplaceText()->setText(toGermany ? "Germany" : "Deutschland");
    form.ReplaceAllClick();
    benchmark::DoNotOptimize(shown.view->Grid()->viewport()->grab());
    toGermany = !toGermany;
  }
}
BENCHMARK(BM_ReplaceAllInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(6)->Repetitions(3);

// Edit > Undo of that Replace All from the window, until the grid is painted again.
void BM_UndoReplaceAllInTheWindow(benchmark::State& state) {
  ShownFrame shown(state);
  if (!shown.view) return;
  shown.view->ShowFindReplace();
  TFindReplaceForm& form = *shown.view->FindReplaceForm();
  form.AllRecords()->setChecked(true);
  form.FindText()->setText("Deutschland");
  form.ReplaceText()->setText("Germany");
  CorvellaPDB& database = *shown.view->Database;
  for (auto _ : state) {
    state.PauseTiming();
    form.show();
    form.ReplaceAllClick();
    // Back in the list, where Undo acts on the database (in a text box, on its typing).
    form.hide();
    shown.view->FocusGrid();
    state.ResumeTiming();
    shown.frame.Actions().EditUndo->trigger();
    shown.view->CatchUp();
    benchmark::DoNotOptimize(shown.view->Grid()->viewport()->grab());
    state.PauseTiming();
    std::string country;
    database.GetFieldText(0, kCountry, country);
    if (country != "Deutschland") state.SkipWithError("Undo did not take Replace All back");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoReplaceAllInTheWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(3);

// The engine's share, and its undo, on a database that keeps its history as a window's does.
void BM_ReplaceAllAndUndo(benchmark::State& state) {
  const bool undo = state.range(0) != 0;
  CorvellaPDB people = MakePeople();
  people.KeepHistory(std::size_t{256} << 20);
  people.SetModified(false);
  std::vector<int> records(static_cast<std::size_t>(people.GetRecordCount()));
  for (int r = 0; r < people.GetRecordCount(); ++r) records[static_cast<std::size_t>(r)] = r;
  const ReplaceRequest request{"Deutschland", "Germany", kCountry};
  for (auto _ : state) {
    if (undo) state.PauseTiming();
    {
      const ChangeStep step(people, "Replace All");
      const auto result = TextReplacement(people, request).ReplaceAll(records);
      if (result.replaced != kRecords) state.SkipWithError("not every value was replaced");
    }
    if (undo) {
      state.ResumeTiming();
      people.Undo();
    } else {
      state.PauseTiming();
      people.Undo();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ReplaceAllAndUndo)
    ->ArgName("undo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(3);

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  return corvella::bench::RunWindowBenchmarks(argc, argv);
}
