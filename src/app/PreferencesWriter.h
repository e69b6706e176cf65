#pragma once
// The text of the preferences file, line for line in its fixed order.

#include <string>
#include <string_view>

#include "app/Preferences.h"
#include "engine/FormatSettings.h"

namespace corvella {

class PreferencesWriter {
 public:
  // Longest line the reader takes in one piece; longer lines would be read back as
  // several lines, so every written line is cut to this length.
  static constexpr std::size_t kMaxLineLength = 1023;

  // The whole file.  Texts are cut at their first CR, LF or NUL (the reader stops there
  // too), so no stored name can start a line of its own.
  static std::string Format(const Preferences& preferences, const FormatSettings& formats,
                            std::string_view lineEnd);
  // The text after "PLUGIN ACTIONa #n=" without the line end.
  static std::string FormatAction(const PlugInAction& action);
};

}  // namespace corvella
