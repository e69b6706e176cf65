// Record order, filters and calculation as loading and storing call them.  These are the
// plain forms: no sort keys applied, every record with bytes visible, no calculation.
#include "engine/CorvellaPDB.h"

namespace corvella {

void CorvellaPDB::Sort() {}

int CorvellaPDB::RepositionRecord(int recordIndex) {
  return recordIndex;
}

bool CorvellaPDB::RecordPassesFilters(int recordIndex, const LinkRestriction*) const {
  return HasRecord(recordIndex) && records_[static_cast<std::size_t>(recordIndex)].HasBytes();
}

bool CorvellaPDB::IsRecordVisible(int recordIndex) const {
  return RecordPassesFilters(recordIndex, nullptr);
}

void CorvellaPDB::RebuildVisibleList() {}

int CorvellaPDB::Recalculate(int) {
  return 0;
}

void CorvellaPDB::RequestRecalculation(int, int) {}

int CorvellaPDB::CalculateField(int, EditBuffer& buffer, int) {
  return buffer.IsEmpty() ? -1 : 0;
}

}  // namespace corvella
