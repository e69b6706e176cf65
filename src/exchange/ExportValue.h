#pragma once
// The text that every export writes for one stored value: Check-Box as 1 or 0, Pop-Up as
// its item text, dates and times in the current formats, Link as its number and Linked as
// its shown text or its link number.  Image and Heading values have no text (the exports
// that show pictures read the picture themselves), and an empty stored value gives an
// empty text whatever the type.

#include <span>
#include <string>

#include "engine/CorvellaPDB.h"

namespace corvella {

// False when the record holds no bytes for the slot (a damaged record): out is then empty
// and the caller counts the value as not obtained.  maxChars < 0 leaves the text whole.
bool GetExportValueText(const CorvellaPDB& database, int recordIndex, int slot, int maxChars,
                        bool linkedAsShownValue, std::string& out);

// The stored 160 x 100 picture of an Image slot when it is present and not blank (its
// first byte set); an empty span otherwise.  Points into the database's record bytes.
std::span<const std::uint8_t> GetExportPicture(const CorvellaPDB& database, int recordIndex,
                                               int slot);

}  // namespace corvella
