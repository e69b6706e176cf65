/*
 * Builds the list that maps the rows of a view to record indexes, and searches it for the row of a
 * record.
 */
#include "views/VisibleRows.h"

#include <algorithm>

#include "engine/CorvellaPDB.h"

namespace corvella {

void VisibleRows::Rebuild(const CorvellaPDB& database, const LinkRestriction* restriction,
                          std::vector<int>& rows) {
  rows.clear();
  int count = std::min(database.GetRecordCount(), CorvellaPDB::kMaxRecords);
  rows.reserve(static_cast<std::size_t>(count));
  for (int record = 0; record < count; ++record) {
    if (database.RecordPassesFilters(record, restriction)) rows.push_back(record);
  }
}

int VisibleRows::FindPosition(const std::vector<int>& rows, int record) {
  auto found = std::find(rows.begin(), rows.end(), record);
  // With rows {2, 5, 9}, record 5 is at position 1 and record 4 gives -1.
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

}  // namespace corvella
