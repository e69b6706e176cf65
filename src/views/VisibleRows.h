#pragma once
// The records in view of a list view: indexes of the records that pass the database's
// filters and the view's link restriction, in database order (which is the sort order).

#include <vector>

namespace corvella {

class CorvellaPDB;
struct LinkRestriction;

class VisibleRows {
 public:
  // Refills rows from the database; restriction may be null.
  static void Rebuild(const CorvellaPDB& database, const LinkRestriction* restriction,
                      std::vector<int>& rows);
  // Row (from 0) that shows the record, or -1 when it is not in view.
  static int FindPosition(const std::vector<int>& rows, int record);
};

}  // namespace corvella
