#pragma once
// Deleting one stored record of a list view's database, as the record editor's Delete button
// and the Delete key in the grid do: the right to delete records (asked with its message) and
// "Are you sure you want to delete this record?", then in one step the editors of the other
// windows on the database stored, the linked records deleted when the person wants that, and
// the record; the list view's records in view are rebuilt.

#include <cstdint>

namespace corvella {

class TDBListView;
class UserPrompts;

class RecordDeletion {
 public:
  enum class Outcome {
    NotDeleted,  // refused or not confirmed
    Deleted,
    Gone,  // confirmed, but the record was deleted meanwhile
  };

  // key: the record's key; index: where it was last seen.
  static Outcome DeleteOne(TDBListView& owner, std::uint32_t key, int index, UserPrompts& prompts);
};

}  // namespace corvella
