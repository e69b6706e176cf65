/*
 * Answers whether a file path belongs to a handheld user by building a new AllUserData for each
 * question and matching the path against its folders. Indexes are therefore only meaningful within
 * one such list, and those handed out by FindUserForPath can go stale when the registry or the
 * users change.
 */
#include "handheld/HandheldFolders.h"

#include "engine/CaseInsensitive.h"
#include "handheld/AllUserData.h"
#include "handheld/HandheldPaths.h"
#include "handheld/RegistryKeys.h"

namespace corvella {

int HandheldFolders::HasPocketPCConduit() const {
  return RegistryKeys::HasPocketPCConduit(registry_) ? 1 : 0;
}

int HandheldFolders::HasPalmConduit() const {
  return RegistryKeys::HasPalmConduit(registry_) ? 1 : 0;
}

std::string HandheldFolders::FindUserNameForPath(const std::string& path) const {
  AllUserData users(registry_);
  // When no user matches, the search gives -1, and GetUserNames turns that into an empty text.
  return users.GetUserNames(users.FindUserForPath(path, 1));
}

int HandheldFolders::FindUserForPath(const std::string& path, int which) const {
  return AllUserData(registry_).FindUserForPath(path, which);
}

int HandheldFolders::IsInSyncedFolder(const std::string& path) const {
  AllUserData users(registry_);
  const bool palmConduit = RegistryKeys::HasPalmConduit(registry_);
  // The exact comparison below needs both sides without a trailing separator.
  const std::string folder = HandheldPaths::WithoutTrailingSeparators(HandheldPaths::Folder(path));
  for (int i = 0; i < users.GetNumUsers(); ++i) {
    const std::string databaseFolder = users.GetDatabaseFolder(i);
    // J-Pilot does not read databases back from its folder: a file there is installed.
    if (databaseFolder.empty() || users.IsJPilot(i)) continue;
    bool matches = users.IsPocketPC(i)
                       ? CaseInsensitive::Contains(path, databaseFolder)
                       : palmConduit && CaseInsensitive::Equal(folder, databaseFolder);
    // The first matching user settles the answer: if the file does not exist the result is 0, and
    // later users are not tried.
    if (matches) return HandheldPaths::FileExists(path) ? 1 : 0;
  }
  return 0;
}

int HandheldFolders::IsInPocketPCInstallFolder(const std::string& path) const {
  if (!RegistryKeys::HasPocketPCConduit(registry_)) return 0;
  AllUserData users(registry_);
  for (int i = 0; i < users.GetNumUsers(); ++i) {
    // A partner without an install folder needs no check of its own, since an empty text occurs in
    // no path.
    if (users.IsPocketPC(i) && CaseInsensitive::Contains(path, users.GetInstallFolder(i)))
      return HandheldPaths::FileExists(path) ? 1 : 0;
  }
  return 0;
}

int HandheldFolders::FindSyncedEquivalent(std::string& path) const {
  // One list for the search and the folder, so the index always names the same user.
  AllUserData users(registry_);
  int index = users.FindUserForPath(path, 0);
  if (index < 0) return 0;
  const std::string databaseFolder = users.GetDatabaseFolder(index);
  if (databaseFolder.empty()) return 0;
  std::string candidate = HandheldPaths::Join(databaseFolder, HandheldPaths::FileName(path));
  if (!HandheldPaths::FileExists(candidate)) return 0;
  // The caller's path is changed only here, after every check has passed; each return of 0 leaves
  // it as it was.
  path = candidate;
  return 1;
}

}  // namespace corvella
