#pragma once
// The restriction of a view opened from a Link field of another database: only records
// whose value in slot equals linkValue belong to it.  New records of such a view get a
// Linked value built from linkValue, tag and parentText.

#include <array>
#include <cstdint>
#include <string>

#include "engine/FieldType.h"

namespace corvella {

struct LinkRestriction {
  int slot = -1;  // the Linked slot of this database; outside 0..29 = no restriction
  std::uint32_t linkValue = 0;
  std::array<std::uint8_t, kRecordTagSize> tag{};  // the linking record's tag
  std::string parentText;                          // the text shown from the linking record

  bool HasSlot() const { return slot >= 0 && slot < kFieldSlots; }
};

// A link request handed back to a record editor: a LinkInfo ("A", link number, tag,
// shown text) addressed to one Linked slot.  Emptied once used.
struct PendingLinkRequest {
  int slot = -1;
  std::string linkInfo;
};

// A value picked from a DB Popup, addressed to one slot.  Emptied once used.
struct PendingPopupValue {
  int slot = -1;
  std::string text;
};

}  // namespace corvella
