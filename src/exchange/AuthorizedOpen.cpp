#include "exchange/AuthorizedOpen.h"

#include <cstring>

#include "engine/RegularFile.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/MappedFile.h"

namespace corvella {

namespace {

void ShowCannotOpen(UserPrompts& prompts, const std::string& path, int error) {
  TextPattern message;
  if (error == RegularFile::kNotRegular) {
    message = TextPattern::Fill(
        CORVELLA_TEXT("Core", "ERROR: Cannot Open File: %1 for reading\nIt is not a regular "
                              "file (a pipe, a device or a socket)."),
        {TextPattern::Path(path)});
  } else if (error == RegularFile::kChanged) {
    message = TextPattern::Fill(
        CORVELLA_TEXT("Core", "ERROR: Cannot Open File: %1 for reading\nAnother program "
                              "changed it while it was read; try again."),
        {TextPattern::Path(path)});
  } else {
    message =
        TextPattern::Fill(CORVELLA_TEXT("Core", "ERROR: Cannot Open File: %1 for reading\n%2"),
                          {TextPattern::Path(path), TextPattern::Path(std::strerror(error))});
  }
  prompts.ShowMessage(message, CORVELLA_TEXT("Core", "ERROR!"), MessageIcon::Error);
}

}  // namespace

AuthorizedOpen AuthorizedOpen::Open(const std::string& path, const std::string& commandLinePassword,
                                    const EngineContext& context, RecordStorage storage) {
  UserPrompts& prompts = context.Prompts();
  AuthorizedOpen result;
  result.outcome = OpenOutcome::Unreadable;
  // Only a regular file is opened, and its header decides before the rest is read: a pipe
  // never holds the program, a huge file of another kind costs nothing.
  RegularFile input(path);
  std::uint8_t front[PdbHeader::kSize];
  const std::size_t frontSize = input.ReadAt(0, front, sizeof front);
  if (input.Error() != 0) {
    ShowCannotOpen(prompts, path, input.Error());
    return result;
  }
  PdbHeader header;
  if (CorvellaPDB::ReadPdbHeader({front, frontSize}, header) != 1) {
    prompts.ShowMessage(kNotADatabaseMessage, kNotADatabaseTitle, MessageIcon::Error);
    result.outcome = OpenOutcome::NotADatabase;
    return result;
  }
  // One read serves every step below: the file cannot change between the check and the
  // load, and no second way of reading it can skip the check.
  int error = 0;
  const std::shared_ptr<const MappedFile> file = MappedFile::ReadRegular(input, &error);
  if (!file) {
    ShowCannotOpen(prompts, path, error);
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
  if (const int leftOut = database->LeftOutRecords(); leftOut > 0) {
    // Said at every open, so that no window, conversion or lookup loses them without a word.
    prompts.ShowMessage(
        TextPattern::Fill(
            CORVELLA_TEXT("Core",
                          "The file %1 holds %2 records; the program "
                          "keeps at most 65,000 and leaves out the last "
                          "%3.  The file itself is never saved over, so "
                          "that they are not lost."),
            {TextPattern::Path(path), TextPattern::Number(database->GetRecordCount() + leftOut),
             TextPattern::Number(leftOut)}),
        CORVELLA_TEXT("Core", "INFO"), MessageIcon::Warning);
  }
  result.outcome = OpenOutcome::Opened;
  result.database = std::move(database);
  return result;
}

}  // namespace corvella
