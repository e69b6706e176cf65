// Sorting, filtering, finding and recalculating a generated database of 65,000 records.
// With CORVELLA_BENCH_KEYS=<file> the text keys of the database are also written to that
// file, one per line, so that scripts/bench-order can time GNU sort -f on the same keys.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"

namespace corvella {
namespace {

constexpr int kRecords = 65000;

// The values are the field positions given to Field and to the buffer setters. The enum is
// unscoped so that they convert to int without a cast.
enum Slot {
  kName = 0,
  kAmount = 1,
  kDay = 2,
  kPrice = 3,
  kKind = 4,
  kTime = 5,
  kNote = 6,
  kTotal = 7
};

// Joins two to six syllables, capitalises about one word in three and adds a number from 0 to 999
// to about one in four. The number of draws varies from word to word, so an added or removed draw
// changes all the data generated after it.
std::string RandomWord(std::mt19937& random) {
  static const char* const kSyllables[] = {"an", "ber", "cor", "dal", "el",  "fin", "gro", "hal",
                                           "is", "jor", "ka",  "lem", "mor", "nor", "ol",  "pra",
                                           "qu", "ris", "sol", "tam", "ur",  "vel", "wen", "yor"};
  std::string word;
  const int syllables = 2 + static_cast<int>(random() % 5);
  for (int i = 0; i < syllables; ++i) word += kSyllables[random() % 24];
  // Works because each syllable starts with a lower-case ASCII letter: 'b' is 98, and 98 - 97 + 65
  // = 66 is 'B'.
  if (random() % 3 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  if (random() % 4 == 0) word += " " + std::to_string(random() % 1000);
  return word;
}

// The same database for every benchmark: built once, copied where a benchmark changes it.
const CorvellaPDB& Generated() {
  static const CorvellaPDB database = [] {
    CorvellaPDB db;
    db.InitMasterRecord();
    db.Field(kName).type = FieldType::Text;
    db.Field(kAmount).type = FieldType::Integer;
    db.Field(kDay).type = FieldType::Date;
    db.Field(kPrice).type = FieldType::Float;
    db.Field(kKind).type = FieldType::PopUp;
    db.Field(kTime).type = FieldType::Time;
    db.Field(kNote).type = FieldType::Note;
    FieldDefinition& total = db.Field(kTotal);
    total.type = FieldType::Calculated;
    // The field is its own first operand, so a record's total builds on that of the record before
    // it and the result depends on record order.
    total.operand1 = kTotal;
    total.operand2 = kAmount;
    total.previousRecordBits = 1;  // running total over the previous record
    total.SetResultFormat(CalcResultFormat::Integer);
    for (int item = 0; item < 12; ++item)
      db.SetPopupItemText("kind " + std::to_string(item), kKind, item);

    std::mt19937 random(20261215);
    std::ofstream keys;
    // Without the variable the stream stays closed, and the is_open test in the loop skips the
    // writing.
    if (const char* path = std::getenv("CORVELLA_BENCH_KEYS")) keys.open(path);
    for (int r = 0; r < kRecords; ++r) {
      EditBuffer buffer = db.NewEditBuffer();
      const std::string name = RandomWord(random);
      if (keys.is_open()) keys << name << '\n';
      buffer.SetText(kName, name);
      // The cast to int comes before the subtraction because the draw is unsigned and would wrap
      // below zero. Amounts run from -1000 to 999.
      buffer.SetText(kAmount, std::to_string(static_cast<int>(random() % 2000) - 1000));
      buffer.SetNumber(kDay, 30000 + random() % 10000);
      // Draws 0 to 99999 become 0.00 to 999.99; 12345 is passed as "123.450000", since to_string
      // writes six decimals.
      buffer.SetText(kPrice, std::to_string(random() % 100000 / 100.0));
      buffer.SetByte(kKind, static_cast<std::uint8_t>(random() % 12));
      // Packs three numbers into one: 0 to 59 in each of the two low bytes and the hour, 0 to 23,
      // in the third. The ranges fit their bytes, so the parts cannot overlap.
      buffer.SetNumber(kTime, (random() % 60) | ((random() % 60) << 8) | ((random() % 24) << 16));
      buffer.SetText(kNote, RandomWord(random) + " " + RandomWord(random));
      int index = CorvellaPDB::kNewRecord;
      db.StoreRecord(index, buffer, false);
    }
    return db;
  }();
  return database;
}

// Works on its own copy, so the sort keys set here do not reach the other benchmarks. The keys
// fill the database's list from the front, and there must not be more of them than sortKeys has
// places.
void SortBench(benchmark::State& state, std::initializer_list<SortKey> keys) {
  CorvellaPDB db = Generated();
  for (std::size_t k = 0; k < keys.size(); ++k) db.Master().sortKeys[k] = keys.begin()[k];
  const std::vector<RecordEntry> unsorted = db.Records();
  for (auto _ : state) {
    state.PauseTiming();
    // Puts the generated order back with the timer stopped. Without this, each pass after the
    // first would sort records that are already in order.
    db.RawRecords() = unsorted;
    state.ResumeTiming();
    db.Sort();
  }
}

void BM_SortTextKey(benchmark::State& state) {
  SortBench(state, {{kName, 1}});
}
void BM_SortDateKey(benchmark::State& state) {
  SortBench(state, {{kDay, 0}});
}
void BM_SortThreeKeys(benchmark::State& state) {
  // The kind has just 12 values, so about 5,400 records share each one and the later keys decide
  // most of the order.
  SortBench(state, {{kKind, 1}, {kName, 0}, {kAmount, 1}});
}

void BM_RebuildVisibleListTwoFilters(benchmark::State& state) {
  CorvellaPDB db = Generated();
  FilterSetting& text = db.Master().filters[0];
  text.active = 1;
  text.field = kName;
  text.SetLowerText("OR");
  FilterSetting& range = db.Master().filters[1];
  range.active = 1;
  range.field = kAmount;
  // The bounds are stored unsigned, so -500 is kept as its 32-bit pattern, 4294966796.
  range.lowerNumber = static_cast<std::uint32_t>(-500);
  range.upperNumber = 500;
  db.Master().filterFlags = MasterRecord::kCombineWithOr;
  VisibleRecordList visible;
  // The database gets a pointer to the list and refills it on each rebuild, so the list must stay
  // alive through the loop. The counter below reports its size after the last rebuild.
  db.AttachVisibleList(&visible);
  for (auto _ : state) {
    db.RebuildVisibleList();
    benchmark::DoNotOptimize(visible.data());
  }
  state.counters["visible"] = static_cast<double>(visible.size());
}

void BM_FindAllFieldsNoMatch(benchmark::State& state) {
  CorvellaPDB db = Generated();
  // No syllable or item text contains a z, so nothing can match and the search has to go through
  // all the records.
  db.Master().SetFindText("zzqx");
  db.Master().findField = 255;
  for (auto _ : state) {
    // Reset on each pass so that no search starts with results left by the one before.
    int record = -1, slot = 0;
    benchmark::DoNotOptimize(db.Find(0, 0, record, slot, nullptr, false));
  }
}

void BM_RecalculateRunningTotal(benchmark::State& state) {
  CorvellaPDB db = Generated();
  for (auto _ : state) benchmark::DoNotOptimize(db.Recalculate(0));
}

BENCHMARK(BM_SortTextKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDateKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortThreeKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildVisibleListTwoFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllFieldsNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateRunningTotal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella

// Expands to main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
