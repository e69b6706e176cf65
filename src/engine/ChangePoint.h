#pragma once
// A point inside a running command that a cancelled command goes back to
// (CorvellaPDB::MarkChangePoint, RollBack): the settings as they were then, how far the
// open step's journal of record changes had come, and the modified flag.

#include <cstddef>

#include "engine/DatabaseSettings.h"

namespace corvella {

struct ChangePoint {
  DatabaseSettings settings;
  std::size_t journalLength = 0;
  bool modified = false;
};

}  // namespace corvella
