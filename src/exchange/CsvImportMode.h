#pragma once
// Where the records of an imported CSV file go.  The numbers are those the import dialog's
// choices and the plug-in definitions use.

#include "engine/ChangeHistory.h"

namespace corvella {

enum class CsvImportMode { NewDatabase = 0, ReplaceRecords = 1, AppendRecords = 2 };

// The access operations an import in the mode checked (adding, and deleting when it
// replaces): what taking its step back is checked against.
inline ChangeHistory::Guard ImportStepGuard(CsvImportMode mode) {
  return mode == CsvImportMode::ReplaceRecords
             ? ChangeHistory::GuardOf(AccessAction::AddRecords) |
                   ChangeHistory::GuardOf(AccessAction::DeleteRecords)
             : ChangeHistory::GuardOf(AccessAction::AddRecords);
}

}  // namespace corvella
