/*
 * Makes a worksheet of the records in view and puts it into a workbook package that is held in
 * memory until Commit writes it to disk. The order of the steps matters: the package is opened,
 * its workbook parts are loaded or created, the sheet is found or added, and only then are the
 * workbook's own parts saved and the sheet's rows written. Every return before Commit therefore
 * leaves the file at the path as it was.
 */
#include "exchange/WorkbookExport.h"

#include <filesystem>
#include <memory>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/Windows1252.h"
#include "exchange/OutputTable.h"
#include "exchange/SheetProducer.h"
#include "exchange/WorkbookPackage.h"
#include "exchange/ZipPackage.h"

namespace corvella {
namespace {

constexpr std::size_t kMaximumSheetName = 31;

void ShowFailure(UserPrompts& prompts, const TextPattern& text) {
  prompts.ShowMessage(text, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
}

}  // namespace

std::string WorksheetNameFor(const std::string& databaseName) {
  // The name is still in Windows-1252 here, one byte per character, so the cut at 31 bytes cannot
  // split a character; ExportToExcel converts the result to UTF-8 afterwards.
  std::string name = databaseName.substr(0, std::min(databaseName.size(), kMaximumSheetName));
  for (char& c : name) {
    if (c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']') c = '_';
  }
  // Done after the cut, because shortening a name can bring an apostrophe to its end.
  if (!name.empty() && name.front() == '\'') name.front() = '_';
  if (!name.empty() && name.back() == '\'') name.back() = '_';
  return name;
}

int ExportToExcel(const CorvellaPDB& database, const std::string& path,
                  const WorkbookExportOptions& options) {
  UserPrompts& prompts = database.Context().Prompts();
  prompts.ProgressStart(CORVELLA_TEXT("Core", "Exporting to Microsoft Excel File..."), 0,
                        database.GetRecordCount());
  // Every return from here on goes through finish, so that the progress window started above is
  // closed on each path.
  const auto finish = [&prompts](int result) {
    prompts.ProgressEnd();
    return result;
  };

  // With an error code the file checks report a failure here instead of throwing. An empty file
  // counts as not existing and gets a new package.
  std::error_code error;
  // A workbook in a regular file is updated; a device or pipe gets a new one written into it.
  const bool existing = std::filesystem::is_regular_file(path, error) &&
                        std::filesystem::file_size(path, error) > 0 && !error;
  ZipPackage package;
  const ZipPackage::OpenResult opened = package.Open(path, !existing);
  WorkbookPackage workbook(package);
  if (opened == ZipPackage::OpenResult::CannotOpen) {
    ShowFailure(prompts, TextPattern::Fill(
                             CORVELLA_TEXT("Core", "Unable to open or create the workbook %1."),
                             {TextPattern::Path(path)}));
    return finish(0);
  }
  // A file that is no zip package arrives here as well, since only CannotOpen was handled above;
  // it gets the same message as a package without a workbook.
  const bool loaded =
      opened == ZipPackage::OpenResult::Opened && (existing ? workbook.Load() : workbook.Create());
  if (!loaded) {
    ShowFailure(prompts, TextPattern::Fill(CORVELLA_TEXT("Core",
                                                         "The file %1 is not a workbook this "
                                                         "program can update (an Excel 2007 or "
                                                         "later .xlsx file).  It was left "
                                                         "unchanged."),
                                           {TextPattern::Path(path)}));
    return finish(0);
  }

  const OutputTable table =
      OutputTable::ForRecordsInView(database, OutputMode::Document, options.linkedAsShownValue);
  const std::string utf8Name = Windows1252::ToUtf8(WorksheetNameFor(database.GetDatabaseName()));

  // Stays empty for a new package or when no sheet has the name, which leads to AddFirstSheet
  // below.
  std::string sheetPart = existing ? workbook.FindSheetPart(utf8Name) : std::string();
  std::unique_ptr<SheetProducer> sheet;
  if (!sheetPart.empty()) {
    // A part that cannot be read gives no value, so sheet stays null and shares the message for a
    // sheet that ForExistingSheet refuses.
    const auto old = package.ReadPart(sheetPart);
    bool hadFormulas = false;
    sheet =
        old ? SheetProducer::ForExistingSheet(*old, table, options.linkedAsShownValue, hadFormulas)
            : nullptr;
    if (!sheet) {
      ShowFailure(prompts,
                  TextPattern::Fill(
                      CORVELLA_TEXT("Core",
                                    "The sheet %1 of the workbook %2 cannot be "
                                    "replaced.  The workbook was left unchanged."),
                      {TextPattern::Stored(database.GetDatabaseName()), TextPattern::Path(path)}));
      return finish(0);
    }
    // Has to come before Save, which writes the workbook's parts after a part was dropped.
    if (hadFormulas) workbook.DropCalculationChain();
  } else {
    sheetPart = workbook.AddFirstSheet(utf8Name);
    sheet = SheetProducer::ForNewSheet(table, options.linkedAsShownValue);
  }

  // The rows are made on a worker; this thread shows how far it came and hears a Cancel.
  const auto goOn = [&] {
    // WritePart asks this before it compresses each piece, so a Cancel takes effect at the next
    // piece and makes WritePart return false.
    prompts.ProgressPosition(sheet->RowsMade());
    return !prompts.ProgressCancelled();
  };
  // Both calls change only the package in memory. The sheet is compressed under sheetPart, where
  // it takes the place of an old part of that name.
  if (!workbook.Save() || !package.WritePart(sheetPart, *sheet, true, goOn)) {
    // A cancelled export leaves the workbook as it was.
    if (prompts.ProgressCancelled()) return finish(0);
    ShowFailure(prompts,
                TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to write the workbook %1."),
                                  {TextPattern::Path(path)}));
    return finish(0);
  }
  // The file at the path is replaced only here; a Cancel is no longer looked at from this point
  // on.
  if (!package.Commit()) {
    ShowFailure(prompts,
                TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to write the workbook %1."),
                                  {TextPattern::Path(path)}));
    return finish(0);
  }
  return finish(1);
}

}  // namespace corvella
