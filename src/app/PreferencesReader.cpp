/*
 * Turns the text of the preferences file into values. Read cuts the input into pieces and hands
 * them to ReadLine, which looks for the first known key word and stores the value; plug-in action
 * lines go on to ReadActionLine. Three options are set by the mere presence of their line, so they
 * are collected in an OptionLines and applied by Finish, which has to run last. Other values
 * without a line keep what they held, so defaults come from a reset made before reading.
 */
#include "app/PreferencesReader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace corvella {
namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII-only, so that the C locale cannot change which lines match.
std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), AsciiUpper);
  return text;
}

// A line and its upper-case copy, for the case-blind searches.
struct Line {
  // A reference, not a copy: the string must outlive the Line.
  const std::string& text;
  std::string upper;

  explicit Line(const std::string& line) : text(line), upper(UpperCase(line)) {}
  bool Has(std::string_view word) const { return upper.find(word) != std::string::npos; }
  // Everything after the first "=" (empty when there is none).
  std::string Value() const {
    // Later "=" signs belong to the value: "HISTORY FILE #2=/a=b" gives "/a=b".
    const auto equals = text.find('=');
    return equals == std::string::npos ? std::string() : text.substr(equals + 1);
  }
  // The whole number after the first "#"; false when the line has no "#".
  bool NumberAfterHash(int& number) const {
    const auto hash = text.find('#');
    if (hash == std::string::npos) return false;
    number = ReadWholeNumber(text.substr(hash + 1));
    return true;
  }
};

enum class Key {
  UseQuotes, FieldNames, WithinFilters, ExportUsing, FontName, FontStyle, FontSize,
  MainForm, InputCsv, DatabaseName, HasNames, ImportUsing, ExportLinkedAs, MinimizeToTray,
  AutoInstall, AutoSave, CsvSeparator, DateFormat, TimeFormat, NumericFormat, DontRemind,
  HistoryFile, PlugInName, PlugInAction1, PlugInAction2, PlugInAction3, PlugInAction4,
  CsvEncoding, UndoMemory,
};

// The words must be upper case, because they are searched in the upper-case copy of the line.
struct KeyWord {
  std::string_view word;
  Key key;
};

// Searched in this order; the first one found in the line decides.
constexpr std::array<KeyWord, 29> kKeys = {{
    {"USE QUOTES=", Key::UseQuotes},
    {"FIELD NAMES=", Key::FieldNames},
    {"WITHIN FILTERS=", Key::WithinFilters},
    {"EXPORT USING=", Key::ExportUsing},
    {"FONT NAME=", Key::FontName},
    {"FONT STYLE=", Key::FontStyle},
    {"FONT SIZE=", Key::FontSize},
    {"MAIN FORM", Key::MainForm},
    {"INPUT CSV=", Key::InputCsv},
    {"DATABASE NAME=", Key::DatabaseName},
    {"HAS NAMES=", Key::HasNames},
    {"IMPORT USING=", Key::ImportUsing},
    {"EXPORT LINKED AS=", Key::ExportLinkedAs},
    {"MINIMIZE TO SYSTEM TRAY", Key::MinimizeToTray},
    {"AUTOINSTALL TO USER", Key::AutoInstall},
    {"AUTO SAVE FILES", Key::AutoSave},
    {"CSV SEPARATOR", Key::CsvSeparator},
    {"DATE FORMAT", Key::DateFormat},
    {"TIME FORMAT", Key::TimeFormat},
    {"NUMERIC FORMAT", Key::NumericFormat},
    {"DON'T REMIND ON INSTALL", Key::DontRemind},
    {"HISTORY FILE #", Key::HistoryFile},
    {"PLUGIN NAME", Key::PlugInName},
    {"PLUGIN ACTION1", Key::PlugInAction1},
    {"PLUGIN ACTION2", Key::PlugInAction2},
    {"PLUGIN ACTION3", Key::PlugInAction3},
    {"PLUGIN ACTION4", Key::PlugInAction4},
    {"CSV ENCODING=", Key::CsvEncoding},  // added last: older keys keep their order
    {"UNDO MEMORY MB=", Key::UndoMemory},
}};

// Whatever does not contain "FALSE" counts as true, an empty value included.
bool ValueIsTrue(const Line& line) { return UpperCase(line.Value()).find("FALSE") == std::string::npos; }
int OrderOf(const Line& line) {
  // Without "FIELDORDER" the answer is 1, physical order, also for an empty value.
  return UpperCase(line.Value()).find("FIELDORDER") != std::string::npos ? 0 : 1;
}

// The number after the index-th "{" of the line (0 when there are fewer).
int NumberInBraces(const std::string& text, int index) {
  // npos marks that no brace was found yet. For "{10}{20}" and index 1, the first search finds
  // position 0, the second starts at 1 and finds 4, and the number is read from "20}".
  std::size_t at = std::string::npos;
  for (int i = 0; i <= index; ++i) {
    at = text.find('{', at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return 0;
  }
  return ReadWholeNumber(text.substr(at + 1));
}

// The text inside the brace group that starts at or after `from`; inner balanced braces
// are kept.  An unclosed group runs to the end of the line.  `from` moves past the group.
// Empty (and `from` at the end) when there is no group.
std::string BraceGroup(const std::string& text, std::size_t& from) {
  const auto open = text.find('{', from);
  if (open == std::string::npos) {
    from = text.size();
    return {};
  }
  // Depth counts the open braces. In "{a {b} c}{d}" it rises to 2 at the inner brace and reaches 0
  // at position 8, which gives "a {b} c" and leaves `from` at 9, ready for the next group.
  int depth = 1;
  std::size_t i = open + 1;
  for (; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) break;
  }
  from = i < text.size() ? i + 1 : text.size();
  return text.substr(open + 1, i - open - 1);
}

// Text after the first "{" up to the next "}" (or the end of the line).
std::string FirstBracedFile(const std::string& text) {
  // Unlike BraceGroup this does not count nested braces; the first "}" ends the name.
  const auto open = text.find('{');
  if (open == std::string::npos) return {};
  const auto close = text.find('}', open + 1);
  return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::string Capped(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

}  // namespace

// Fills one action from its line. The kind word decides which fields are written; the others keep
// their earlier values. A line without a usable slot or action number changes nothing.
void PreferencesReader::ReadActionLine(const std::string& text, int actionNumber,
                                       PlugInSlots& plugIns) {
  const Line line(text);
  int slot = 0;
  if (!line.NumberAfterHash(slot)) return;  // no slot number at all
  // Slots are numbered from 1 in the file and 0 is taken as 1, so "#0" and "#1" both reach
  // plugIns[0], and "#3" reaches plugIns[2].
  if (slot == 0) slot = 1;
  if (slot < 1 || slot > kPlugInSlotCount) return;
  // ReadLine passes numbers up to 4; one beyond kActionCount must not index the array.
  if (actionNumber < 1 || actionNumber > PlugInSlot::kActionCount) return;
  PlugInAction& action = plugIns[slot - 1].actions[actionNumber - 1];

  // The kind words are tried from top to bottom and the first one present wins, so their order
  // matters.
  if (line.Has("DO NOTHING")) {
    action.kind = PlugInKind::DoNothing;
  } else if (line.Has("EXPORT ")) {
    action.kind = PlugInKind::ExportRecords;
    // The flags are assigned from presence, so a word that is absent switches its flag off.
    action.fieldNames = line.Has("FIELDNAMES");
    action.physicalOrder = line.Has("PHYSICAL ORDER");
    action.filtered = line.Has("FILTERED");
    action.quotes = line.Has("QUOTES");
  } else if (line.Has("IMPORT ")) {
    action.kind = PlugInKind::ImportRecords;
    action.fieldNames = line.Has("FIELDNAMES");
    action.physicalOrder = line.Has("PHYSICAL ORDER");
    // With no mode word the import makes a new database, the one mode that PlugInRunner carries
    // out without an active database.
    action.importMode = line.Has("NEW DATABASE") ? CsvImportMode::NewDatabase
                        : line.Has("REPLACING")  ? CsvImportMode::ReplaceRecords
                        : line.Has("APPENDING")  ? CsvImportMode::AppendRecords
                                                 : CsvImportMode::NewDatabase;
  } else if (line.Has("RUN EXTERNAL")) {
    action.kind = PlugInKind::RunExternal;
    // Both calls share `from`, so the second goes on behind the first group: "{sort}{-u}" gives
    // the command "sort" and the parameters "-u". With one group the parameters are empty.
    std::size_t from = 0;
    action.command = BraceGroup(text, from);
    action.parameters = BraceGroup(text, from);
    // Returns before the file is read, as the first braces hold the command here.
    return;
  } else if (line.Has("SAVE CURRENT FILE")) {
    action.kind = PlugInKind::SaveCurrentFile;
  } else if (line.Has("LOAD NEW FILE")) {
    action.kind = PlugInKind::LoadFile;
  } else if (line.Has("RELOAD FILE")) {
    action.kind = PlugInKind::ReloadFile;
    return;
  } else if (line.Has("CLOSE FILE")) {
    action.kind = PlugInKind::CloseFile;
    return;
  } else {
    return;  // no action word: the action stays as it was
  }
  // Export, import, save and load arrive here and take their file from the first braces; without
  // braces it becomes empty.
  if (action.kind != PlugInKind::DoNothing) action.file = FirstBracedFile(text);
}

// Stores what one line says. The first entry of kKeys found anywhere in the line picks the case,
// and a line with no known word is ignored. Window lines count only when `screen` is Apply.
void PreferencesReader::ReadLine(const std::string& text, Preferences& p, FormatSettings& formats,
                                 ScreenSettings screen, OptionLines& seen) {
  const Line line(text);
  const auto found = std::find_if(kKeys.begin(), kKeys.end(),
                                  [&](const KeyWord& k) { return line.Has(k.word); });
  if (found == kKeys.end()) return;
  switch (found->key) {
    case Key::UseQuotes: p.exportDialog.useQuotes = ValueIsTrue(line); break;
    case Key::FieldNames: p.exportDialog.firstRecordFieldNames = ValueIsTrue(line); break;
    case Key::WithinFilters: p.exportDialog.exportWithinFilters = ValueIsTrue(line); break;
    case Key::ExportUsing: p.exportDialog.exportUsing = OrderOf(line); break;
    case Key::CsvEncoding:
      // An unknown name reads as the files the program always wrote.
      p.exportDialog.csvEncoding =
          CsvEncodingFromName(line.Value()).value_or(CsvEncoding::Windows1252);
      break;
    case Key::UndoMemory: {
      // A number no machine has the memory for, or none at all, reads as the default.
      const std::string value = line.Value();
      const int megabytes = ReadWholeNumber(value);
      // The digit test tells a written 0, which is valid and keeps no history, from a value with
      // no number in it. So "0" gives 0, while "abc" and 2000000, which is above the limit of
      // 1048576, both give 256.
      const bool number = value.find_first_of("0123456789") != std::string::npos;
      p.undoMemoryMegabytes = number && megabytes >= 0 && megabytes <= Preferences::kMaxUndoMemoryMegabytes
                                  ? megabytes
                                  : Preferences::kDefaultUndoMemoryMegabytes;
      break;
    }
    case Key::FontName: p.gridFont.name = line.Value(); break;
    case Key::FontStyle:
      // Styles are only ever added.
      if (line.Has("BOLD")) p.gridFont.bold = true;
      if (line.Has("UNDERLINE")) p.gridFont.underline = true;
      if (line.Has("STRIKEOUT")) p.gridFont.strikeout = true;
      if (line.Has("ITALIC")) p.gridFont.italic = true;
      break;
    case Key::FontSize: p.gridFont.pointSize = ReadWholeNumber(line.Value()); break;
    case Key::MainForm:
      if (screen != ScreenSettings::Apply) break;
      // A maximized line carries no geometry, so the position, size and hasGeometry stay as they
      // were.
      if (line.Has("MAXIMIZED")) {
        p.window.maximized = true;
        break;
      }
      p.window.maximized = false;
      p.window.hasGeometry = true;
      // The four groups come in the order top, left, height, width.
      p.window.top = NumberInBraces(text, 0);
      p.window.left = NumberInBraces(text, 1);
      p.window.height = NumberInBraces(text, 2);
      p.window.width = NumberInBraces(text, 3);
      // A missing group reads as 0 and so falls under this limit too; top and left simply stay 0.
      if (p.window.height < 21) p.window.height = WindowPlacement::kDefaultHeight;
      if (p.window.width < 21) p.window.width = WindowPlacement::kDefaultWidth;
      break;
    case Key::InputCsv: p.importDialog.csvFileName = line.Value(); break;
    case Key::DatabaseName: p.importDialog.databaseName = line.Value(); break;
    case Key::HasNames: p.importDialog.hasFieldNames = ValueIsTrue(line); break;
    case Key::ImportUsing: p.importDialog.importUsing = OrderOf(line); break;
    case Key::ExportLinkedAs:
      p.exportLinkedAs = UpperCase(line.Value()).find("SHOWVALUEFROM") != std::string::npos;
      break;
    // For these three the line itself is the setting and its value is not looked at. They are only
    // noted here, so that Finish can also switch them off when the line is absent.
    case Key::MinimizeToTray: seen.tray = true; break;
    case Key::AutoInstall: seen.autoInstall = true; break;
    case Key::AutoSave: seen.autoSave = true; break;
    case Key::CsvSeparator: {
      const std::string value = line.Value();
      // An empty value leaves '\0' as a mark, which Finish turns into a comma.
      p.csvSeparator = value.empty() ? '\0' : value[0];
      break;
    }
    // The date and time codes are stored unchecked; Finish brings them into range.
    case Key::DateFormat: formats.dateFormat = ReadWholeNumber(line.Value()); break;
    case Key::TimeFormat: formats.timeFormat = ReadWholeNumber(line.Value()); break;
    case Key::NumericFormat: formats.decimalComma = ReadWholeNumber(line.Value()) == 1; break;
    case Key::DontRemind: p.remindOnInstall = false; break;
    case Key::HistoryFile: {
      int n = -1;
      // History numbers start at 0, so "#0" to "#4" are valid, unlike the plug-in slots, which
      // start at 1.
      if (line.NumberAfterHash(n) && n >= 0 && n < Preferences::kHistorySize) {
        p.history[n] = line.Value();
      }
      break;
    }
    case Key::PlugInName: {
      int slot = -1;
      if (!line.NumberAfterHash(slot)) break;
      // The same numbering as in ReadActionLine, so that a name and its actions land in the same
      // slot.
      if (slot == 0) slot = 1;
      if (slot >= 1 && slot <= kPlugInSlotCount) {
        p.plugIns[slot - 1].name = Capped(line.Value(), PlugInSlot::kMaxName);
      }
      break;
    }
    case Key::PlugInAction1: ReadActionLine(text, 1, p.plugIns); break;
    case Key::PlugInAction2: ReadActionLine(text, 2, p.plugIns); break;
    case Key::PlugInAction3: ReadActionLine(text, 3, p.plugIns); break;
    case Key::PlugInAction4: ReadActionLine(text, 4, p.plugIns); break;
  }
}

// Applies the rules that need the whole file. It overwrites the three flags whatever they held, so
// it must run once after the last line, or with three false values when there is no file.
void PreferencesReader::Finish(Preferences& p, FormatSettings& formats, bool sawTray,
                               bool sawAutoInstall, bool sawAutoSave) {
  if (p.csvSeparator == '\0') p.csvSeparator = ',';
  p.minimizeToTray = sawTray;
  p.autoInstall = sawAutoInstall;
  p.autoSaveFiles = sawAutoSave;
  // A code the lists do not offer would give empty date or time texts everywhere (and
  // lose the values in every export); take the first entry instead.
  if (formats.dateFormat < 0 || formats.dateFormat >= FormatSettings::kDateFormatCount) {
    formats.dateFormat = 0;
  }
  if (formats.timeFormat < 0 || formats.timeFormat >= FormatSettings::kTimeFormatCount) {
    formats.timeFormat = 0;
  }
}

void PreferencesReader::Read(std::istream& in, Preferences& p, FormatSettings& formats,
                             ScreenSettings screen) {
  OptionLines seen;
  std::string piece;
  char c = 0;
  bool more = true;
  while (more) {
    // One piece: up to and including a line feed, at most kPieceLength characters.
    piece.clear();
    // Set again only after a piece was read, so an empty piece at the end of the input stops the
    // loop. A last line without a line feed is still handled.
    more = false;
    // A line longer than kPieceLength arrives as several pieces, and each is then treated as a
    // line of its own.
    while (piece.size() < kPieceLength && in.get(c)) {
      piece += c;
      if (c == '\n') break;
    }
    if (piece.empty()) break;
    more = true;
    // Section headings hold no value.
    if (piece[0] == '[') continue;
    // Cuts off the line end: "A=1\r\n" becomes "A=1". When nothing is found, npos is the larger
    // number and min keeps the full size. The explicit length 3 is needed to have the NUL
    // character in the search set.
    piece.resize(std::min(piece.size(), piece.find_first_of(std::string_view("\r\n\0", 3))));
    ReadLine(piece, p, formats, screen, seen);
  }
  Finish(p, formats, seen.tray, seen.autoInstall, seen.autoSave);
}

}  // namespace corvella
