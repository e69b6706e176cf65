/*
 * Orders record indexes on the database's sort keys and finds the place of a single record. The
 * constructor turns the sort keys into levels, AppendKeys makes one key per level for a record,
 * and CompareKeys goes down the levels until one differs. Keys point to their texts by offset, so
 * they must be compared with the same string they were appended to.
 */
#include "engine/RecordSorter.h"

#include <algorithm>
#include <numeric>

#include "engine/CorvellaPDB.h"

namespace corvella {

RecordSorter::RecordSorter(const CorvellaPDB& database) : database_(database) {
  const auto& keys = database.Master().sortKeys;
  // A primary key of none switches sorting off altogether, even if a later key names a field.
  if (keys[0].field == 255) return;
  for (const SortKey& key : keys) {
    if (key.field == 255) continue;  // a key that names no field takes no part
    levels_.push_back({SlotOrdering(database, key.field), key.forward != 0});
  }
}

void RecordSorter::AppendKeys(int recordIndex, std::vector<SlotOrderKey>& keys,
                              std::string& texts) const {
  const auto record = database_.GetRecordData(recordIndex);
  for (const Level& level : levels_) {
    keys.push_back(level.ordering.MakeKeyFromRecord(record, texts));
  }
}

int RecordSorter::CompareKeys(const SlotOrderKey* a, const SlotOrderKey* b,
                              const std::string& texts) const {
  for (std::size_t k = 0; k < levels_.size(); ++k) {
    int result = SlotOrdering::Compare(a[k], b[k], texts, levels_[k].forward);
    if (result != 0) return result;
  }
  return 0;
}

std::vector<int> RecordSorter::SortedOrder() const {
  const int count = database_.GetRecordCount();
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  if (levels_.empty() || count < 2) return order;

  const std::size_t width = levels_.size();
  std::vector<SlotOrderKey> keys;
  keys.reserve(width * static_cast<std::size_t>(count));
  std::string texts;
  for (int r = 0; r < count; ++r) AppendKeys(r, keys, texts);

  const SlotOrderKey* base = keys.data();
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // Keys lie in rows of one record each, in record order: with 2 levels, record 3 starts at key
    // 6. Here a and b are record indexes, not positions in order.
    return CompareKeys(base + width * static_cast<std::size_t>(a),
                       base + width * static_cast<std::size_t>(b), texts) < 0;
  });
  return order;
}

int RecordSorter::CompareRecords(int indexA, int indexB) const {
  std::vector<SlotOrderKey> keys;
  std::string texts;
  AppendKeys(indexA, keys, texts);
  AppendKeys(indexB, keys, texts);
  return CompareKeys(keys.data(), keys.data() + levels_.size(), texts);
}

int RecordSorter::FindPlace(int recordIndex) const {
  if (levels_.empty()) return -1;
  std::vector<SlotOrderKey> keys;
  std::string texts;
  AppendKeys(recordIndex, keys, texts);
  const std::size_t ownTexts = texts.size();
  for (int b = 0; b < database_.GetRecordCount(); ++b) {
    if (b == recordIndex) continue;
    // The keys of the record being placed stay at the front; only those of the record compared
    // before are dropped.
    keys.resize(levels_.size());
    texts.resize(ownTexts);  // drop the texts of the record compared before
    AppendKeys(b, keys, texts);
    // Strictly before means that the record goes after its equals: a 5 placed among 3, 5, 8 in
    // ascending order gives the index of the 8.
    if (CompareKeys(keys.data(), keys.data() + levels_.size(), texts) < 0) return b;
  }
  return -1;
}

}  // namespace corvella
