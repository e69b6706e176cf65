/*
 * Keeps registered databases alive through a list of shared pointers, in which Add, Remove and
 * IsShown match by object address and Find matches by file.
 */
#include "exchange/OpenDatabases.h"

#include <algorithm>

#include "engine/CorvellaPDB.h"
#include "engine/SameFile.h"

namespace corvella {

void OpenDatabases::Add(std::shared_ptr<CorvellaPDB> database) {
  // Null is dropped here, so the other methods can use each entry unchecked.
  if (!database || IsShown(database.get())) return;
  databases_.push_back(std::move(database));
}

void OpenDatabases::Remove(const CorvellaPDB* database) {
  std::erase_if(databases_, [database](const auto& shown) { return shown.get() == database; });
}

std::shared_ptr<CorvellaPDB> OpenDatabases::Find(const std::string& path) const {
  for (const auto& shown : databases_) {
    // Two untitled databases are two databases, never one file.
    if (shown->IsUntitled()) continue;
    if (SameFile::Equal(shown->GetFileName(), path)) return shown;
  }
  return nullptr;
}

bool OpenDatabases::IsShown(const CorvellaPDB* database) const {
  return std::any_of(databases_.begin(), databases_.end(),
                     [database](const auto& shown) { return shown.get() == database; });
}

void OpenDatabases::Refresh(CorvellaPDB& database) const {
  // With no handler set this does nothing, since calling an empty std::function throws.
  if (refresh_) refresh_(database);
}

}  // namespace corvella
