#pragma once
// Writing the records within the filter range of one database into a worksheet of an
// Office Open XML workbook (.xlsx layout), without any spreadsheet program: a new file
// gets one sheet named after the database; in an existing workbook only the sheet of that
// name is replaced (its contents cleared, its cell and row formats kept) or, when there is
// none, added as the first sheet.  Every other part of the package stays as it was.
// Row 1 holds the field names, then one row per record; every cell is a text cell.

#include <string>

#include "engine/CorvellaPDB.h"

namespace corvella {

struct WorkbookExportOptions {
  bool linkedAsShownValue = false;  // Linked fields as their shown text, else link numbers
};

// The sheet name used for a database name: characters a sheet name cannot hold
// (: \ / ? * [ ]) and an apostrophe at either end become "_", at most 31 characters.
// Empty stays empty (the export then adds a new "SheetN").
std::string WorksheetNameFor(const std::string& databaseName);

// 1 on success.  0 when the file exists but is not a workbook this program can update
// (it is left untouched), or when the workbook cannot be written; the reason is shown
// through the database's prompts.  Shows the progress window while it runs.
int ExportToExcel(const CorvellaPDB& database, const std::string& path,
                  const WorkbookExportOptions& options);

}  // namespace corvella
