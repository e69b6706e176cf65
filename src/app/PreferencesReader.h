#pragma once
// Reads the preferences file into Preferences and FormatSettings.
//
// The file is read in pieces of at most 1,023 characters (a longer line becomes several
// lines).  Section lines ("[...") are skipped; a line ends at its first CR, LF or NUL.
// Each line is searched, letter case ignored, for a fixed list of keys in a fixed order;
// the first key found anywhere in the line decides what the line sets, even when it sits
// inside a file name.  Lines without a key are ignored.

#include <istream>
#include <string>

#include "app/Preferences.h"
#include "engine/FormatSettings.h"

namespace corvella {

class PreferencesReader {
 public:
  static constexpr std::size_t kPieceLength = 1023;

  // Reads every line of `in` and then applies the after-reading rules (see Finish).
  static void Read(std::istream& in, Preferences& preferences, FormatSettings& formats,
                   ScreenSettings screen);
  // The rules that hold whether or not a file was read: an empty separator becomes ",",
  // the three option boxes are on exactly when their lines were read, and format codes
  // the lists do not offer become 0.
  static void Finish(Preferences& preferences, FormatSettings& formats, bool sawTray,
                     bool sawAutoInstall, bool sawAutoSave);

  // One line (already cut at CR/LF).  The three flags report the option lines.
  struct OptionLines {
    bool tray = false;
    bool autoInstall = false;
    bool autoSave = false;
  };
  static void ReadLine(const std::string& line, Preferences& preferences,
                       FormatSettings& formats, ScreenSettings screen, OptionLines& seen);
  // The action line rule for action number `action` (1..4): slot from the number after
  // "#", kind and texts from the words and brace groups of the line.
  static void ReadActionLine(const std::string& line, int action, PlugInSlots& plugIns);
};

}  // namespace corvella
