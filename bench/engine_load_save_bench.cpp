// Loading and saving a full database (65,000 records of mixed field types), compared with
// copying the same file.  The database file is generated once into a scratch folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "BigDatabase.h"
#include "app/BulkHeap.h"
#include "engine/CorvellaPDB.h"

namespace {

using corvella::CorvellaPDB;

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

// The shared benchmark database, saved once.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    std::string file = Folder() + "/big.pdb";
    if (!corvella::bench::WriteBigDatabase(file, CorvellaPDB::kMaxRecords)) std::abort();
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

int main(int argc, char** argv) {
  // The heap as the program prepares it: a load then reuses the memory a freed database
  // gave back instead of touching fresh pages.
  corvella::PrepareHeapForBulkData();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
