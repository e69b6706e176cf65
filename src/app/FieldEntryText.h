#pragma once
// What a number typed into the record editor becomes: the text the editor shows again and
// stores in the record's Integer or Float value.

#include <string>

#include "engine/FormatSettings.h"

namespace corvella {

// The leading whole number of the text (optional sign, digits; anything else gives 0),
// written in decimal: "12ab" gives "12", "ab" gives "0".
std::string IntegerEntryText(const std::string& text);

// The number the text reads as (a comma is the decimal point when the formats use the
// comma) with the field's decimal places, "3,5" with 2 places giving "3,50".  Places
// outside 0..4, which the field editor never stores, count as the nearest of them.
std::string FloatEntryText(const std::string& text, int decimalPlaces,
                           const FormatSettings& formats);

}  // namespace corvella
