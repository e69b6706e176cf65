// How long the user list and a folder query take over a registry file of realistic and of
// large size: every folder query reads a fresh list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "handheld/AllUserData.h"
#include "handheld/HandheldFolders.h"
#include "handheld/RegistryDocument.h"
#include "handheld/RegistryFile.h"

namespace {

namespace fs = std::filesystem;

// A registry text with the Palm keys, `partners` partners and `filler` unrelated keys.
std::string RegistryText(const std::string& root, int partners, int filler) {
  std::string text =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
      "\"Path\"=\"" +
      root +
      "/palm\"\n\n"
      "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella\\ActiveSync]\n"
      "\"DesktopDatabaseDir\"=\"" +
      root + "/desk\"\n\n";
  // Ends in an open key name: the loop adds the partner's number and closes the bracket in three
  // ways, giving the partner's own key and two keys below it.
  const std::string base =
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners\\P";
  for (int i = 0; i < partners; ++i) {
    std::string p = base + std::to_string(i);
    text += p + "]\n\"DisplayName\"=\"Pocket_" + std::to_string(i) + "\"\n\n" + p +
            "\\Services\\Synchronization]\n\"Briefcase Path\"=\"" + root + "/b" +
            std::to_string(i) + "\"\n\n" + p +
            "\\Services\\Synchronization\\Objects\\File]\n\"Disabled\"=dword:00000000\n\n";
  }
  for (int i = 0; i < filler; ++i)
    text += "[HKEY_CURRENT_USER\\Software\\Vendor\\App" + std::to_string(i) +
            "]\n\"Setting\"=\"some value\"\n\"Count\"=dword:0000002a\n\n";
  return text;
}

// Owns the test files for one benchmark run. The folder is named after the process alone, so two
// objects alive at once would share it and the first one destroyed would delete the other's files.
class RegistryFolder {
 public:
  RegistryFolder(int partners, int filler, bool settled) {
    root_ = fs::temp_directory_path() / ("corvella-bench-" + std::to_string(getpid()));
    fs::create_directories(root_ / "palm");
    std::ofstream(root_ / "registry.reg") << RegistryText(root_.string(), partners, filler);
    // Ten Palm users.
    std::string users(13, '\0');
    // The first byte holds the number of users and has to match the number of entries the loop
    // adds.
    users[0] = 10;
    for (int i = 0; i < 10; ++i) {
      // Built from a list of characters because a string literal would end at the first zero byte.
      // Each 4 is the length of the name after it, such as "Use3" and "Dir3" for i = 3. One digit
      // is added per name, so the loop cannot go past ten users without changing the lengths. The
      // last byte needs its cast because 0x80 does not fit a signed char.
      users += std::string{static_cast<char>(i),
                           0,
                           0,
                           0,
                           4,
                           'U',
                           's',
                           'e',
                           static_cast<char>('0' + i),
                           4,
                           'D',
                           'i',
                           'r',
                           static_cast<char>('0' + i),
                           0,
                           0x01,
                           static_cast<char>(0x80)};
    }
    std::ofstream(root_ / "palm" / "users.dat", std::ios::binary) << users;
    // A registry file is normally long settled; a freshly written one is read on every query.
    if (settled) std::this_thread::sleep_for(std::chrono::milliseconds(2200));
  }
  ~RegistryFolder() { fs::remove_all(root_); }
  fs::path File() const { return root_ / "registry.reg"; }
  std::string Root() const { return root_.string(); }

 private:
  fs::path root_;
};

void BM_BuildUserList(benchmark::State& state) {
  // Made before the timed loop, so writing the files and waiting for them to settle are not
  // measured. The wait does lengthen the whole run, because the library may call this function
  // several times to find its iteration count.
  RegistryFolder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                        state.range(2) != 0);
  // One registry object serves all the passes while the user list is built anew in each, so
  // whatever the object keeps between queries shows in the times. Declared after the folder, it is
  // destroyed before the files are removed.
  corvella::RegistryFile registry(folder.File());
  for (auto _ : state) {
    corvella::AllUserData users(registry);
    benchmark::DoNotOptimize(users.GetNumUsers());
  }
}
// Arguments: partners, unrelated keys, settled file (1) or one just written (0).
BENCHMARK(BM_BuildUserList)
    ->Args({2, 20, 1})
    ->Args({2, 20, 0})
    ->Args({50, 20, 1})
    ->Args({50, 20, 0})
    ->Args({2, 5000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_FindUserNameForPath(benchmark::State& state) {
  RegistryFolder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  corvella::RegistryFile registry(folder.File());
  corvella::HandheldFolders folders(registry);
  // Pocket_1 is the display name of the second partner, so the registry needs at least two; both
  // argument sets below meet that.
  const std::string path = folder.Root() + "/desk/Pocket_1/Stock.pdb";
  for (auto _ : state) benchmark::DoNotOptimize(folders.FindUserNameForPath(path));
}
BENCHMARK(BM_FindUserNameForPath)->Args({2, 20})->Args({50, 20})->Unit(benchmark::kMicrosecond);

void BM_ParseRegistryText(benchmark::State& state) {
  // Parses text held in memory, so neither file access nor settling plays a part. The partners
  // stay at 50 and the argument changes only the number of unrelated keys.
  const std::string text = RegistryText("/home/me", 50, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(corvella::RegistryDocument::Parse(text));
  // Text size times passes gives bytes per second, which lets the small and the large text be
  // compared directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseRegistryText)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
