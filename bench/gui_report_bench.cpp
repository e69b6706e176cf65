// The field report's window on 65,000 records, from the report's pass to the window shown
// and painted: with its chart beside the lines, and with the lines alone.  The window with
// its chart should open within 1.5 times the time the window took before it had a chart:
// build BM_ReportWithoutChart from a commit before the chart to compare (the pass that
// reads the records has become faster since).  Runs offscreen.
#include <benchmark/benchmark.h>

#include <memory>

#include "WindowBenchmarks.h"
#include "engine/CorvellaPDB.h"
#include "exchange/FieldReport.h"
#include "views/TReportResultsForm.h"

namespace corvella {
namespace {

constexpr int kRecords = 65000;
enum Slot { kCustomer, kCount, kPrice, kBought, kAt, kPaid, kColour };

// Customers as people type them: accents, quoted commas, line breaks, a few hundred names.
std::string Customer(int r) {
  static const char* const kNames[] = {"M\xFCller, Anna",
                                       "\"Caf\xE9 Nord\", Hamburg",
                                       "Stra\xDF"
                                       "enbau\nAbteilung 2",
                                       "O'Brien & Sons",
                                       "\xC5ngstr\xF6m AB",
                                       "Dupont, \"le Grand\""};
  return std::string(kNames[r % 6]) + " " + std::to_string(r % 347);
}

const CorvellaPDB& Database() {
  static CorvellaPDB db;
  if (db.GetRecordCount() > 0) return db;
  db.InitMasterRecord();
  db.SetDatabaseName("Report");
  const std::pair<FieldType, const char*> fields[] = {
      {FieldType::Text, "Customer"}, {FieldType::Integer, "Count"}, {FieldType::Float, "Price"},
      {FieldType::Date, "Bought"},   {FieldType::Time, "At"},       {FieldType::CheckBox, "Paid"},
      {FieldType::PopUp, "Colour"}};
  for (int slot = 0; slot < 7; ++slot) {
    db.Field(slot).type = fields[slot].first;
    db.Field(slot).SetName(fields[slot].second);
  }
  db.Field(kPrice).maxChars = 2;
  for (const char* item : {"Rot", "Gr\xFCn", "Blau, hell", "Wei\xDF"}) {
    db.SetPopupItemText(item, kColour, db.GetPopupItemCount(kColour));
  }
  EditBuffer buffer = db.NewEditBuffer();
  for (int r = 0; r < kRecords; ++r) {
    buffer.SetText(kCustomer, Customer(r));
    buffer.SetText(kCount, std::to_string((r * 7919) % 5000 - 1000));
    buffer.SetText(kPrice, std::to_string((r * 31) % 9000) + "." + std::to_string(r % 100));
    buffer.SetNumber(kBought, 38000 + static_cast<std::uint32_t>((r * 13) % 2000));
    buffer.SetNumber(kAt, static_cast<std::uint32_t>((r * 5) % 24) << 16 | (r % 60) << 8);
    buffer.SetByte(kPaid, static_cast<std::uint8_t>(r % 3 == 0));
    buffer.SetByte(kColour, static_cast<std::uint8_t>(r % 5));  // the fifth: no choice
    int index = CorvellaPDB::kNewRecord;
    if (!db.StoreRecord(index, buffer, false)) std::abort();
  }
  return db;
}

// The report's pass, then the window made, filled, shown and painted.
void OpenReport(benchmark::State& state, bool chart) {
  const CorvellaPDB& db = Database();
  const int slot = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto results = std::make_unique<TReportResultsForm>(SilentPrompts::Instance());
    if (chart) {
      const FieldReportResult report = FieldReport::RunWithChart(db, slot);
      results->ShowResults(db.Field(slot).Name(), report.lines);
      results->ShowChart(report.chart);
    } else {
      results->ShowResults(db.Field(slot).Name(), FieldReport::Run(db, slot));
    }
    results->show();
    results->repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();  // closing it is not opening it
    results.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReportWithoutChart(benchmark::State& state) {
  OpenReport(state, false);
}
void BM_ReportWithChart(benchmark::State& state) {
  OpenReport(state, true);
}

// Count, Price, Bought, At and Paid as the report has always done them; the Pop-Up and
// the Text field only as the counts report with its chart.
BENCHMARK(BM_ReportWithoutChart)
    ->Arg(kCount)
    ->Arg(kPrice)
    ->Arg(kBought)
    ->Arg(kAt)
    ->Arg(kPaid)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportWithChart)
    ->Arg(kCount)
    ->Arg(kPrice)
    ->Arg(kBought)
    ->Arg(kAt)
    ->Arg(kPaid)
    ->Arg(kColour)
    ->Arg(kCustomer)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  return corvella::bench::RunWindowBenchmarks(argc, argv);
}
