#include "exchange/AuthorizedOpen.h"

#include <cstring>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/MappedFile.h"

namespace corvella {

AuthorizedOpen AuthorizedOpen::Open(const std::string& path, const std::string& commandLinePassword,
                                    const EngineContext& context, RecordStorage storage) {
  UserPrompts& prompts = context.Prompts();
  AuthorizedOpen result;
  // One read serves every step below: the file cannot change between the check and the
  // load, and no second way of reading it can skip the check.
  int error = 0;
  const std::shared_ptr<const MappedFile> file = MappedFile::Open(path, &error);
  if (!file) {
    prompts.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "ERROR: Cannot Open File: %1 for reading\n%2"),
                          {TextPattern::Path(path), TextPattern::Path(std::strerror(error))}),
        CORVELLA_TEXT("Core", "ERROR!"), MessageIcon::Warning);
    result.outcome = OpenOutcome::Unreadable;
    return result;
  }
  PdbHeader header;
  if (CorvellaPDB::ReadPdbHeader(file->Bytes(), header) != 1) {
    prompts.ShowMessage(kNotADatabaseMessage, kNotADatabaseTitle, MessageIcon::Warning);
    result.outcome = OpenOutcome::NotADatabase;
    return result;
  }
  auto database = std::make_unique<CorvellaPDB>(context);
  MasterRecord master;
  if (!CorvellaPDB::ReadMasterRecord(file->Bytes(), master)) {
    // Damaged, not protected: the loader says what it could not read, and refuses it.
    database->LoadFromBytes(file->Bytes(), path);
    result.outcome = OpenOutcome::Damaged;
    return result;
  }
  const bool asks = AccessLevelOf(master.accessLevels, AccessAction::OpenDatabase) ==
                    AccessLevel::PasswordRequired;
  if (!DatabaseSecurity::AuthorizeOpen(master, commandLinePassword, prompts)) {
    result.outcome = asks ? OpenOutcome::Cancelled : OpenOutcome::Refused;
    return result;
  }
  const std::shared_ptr<const void> owner =
      storage == RecordStorage::InFile ? file : std::shared_ptr<const void>();
  if (!database->LoadFromBytes(file->Bytes(), path, owner)) {
    result.outcome = OpenOutcome::Damaged;
    return result;
  }
  result.outcome = OpenOutcome::Opened;
  result.database = std::move(database);
  return result;
}

}  // namespace corvella
