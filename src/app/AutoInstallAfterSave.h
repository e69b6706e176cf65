#pragma once
// The install that follows the save of a linked database changed by an operation (a
// cascade of deletes, records added through a link): with the auto-install preference on
// and the file outside every folder a conduit synchronises, the database is installed for
// the handheld user whose database folder holds it.

#include <string>

#include "engine/UserPrompts.h"
#include "exchange/LinkedDatabases.h"
#include "handheld/Registry.h"

namespace corvella {

class AutoInstallAfterSave final : public LinkedSaveInstaller {
 public:
  // autoInstall is read at each save, so a change of preference takes effect at once.
  // All three must outlive this object.
  AutoInstallAfterSave(const bool& autoInstall, Registry& registry, UserPrompts& prompts)
      : autoInstall_(autoInstall), registry_(registry), prompts_(prompts) {}

  void InstallAfterSave(const std::string& path) override;

 private:
  const bool& autoInstall_;
  Registry& registry_;
  UserPrompts& prompts_;
};

}  // namespace corvella
