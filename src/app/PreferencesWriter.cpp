/*
 * Turns the settings into the text of the preferences file. Format goes through them in a fixed
 * order and passes each finished line to a Lines collector, which limits its length and ends it.
 * FormatAction supplies the part after the equals sign for a plug-in action, and Format calls it
 * for every slot and action. Free texts such as file names and commands go through SingleLine
 * first. The result is handed back as one string; no file is touched here.
 */
#include "app/PreferencesWriter.h"

#include <algorithm>

namespace corvella {
namespace {

// The explicit length 3 keeps the NUL among the characters searched for; a plain literal would end
// before it. If none is found, npos makes substr return the whole text. "a.csv\nFONT SIZE=9"
// becomes "a.csv".
std::string SingleLine(const std::string& text) {
  return text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3)));
}

const char* TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }
const char* Order(int value) { return value != 0 ? "PHYSICALORDER" : "FIELDORDER"; }

class Lines {
 public:
  // Only a view is kept, so the characters of lineEnd must outlive this object.
  explicit Lines(std::string_view lineEnd) : lineEnd_(lineEnd) {}

  void Add(std::string line) {
    // The cut comes before the line end is added, so even a shortened line is still properly
    // ended.
    if (line.size() > PreferencesWriter::kMaxLineLength) {
      line.resize(PreferencesWriter::kMaxLineLength);
    }
    text_ += line;
    text_ += lineEnd_;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string_view lineEnd_;
  std::string text_;
};

}  // namespace

// Each option word brings its own trailing space, so any mix of them joins up. An export with
// field names and quotes to a.csv gives "EXPORT FIELDNAMES QUOTES {a.csv} ".
std::string PreferencesWriter::FormatAction(const PlugInAction& action) {
  std::string text;
  switch (action.kind) {
    case PlugInKind::ExportRecords:
      text = "EXPORT ";
      if (action.fieldNames) text += "FIELDNAMES ";
      if (action.physicalOrder) text += "PHYSICAL ORDER ";
      if (action.filtered) text += "FILTERED ";
      if (action.quotes) text += "QUOTES ";
      text += "{" + SingleLine(action.file) + "} ";
      break;
    case PlugInKind::ImportRecords:
      text = "IMPORT ";
      if (action.fieldNames) text += "FIELDNAMES ";
      if (action.physicalOrder) text += "PHYSICAL ORDER ";
      // Any mode other than replacing or appending is written as a new database.
      text += action.importMode == CsvImportMode::ReplaceRecords  ? "REPLACING "
              : action.importMode == CsvImportMode::AppendRecords ? "APPENDING "
                                                                  : "NEW DATABASE ";
      text += "{" + SingleLine(action.file) + "} ";
      break;
    case PlugInKind::RunExternal:
      text = "RUN EXTERNAL {" + SingleLine(action.command) + "} {" +
             SingleLine(action.parameters) + "}";
      break;
    case PlugInKind::SaveCurrentFile:
      text = "SAVE CURRENT FILE {" + SingleLine(action.file) + "}";
      break;
    case PlugInKind::LoadFile: text = "LOAD NEW FILE {" + SingleLine(action.file) + "}"; break;
    case PlugInKind::ReloadFile: text = "RELOAD FILE"; break;
    case PlugInKind::CloseFile: text = "CLOSE FILE"; break;
    default: text = "DO NOTHING"; break;  // also any kind a newer version might add
  }
  return text;
}

std::string PreferencesWriter::Format(const Preferences& p, const FormatSettings& formats,
                                      std::string_view lineEnd) {
  Lines lines(lineEnd);
  lines.Add("[Preferences]");
  lines.Add(std::string("CSV SEPARATOR=") + p.csvSeparator);  // a NUL byte when empty
  lines.Add("DATE FORMAT=" + std::to_string(formats.dateFormat));
  lines.Add("TIME FORMAT=" + std::to_string(formats.timeFormat));
  lines.Add(std::string("NUMERIC FORMAT=") + (formats.decimalComma ? "1" : "0"));
  lines.Add(std::string("EXPORT LINKED AS=") +
            (p.exportLinkedAs != 0 ? "SHOWVALUEFROM" : "LINKINGVALUE"));
  lines.Add("UNDO MEMORY MB=" + std::to_string(p.undoMemoryMegabytes));
  lines.Add("[Screen Settings]");
  // A maximized window leaves its position and size out of the file.
  if (p.window.maximized) {
    lines.Add("MAIN FORM MAXIMIZED");
  } else {
    lines.Add("MAIN FORM TOP {" + std::to_string(p.window.top) + "} LEFT {" +
              std::to_string(p.window.left) + "} HEIGHT {" + std::to_string(p.window.height) +
              "} WIDTH {" + std::to_string(p.window.width) + "}");
  }
  lines.Add("[To .CSV Settings]");
  lines.Add(std::string("USE QUOTES=") + TrueFalse(p.exportDialog.useQuotes));
  lines.Add(std::string("FIELD NAMES=") + TrueFalse(p.exportDialog.firstRecordFieldNames));
  lines.Add(std::string("WITHIN FILTERS=") + TrueFalse(p.exportDialog.exportWithinFilters));
  lines.Add(std::string("EXPORT USING=") + Order(p.exportDialog.exportUsing));
  lines.Add("CSV ENCODING=" + std::string(CsvEncodingName(p.exportDialog.csvEncoding)));
  lines.Add("[To .PDB Settings]");
  lines.Add("INPUT CSV=" + SingleLine(p.importDialog.csvFileName));
  lines.Add("DATABASE NAME=" + SingleLine(p.importDialog.databaseName));
  lines.Add(std::string("HAS NAMES=") + TrueFalse(p.importDialog.hasFieldNames));
  lines.Add(std::string("IMPORT USING=") + Order(p.importDialog.importUsing));
  // The second text contains the first, so code that searches a line for these keys has to test
  // for the longer one before the shorter.
  lines.Add(p.remindOnInstall ? "REMIND ON INSTALL" : "DON'T REMIND ON INSTALL");
  for (int i = 0; i < Preferences::kHistorySize; ++i) {
    lines.Add("HISTORY FILE #" + std::to_string(i) + "=" + SingleLine(p.history[i]));
  }
  // These three have no "off" form: a missing line is what says the option is off.
  if (p.minimizeToTray) lines.Add("MINIMIZE TO SYSTEM TRAY");
  if (p.autoInstall) lines.Add("AUTOINSTALL TO USER");
  if (p.autoSaveFiles) lines.Add("AUTO SAVE FILES");
  lines.Add("FONT NAME=" + SingleLine(p.gridFont.name));
  // The line is written even when no style is set, and then ends after the equals sign.
  std::string style = "FONT STYLE=";
  if (p.gridFont.bold) style += "BOLD ";
  if (p.gridFont.italic) style += "ITALIC ";
  if (p.gridFont.strikeout) style += "STRIKEOUT ";
  if (p.gridFont.underline) style += "UNDERLINE ";
  lines.Add(style);
  lines.Add("FONT SIZE=" + std::to_string(p.gridFont.pointSize));
  // Slots and actions count from 1 in the file but from 0 in the arrays, unlike the history lines,
  // which count from 0 in both. plugIns[0].actions[1] is written as "PLUGIN ACTION2 #1=".
  for (int slot = 1; slot <= kPlugInSlotCount; ++slot) {
    const PlugInSlot& plugIn = p.plugIns[slot - 1];
    lines.Add("PLUGIN NAME #" + std::to_string(slot) + "=" +
              SingleLine(plugIn.name).substr(0, PlugInSlot::kMaxName));
    for (int action = 1; action <= PlugInSlot::kActionCount; ++action) {
      lines.Add("PLUGIN ACTION" + std::to_string(action) + " #" + std::to_string(slot) + "=" +
                FormatAction(plugIn.actions[action - 1]));
    }
  }
  return lines.Take();
}

}  // namespace corvella
