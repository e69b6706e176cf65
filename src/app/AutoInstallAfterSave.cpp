#include "app/AutoInstallAfterSave.h"

#include "handheld/HandheldFolders.h"
#include "handheld/HandheldInstaller.h"

namespace corvella {

void AutoInstallAfterSave::InstallAfterSave(const std::string& path) {
  if (!autoInstall_) return;
  HandheldFolders folders(registry_);
  // A conduit already synchronises that folder: an install copy would be a second one.
  if (folders.IsInSyncedFolder(path) == 1) return;
  const std::string user = folders.FindUserNameForPath(path);
  if (user.empty()) return;
  HandheldInstaller::InstallForUsers(path, user, prompts_, registry_);
}

}  // namespace corvella
