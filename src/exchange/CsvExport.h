#pragma once
// Writing the records of one database to a comma separated file, one line per record,
// optionally after a line of field names.  Image values are written as bitmap files beside
// the CSV file, and the CSV holds their paths.

#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "exchange/CsvDialect.h"
#include "exchange/CsvEncoding.h"

namespace corvella {

struct CsvExportOptions {
  bool placeQuotes = false;      // quote every data value
  bool fieldNamesFirst = false;  // write a line of field names first
  bool withinFilters = false;    // only the records inside the current filter range
  bool physicalOrder = false;    // columns in slot order instead of the field order
  bool linkedAsShownValue = false;  // Linked fields as their shown text, else link numbers
  char separator = kDefaultCsvSeparator;
  CsvEncoding encoding = CsvEncoding::Windows1252;  // the stored bytes unchanged
};

// The slots written, in column order: used slots whose export flag is set, and every Image
// slot whatever its flag.
std::vector<int> CsvExportedSlots(const CorvellaPDB& database, bool physicalOrder);

// The bitmap written beside csvPath for an Image value: "<base>_FFRRRRR.BMP" in the CSV
// file's folder, base being the CSV file name up to its first "." (leading dots skipped),
// FF the slot counted from 1 and RRRRR the record counted from 1.
std::string CsvPictureFileName(const std::string& csvPath, int slot, int recordIndex);

// Writes the file anew (replacing any file of that name; asking first is the caller's
// business).  1 when every record and value was written; 0 when the file cannot be
// created or a record or value failed (the lines written so far stay).  Progress goes to
// the database's prompts.
int ExportToCSV(const CorvellaPDB& database, const std::string& path,
                const CsvExportOptions& options);

}  // namespace corvella
