#pragma once
// The indexes of the records a view shows, in list order (at most 65000).  The view owns
// it; the database fills it (CorvellaPDB::RebuildVisibleList).

#include <vector>

namespace corvella {

using VisibleRecordList = std::vector<int>;

}  // namespace corvella
