#pragma once
// Working copies of databases with unsaved changes, so that a crash costs no work.  They
// live in a folder private to the user, $XDG_STATE_HOME/corvella/recovery (by default
// ~/.local/state/corvella/recovery, mode 0700): each copy is "<name>.PDB", the database as
// it would be saved, with "<name>.path" beside it holding the file it belongs to and
// "<name>.info" what else the copy records (RecoveryCopyInfo).
//
// The folder holds the program's own regular files only (mode 0600): a link, a pipe or
// anything else placed there under one of its names is never followed, read or written
// through; it is removed when its owner's copies are taken over.
//
// A running program owns the copies it writes: their names begin with its owner name, and
// it holds a lock on "<owner>.lock" for as long as it runs (the system lets go of it when
// the program ends, even when it is killed).  A starting program takes over only copies
// whose owner's lock it can take itself, so it never touches another running program's
// copies, and two starting programs never take the same ones.
//
// Writing and removing a copy may run on a worker thread; the other operations belong to
// the thread that opened the store.

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/RecoveryCopyInfo.h"
#include "engine/TextPattern.h"

namespace corvella {

struct DatabaseSnapshot;

class RecoveryStore {
 public:
  // A copy left by a program that no longer runs.
  struct Copy {
    std::string name;
    std::filesystem::path file;  // the copy itself (a database file)
    std::string originalPath;    // the file it belongs to; "Untitled*" when never saved
    RecoveryCopyInfo info;
    std::filesystem::file_time_type written;  // when the copy was last written
  };

  // $XDG_STATE_HOME/corvella/recovery, or ~/.local/state/corvella/recovery when that is
  // not set (or not an absolute path).  Empty when neither can be found.
  static std::filesystem::path DefaultFolder();

  explicit RecoveryStore(std::filesystem::path folder);
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  // Makes the folder (private to the user) and takes this program's lock.  False when
  // either fails: the program then keeps no copies, and FailureReason says why.
  bool Open();
  const TextPattern& FailureReason() const { return failureReason_; }
  bool IsOpen() const { return lockFd_ >= 0; }
  // A clean end: removes this program's copies and its lock file.
  void Close();

  const std::filesystem::path& Folder() const { return folder_; }
  // A name for a new copy of this program's.
  std::string NewCopyName();
  // Writes the copy through a temporary file that replaces the old copy only when whole.
  bool WriteCopy(const std::string& name, const DatabaseSnapshot& snapshot,
                 const std::string& originalPath, const RecoveryCopyInfo& info = {}) const;
  void RemoveCopy(const std::string& name) const;

  // The copies of programs that no longer run, oldest owner first.  Their owners' locks
  // stay taken by this program until ReleaseOrphans, so that no other starting program
  // offers them too.  Leftovers (lock files without copies, half-written files) go.
  std::vector<Copy> TakeOrphans();
  // Makes a taken copy one of this program's own (its new name), so that it is kept while
  // the recovered database stays unsaved.
  std::optional<std::string> Adopt(const Copy& copy);
  void Discard(const Copy& copy);
  // Lets go of the owners taken: an owner without copies left is forgotten, one whose
  // copies were left alone is offered again at the next start.
  void ReleaseOrphans();

 private:
  std::filesystem::path FileOf(const std::string& name, const char* extension) const;
  // The owner part of a file name in the folder, or "" when the file is none of ours.
  static std::string OwnerOf(const std::string& fileName);
  // Whether the name in the folder is a regular file of this user's (never following a
  // link).
  static bool IsOwnRegularFile(const std::filesystem::path& file);
  // Every file of an owner in the folder (copies, temporary files, the lock).
  std::vector<std::filesystem::path> FilesOf(const std::string& owner) const;

  std::filesystem::path folder_;
  TextPattern failureReason_;
  std::string owner_;
  int lockFd_ = -1;
  std::atomic<int> nextCopy_{1};
  std::map<std::string, int> takenOwners_;  // owner -> lock held
};

}  // namespace corvella
