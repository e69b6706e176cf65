#pragma once
// Everything the preferences file keeps, as plain values that the dialogs bind to.  The
// three text-form preferences (date, time, decimal comma) are not here: they live in
// FormatSettings, which every text form reads.

#include <array>
#include <string>

#include "app/PlugInDefinition.h"
#include "exchange/CsvEncoding.h"

namespace corvella {

struct GridFont {
  std::string name = "Sans Serif";
  int pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool strikeout = false;
  bool underline = false;

  bool operator==(const GridFont&) const = default;
};

// The frame's outer geometry (title bar and borders included) in screen pixels.
struct WindowPlacement {
  static constexpr int kDefaultHeight = 480;  // used for a stored height below 21
  static constexpr int kDefaultWidth = 640;   // used for a stored width below 21

  bool maximized = false;
  int top = 0;
  int left = 0;
  int height = kDefaultHeight;
  int width = kDefaultWidth;
  // Whether top, left, height and width were read from the file (or taken from the frame);
  // without them the frame chooses its own place.
  bool hasGeometry = false;

  bool operator==(const WindowPlacement&) const = default;
};

// The last-used choices of the CSV export options dialog.
struct CsvExportDialogSettings {
  bool useQuotes = false;
  bool firstRecordFieldNames = false;
  bool exportWithinFilters = false;
  int exportUsing = 0;  // 0 field order, 1 physical order
  // What CSV exports write ("CSV ENCODING"); command-line conversions use it too.
  CsvEncoding csvEncoding = CsvEncoding::Windows1252;

  bool operator==(const CsvExportDialogSettings&) const = default;
};

// The last-used choices of the CSV import file dialog.
struct CsvImportDialogSettings {
  std::string csvFileName;
  std::string databaseName;
  bool hasFieldNames = true;  // the dialog's box starts checked
  int importUsing = 0;  // 0 field order, 1 physical order

  bool operator==(const CsvImportDialogSettings&) const = default;
};

struct Preferences {
  static constexpr int kHistorySize = 5;
  static constexpr int kDefaultUndoMemoryMegabytes = 256;
  static constexpr int kMaxUndoMemoryMegabytes = 1 << 20;

  // Reset to these defaults at start-up and around the preferences dialog.
  char csvSeparator = ',';
  int exportLinkedAs = 0;  // 0 link number, 1 the value shown from the linking record
  bool minimizeToTray = false;
  bool autoInstall = false;
  bool autoSaveFiles = false;
  bool remindOnInstall = true;
  bool overwriteWithoutAsking = false;  // set by the command line only
  CsvImportMode importMode = CsvImportMode::ReplaceRecords;  // into an existing database
  std::string commandLinePassword;      // set by the command line only
  PlugInSlots plugIns = DefaultPlugIns();
  GridFont gridFont;
  // How much memory the undo history of each open database may keep ("UNDO MEMORY MB");
  // the oldest steps are dropped beyond it, and 0 keeps none.
  int undoMemoryMegabytes = kDefaultUndoMemoryMegabytes;

  // Dialog state: only ever read from the file, never reset.
  CsvExportDialogSettings exportDialog;
  CsvImportDialogSettings importDialog;
  WindowPlacement window;
  std::array<std::string, kHistorySize> history;

  bool operator==(const Preferences&) const = default;
};

}  // namespace corvella

namespace corvella {

// Whether reading the preferences file also applies the stored window placement.
enum class ScreenSettings { Skip, Apply };

}  // namespace corvella
