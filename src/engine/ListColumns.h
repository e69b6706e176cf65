#pragma once
// The fields a list view shows as columns: in display order, every Image field and every
// field with a list width above 0 (Not Used, Link and Heading fields never have one).

#include <vector>

namespace corvella {

class CorvellaPDB;

std::vector<int> ListColumnSlots(const CorvellaPDB& database);

}  // namespace corvella
