#pragma once
// Questions relating a database file on disk to a handheld user of either kind.  Each
// question reads a fresh user list, so that it sees the registry as it is now.  A folder
// "occurs in" a path when its text is found anywhere in the path, letter case ignored.

#include <string>

#include "handheld/Registry.h"

namespace corvella {

class HandheldFolders {
 public:
  explicit HandheldFolders(Registry& registry) : registry_(registry) {}

  int HasPocketPCConduit() const;
  int HasPalmConduit() const;

  // The name of the first user whose database folder occurs in path, or "".
  std::string FindUserNameForPath(const std::string& path) const;
  // See AllUserData::FindUserForPath; -1 when no user's folder occurs in path.
  int FindUserForPath(const std::string& path, int which) const;
  // 1 when the file exists and a conduit synchronises its folder: a partner's database
  // folder occurring in path, or (with the Palm conduit) a Palm user's database folder
  // that is exactly the file's folder.
  int IsInSyncedFolder(const std::string& path) const;
  // 1 when the Pocket PC conduit is present, a partner's install folder occurs in path
  // and the file exists.
  int IsInPocketPCInstallFolder(const std::string& path) const;
  // When path lies in a user's install folder and a file of its name exists in that
  // user's database folder, replaces path by that file and gives 1; else 0.
  int FindSyncedEquivalent(std::string& path) const;

 private:
  Registry& registry_;
};

}  // namespace corvella
