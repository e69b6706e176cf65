#pragma once
// Where the records of an imported CSV file go.  The numbers are those the import dialog's
// choices and the plug-in definitions use.

namespace corvella {

enum class CsvImportMode { NewDatabase = 0, ReplaceRecords = 1, AppendRecords = 2 };

}  // namespace corvella
