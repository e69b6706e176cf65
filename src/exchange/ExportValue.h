#pragma once
// The text that every export writes for one stored value: Check-Box as 1 or 0, Pop-Up as
// its item text, dates and times in the current formats, Link as its number and Linked as
// its shown text or its link number.  Image and Heading values have no text (the exports
// that show pictures read the picture themselves), and an empty stored value gives an
// empty text whatever the type.

#include <span>
#include <string>
#include <string_view>

#include "engine/CorvellaPDB.h"
#include "engine/ValueBytes.h"

namespace corvella {

// Text, Note, DB Popup and Float values: a value present and not empty is its own text,
// the stored bytes up to the first zero byte.
bool IsTextAsStored(FieldType type);

// False when the record holds no bytes for the slot (a damaged record): out is then empty
// and the caller counts the value as not obtained.  maxChars < 0 leaves the text whole.
bool GetExportValueText(const CorvellaPDB& database, int recordIndex, int slot, int maxChars,
                        bool linkedAsShownValue, std::string& out);

// The same text for exports that read all values of a record in one walk: values are those
// of record.  text points into the record for stored texts and into scratch otherwise; it
// is never cut.
bool GetExportValueText(const CorvellaPDB& database, std::span<const std::uint8_t> record,
                        const RecordValues& values, int slot, bool linkedAsShownValue,
                        std::string& scratch, std::string_view& text);

// The stored 160 x 100 picture of an Image slot when it is present and not blank (its
// first byte set); an empty span otherwise.  Points into the database's record bytes.
std::span<const std::uint8_t> GetExportPicture(const CorvellaPDB& database, int recordIndex,
                                               int slot);
// The same for an Image value already found.
std::span<const std::uint8_t> ExportPictureOf(std::span<const std::uint8_t> value);

}  // namespace corvella
