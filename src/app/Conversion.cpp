#include "app/Conversion.h"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <vector>

#include "app/CommandLinePassword.h"
#include "app/DatabaseOpening.h"
#include "app/OfficeConversion.h"
#include "app/PreferencesFile.h"
#include "engine/AtomicFileWriter.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/AuthorizedOpen.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/JsonExport.h"
#include "exchange/RecordTextExport.h"
#include "exchange/SqliteExport.h"
#include "exchange/SqliteImport.h"
#include "handheld/HandheldInstaller.h"
#include "handheld/RegistryFile.h"

namespace corvella {
namespace {

// Names, places and saves the database made by an import; installs it when asked.  The
// name is the DBNAME:{...} setting unless keepName says to keep the one the database has
// when no DBNAME was given.
bool SaveImportedDatabase(CorvellaPDB& database, const CommandLineOptions& options,
                          ConversionSetup& setup, OverwriteCheck& overwrite,
                          bool keepName = false) {
  UserPrompts& prompts = setup.context.Prompts();
  std::string output = options.outputFile;
  if (overwrite.CheckOverwrite(output, ConversionKind::ToDatabase, prompts) ==
      OverwriteCheck::kDoNotWrite) {
    return false;
  }
  if (!keepName || options.databaseNameGiven) database.SetDatabaseName(options.databaseName);
  database.SetFileName(output);
  if (!database.SaveToFile()) {
    prompts.ShowMessage(
        TextPattern::Paragraphs(
            {CORVELLA_TEXT("Core", "Unable to Save Database."),
             TextPattern::Fill("%1: %2", {TextPattern::Path(output), database.SaveFailure()})}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return false;
  }
  if (options.installUser.empty()) return true;
  if (!setup.install) {
    prompts.ShowMessage(
        CORVELLA_TEXT("Core", "Installing for a handheld user is not available in this build."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return false;
  }
  return setup.install(output, options.installUser);
}

// The database an import goes into: the USEEXISTING:{...} one, opened (mode replacing or,
// after PDB:APPEND, appending), or a new one; nothing when the existing one did not open
// (the reason has been shown).
std::unique_ptr<CorvellaPDB> ImportTarget(const CommandLineOptions& options,
                                          ConversionSetup& setup, CsvImportMode& mode) {
  if (options.existingDatabase.empty()) {
    mode = CsvImportMode::NewDatabase;
    return std::make_unique<CorvellaPDB>(setup.context);
  }
  mode = options.importMode == CsvImportMode::AppendRecords ? CsvImportMode::AppendRecords
                                                            : CsvImportMode::ReplaceRecords;
  return AuthorizedOpen::Open(options.existingDatabase, options.password, setup.context).database;
}

// Appending to a database that could not be kept whole saves it without its last records.
bool KeptWhole(const CorvellaPDB& target, CsvImportMode mode) {
  return mode != CsvImportMode::AppendRecords || target.LeftOutRecords() == 0;
}

bool ConvertCsvToDatabase(const CommandLineOptions& options, ConversionSetup& setup,
                          OverwriteCheck& overwrite) {
  CsvImportOptions import;
  import.hasFieldNames = options.fieldNames;
  import.physicalOrder = options.physicalOrder;
  import.databaseName = options.databaseName;
  import.separator = setup.preferences.csvSeparator;
  import.encoding = options.encoding;
  std::unique_ptr<CorvellaPDB> database = ImportTarget(options, setup, import.mode);
  if (!database) return false;
  const bool whole = KeptWhole(*database, import.mode);
  const CsvImportResult imported = ImportFromCSV(*database, options.inputFile, import);
  // Without the CSV file there is nothing to convert: no output is written.
  if (imported == CsvImportResult::CannotOpen) return false;
  const bool saved = SaveImportedDatabase(*database, options, setup, overwrite);
  database->Clear();
  return saved && whole && imported == CsvImportResult::Imported;
}

// The tables of a file whose table to import was not clear: the person names one.
void ShowTablesToChoose(UserPrompts& prompts, const std::string& path,
                        const std::vector<std::string>& tables) {
  if (tables.empty()) {
    prompts.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "The SQLite database %1 has no table to import."),
                          {TextPattern::Path(path)}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return;
  }
  std::string list;
  for (const std::string& table : tables) list += (list.empty() ? "" : ", ") + table;
  prompts.ShowMessage(
      TextPattern::Fill(CORVELLA_TEXT("Core", "The SQLite database %1 holds several tables; name "
                                              "the one to import with TABLE:{name}: %2"),
                        {TextPattern::Path(path), TextPattern::Path(list)}),
      CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
}

bool ConvertSqliteToDatabase(const CommandLineOptions& options, ConversionSetup& setup,
                             OverwriteCheck& overwrite) {
  SqliteImportOptions import;
  import.table = options.table;
  std::unique_ptr<CorvellaPDB> database = ImportTarget(options, setup, import.mode);
  if (!database) return false;
  const bool whole = KeptWhole(*database, import.mode);
  PromptsProgress progress(setup.context.Prompts());
  std::vector<std::string> tables;
  const SqliteImportResult imported =
      ImportFromSQLite(*database, options.inputFile, import, progress, &tables);
  if (imported == SqliteImportResult::ChooseTable) {
    ShowTablesToChoose(setup.context.Prompts(), options.inputFile, tables);
    return false;
  }
  // Without the table there is nothing to convert: no output is written.
  if (imported == SqliteImportResult::CannotRead) return false;
  const bool saved = SaveImportedDatabase(*database, options, setup, overwrite,
                                          import.mode == CsvImportMode::NewDatabase);
  database->Clear();
  return saved && whole && imported == SqliteImportResult::Imported;
}

// The input database (filters off) and the output name once an existing output may be
// replaced; nothing when either is refused (the reason has been shown).
std::unique_ptr<CorvellaPDB> OpenForExport(const CommandLineOptions& options,
                                           ConversionSetup& setup, OverwriteCheck& overwrite,
                                           ConversionKind kind, std::string& output) {
  std::unique_ptr<CorvellaPDB> database =
      OpenDatabaseForExport(options.inputFile, options.password, setup.context, options.words);
  if (!database) return nullptr;
  output = options.outputFile;
  if (overwrite.CheckOverwrite(output, kind, setup.context.Prompts()) ==
      OverwriteCheck::kDoNotWrite) {
    return nullptr;
  }
  return database;
}

// Done once the output was written and held every record: records the program could not
// keep are missing from it.  The database is let go of either way.
bool FinishExport(CorvellaPDB& database, bool written) {
  database.Clear();
  return written && database.LeftOutRecords() == 0;
}

bool ConvertDatabaseToCsv(const CommandLineOptions& options, ConversionSetup& setup,
                          OverwriteCheck& overwrite) {
  std::string output;
  std::unique_ptr<CorvellaPDB> database =
      OpenForExport(options, setup, overwrite, ConversionKind::ToCsv, output);
  if (!database) return false;
  UserPrompts& prompts = setup.context.Prompts();
  CsvExportOptions exportOptions;
  exportOptions.placeQuotes = options.placeQuotes;
  exportOptions.fieldNamesFirst = options.fieldNames;
  // Filters are off: only the words can leave records out.
  exportOptions.withinFilters = !options.words.empty();
  exportOptions.physicalOrder = options.physicalOrder;
  exportOptions.linkedAsShownValue = setup.preferences.exportLinkedAs != 0;
  exportOptions.separator = setup.preferences.csvSeparator;
  exportOptions.encoding = options.encoding.value_or(setup.preferences.exportDialog.csvEncoding);
  const bool written = ExportToCSV(*database, output, exportOptions) == 1;
  if (!written)
    prompts.ShowMessage(CORVELLA_TEXT("Core", "Error Creating CSV Document File!"),
                        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  return FinishExport(*database, written);
}

// What a failed export says: the fixed text and, when known, why.
void ShowExportFailure(UserPrompts& prompts, const char* text, const std::string& output,
                       const TextPattern& reason) {
  if (reason.IsEmpty()) {
    prompts.ShowMessage(text, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return;
  }
  prompts.ShowMessage(
      TextPattern::Paragraphs({text, TextPattern::Fill("%1: %2", {TextPattern::Path(output), reason})}),
      CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
}

bool ConvertDatabaseToSqlite(const CommandLineOptions& options, ConversionSetup& setup,
                             OverwriteCheck& overwrite) {
  std::string output;
  std::unique_ptr<CorvellaPDB> database =
      OpenForExport(options, setup, overwrite, ConversionKind::ToSqlite, output);
  if (!database) return false;
  UserPrompts& prompts = setup.context.Prompts();
  PromptsProgress progress(prompts);
  SqliteExportOptions sqlite;
  // Filters are off: only the words can leave records out.
  sqlite.withinFilters = !options.words.empty();
  TextPattern failure;
  const bool written = ExportToSQLite(*database, output, sqlite, progress, &failure);
  if (!written)
    ShowExportFailure(prompts, CORVELLA_TEXT("Core", "Error Creating SQLite Database!"), output,
                      failure);
  return FinishExport(*database, written);
}

bool ConvertDatabaseToJson(const CommandLineOptions& options, ConversionSetup& setup,
                           OverwriteCheck& overwrite) {
  std::string output;
  std::unique_ptr<CorvellaPDB> database =
      OpenForExport(options, setup, overwrite, ConversionKind::ToJson, output);
  if (!database) return false;
  UserPrompts& prompts = setup.context.Prompts();
  PromptsProgress progress(prompts);
  JsonExportOptions json;
  json.withPictures = options.withPictures;
  json.linkedAsShownValue = setup.preferences.exportLinkedAs != 0;
  json.withinFilters = !options.words.empty();
  TextPattern failure;
  const bool written = ExportToJSON(*database, output, json, progress, &failure);
  if (!written)
    ShowExportFailure(prompts, CORVELLA_TEXT("Core", "Error Creating JSON File!"), output, failure);
  return FinishExport(*database, written);
}

bool ConvertDatabaseToText(const CommandLineOptions& options, ConversionSetup& setup,
                           OverwriteCheck& overwrite) {
  std::string output;
  std::unique_ptr<CorvellaPDB> database =
      OpenForExport(options, setup, overwrite, ConversionKind::ToText, output);
  if (!database) return false;
  UserPrompts& prompts = setup.context.Prompts();
  // Every record, filters off as in the other conversions, unless words leave some out.
  const std::vector<int> records = database->RecordsInView();
  LinkedDatabases links;
  RecordTextExport text(links, setup.preferences.exportLinkedAs != 0,
                        options.encoding.value_or(setup.preferences.exportDialog.csvEncoding));
  const bool written = text.Export(*database, records, output);
  if (!written)
    prompts.ShowMessage(CORVELLA_TEXT("Core", "Error Creating Text File!"),
                        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  return FinishExport(*database, written);
}

bool ConvertDatabaseToPdf(const CommandLineOptions& options, ConversionSetup& setup,
                          OverwriteCheck& overwrite) {
  UserPrompts& prompts = setup.context.Prompts();
  if (!setup.printToPdf) {
    prompts.ShowMessage(CORVELLA_TEXT("Core", "PDF output is not available in this build."),
                        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return false;
  }
  std::string output;
  std::unique_ptr<CorvellaPDB> database =
      OpenForExport(options, setup, overwrite, ConversionKind::ToPdf, output);
  if (!database) return false;
  const std::vector<int> records = database->RecordsInView();
  LinkedDatabases links;
  // The document goes through the file writer, which replaces the output only once every
  // byte was written and the file closed: a failure leaves an existing file as it was.
  AtomicFileWriter file(output);
  const bool written =
      file.Open() && setup.printToPdf(*database, records, links, file) && file.Commit();
  if (!written)
    prompts.ShowMessage(CORVELLA_TEXT("Core", "Error Creating PDF File!"),
                        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  return FinishExport(*database, written);
}

}  // namespace

bool RunConversion(const CommandLineOptions& options, ConversionSetup& setup) {
  // The command line's settings are the program-wide ones for this run.
  setup.preferences.overwriteWithoutAsking = options.overwrite;
  setup.preferences.importMode = options.importMode;
  setup.preferences.commandLinePassword = options.password;
  if (options.exportLinkedAs) setup.preferences.exportLinkedAs = *options.exportLinkedAs;
  if (setup.preferences.csvSeparator == '\0') setup.preferences.csvSeparator = kDefaultCsvSeparator;

  OverwriteCheck overwrite;
  overwrite.overwriteWithoutAsking = options.overwrite;
  switch (options.conversion) {
    case ConversionKind::ToDatabase:
      return ConvertCsvToDatabase(options, setup, overwrite);
    case ConversionKind::ToCsv:
      return ConvertDatabaseToCsv(options, setup, overwrite);
    case ConversionKind::ToSpreadsheet:
    case ConversionKind::ToHtml:
    case ConversionKind::ToDocument:
    case ConversionKind::ToXml:
      return ConvertDatabaseToOffice(options.conversion, options, setup, overwrite);
    case ConversionKind::ToText:
      return ConvertDatabaseToText(options, setup, overwrite);
    case ConversionKind::ToPdf:
      return ConvertDatabaseToPdf(options, setup, overwrite);
    case ConversionKind::ToSqlite:
      return ConvertDatabaseToSqlite(options, setup, overwrite);
    case ConversionKind::SqliteToDatabase:
      return ConvertSqliteToDatabase(options, setup, overwrite);
    case ConversionKind::ToJson:
      return ConvertDatabaseToJson(options, setup, overwrite);
    case ConversionKind::None:
      return false;
  }
  return false;
}

bool RunConversion(const CommandLineOptions& given, UserPrompts& prompts,
                   RecordPdfPrinter printToPdf) {
  CommandLineOptions options = given;
  if (!CommandLinePassword::Resolve(options, std::cin, isatty(STDIN_FILENO) == 1, prompts)) {
    return false;
  }
  ConversionSetup setup;
  setup.printToPdf = std::move(printToPdf);
  FormatSettings& formats = FormatSettings::Process();
  PreferencesFile::ResetPreferences(setup.preferences, formats);
  PreferencesFile::ReadPreferences(setup.preferences, formats, ScreenSettings::Skip,
                                   PreferencesFile::DefaultPath());
  setup.context.prompts = &prompts;
  setup.context.formats = &formats;
  // AUTOINSTALL: the users as the registry lists them now; each failure has been shown.
  setup.install = [&prompts](const std::string& path, const std::string& user) {
    RegistryFile registry;
    return HandheldInstaller::InstallForUsers(path, user, prompts, registry) == 0;
  };
  return RunConversion(options, setup);
}

}  // namespace corvella
