// Arbitrary bytes as a preferences file: reading must not crash, and whatever it reads
// must be a state the rest of the program can use and write back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/PreferencesFile.h"
#include "app/PreferencesReader.h"
#include "app/PreferencesWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvella;
  Preferences prefs;
  FormatSettings formats;
  PreferencesFile::ResetPreferences(prefs, formats);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PreferencesReader::Read(in, prefs, formats, ScreenSettings::Apply);

  if (prefs.csvSeparator == '\0') __builtin_trap();
  if (formats.dateFormat < 0 || formats.dateFormat >= FormatSettings::kDateFormatCount) {
    __builtin_trap();
  }
  if (formats.timeFormat < 0 || formats.timeFormat >= FormatSettings::kTimeFormatCount) {
    __builtin_trap();
  }
  if (prefs.window.height < 21 || prefs.window.width < 21) __builtin_trap();
  for (const PlugInSlot& slot : prefs.plugIns) {
    if (slot.name.size() > PlugInSlot::kMaxName) __builtin_trap();
  }

  // Every written line fits in one piece, so the file reads back with as many lines.
  const std::string text = PreferencesWriter::Format(prefs, formats, "\n");
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos || end - start > PreferencesWriter::kMaxLineLength) {
      __builtin_trap();
    }
    start = end + 1;
  }
  Preferences again;
  FormatSettings againFormats;
  std::istringstream back(text);
  PreferencesReader::Read(back, again, againFormats, ScreenSettings::Apply);
  return 0;
}
