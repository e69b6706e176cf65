#include "app/OfficeConversion.h"

#include <memory>

#include "app/DatabaseOpening.h"
#include "engine/TranslatableText.h"
#include "exchange/DocExport.h"
#include "exchange/HtmlExport.h"
#include "exchange/WorkbookExport.h"
#include "exchange/XmlExport.h"

namespace corvella {
namespace {

bool WriteOutput(ConversionKind kind, const CorvellaPDB& database, const std::string& output,
                 bool linkedAsShownValue, UserPrompts& prompts) {
  const auto failed = [&prompts](const char* text) {
    prompts.ShowMessage(text, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return false;
  };
  switch (kind) {
    case ConversionKind::ToSpreadsheet: {
      WorkbookExportOptions options;
      options.linkedAsShownValue = linkedAsShownValue;
      return ExportToExcel(database, output, options) == 1;  // reports its own failures
    }
    case ConversionKind::ToHtml: {
      const OutputTable table =
          OutputTable::ForRecordsInView(database, OutputMode::Html, linkedAsShownValue);
      return ExportToHTML(table, output, HtmlSettings{}) == 1 ||
             failed("Error creating HTML File.");
    }
    case ConversionKind::ToDocument: {
      const OutputTable table =
          OutputTable::ForRecordsInView(database, OutputMode::Document, linkedAsShownValue);
      return ExportToDoc(table, output) == 1 || failed("Error creating Word Document File.");
    }
    case ConversionKind::ToXml: {
      XmlExportOptions options;
      options.linkedAsShownValue = linkedAsShownValue;
      return ExportToXML(database, output, options) == 1 || failed("Error creating XML File.");
    }
    default:
      return false;
  }
}

}  // namespace

bool ConvertDatabaseToOffice(ConversionKind kind, const CommandLineOptions& options,
                             ConversionSetup& setup, OverwriteCheck& overwrite) {
  std::unique_ptr<CorvellaPDB> database =
      OpenDatabaseForExport(options.inputFile, options.password, setup.context, options.words);
  if (!database) return false;

  UserPrompts& prompts = setup.context.Prompts();
  std::string output = options.outputFile;
  // A workbook is opened and updated, not replaced, so it is not asked about.
  if (kind != ConversionKind::ToSpreadsheet &&
      overwrite.CheckOverwrite(output, kind, prompts) == OverwriteCheck::kDoNotWrite) {
    database->Clear();
    return false;
  }
  const bool written =
      WriteOutput(kind, *database, output, setup.preferences.exportLinkedAs != 0, prompts);
  database->Clear();
  // Records the program could not keep are missing from the output: not done whole.
  return written && database->LeftOutRecords() == 0;
}

}  // namespace corvella
