/*
 * Undoes and redoes one edit of a record list by keeping only what the edit displaced. The factory
 * functions capture that state, and Revert applies the inverse, then rewrites kind, indexes or
 * entries so that the next call goes the other way. Insertions and removals alternate between
 * paired kinds, while the other kinds keep theirs and exchange contents. As indexes refer to the
 * list right after the edit, a series of changes has to be reverted last one first.
 */
#include "engine/RecordChange.h"

#include <algorithm>
#include <utility>

namespace corvella {

namespace {

// Moves the record at from to to; those between shift by one towards from.
void MoveEntry(std::vector<RecordEntry>& records, int from, int to) {
  // Moving 1 to 3 in A B C D rotates B C D left by one, giving A C D B; moving 3 to 1 gives A D B
  // C. Equal positions change nothing.
  auto at = [&records](int index) { return records.begin() + index; };
  if (from < to) std::rotate(at(from), at(from + 1), at(to + 1));
  if (to < from) std::rotate(at(to), at(from), at(from + 1));
}

bool Holds(const std::vector<RecordEntry>& records, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < records.size();
}

}  // namespace

RecordChange RecordChange::Replaced(int index, RecordEntry old) {
  RecordChange change(Kind::Replaced, index);
  change.entry_ = std::move(old);
  return change;
}

RecordChange RecordChange::Inserted(int index) {
  // No record is kept yet; Revert fills entry_ when it takes the record out.
  return RecordChange(Kind::Inserted, index);
}

RecordChange RecordChange::Removed(int index, RecordEntry old) {
  RecordChange change(Kind::Removed, index);
  change.entry_ = std::move(old);
  return change;
}

RecordChange RecordChange::RemovedMany(std::vector<int> indexes, std::vector<RecordEntry> old) {
  RecordChange change(Kind::RemovedMany, 0);
  change.indexes_ = std::move(indexes);
  change.entries_ = std::move(old);
  return change;
}

RecordChange RecordChange::Reordered(std::vector<int> order) {
  RecordChange change(Kind::Reordered, 0);
  change.indexes_ = std::move(order);
  return change;
}

RecordChange RecordChange::Moved(int from, int to) {
  RecordChange change(Kind::Moved, from);
  change.to_ = to;
  return change;
}

RecordChange RecordChange::ReplacedAll(std::vector<RecordEntry> old) {
  RecordChange change(Kind::ReplacedAll, 0);
  change.entries_ = std::move(old);
  return change;
}

// Every branch checks that the list is the one the change left; a journal that does not
// match (which the database never makes) leaves the list alone rather than corrupt it.
void RecordChange::Revert(std::vector<RecordEntry>& records) {
  switch (kind_) {
    case Kind::Replaced:
      // The swap leaves the newer record in entry_, ready for redo.
      if (Holds(records, index_)) std::swap(records[static_cast<std::size_t>(index_)], entry_);
      break;
    case Kind::Inserted:
      if (!Holds(records, index_)) break;
      entry_ = std::move(records[static_cast<std::size_t>(index_)]);
      records.erase(records.begin() + index_);
      kind_ = Kind::Removed;
      break;
    case Kind::Removed:
      // An index equal to the size is valid here: it puts back a record that was last.
      if (index_ < 0 || static_cast<std::size_t>(index_) > records.size()) break;
      records.insert(records.begin() + index_, std::move(entry_));
      // Moving a SharedBytes leaves its size and pointer behind, so without this reset
      // ForEachEntry would still visit a record that the list now holds.
      entry_ = RecordEntry{};
      kind_ = Kind::Inserted;
      break;
    case Kind::RemovedMany: {
      // One merge pass, so that putting back 65,000 records costs what taking them did.
      const std::size_t total = records.size() + entries_.size();
      // The indexes ascend, so checking the last one bounds them all.
      if (indexes_.size() != entries_.size() ||
          (!indexes_.empty() && static_cast<std::size_t>(indexes_.back()) >= total)) {
        break;
      }
      std::vector<RecordEntry> merged;
      merged.reserve(total);
      std::size_t taken = 0;
      std::size_t kept = 0;
      // With A C E in the list and B D kept for indexes 1 and 3, total is 5 and positions 0 to 4
      // receive A B C D E.
      for (std::size_t position = 0; position < total; ++position) {
        if (taken < indexes_.size() && static_cast<std::size_t>(indexes_[taken]) == position) {
          merged.push_back(std::move(entries_[taken++]));
        } else {
          merged.push_back(std::move(records[kept++]));
        }
      }
      records.swap(merged);
      entries_.clear();
      // OverheadCost counts capacity, which clear alone would leave unchanged.
      entries_.shrink_to_fit();
      kind_ = Kind::InsertedMany;
      break;
    }
    case Kind::InsertedMany: {
      if (!indexes_.empty() && !Holds(records, indexes_.back())) break;
      entries_.reserve(indexes_.size());
      std::size_t next = 0;
      std::size_t kept = 0;
      for (std::size_t r = 0; r < records.size(); ++r) {
        if (next < indexes_.size() && static_cast<std::size_t>(indexes_[next]) == r) {
          entries_.push_back(std::move(records[r]));
          ++next;
        } else {
          // Survivors close the gaps in place and keep their order; until the first removal kept
          // equals r and nothing needs moving.
          if (kept != r) records[kept] = std::move(records[r]);
          ++kept;
        }
      }
      records.resize(kept);
      kind_ = Kind::RemovedMany;
      break;
    }
    case Kind::Reordered: {
      // The order must be a permutation of the list's positions.
      std::vector<int> inverse(indexes_.size(), -1);
      bool valid = indexes_.size() == records.size();
      for (std::size_t p = 0; valid && p < indexes_.size(); ++p) {
        const int was = indexes_[p];
        // A slot still at -1 is unclaimed, so a repeated position fails: order 0, 0, 1 stops at p
        // = 1. No record moves until the whole order has passed.
        valid = was >= 0 && static_cast<std::size_t>(was) < inverse.size() &&
                inverse[static_cast<std::size_t>(was)] < 0;
        if (valid) inverse[static_cast<std::size_t>(was)] = static_cast<int>(p);
      }
      if (!valid) break;
      std::vector<RecordEntry> restored(records.size());
      for (std::size_t p = 0; p < indexes_.size(); ++p) {
        // With order 2, 0, 1 the list C A B returns to A B C, and the inverse 1, 2, 0 becomes the
        // order that redoes the sort.
        restored[static_cast<std::size_t>(indexes_[p])] = std::move(records[p]);
      }
      records.swap(restored);
      indexes_.swap(inverse);
      break;
    }
    case Kind::Moved:
      if (!Holds(records, index_) || !Holds(records, to_)) break;
      MoveEntry(records, to_, index_);
      // Swapped ends make the next Revert repeat the original move.
      std::swap(index_, to_);
      break;
    case Kind::ReplacedAll:
      records.swap(entries_);
      break;
  }
}

// Counts capacity rather than size, since that is what the lists have allocated; entry_ is already
// within sizeof.
std::size_t RecordChange::OverheadCost() const {
  // A list's allocation also costs the allocator's own bookkeeping.
  constexpr std::size_t kAllocation = 16;
  std::size_t cost = sizeof(RecordChange);
  if (indexes_.capacity() > 0) cost += indexes_.capacity() * sizeof(int) + kAllocation;
  if (entries_.capacity() > 0) cost += entries_.capacity() * sizeof(RecordEntry) + kAllocation;
  return cost;
}

}  // namespace corvella
