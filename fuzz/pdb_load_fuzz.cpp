// Feeds arbitrary bytes to the database loader, reads every value, then saves the result
// and checks that saving what was loaded is stable: loading the saved file and saving it
// again gives the same bytes (dates aside), once nothing is pending.  A recalculation may
// leave a resort pending (a record it could not store), as the format allows; the next load
// does that work, so a file saved with work pending may change once more.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/CorvellaPDB.h"

namespace {

void TouchEveryValue(corvella::CorvellaPDB& db) {
  const int records = std::min(db.GetRecordCount(), 64);
  for (int r = 0; r < records; ++r) {
    for (int slot = 0; slot < corvella::kFieldSlots; ++slot) {
      std::string text;
      db.GetFieldText(r, slot, text, -1, true, r % 2 == 0);
    }
    if (auto buffer = db.CreateEditBuffer(r)) {
      int index = r;
      db.StoreRecord(index, *buffer, false);
    }
  }
  if (db.GetRecordCount() > 0) db.GetLinkInfo(0, 0);
}

bool HasPendingWork(corvella::CorvellaPDB& db) {
  return db.Master().resortPending != 0 || db.Master().recalculationPending != 0;
}

bool SameApartFromDates(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i >= 36 && i < 44) continue;
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzing::ScratchPath("in.pdb");
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  corvella::CorvellaPDB fromFile;
  bool loaded = fromFile.LoadFromFile(input);
  std::remove(input.c_str());

  corvella::CorvellaPDB fromMemory;
  if (fromMemory.LoadFromBytes({data, size}, "memory.pdb") != loaded) __builtin_trap();
  if (!loaded) return 0;

  TouchEveryValue(fromFile);
  const std::string output = fuzzing::ScratchPath("out.pdb");
  fromFile.SetFileName(output);
  if (!fromFile.SaveToFile()) __builtin_trap();

  corvella::CorvellaPDB reloaded;
  if (!reloaded.LoadFromFile(output)) __builtin_trap();
  std::remove(output.c_str());
  if (reloaded.GetRecordCount() != fromFile.GetRecordCount()) __builtin_trap();
  std::vector<std::uint8_t> previous = fromFile.SaveToBytes();
  bool pending = HasPendingWork(fromFile);
  std::unique_ptr<corvella::CorvellaPDB> again;
  corvella::CorvellaPDB* current = &reloaded;
  for (int round = 0;; ++round) {
    std::vector<std::uint8_t> next = current->SaveToBytes();
    if (SameApartFromDates(previous, next)) break;
    // A difference is the pending work done; twice more is enough for any of it.
    if (!pending || round == 2) __builtin_trap();
    pending = HasPendingWork(*current);
    again = std::make_unique<corvella::CorvellaPDB>();
    if (!again->LoadFromBytes(next, "again.pdb")) __builtin_trap();
    if (again->GetRecordCount() != fromFile.GetRecordCount()) __builtin_trap();
    current = again.get();
    previous = std::move(next);
  }
  return 0;
}
