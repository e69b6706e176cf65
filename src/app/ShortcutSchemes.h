#pragma once
// The two ready sets of keys for the program's commands: "Default", the program's own keys
// (Ctrl+F Preferences, Ctrl+L Close, Ctrl+F1 to Ctrl+F5 the reopen list) with the desktop's
// usual keys where the program has none (Ctrl+Q Exit, F3 Find Again, F2 and Delete in the
// grid), and "Desktop standard", the keys of the Linux desktop's programs (Ctrl+F Find,
// Ctrl+, Preferences, Ctrl+W Close, F5 Reload).  Commands are named as the frame's actions
// are; a command listed here that no window has yet keeps its place (its keys are kept free
// for it until it comes).

#include <optional>
#include <string>
#include <vector>

namespace corvella {

enum class ShortcutScheme { Default, DesktopStandard };

class ShortcutSchemes {
 public:
  struct Command {
    std::string name;
    std::vector<std::string> defaultKeys;
    std::vector<std::string> desktopKeys;
  };

  // Every command that has or may have keys, in the order the menus show them.
  static const std::vector<Command>& Commands();
  // The command's keys in the scheme, primary first; none for a command not listed.
  static std::vector<std::string> KeysOf(ShortcutScheme scheme, const std::string& command);
  // The scheme's name as the shortcut file stores it ("Default", "Desktop standard").
  static const char* Name(ShortcutScheme scheme);
  static std::optional<ShortcutScheme> FromName(const std::string& name);
};

}  // namespace corvella
