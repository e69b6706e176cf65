/*
 * Normalises typed numbers by parsing the text and formatting the value again, so the editor shows
 * what will actually be stored.
 */
#include "app/FieldEntryText.h"

#include <algorithm>

namespace corvella {

std::string IntegerEntryText(const std::string& text) {
  return std::to_string(ReadWholeNumber(text));
}

std::string FloatEntryText(const std::string& text, int decimalPlaces,
                           const FormatSettings& formats) {
  return formats.FormatNumber(formats.ParseNumber(text), std::clamp(decimalPlaces, 0, 4));
}

}  // namespace corvella
