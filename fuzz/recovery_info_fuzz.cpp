// Arbitrary bytes as a recovery copy's side file (what its original was, how many records and
// changes it holds, what its editors had typed): reading must not crash, every editor's field
// it keeps names a field slot, and what it reads writes back and reads again as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/RecoveryCopyInfo.h"
#include "engine/FieldType.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvella;
  const RecoveryCopyInfo info =
      RecoveryCopyInfo::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (info.records < -1 || info.changes < 0) __builtin_trap();
  for (const RecoveryCopyInfo::EditorTyping& editor : info.editors) {
    for (const auto& [slot, value] : editor.fields) {
      if (slot < 0 || slot >= kFieldSlots || value.size() > size / 2) __builtin_trap();
    }
  }
  if (RecoveryCopyInfo::Parse(info.Text()) != info) __builtin_trap();
  return 0;
}
