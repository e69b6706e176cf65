// Arbitrary bytes as a database file opened the one authorized way, with a password on the
// command line or typed into the form (right, wrong or none, chosen by the first byte).
// The check of the open access and the loader read the file each for themselves; they must
// agree: a file opens only at the access level and with the password the check decided on,
// a refused or cancelled file never opens, and what opens is what the loader alone loads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "exchange/AuthorizedOpen.h"
#include "exchange/DatabaseSecurity.h"

namespace {

using corvella::AccessAction;
using corvella::AccessLevel;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::span<const std::uint8_t> file(data + 1, size - 1);
  const std::string path = fuzzing::ScratchPath("open.pdb");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
  }

  // What the check sees: the master record as read on its own.
  corvella::MasterRecord master;
  const bool readable = corvella::CorvellaPDB::ReadMasterRecord(file, master);
  const std::string password = readable ? master.Password() : std::string();
  const char* const kWrong = "not the password";
  std::string commandLine;
  switch (choice % 3) {
    case 1:
      commandLine = password;
      break;
    case 2:
      commandLine = kWrong;
      break;
  }
  fuzzing::ScriptedPrompts prompts;
  switch ((choice / 3) % 3) {
    case 1:
      prompts.passwords = {password};
      break;
    case 2:
      prompts.passwords = {kWrong, password};
      break;
  }
  corvella::EngineContext context;
  context.prompts = &prompts;
  const auto storage =
      (choice & 0x80) ? corvella::RecordStorage::InFile : corvella::RecordStorage::Copied;
  corvella::AuthorizedOpen opened =
      corvella::AuthorizedOpen::Open(path, commandLine, context, storage);
  std::remove(path.c_str());

  const AccessLevel level =
      readable ? corvella::AccessLevelOf(master.accessLevels, AccessAction::OpenDatabase)
               : AccessLevel::FullAccess;
  // (An empty password is typed by leaving the form's box empty.)
  const bool typedRight =
      std::find(prompts.given.begin(), prompts.given.end(), password) != prompts.given.end();
  const bool givenRight = !commandLine.empty() && commandLine == password;
  switch (opened.outcome) {
    case corvella::OpenOutcome::Opened: {
      if (!readable || !opened.database || !opened.database->IsLoaded()) __builtin_trap();
      // Opened at the level and with the password the check decided on.
      if (opened.database->Master().accessLevels != master.accessLevels ||
          opened.database->Master().Password() != password) {
        __builtin_trap();
      }
      if (level == AccessLevel::NoAccess || level == AccessLevel::ViewRecordsOnly) __builtin_trap();
      if (level == AccessLevel::PasswordRequired && !givenRight && !typedRight) __builtin_trap();
      // The loader alone loads the same.
      corvella::CorvellaPDB alone;
      if (!alone.LoadFromBytes(file, path) ||
          alone.GetRecordCount() != opened.database->GetRecordCount()) {
        __builtin_trap();
      }
      break;
    }
    case corvella::OpenOutcome::Refused:
      if (!readable || (level != AccessLevel::NoAccess && level != AccessLevel::ViewRecordsOnly)) {
        __builtin_trap();
      }
      if (opened.database) __builtin_trap();
      break;
    case corvella::OpenOutcome::Cancelled:
      if (!readable || level != AccessLevel::PasswordRequired || givenRight || typedRight ||
          opened.database) {
        __builtin_trap();
      }
      break;
    case corvella::OpenOutcome::NotADatabase: {
      corvella::PdbHeader header;
      if (corvella::CorvellaPDB::ReadPdbHeader(file, header) == 1 || opened.database) {
        __builtin_trap();
      }
      break;
    }
    case corvella::OpenOutcome::Damaged:
      // The loader refused a file whose master record the check read: they disagree.
      if (readable || opened.database) __builtin_trap();
      break;
    case corvella::OpenOutcome::Unreadable:
      if (opened.database) __builtin_trap();
      break;
  }
  return 0;
}
