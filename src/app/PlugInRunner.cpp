#include "app/PlugInRunner.h"

#include "app/CommandWords.h"
#include "app/PlugInMacros.h"
#include "engine/TranslatableText.h"
#include "exchange/CsvExport.h"

namespace corvella {

void PlugInRunner::RunPlugIn(const PlugInSlot& slot) {
  database_ = host_.ActiveDatabase();
  previousFile_.clear();
  for (const PlugInAction& action : slot.actions) {
    switch (action.kind) {
      case PlugInKind::DoNothing:
        break;
      case PlugInKind::ExportRecords:
        Export(action);
        break;
      case PlugInKind::ImportRecords:
        Import(action);
        break;
      case PlugInKind::RunExternal:
        RunExternal(action);
        break;
      case PlugInKind::SaveCurrentFile:
        Save(action);
        break;
      case PlugInKind::LoadFile:
        Load(action);
        break;
      case PlugInKind::ReloadFile:
        Reload();
        break;
      case PlugInKind::CloseFile:
        Close();
        break;
    }
  }
  database_.reset();
  previousFile_.clear();
}

std::string PlugInRunner::Expand(const std::string& text) {
  return PlugInMacros::ExpandMacros(text, database_.get(), previousFile_, prompts_);
}

char PlugInRunner::Separator() const {
  return preferences_.csvSeparator == '\0' ? kDefaultCsvSeparator : preferences_.csvSeparator;
}

void PlugInRunner::Export(const PlugInAction& action) {
  if (!database_) return;
  const std::string file = Expand(action.file);
  previousFile_ = file;
  CsvExportOptions options;
  options.placeQuotes = action.quotes;
  options.fieldNamesFirst = action.fieldNames;
  options.withinFilters = action.filtered;
  options.physicalOrder = action.physicalOrder;
  options.linkedAsShownValue = preferences_.exportLinkedAs != 0;
  options.separator = Separator();
  options.encoding = preferences_.exportDialog.csvEncoding;
  host_.CommitEdits(*database_);
  // The plug-in's next action is what tells the outcome; the export says nothing.
  ExportToCSV(*database_, file, options);
}

void PlugInRunner::Import(const PlugInAction& action) {
  const std::string file = Expand(action.file);
  previousFile_ = file;
  CsvImportOptions options;
  options.mode = action.importMode;
  options.hasFieldNames = action.fieldNames;
  options.physicalOrder = action.physicalOrder;
  options.databaseName = CorvellaPDB::kUntitledName;
  options.separator = Separator();
  // Replacing or appending needs a database to work on.
  if (options.mode != CsvImportMode::NewDatabase) {
    if (!database_) return;
    host_.CommitEdits(*database_);
  }
  host_.ImportRecords(file, options, database_.get());
}

void PlugInRunner::RunExternal(const PlugInAction& action) {
  // Each word is expanded by itself, so that a file or database name with blanks, quotes
  // or ";" in it stays one argument of the program.
  std::vector<std::string> words = PlugInMacros::ExpandMacros(
      CommandWords::Split(action.command), database_.get(), previousFile_, prompts_);
  std::vector<std::string> parameters = PlugInMacros::ExpandMacros(
      CommandWords::Split(action.parameters), database_.get(), previousFile_, prompts_);
  words.insert(words.end(), parameters.begin(), parameters.end());
  // A word that was only a cancelled browse is gone, as it would be from a command text.
  std::erase_if(words, [](const std::string& word) { return word.empty(); });

  std::optional<ChildProcess> child = ExternalCommand::Start(words, opener);
  if (!child) {
    prompts_.ShowMessage(kCouldNotLaunch, "", MessageIcon::Error);
    return;
  }
  host_.WaitForProgram(*child, words.front());
}

void PlugInRunner::Save(const PlugInAction& action) {
  if (!database_) return;
  const std::string file = Expand(action.file);
  previousFile_ = file;
  // A cancelled save dialog leaves no name: the database keeps its own file.
  if (file.empty()) return;
  host_.CommitEdits(*database_);
  host_.SaveDatabaseAs(*database_, file);
}

void PlugInRunner::Load(const PlugInAction& action) {
  const int slot = host_.FindFreeSlot();
  if (slot < 0) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "There are too many databases already open."),
                         CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  const std::string file = Expand(action.file);
  previousFile_ = file;
  host_.OpenDatabaseFile(file, slot);
}

void PlugInRunner::Reload() {
  if (!database_) return;
  const std::string path = database_->GetFileName();
  previousFile_ = path;
  host_.CloseWindow(database_.get());
  // Kept open (the person chose not to close it): opening it again would show it twice.
  if (host_.IsShown(*database_)) return;
  database_.reset();
  const int slot = host_.FindFreeSlot();
  if (slot < 0) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "There are too many databases already open."),
                         CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  host_.OpenDatabaseFile(path, slot);
  // Later actions work on the database read again.
  database_ = host_.ActiveDatabase();
  if (database_ && database_->GetFileName() != path) database_.reset();
}

void PlugInRunner::Close() {
  host_.CloseWindow(nullptr);
  ForgetClosedDatabase();
}

void PlugInRunner::ForgetClosedDatabase() {
  if (database_ && !host_.IsShown(*database_)) database_.reset();
}

}  // namespace corvella
