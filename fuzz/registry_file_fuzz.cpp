// Feeds arbitrary bytes to the registry file reader, queries it, changes a value and reads
// the changed text back: nothing may crash, and a change must read back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "handheld/RegistryDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto document = corvella::RegistryDocument::Parse(text);
  const char* key = "Software\\Palm Computing\\Pilot Desktop\\HotSync Manager";
  document.HasKey("Software");
  document.FindValue(key, "Install77");
  for (const auto& child : document.Subkeys("Software\\Microsoft\\Windows CE Services\\Partners"))
    document.HasKey(child);
  document.Subkeys("");

  if (!document.SetDword(key, "Install77", 1)) std::abort();
  if (!document.SetString("Software\\Quandrel Software\\Corvella", "CurrentPath", "/a\\b\"c"))
    std::abort();
  auto reread = corvella::RegistryDocument::Parse(document.Render());
  auto flag = reread.FindValue(key, "install77");
  auto path = reread.FindValue("software\\quandrel software\\corvella", "currentpath");
  if (!flag || flag->number != 1 || !path || path->text != "/a\\b\"c") std::abort();
  return 0;
}
