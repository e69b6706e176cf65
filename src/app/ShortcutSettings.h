#pragma once
// What the shortcut file holds: the scheme chosen and the commands whose keys differ from it.

#include <string>
#include <utility>
#include <vector>

#include "app/ShortcutSchemes.h"

namespace corvella {

struct ShortcutSettings {
  ShortcutScheme scheme = ShortcutScheme::Default;
  // Command name and its keys in place of the scheme's (none: the command has no key), in
  // the order of the file.
  std::vector<std::pair<std::string, std::vector<std::string>>> changed;

  bool operator==(const ShortcutSettings&) const = default;
};

}  // namespace corvella
