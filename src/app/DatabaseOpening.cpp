#include "app/DatabaseOpening.h"

#include "engine/PdbReader.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/MappedFile.h"

namespace corvella {

bool ReadMasterRecordFrom(std::span<const std::uint8_t> bytes, MasterRecord& master) {
  PdbReader reader(bytes);
  PdbHeader header;
  if (!reader.ReadHeader(header) || header.recordCount == 0) return false;
  const auto masterBytes = reader.BytesFrom(0);
  return masterBytes && master.Decode(masterBytes->data(), masterBytes->size());
}

std::unique_ptr<CorvellaPDB> OpenDatabaseForConversion(const std::string& path,
                                                       const std::string& commandLinePassword,
                                                       const EngineContext& context) {
  UserPrompts& prompts = context.Prompts();
  PdbHeader header;
  if (CorvellaPDB::ReadPdbHeader(path, header) != 1) {
    prompts.ShowMessage("ERROR: File selected is not a Corvella Database!", "Update",
                        MessageIcon::Warning);
    return nullptr;
  }
  // The file is mapped once and read from memory by both steps below.
  const std::unique_ptr<MappedFile> file = MappedFile::Open(path);
  auto database = std::make_unique<CorvellaPDB>(context);
  if (!file) return database->LoadFromFile(path) ? std::move(database) : nullptr;  // reports it
  // A master record that cannot be read is left to the loader, which reports it.
  MasterRecord master;
  if (ReadMasterRecordFrom(file->Bytes(), master) &&
      !DatabaseSecurity::AuthorizeOpen(master, commandLinePassword, prompts)) {
    return nullptr;
  }
  if (!database->LoadFromBytes(file->Bytes(), path)) return nullptr;
  return database;
}

std::unique_ptr<CorvellaPDB> OpenDatabaseForExport(const std::string& path,
                                                   const std::string& commandLinePassword,
                                                   const EngineContext& context) {
  std::unique_ptr<CorvellaPDB> database =
      OpenDatabaseForConversion(path, commandLinePassword, context);
  if (!database) return nullptr;
  for (FilterSetting& filter : database->Master().filters) filter.active = 0;
  database->RebuildVisibleList();
  return database;
}

}  // namespace corvella
