/*
 * Fills the handheld hooks of FrameServices with lambdas over one registry. Each call builds its
 * helper object anew from the registry, so the hooks keep no state between calls; the fields not
 * assigned here stay as the caller set them.
 */
#include "frame/HandheldServices.h"

#include "handheld/AllUserData.h"
#include "handheld/HandheldFolders.h"
#include "handheld/HandheldInstaller.h"
#include "handheld/RegistryKeys.h"

namespace corvella {

void ConnectHandheldServices(FrameServices& services, Registry& registry, UserPrompts& prompts,
                             const std::string& programFile) {
  Registry* store = &registry;
  services.findUserNameForPath = [store](const std::string& path) {
    return HandheldFolders(*store).FindUserNameForPath(path);
  };
  services.isInSyncedFolder = [store](const std::string& path) {
    // Only a result of exactly 1 counts as yes.
    return HandheldFolders(*store).IsInSyncedFolder(path) == 1;
  };
  services.isInPocketPCInstallFolder = [store](const std::string& path) {
    return HandheldFolders(*store).IsInPocketPCInstallFolder(path) == 1;
  };
  services.findSyncedEquivalent = [store](const std::string& path) {
    // The lookup works on a copy, which is handed back only on a result of 1; otherwise the hook
    // returns "".
    std::string equivalent = path;
    return HandheldFolders(*store).FindSyncedEquivalent(equivalent) == 1 ? equivalent
                                                                         : std::string();
  };
  services.anyHandheldUser = [store] { return AllUserData(*store).GetNumUsers() > 0; };
  services.readHandheldUsers = [store] { return std::make_unique<AllUserData>(*store); };
  UserPrompts* shown = &prompts;
  services.installForUser = [store, shown](const std::string& path, const std::string& user) {
    HandheldInstaller::InstallForUsers(path, user, *shown, *store);
  };
  // programFile is captured by value, since the hook runs long after this call.
  services.writeCurrentPath = [store, programFile] {
    RegistryKeys::WriteCurrentPath(*store, programFile);
  };
}

}  // namespace corvella
