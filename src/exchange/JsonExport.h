#pragma once
// Writing a database as a JSON file: an array of objects, one per record in the database's
// order, whose keys are the field names (in the field order, made distinct as the SQLite
// export makes its columns) and whose values are typed as TypedFieldValue says: numbers as
// numbers, check boxes as true and false, dates and times as ISO 8601 texts, no value as
// null, and pictures left out or as Base64 PNG texts.  UTF-8 without a byte-order mark; the
// file replaces the target only once it is whole.

#include <string>

#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "exchange/ConversionProgress.h"

namespace corvella {

struct JsonExportOptions {
  bool withPictures = false;        // Image fields as Base64 PNG texts; left out otherwise
  bool linkedAsShownValue = false;  // Linked fields as their shown text, else link numbers
  bool withinFilters = false;       // only the records inside the current filter range
};

// True when every record was written and the file is in place; false when it could not be
// written (failure then says why; an existing file is left as it was) or the progress asked
// to stop.  Asking before an existing file is replaced is the caller's business.
bool ExportToJSON(const CorvellaPDB& database, const std::string& path,
                  const JsonExportOptions& options, ConversionProgress& progress,
                  TextPattern* failure = nullptr);

}  // namespace corvella
