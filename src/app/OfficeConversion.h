#pragma once
// The command-line conversions of a database file into a spreadsheet workbook, an HTML
// page, a Word-readable document or an XML file (conversion kinds 3 to 6).

#include "app/CommandLineOptions.h"
#include "app/Conversion.h"
#include "app/OverwriteCheck.h"

namespace corvella {

// Opens the input database (filters off, so every record takes part), asks before
// replacing an existing output file (not for workbooks, which are updated in place) and
// writes it.  True when the output was written; failures have been shown through the
// context's prompts.
bool ConvertDatabaseToOffice(ConversionKind kind, const CommandLineOptions& options,
                             ConversionSetup& setup, OverwriteCheck& overwrite);

}  // namespace corvella
