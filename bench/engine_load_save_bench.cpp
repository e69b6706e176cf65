// Loading and saving a full database (65,000 records of mixed field types), compared with
// copying the same file.  The database file is generated once into the temporary folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/CorvellaPDB.h"

namespace {

using corvella::CorvellaPDB;
using corvella::FieldType;

// A scratch folder removed when the program ends.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    auto folder =
        std::filesystem::temp_directory_path() / ("corvella-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    path = folder.string();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::string& Folder() {
  static const ScratchFolder folder;
  return folder.path;
}

// A database of every common field type, saved once.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    std::string file = Folder() + "/big.pdb";
    CorvellaPDB db;
    db.InitMasterRecord();
    const FieldType types[] = {FieldType::Text,     FieldType::Integer, FieldType::Float,
                               FieldType::Date,     FieldType::Time,    FieldType::PopUp,
                               FieldType::CheckBox, FieldType::Note,    FieldType::Unique};
    for (int slot = 0; slot < 9; ++slot) db.Field(slot).type = types[slot];
    for (const char* item : {"red", "green", "blue"}) {
      db.SetPopupItemText(item, 5, db.GetPopupItemCount(5));
    }
    corvella::EditBuffer buffer = db.NewEditBuffer();
    for (int r = 0; r < CorvellaPDB::kMaxRecords; ++r) {
      buffer.SetText(0, "Customer name " + std::to_string(r));
      buffer.SetText(1, std::to_string(r * 7 - 1000));
      buffer.SetText(2, std::to_string(r) + ".25");
      buffer.SetNumber(3, 35064 + static_cast<std::uint32_t>(r % 3000));
      buffer.SetNumber(4, static_cast<std::uint32_t>(r % 24) << 16);
      buffer.SetByte(5, static_cast<std::uint8_t>(r % 3));
      buffer.SetByte(6, static_cast<std::uint8_t>(r % 2));
      buffer.SetText(7, "A note of a few words that stands for a typical remark\nline two " +
                            std::to_string(r));
      db.AssignUniqueNumbers(buffer);
      int index = CorvellaPDB::kNewRecord;
      db.StoreRecord(index, buffer, false);
    }
    db.SetFileName(file);
    if (!db.SaveToFile()) std::abort();
    return file;
  }();
  return path;
}

void BM_CopyFile(benchmark::State& state) {
  const std::string& source = DatabaseFile();
  const std::string target = Folder() + "/copy.pdb";
  for (auto _ : state) {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(source)));
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);

// A save flushes the new file to the disk before it replaces the old one, so that a crash
// cannot leave an empty or partial database behind; the copy that does the same.
void BM_CopyFileAndFlush(benchmark::State& state) {
  const std::string& source = DatabaseFile();
  const std::string target = Folder() + "/copy.pdb";
  for (auto _ : state) {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("flush failed");
    if (fd >= 0) ::close(fd);
  }
}
BENCHMARK(BM_CopyFileAndFlush)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  const std::string& source = DatabaseFile();
  for (auto _ : state) {
    CorvellaPDB db;
    if (!db.LoadFromFile(source)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(db.GetRecordCount());
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  CorvellaPDB db;
  if (!db.LoadFromFile(DatabaseFile())) state.SkipWithError("load failed");
  db.SetFileName(Folder() + "/saved.pdb");
  for (auto _ : state) {
    if (!db.SaveToFile()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_LoadAndSave(benchmark::State& state) {
  const std::string& source = DatabaseFile();
  const std::string target = Folder() + "/loadsave.pdb";
  for (auto _ : state) {
    CorvellaPDB db;
    if (!db.LoadFromFile(source)) state.SkipWithError("load failed");
    db.SetFileName(target);
    if (!db.SaveToFile()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_LoadAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
