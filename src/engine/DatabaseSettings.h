#pragma once
// Everything of a database that is not its list of records: the container header, the
// master record with its container attributes, and the 30 popup lists.  Small, so a change
// step takes a copy when it begins and keeps it only when the step changed it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/FieldType.h"
#include "engine/MasterRecord.h"
#include "engine/PdbHeader.h"
#include "engine/PopupList.h"

namespace corvella {

struct DatabaseSettings {
  PdbHeader header;
  MasterRecord master;
  std::uint8_t masterAttributes = 0;
  std::uint32_t masterUniqueId = 0;
  std::array<PopupList, kFieldSlots> popups{};

  bool operator==(const DatabaseSettings&) const = default;
  // About how much memory a copy takes, in bytes.
  std::size_t Cost() const;
};

}  // namespace corvella
