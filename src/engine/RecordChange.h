#pragma once
// One change to a database's list of records, as a step's journal keeps it: what the
// change replaced, never a copy of the list.  Old records are kept as they were (their
// bytes are shared blocks, so keeping one costs a reference), a sort keeps the old order.
// Revert undoes the change on the list and turns the change into the one that redoes it,
// so that undo and redo are the same operation.

#include <cstddef>
#include <vector>

#include "engine/RecordEntry.h"

namespace corvella {

class RecordChange {
 public:
  // The record at index was replaced; old is what it was.
  static RecordChange Replaced(int index, RecordEntry old);
  // A record was put in at index (appended or inserted).
  static RecordChange Inserted(int index);
  // The record at index was taken out; old is that record.
  static RecordChange Removed(int index, RecordEntry old);
  // Records were taken out in one pass: indexes (ascending) are where they were, old the
  // records in the same order.
  static RecordChange RemovedMany(std::vector<int> indexes, std::vector<RecordEntry> old);
  // The list was put in a new order: the record now at position p was at order[p].
  static RecordChange Reordered(std::vector<int> order);
  // One record moved from one index to another, those between shifting by one.
  static RecordChange Moved(int from, int to);
  // The whole list was replaced; old is the list it was.
  static RecordChange ReplacedAll(std::vector<RecordEntry> old);

  // Undoes the change on records, which must be the list as the change left it; afterwards
  // this object is the change that takes the list back (redo).
  void Revert(std::vector<RecordEntry>& records);
  // About how much memory the change itself takes, in bytes: its own record and lists,
  // not the blocks its records' bytes lie in (see ForEachEntry).
  std::size_t OverheadCost() const;
  // Calls visit for every record the change keeps.
  template <typename Visit>
  void ForEachEntry(Visit&& visit) const {
    if (entry_.HasBytes()) visit(entry_);
    for (const RecordEntry& entry : entries_) {
      if (entry.HasBytes()) visit(entry);
    }
  }

 private:
  enum class Kind { Replaced, Inserted, Removed, InsertedMany, RemovedMany, Reordered, Moved,
                    ReplacedAll };

  RecordChange(Kind kind, int index) : kind_(kind), index_(index) {}

  Kind kind_;
  int index_ = 0;  // Replaced, Inserted, Removed; Moved: from
  int to_ = 0;     // Moved
  RecordEntry entry_;                 // Replaced, Removed
  std::vector<int> indexes_;          // InsertedMany, RemovedMany, Reordered
  std::vector<RecordEntry> entries_;  // RemovedMany, ReplacedAll
};

}  // namespace corvella
