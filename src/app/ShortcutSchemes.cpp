/*
 * Keeps one table of commands with a key list for each of the two schemes, and answers lookups in
 * it. Commands() has the table built on its first call and hands out the same vector afterwards;
 * KeysOf searches it by name and picks one of the two lists. Name and FromName turn a scheme into
 * its text and back without touching the table.
 */
#include "app/ShortcutSchemes.h"

namespace corvella {

namespace {

using Keys = std::vector<std::string>;

// The same keys in both schemes.
ShortcutSchemes::Command Both(const char* name, Keys keys) {
  return {name, keys, keys};
}

// Built in three runs, joined in order: the first entries, the numbered reopen commands from a
// loop, then the rest. The position of an entry is its place in the result.
std::vector<ShortcutSchemes::Command> MakeCommands() {
  std::vector<ShortcutSchemes::Command> commands = {
      Both("FileNew", {"Ctrl+N"}),
      Both("FileOpen", {"Ctrl+O"}),
  };
  for (int i = 1; i <= 5; ++i) {
    const std::string number = std::to_string(i);
    // For i = 3 this adds "ReopenFile3" with "Ctrl+F3". The pointer from c_str() is good only
    // until the end of this statement, which suffices because Both copies it into a std::string.
    commands.push_back(Both(("ReopenFile" + number).c_str(), {"Ctrl+F" + number}));
  }
  // Where the lists differ, a key may change hands: "Ctrl+F" is Preferences in the first list and
  // Find in the second, so each scheme must be checked for clashes on its own.
  const std::vector<ShortcutSchemes::Command> rest = {
      Both("FileSave", {"Ctrl+S"}),
      {"FileSaveAs", {}, {"Ctrl+Shift+S"}},
      {"FileReload", {}, {"F5"}},
      {"FileClose", {"Ctrl+L"}, {"Ctrl+W", "Ctrl+L"}},
      Both("FileImport", {"Ctrl+I"}),
      Both("FileExport", {"Ctrl+E"}),
      Both("MergeDatabase", {"Ctrl+M"}),
      Both("PlugIn1Run", {}),
      Both("PlugIn2Run", {}),
      Both("PlugIn3Run", {}),
      Both("PlugIn4Run", {}),
      Both("FilePrint", {"Ctrl+P"}),
      Both("FilePrintPreview", {}),
      {"FilePreferences", {"Ctrl+F"}, {"Ctrl+,"}},
      {"FileConfigureShortcuts", {}, {"Ctrl+Alt+,"}},
      {"FileDBProperties", {"Ctrl+D"}, {"Alt+Return", "Ctrl+D"}},
      Both("FileExit", {"Ctrl+Q"}),
      Both("EditUndo", {"Ctrl+Z"}),
      Both("EditRedo", {"Ctrl+Shift+Z", "Ctrl+Y"}),
      Both("EditCut", {"Ctrl+X"}),
      Both("EditCopy", {"Ctrl+C"}),
      Both("EditPaste", {"Ctrl+V"}),
      Both("EditSelectAll", {"Ctrl+A"}),
      {"EditFind", {}, {"Ctrl+F"}},
      Both("EditFindAgain", {"F3"}),
      Both("EditReplace", {"Ctrl+H"}),
      Both("RecordEdit", {"F2"}),
      Both("RecordDelete", {"Del"}),
      // The filter bar above the grid.
      Both("ViewFilterBar", {"Ctrl+Shift+F"}),
      Both("ActionsMoveRecordsTo", {"Ctrl+Alt+M"}),
      Both("ActionsCopyRecordsTo", {"Ctrl+Alt+C"}),
      Both("ActionsCopyRecordToNew", {"Ctrl+Alt+N"}),
      Both("ActionsExportRecords", {"Ctrl+Alt+X"}),
      Both("ActionsDeleteRecords", {}),
      Both("ActionsRunReports", {"Ctrl+G"}),
      Both("MoveToTop", {"Ctrl+T"}),
      Both("MoveToBottom", {"Ctrl+B"}),
      Both("WindowTileVertically", {}),
      Both("WindowTileHorizontally", {}),
      Both("WindowCascade", {}),
      Both("WindowMinimizeAll", {}),
      Both("HelpTopics", {"F1"}),
      Both("HelpAbout", {}),
  };
  commands.insert(commands.end(), rest.begin(), rest.end());
  return commands;
}

}  // namespace

const std::vector<ShortcutSchemes::Command>& ShortcutSchemes::Commands() {
  // A local static is initialised once, even with several threads calling, so references to its
  // entries stay good while the program runs.
  static const std::vector<Command> commands = MakeCommands();
  return commands;
}

// Returns a copy of the list. An empty result has two meanings: the name is unknown, or the
// command has no key in this scheme, as "EditFind" in Default.
std::vector<std::string> ShortcutSchemes::KeysOf(ShortcutScheme scheme,
                                                 const std::string& command) {
  for (const Command& entry : Commands()) {
    if (entry.name == command) {
      return scheme == ShortcutScheme::Default ? entry.defaultKeys : entry.desktopKeys;
    }
  }
  return {};
}

const char* ShortcutSchemes::Name(ShortcutScheme scheme) {
  return scheme == ShortcutScheme::Default ? "Default" : "Desktop standard";
}

std::optional<ShortcutScheme> ShortcutSchemes::FromName(const std::string& name) {
  // Comparing with Name keeps both directions in step. The match is exact, so "default" gives
  // nullopt; a new scheme has to be added to this list and to Name.
  for (ShortcutScheme scheme : {ShortcutScheme::Default, ShortcutScheme::DesktopStandard}) {
    if (name == Name(scheme)) return scheme;
  }
  return std::nullopt;
}

}  // namespace corvella
