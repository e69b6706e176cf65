/*
 * Carries out the export and import commands, from the first question to the outcome shown. An
 * export takes the active loaded view, settles which records are meant, asks for a file, calls the
 * writer for the format and reports the outcome. An import settles the mode, access rights and a
 * free slot before AskImportFile, which leaves the file name and options in the settings, where
 * the CSV and SQLite imports pick them up. A finished import ends in ShowImportedDatabase for a
 * new database and in RefreshImportedView for an existing one. lastExportFile_ and htmlSettings_
 * carry choices from one export to the next.
 */
#include "frame/ExchangeCommands.h"

#include <QAction>
#include <filesystem>
#include <QLineEdit>

#include "frame/FileCommands.h"
#include "frame/FrameActions.h"
#include "frame/RecordsShownQuestion.h"
#include "frame/TDatabaseListView.h"
#include "engine/CaseInsensitive.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "exchange/CsvExport.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/DocExport.h"
#include "exchange/HtmlExport.h"
#include "exchange/OutputTable.h"
#include "exchange/JsonExport.h"
#include "exchange/RecordTextExport.h"
#include "exchange/SqliteExport.h"
#include "exchange/SqliteImport.h"
#include "exchange/SqliteSource.h"
#include "exchange/WorkbookExport.h"
#include "exchange/XmlExport.h"
#include "views/ChoiceDialog.h"
#include "views/FileNameExtension.h"
#include "views/QtPath.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TExportDatabase.h"
#include "views/THtmlSettingsDialog.h"
#include "views/TImportSelectFile.h"
#include "views/TSelectTableForm.h"

namespace corvella {

namespace {

const char kUpdateTitle[] = CORVELLA_TEXT("Core", "UPDATE");
const char kErrorTitle[] = CORVELLA_TEXT("Core", "ERROR");

// The file name an export is named after: the database's file, or for a database that
// was never saved the name it would be saved under, in the folder last written to.
std::string ExportBaseName(TDatabaseListView& frame, const TDBListView& view) {
  // Database is dereferenced unchecked, so the view must be one that ActiveLoadedView accepted.
  return frame.Outputs().BasePath(*view.Database);
}

}  // namespace

// The frame becomes the Qt parent and deletes this object with its other children. Its actions
// must have been created before, because their signals are connected here.
ExchangeCommands::ExchangeCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.FileExport, &QAction::triggered, this, &ExchangeCommands::FileExportExecute);
  connect(a.FileImport, &QAction::triggered, this, &ExchangeCommands::FileImportExecute);
  connect(a.ActionsExportRecords, &QAction::triggered, this,
          &ExchangeCommands::ActionsExportRecordsExecute);
}

// The one gate for commands that need a database: a view without a database, or with one that is
// not loaded, counts as no view, so callers test a single pointer.
TDBListView* ExchangeCommands::ActiveLoadedView() const {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return nullptr;
  return view;
}

// 0 is the one setting that turns this off; any other value exports linked fields as the value
// shown.
bool ExchangeCommands::LinkedAsShownValue() const {
  return frame_.Settings().exportLinkedAs != 0;
}

// Cancelling is looked at only when nothing was completed, so a finished export is reported as
// done whatever the progress state says. A failure with a reason gets a second paragraph of the
// form "path: reason"; exporters that give no reason leave it empty and the general text stands
// alone.
void ExchangeCommands::ShowOutcome(bool done, const char* doneText, const char* failedText,
                                   const std::string& path, const TextPattern& reason) {
  if (!done && frame_.Prompts().ProgressCancelled()) {
    // The person stopped it: nothing was written, nothing to tell but that.
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
  } else if (done) {
    frame_.Prompts().ShowMessage(doneText, kUpdateTitle, MessageIcon::Information);
  } else if (reason.IsEmpty()) {
    frame_.Prompts().ShowMessage(failedText, kErrorTitle, MessageIcon::Error);
  } else {
    frame_.Prompts().ShowMessage(
        TextPattern::Paragraphs(
            {failedText, TextPattern::Fill("%1: %2", {TextPattern::Path(path), reason})}),
        kErrorTitle, MessageIcon::Error);
  }
}

// ---- Export -------------------------------------------------------------------------

void ExchangeCommands::ActionsExportRecordsExecute() {
  // With a record editor active only its record is written, once it has been stored.
  const bool oneRecord = frame_.ActiveEditor() != nullptr;
  TDBListView* view = ActiveLoadedView();
  if (!view) return;
  CorvellaPDB& database = *view->Database;
  // A single record is written whatever the view's filter shows, so the question about the records
  // shown is left out for it.
  if (!oneRecord &&
      !RecordsShownQuestion::Confirm(*view, frame_.Prompts(), RecordsShownQuestion::kExportText)) {
    return;
  }

  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = CORVELLA_TEXT("Core", "Export Records to Text");
  request.defaultExtension = "TXT";
  request.filter = CORVELLA_TEXT("Core", "Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  request.presetName = WithExtension(ExportBaseName(frame_, *view), "TXT");
  request.promptOverwrite = true;
  const std::optional<std::string> path = frame_.Prompts().ChooseFile(request);
  if (!path || path->empty()) return;

  std::vector<int> records;
  // Both cases end as a list of record numbers, one entry for the editor's record or the whole
  // view, so the export below needs no case of its own.
  if (oneRecord) {
    records.push_back(view->CurrentRecord);
  } else {
    records = database.RecordsInView();
  }
  // The exporter is built on links, which is declared first so that it is destroyed last. The
  // encoding is the one chosen in the CSV export dialog; this command has no setting of its own
  // for it.
  LinkedDatabases links(frame_.LinkedServices());
  RecordTextExport text(links, LinkedAsShownValue(), frame_.Settings().exportDialog.csvEncoding);
  // Noted before writing, so the choice counts for later name suggestions even when this export
  // fails.
  frame_.Outputs().Remember(*path);
  if (text.Export(database, records, *path)) {
    view->SetStatusText(CORVELLA_TEXT("Core", "Exported OK"), 0);
  } else {
    // Said, not left silent: the user would otherwise look for a file that is not there.
    frame_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "Error Creating Text File!"), kErrorTitle,
                                 MessageIcon::Error);
  }
}

// Only the format is chosen here. Each branch of the switch then asks for its own options and file
// and reports its own outcome, so nothing is left to do after it; a choice without a branch ends
// quietly.
void ExchangeCommands::FileExportExecute() {
  TDBListView* view = ActiveLoadedView();
  if (!view) return;
  TExportOutputForm form(&frame_);
  if (frame_.RunDialog(form) != QDialog::Accepted) return;
  // Every export but a CSV file of all records writes the records in view; the CSV export
  // asks once its options are chosen.
  if (form.Choice() != TExportOutputForm::Csv &&
      !RecordsShownQuestion::Confirm(*view, frame_.Prompts(), RecordsShownQuestion::kExport)) {
    return;
  }
  switch (form.Choice()) {
    case TExportOutputForm::Csv:
      CSVFileClick(*view);
      break;
    case TExportOutputForm::Workbook:
      ExcelFileClick(*view);
      break;
    case TExportOutputForm::Document:
      DocFileClick(*view);
      break;
    case TExportOutputForm::Html:
      HtmlFileClick(*view);
      break;
    case TExportOutputForm::Xml:
      XmlFileClick(*view);
      break;
    case TExportOutputForm::Sqlite:
      SqliteFileClick(*view);
      break;
    case TExportOutputForm::Json:
      JsonFileClick(*view);
      break;
    default:
      break;
  }
}

// The dialog belongs to the frame and is reused, so it is loaded from the settings each time.
// After OK the settings hold the choices, and the options below are read from them and not from
// the dialog. A No to a later question therefore stops the export but keeps what was chosen.
void ExchangeCommands::CSVFileClick(TDBListView& view) {
  Preferences& settings = frame_.Settings();
  TExportDatabase& dialog = frame_.ExportDatabaseDialog();
  dialog.Load(settings.exportDialog, ExportBaseName(frame_, view));
  if (frame_.RunDialog(dialog) != QDialog::Accepted) return;
  dialog.Store(settings.exportDialog);
  // Without the filter option all records are written and what the view shows makes no difference,
  // so the question would have no meaning.
  if (settings.exportDialog.exportWithinFilters &&
      !RecordsShownQuestion::Confirm(view, frame_.Prompts(), RecordsShownQuestion::kExport)) {
    return;
  }
  std::string output = dialog.OutputFile();
  // The dialog may already have had the replacement confirmed; asking again here would put the
  // same question twice. Otherwise kDoNotWrite ends the export before the name is remembered or
  // anything is written.
  if (!dialog.ReplaceConfirmed()) {
    // A No offers the save dialog, preset with the name given, for another file.
    overwriteCheck_.lastDialogName = output;
    if (overwriteCheck_.CheckOverwrite(output, ConversionKind::ToCsv, frame_.Prompts()) ==
        OverwriteCheck::kDoNotWrite) {
      frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
      return;
    }
  }

  CsvExportOptions options;
  options.placeQuotes = settings.exportDialog.useQuotes;
  options.fieldNamesFirst = settings.exportDialog.firstRecordFieldNames;
  options.withinFilters = settings.exportDialog.exportWithinFilters;
  // Only the value 1 selects physical order; every other value leaves the option off.
  options.physicalOrder = settings.exportDialog.exportUsing == 1;
  options.encoding = settings.exportDialog.csvEncoding;
  options.linkedAsShownValue = LinkedAsShownValue();
  // A zero character in the settings means that no separator was set, so the default takes its
  // place; a stored ";" is used as it is.
  options.separator = settings.csvSeparator == '\0' ? kDefaultCsvSeparator : settings.csvSeparator;
  frame_.Outputs().Remember(output);
  const bool written = ExportToCSV(*view.Database, output, options) == 1;
  ShowOutcome(written, CORVELLA_TEXT("Core", "CSV Document File Created."),
              CORVELLA_TEXT("Core", "Error Creating CSV Document File!"));
}

// Shared by the exports that have no file dialog of their own. Both ways of ending without a file
// give nullopt after setting the status text, so callers just return: a closed dialog says
// "Cancelled", an empty name "File Not Selected".
std::optional<std::string> ExchangeCommands::ChooseExportFile(const TDBListView& view,
                                                              const char* extension,
                                                              const char* filter,
                                                              bool promptOverwrite) {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = CORVELLA_TEXT("Core", "Export Database");
  request.filter = filter;
  request.defaultExtension = extension;
  // The last file chosen for any of these formats is the suggestion for the next, whichever
  // database is exported; the database's own name serves only until a first file was chosen.
  request.presetName = WithExtension(
      lastExportFile_.empty() ? ExportBaseName(frame_, view) : lastExportFile_, extension);
  request.promptOverwrite = promptOverwrite;
  std::optional<std::string> chosen = frame_.Prompts().ChooseFile(request);
  if (!chosen) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
    return std::nullopt;
  }
  if (chosen->empty()) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "File Not Selected"));
    return std::nullopt;
  }
  // Set once a name is certain, so a cancelled dialog leaves the earlier suggestion in place.
  lastExportFile_ = *chosen;
  frame_.Outputs().Remember(*chosen);
  return chosen;
}

void ExchangeCommands::XmlFileClick(TDBListView& view) {
  auto path = ChooseExportFile(
      view, "XML", CORVELLA_TEXT("Core", "XML files (*.XML)|*.XML|All files (*.*)|*.*"), true);
  if (!path) return;
  XmlExportOptions options;
  options.linkedAsShownValue = LinkedAsShownValue();
  // The writer's result is a number, and only 1 counts as written. It gives no reason, so a
  // failure shows the general text.
  ShowOutcome(ExportToXML(*view.Database, *path, options) == 1,
              CORVELLA_TEXT("Core", "XML File Created."),
              CORVELLA_TEXT("Core", "Error creating XML File."));
}

void ExchangeCommands::SqliteFileClick(TDBListView& view) {
  auto path = ChooseExportFile(
      view, "sqlite",
      CORVELLA_TEXT("Core", "SQLite Databases (*.SQLITE;*.DB)|*.SQLITE;*.DB|All files (*.*)|*.*"),
      true);
  if (!path) return;
  // Progress runs through the frame's prompts, the same ones ShowOutcome asks whether the person
  // cancelled. failure is handed to the writer for its reason; left empty, it makes ShowOutcome
  // show the general text.
  PromptsProgress progress(frame_.Prompts());
  TextPattern failure;
  const bool written = ExportToSQLite(*view.Database, *path, {}, progress, &failure);
  ShowOutcome(written, CORVELLA_TEXT("Core", "SQLite Database Created."),
              CORVELLA_TEXT("Core", "Error Creating SQLite Database!"), *path, failure);
}

void ExchangeCommands::JsonFileClick(TDBListView& view) {
  auto path = ChooseExportFile(
      view, "json", CORVELLA_TEXT("Core", "JSON files (*.JSON)|*.JSON|All files (*.*)|*.*"), true);
  if (!path) return;
  const CorvellaPDB& database = *view.Database;
  JsonExportOptions options;
  options.linkedAsShownValue = LinkedAsShownValue();
  bool hasPictures = false;
  // All field slots are looked at, and one image field is enough. Without any, the && below stops
  // before AskQuestion, so the question about pictures appears only where it matters.
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    hasPictures = hasPictures || database.Field(slot).type == FieldType::Image;
  }
  options.withPictures =
      hasPictures &&
      frame_.Prompts().AskQuestion(
          CORVELLA_TEXT("Core", "Write the pictures into the JSON file, as Base64 PNG texts?"),
          CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo,
          MessageIcon::Question) == Answer::Yes;
  PromptsProgress progress(frame_.Prompts());
  TextPattern failure;
  const bool written = ExportToJSON(database, *path, options, progress, &failure);
  ShowOutcome(written, CORVELLA_TEXT("Core", "JSON File Created."),
              CORVELLA_TEXT("Core", "Error Creating JSON File!"), *path, failure);
}

void ExchangeCommands::HtmlFileClick(TDBListView& view) {
  THtmlSettingsDialog settingsDialog(&frame_);
  settingsDialog.Load(htmlSettings_);
  if (frame_.RunDialog(settingsDialog) != QDialog::Accepted) return;
  // Kept in the member before a file is chosen, so the page settings survive a cancelled file
  // dialog and are offered at the next HTML export.
  settingsDialog.Store(htmlSettings_);
  auto path = ChooseExportFile(
      view, "HTM",
      CORVELLA_TEXT("Core",
                    "HTML files (*.HTM)|*.HTM|HTML files (*.HTML)|*.HTML|All files (*.*)|*.*"),
      true);
  if (!path) return;
  // The rows the window shows, in its order.
  const OutputTable table(*view.Database, OutputMode::Html, LinkedAsShownValue(), view.RowRecords);
  ShowOutcome(ExportToHTML(table, *path, htmlSettings_) == 1,
              CORVELLA_TEXT("Core", "HTML File Created."),
              CORVELLA_TEXT("Core", "Error creating HTML File."));
}

void ExchangeCommands::DocFileClick(TDBListView& view) {
  auto path = ChooseExportFile(
      view, "DOC", CORVELLA_TEXT("Core", "Word files (*.DOC)|*.DOC|All files (*.*)|*.*"), true);
  if (!path) return;
  // Built from RowRecords like the HTML table, so the document has the rows of the window in its
  // order; the exports given only the database have no such list.
  const OutputTable table(*view.Database, OutputMode::Document, LinkedAsShownValue(),
                          view.RowRecords);
  ShowOutcome(ExportToDoc(table, *path) == 1, CORVELLA_TEXT("Core", "Word Document File Created."),
              CORVELLA_TEXT("Core", "Error creating Word Document File."));
}

void ExchangeCommands::ExcelFileClick(TDBListView& view) {
  // An existing workbook is updated (its other sheets kept), so it is not asked about.
  auto path = ChooseExportFile(
      view, "xlsx", CORVELLA_TEXT("Core", "Excel Workbook (*.XLSX)|*.XLSX|All files (*.*)|*.*"),
      false);
  if (!path) return;
  WorkbookExportOptions options;
  // ShowOutcome is not used here, because its failure message would follow the one the writer has
  // already shown; only success and cancelling are left to report.
  options.linkedAsShownValue = LinkedAsShownValue();
  // The writer has said why when it failed.
  if (ExportToExcel(*view.Database, *path, options) == 1) {
    frame_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "Export to Excel was successful."),
                                 kUpdateTitle, MessageIcon::Information);
  } else if (frame_.Prompts().ProgressCancelled()) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
  }
}

// ---- Import -------------------------------------------------------------------------

CsvImportOptions ExchangeCommands::ImportOptions(CsvImportMode mode) const {
  // To be called after AskImportFile has returned true, since it reads the choices that function
  // stored. As for exports, only 1 means physical order and a zero separator means the default.
  const Preferences& settings = frame_.Settings();
  CsvImportOptions options;
  options.mode = mode;
  options.hasFieldNames = settings.importDialog.hasFieldNames;
  options.physicalOrder = settings.importDialog.importUsing == 1;
  options.databaseName = settings.importDialog.databaseName;
  options.separator = settings.csvSeparator == '\0' ? kDefaultCsvSeparator : settings.csvSeparator;
  return options;
}

bool ExchangeCommands::AskImportFile(CsvImportMode mode, const std::string* droppedFile) {
  Preferences& settings = frame_.Settings();
  TImportSelectFile& dialog = frame_.ImportSelectFileDialog();
  dialog.Load(settings.importDialog);
  // Set after Load, so that the stored file name does not take the place of the dropped one.
  if (droppedFile) dialog.CSVFileName->setText(QtPath::ToQt(*droppedFile));
  dialog.SetDatabaseNameVisible(mode == CsvImportMode::NewDatabase);
  if (frame_.RunDialog(dialog) != QDialog::Accepted) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
    return false;
  }
  // Callers read the file name back from these settings, as the person may have changed it in the
  // dialog. A cancelled dialog leaves them as they were.
  dialog.Store(settings.importDialog);
  return true;
}

bool ExchangeCommands::MayImportInto(const CorvellaPDB& database, CsvImportMode mode) {
  // Importing adds records, and replacing deletes them first: the database's access
  // settings for those operations apply as they do to every other command that does so.
  if (mode == CsvImportMode::ReplaceRecords &&
      DatabaseSecurity::CheckAccess(database, AccessAction::DeleteRecords, true) !=
          DatabaseSecurity::kAllowed) {
    return false;
  }
  // Reached for a replacement only once deleting was allowed, so that mode needs both rights,
  // while adding to the records needs this one alone.
  return DatabaseSecurity::CheckAccess(database, AccessAction::AddRecords, true) ==
         DatabaseSecurity::kAllowed;
}

void ExchangeCommands::FileImportExecute() {
  TDBListView* view = ActiveLoadedView();
  // Without a loaded view there is nothing to import into, so the mode stays NewDatabase and the
  // question about it is skipped.
  CsvImportMode mode = CsvImportMode::NewDatabase;
  if (view) {
    TImportDataForm form(&frame_);
    if (frame_.RunDialog(form) != QDialog::Accepted) return;
    // The form's choice numbers must match the values of CsvImportMode, as they are cast without a
    // check.
    mode = static_cast<CsvImportMode>(form.Choice());
    if (mode != CsvImportMode::NewDatabase && !MayImportInto(*view->Database, mode)) {
      frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Action Not Allowed"));
      return;
    }
  }
  // Tested before the file is asked for, so nobody fills in the dialog for an import that has no
  // slot to go to.
  if (mode == CsvImportMode::NewDatabase && frame_.FindFreeSlot() < 0) {
    frame_.Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "There are too many databases already open."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  if (!AskImportFile(mode, nullptr)) return;
  const std::string& file = frame_.Settings().importDialog.csvFileName;
  // Asked before the CSV import, which would otherwise be given a SQLite file as text.
  if (SqliteSource::IsSqliteFile(file)) {
    ImportSqliteFile(file, mode, view);
    return;
  }
  if (mode == CsvImportMode::NewDatabase) {
    ImportIntoNewDatabase(file, ImportOptions(mode));
  } else {
    // view is not null here: the mode can differ from NewDatabase only when it was chosen in the
    // branch that tested view.
    ImportIntoView(*view, file, ImportOptions(mode));
  }
}

void ExchangeCommands::ImportIntoNewDatabase(const std::string& path,
                                             const CsvImportOptions& options) {
  const int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    frame_.Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "There are too many databases already open."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  TDBListView* view = frame_.CreateUntitledView(slot);
  // Only Cancelled discards the new view; every other result goes on to show it. The modified flag
  // is cleared before closing, so the close finds no unsaved change.
  if (ImportFromCSV(*view->Database, path, options) == CsvImportResult::Cancelled) {
    // The database existed only for the import.
    view->Database->SetModified(false);
    frame_.CloseListView(*view);
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
    return;
  }
  ShowImportedDatabase(*view);
}

void ExchangeCommands::ShowImportedDatabase(TDBListView& view) {
  // The visible list comes first because the grid is filled from it.
  view.RebuildVisibleList();
  view.FillGrid();
  view.SetStatusText(CORVELLA_TEXT("Core", "OK"), 0);
  view.SetStatusText(TextPattern::Path(view.FileName), 4);
  view.EnableButtons();
  view.setWindowTitle(QtText::ToQt(view.Database->GetDatabaseName()));
  frame_.SetDatabaseActions(true);
  frame_.ShowListView(view);
  // A database made from a file exists only in memory until it is saved.
  frame_.EnableSave(true);
  view.UpdateStatusBar();
}

void ExchangeCommands::ImportSqliteFile(const std::string& path, CsvImportMode mode,
                                        TDBListView* view) {
  UserPrompts& prompts = frame_.Prompts();
  const std::optional<SqliteTableChoice> choice = SqliteImportTables(path, prompts);
  if (!choice) return;
  if (choice->tables.empty()) {
    prompts.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "The SQLite database %1 has no table to import."),
                          {TextPattern::Path(path)}),
        kErrorTitle, MessageIcon::Error);
    return;
  }
  SqliteImportOptions options;
  options.mode = mode;
  options.table = choice->offered;
  // A single table is imported without a question, as options.table already names the one offered.
  // From two tables on the form decides, and closing it or leaving the name empty cancels before a
  // view is made.
  if (choice->tables.size() > 1) {
    TSelectTableForm form(choice->tables, choice->offered, &frame_);
    if (frame_.RunDialog(form) != QDialog::Accepted || form.Table().empty()) {
      frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
      return;
    }
    options.table = form.Table();
  }
  PromptsProgress progress(prompts);
  if (mode == CsvImportMode::NewDatabase) {
    const int slot = frame_.FindFreeSlot();
    if (slot < 0) {
      prompts.ShowMessage(CORVELLA_TEXT("Core", "There are too many databases already open."),
                          kErrorTitle, MessageIcon::Warning);
      return;
    }
    options.databaseName = frame_.Settings().importDialog.databaseName;
    TDBListView* made = frame_.CreateUntitledView(slot);
    ImportFromSQLite(*made->Database, path, options, progress);
    ShowImportedDatabase(*made);
    return;
  }
  // view may be null only for a new database, which has returned above; FilesDropped passes
  // nullptr with that mode.
  if (!view || !view->Database) return;
  std::shared_ptr<CorvellaPDB> database = view->Database;  // kept alive by the import
  ImportFromSQLite(*database, path, options, progress);
  RefreshImportedView(*view);
}

void ExchangeCommands::ImportIntoView(TDBListView& view, const std::string& path,
                                      const CsvImportOptions& options) {
  std::shared_ptr<CorvellaPDB> database = view.Database;  // kept alive by the import
  if (!database) return;
  const bool cancelled = ImportFromCSV(*database, path, options) == CsvImportResult::Cancelled;
  // The view is refreshed after a cancelled import too, so it shows whatever the database now
  // holds. "Cancelled" is set afterwards, because the refresh writes its own status text.
  RefreshImportedView(view);
  if (cancelled) view.SetStatusText(CORVELLA_TEXT("Core", "Cancelled"), 0);
}

void ExchangeCommands::RefreshImportedView(TDBListView& view) {
  // Every other window on the file catches up when it is next activated.
  frame_.MarkForRefresh(view.Database->GetFileName());
  // This view is brought up to date right here, so its flags are cleared after the marking; left
  // set, they would ask for the same work again.
  view.NeedsRebuild = false;
  view.NeedsRefill = false;
  view.RebuildVisibleList();
  view.RefreshView();
  frame_.EnableSave(view.Database->IsModified());
}

// ---- Dropped files ------------------------------------------------------------------

void ExchangeCommands::FilesDropped(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  if (paths.size() > 1) {
    frame_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "Can only accept one file at a time"), "",
                                 MessageIcon::Warning);
    return;
  }
  // Both ways below open a new database, so a free slot is needed before the kind of file is even
  // looked at.
  if (frame_.FindFreeSlot() < 0) {
    frame_.Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "There are too many databases already open."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  const std::string& path = paths.front();
  const std::string extension = std::filesystem::path(path).extension().native();
  // A match anywhere in the extension is enough, in either case: "Birds.PDB" has the extension
  // ".PDB" and is opened as a database, while "birds.csv" goes on to the import dialog.
  if (CaseInsensitive::Contains(extension, "pdb")) {
    frame_.Files().OpenDroppedFile(path);
    return;
  }
  if (!AskImportFile(CsvImportMode::NewDatabase, &path)) return;
  // Read from the settings and not from path, since the dialog only starts with the dropped name
  // and another file may have been chosen in it.
  const std::string& file = frame_.Settings().importDialog.csvFileName;
  if (SqliteSource::IsSqliteFile(file)) {
    ImportSqliteFile(file, CsvImportMode::NewDatabase, nullptr);
  } else {
    ImportIntoNewDatabase(file, ImportOptions(CsvImportMode::NewDatabase));
  }
}

}  // namespace corvella
