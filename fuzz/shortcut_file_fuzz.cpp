// Arbitrary bytes as the shortcut file: reading must not crash, what it reads must give
// every command keys that no other command shares, and it must write back as it was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ShortcutBindings.h"
#include "app/ShortcutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvella;
  const ShortcutSettings settings =
      ShortcutFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (settings.changed.size() > ShortcutFile::kMaxCommands) __builtin_trap();
  if (ShortcutFile::Parse(ShortcutFile::Format(settings)) != settings) __builtin_trap();

  std::vector<std::string> commands;
  for (const auto& command : ShortcutSchemes::Commands()) commands.push_back(command.name);
  const ShortcutBindings bindings = ShortcutBindings::FromSettings(commands, settings);
  for (const std::string& command : commands) {
    for (const std::string& key : bindings.KeysOf(command)) {
      if (ShortcutKeys::Check(key) != ShortcutKeys::Refusal::None) __builtin_trap();
      if (!bindings.HolderOf(key, command).empty()) __builtin_trap();
    }
  }
  return 0;
}
