/*
 * Holds the whole content of a file from before and after a write, so that the write can be taken
 * back later. The object has to be made before the write and Written called after it; from then on
 * the static methods need only the OutsideFileChange.
 */
#include "exchange/SavedAtOnce.h"

#include <algorithm>

#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/MappedFile.h"

namespace corvella {

namespace {

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  std::unique_ptr<MappedFile> file = MappedFile::OpenRegular(path);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>(file->Bytes().begin(), file->Bytes().end());
}

}  // namespace

SavedAtOnce::SavedAtOnce(std::string path, AccessGuard guard)
    : path_(std::move(path)), guard_(guard), before_(ReadBytes(path_)) {}

std::optional<OutsideFileChange> SavedAtOnce::Written() {
  if (!before_) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> after = ReadBytes(path_);
  if (!after) return std::nullopt;
  // Moves the old bytes out of before_, so only the first call gives a usable change.
  return OutsideFileChange{path_, std::move(*before_), std::move(*after), guard_};
}

bool SavedAtOnce::ReadAfter(OutsideFileChange& change) {
  std::optional<std::vector<std::uint8_t>> after = ReadBytes(change.path);
  if (!after) return false;
  change.after = std::move(*after);
  return true;
}

bool SavedAtOnce::StillHolds(const OutsideFileChange& change) {
  std::unique_ptr<MappedFile> file = MappedFile::OpenRegular(change.path);
  return file && std::ranges::equal(file->Bytes(), change.after);
}

bool SavedAtOnce::MayPutBack(const OutsideFileChange& change, UserPrompts& prompts) {
  MasterRecord master;
  // The rights are read from change.after, not from the disk, so they are the file's own only
  // while StillHolds is true.
  if (!CorvellaPDB::ReadMasterRecord(change.after, master)) return false;
  for (int action = 0; action < 8; ++action) {
    // Asks only the actions whose bit is set in the guard; the first refusal ends the loop, so no
    // further prompt follows.
    if ((change.guard & ChangeHistory::GuardOf(static_cast<AccessAction>(action))) == 0) continue;
    if (DatabaseSecurity::CheckAccess(master, static_cast<AccessAction>(action), true, prompts) !=
        DatabaseSecurity::kAllowed) {
      return false;
    }
  }
  return true;
}

bool SavedAtOnce::PutBack(const OutsideFileChange& change, std::string& failure) {
  AtomicFileWriter file(change.path);
  // The steps stop at the first that fails, and FailureReason is asked only then.
  if (file.Open() && file.Write(change.before.data(), change.before.size()) && file.Commit()) {
    return true;
  }
  failure = file.FailureReason();
  return false;
}

}  // namespace corvella
