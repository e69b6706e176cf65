#pragma once
// The order of a database's records on its (up to three) sort keys.  Each record's keys
// are extracted once (SlotOrdering); sorting is a stable sort over record indexes, so
// records equal on all keys keep their relative order.  A record without bytes has no
// value in any key and so sorts first.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SlotOrdering.h"

namespace corvella {

class CorvellaPDB;

class RecordSorter {
 public:
  // The orderings of the database's sort keys that name a slot; none when the primary
  // key is none.
  explicit RecordSorter(const CorvellaPDB& database);

  // False when the primary key is none: the list keeps its order.
  bool HasKeys() const { return !levels_.empty(); }

  // The record indexes in sorted order (stable).
  std::vector<int> SortedOrder() const;
  // The order of two records on all keys: negative, 0 or positive.
  int CompareRecords(int indexA, int indexB) const;
  // Where the record belongs: the index of the first other record, in list order, that
  // the record sorts strictly before, or -1 when there is none.
  int FindPlace(int recordIndex) const;

 private:
  struct Level {
    SlotOrdering ordering;
    bool forward = true;
  };
  // The keys of one record, one per level, with texts appended to texts.
  void AppendKeys(int recordIndex, std::vector<SlotOrderKey>& keys, std::string& texts) const;
  int CompareKeys(const SlotOrderKey* a, const SlotOrderKey* b, const std::string& texts) const;

  const CorvellaPDB& database_;
  std::vector<Level> levels_;
};

}  // namespace corvella
