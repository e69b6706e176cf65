#pragma once
// Another database that a command changes and writes before it ends, because no window
// shows it (the target of Move or Copy Records To, a linked database the delete cascade
// reaches).  The file's bytes before and after the write become part of the command's step
// on the database it was given on, so that undoing the step puts the file back too (and
// redoing it writes it again), but only while the file still holds what the step left
// there: anything that changed it since, or a window that shows it now, keeps it as it is.

#include <optional>
#include <string>
#include <vector>

#include "engine/ChangeHistory.h"
#include "engine/UserPrompts.h"

namespace corvella {

class SavedAtOnce {
 public:
  // Reads the file as it is before the database is written over it; guard: the rights of
  // that database the command checked.
  SavedAtOnce(std::string path, AccessGuard guard);

  // After the write: what the step keeps of the file; nothing when the file could not be
  // read before or after (the step then cannot put it back).
  std::optional<OutsideFileChange> Written();

  // Reads what the file holds now as the change's after (the file was written once more);
  // false when it cannot be read.
  static bool ReadAfter(OutsideFileChange& change);
  // Whether the file the change names still holds what the step left in it (after).
  static bool StillHolds(const OutsideFileChange& change);
  // Asks the rights that guarded the change, of the database as the file holds it now (its
  // password each time one is required), with their messages; false when refused.
  static bool MayPutBack(const OutsideFileChange& change, UserPrompts& prompts);
  // Writes before over the file, atomically; false (the file untouched) with the reason.
  static bool PutBack(const OutsideFileChange& change, std::string& failure);

 private:
  std::string path_;
  AccessGuard guard_;
  std::optional<std::vector<std::uint8_t>> before_;
};

}  // namespace corvella
