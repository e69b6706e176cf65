#pragma once
// Import and Export of the File menu, and files dropped on the frame: the choice dialogs,
// the file dialogs and the messages around the exchange writers and the CSV import.

#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "app/OverwriteCheck.h"
#include "exchange/CsvImport.h"
#include "exchange/HtmlSettings.h"

namespace corvella {

class TDatabaseListView;
class TDBListView;

class ExchangeCommands : public QObject {
  Q_OBJECT
 public:
  explicit ExchangeCommands(TDatabaseListView& frame);

  // "Export Output Types", then the export chosen, for the active database.
  void FileExportExecute();
  void CSVFileClick(TDBListView& view);
  void ExcelFileClick(TDBListView& view);
  void DocFileClick(TDBListView& view);
  void HtmlFileClick(TDBListView& view);
  void XmlFileClick(TDBListView& view);
  void SqliteFileClick(TDBListView& view);
  // Asks whether pictures go into the file as Base64 PNG (when the database has any).
  void JsonFileClick(TDBListView& view);
  // "Export Records to Text": the filter range, or the record of an active record editor,
  // as "Name: value" lines with the linked records beneath.
  void ActionsExportRecordsExecute();

  // "Import Data" (only with an active database; otherwise a new database is the only
  // choice), then the import file dialog, then the import.
  void FileImportExecute();
  // One database file dropped opens; any other file is imported into a new database.
  void FilesDropped(const std::vector<std::string>& paths);

  // The HTML export's settings, kept for the run.
  HtmlSettings& Html() { return htmlSettings_; }

  // Imports path into a new database shown in a new window.
  void ImportIntoNewDatabase(const std::string& path, const CsvImportOptions& options);
  // Imports path into the database of view (replacing or appending), refreshing its
  // windows.  The caller has checked MayImportInto.
  void ImportIntoView(TDBListView& view, const std::string& path, const CsvImportOptions& options);
  // Imports a table of an SQLite database file, asking which when it has several: into a
  // new database shown in a new window, or (replacing or appending) into view's.  The
  // caller has checked MayImportInto for view.
  void ImportSqliteFile(const std::string& path, CsvImportMode mode, TDBListView* view);
  // The access checks of adding (and for replacing, deleting) records, with their messages.
  static bool MayImportInto(const CorvellaPDB& database, CsvImportMode mode);

 private:
  TDBListView* ActiveLoadedView() const;
  // Shows the import file dialog (the database name only for a new database); true when
  // confirmed, its choices then stored in the preferences.
  bool AskImportFile(CsvImportMode mode, const std::string* droppedFile);
  CsvImportOptions ImportOptions(CsvImportMode mode) const;
  // The save dialog of an office export preset with the last export file (or the
  // database's) under the extension; nothing when cancelled or no name was given.
  std::optional<std::string> ChooseExportFile(const TDBListView& view, const char* extension,
                                              const char* filter, bool promptOverwrite);
  bool LinkedAsShownValue() const;
  void ShowOutcome(bool done, const char* doneText, const char* failedText,
                   const std::string& path = {}, const TextPattern& reason = {});
  // The new window's database as an import left it, shown and ready to be saved.
  void ShowImportedDatabase(TDBListView& view);
  // The view (and every other window on its file) after an import into its database.
  void RefreshImportedView(TDBListView& view);

  TDatabaseListView& frame_;
  std::string lastExportFile_;
  HtmlSettings htmlSettings_;
  // Asks before the CSV export replaces a file whose name was typed, not browsed for.
  OverwriteCheck overwriteCheck_;
};

}  // namespace corvella
