#include "app/DatabaseOpening.h"

#include "exchange/AuthorizedOpen.h"

namespace corvella {

std::unique_ptr<CorvellaPDB> OpenDatabaseForExport(const std::string& path,
                                                   const std::string& commandLinePassword,
                                                   const EngineContext& context,
                                                   const std::string& words) {
  std::unique_ptr<CorvellaPDB> database =
      AuthorizedOpen::Open(path, commandLinePassword, context, RecordStorage::InFile).database;
  if (!database) return nullptr;
  for (FilterSetting& filter : database->Master().filters) filter.active = 0;
  database->SetViewWords(database->GetViewSlot(), words);
  database->RebuildVisibleList();
  return database;
}

}  // namespace corvella
