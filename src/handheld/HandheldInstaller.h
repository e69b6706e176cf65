#pragma once
// The install operation: copies database files into handheld users' install folders,
// reporting every failed install to the person and going on with the others.

#include <string>
#include <vector>

#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "handheld/AllUserData.h"
#include "handheld/Registry.h"

namespace corvella {

class HandheldInstaller {
 public:
  static constexpr const char* kAllUsers = "ALL USERS";
  // Added to the failure message when J-Pilot refuses a name holding a line break.
  static constexpr const char* kLineBreakReason =
      CORVELLA_TEXT("Core",
                           "J-Pilot's install list holds one file name per line, and this file's "
                           "name contains a line break.  Rename the file and install it again.");

  // For each user index in order, each file in order: AllUserData::InstallUser; a failure
  // shows "Unable to Install File: <file> to User: <user list text>" (with the reason when
  // J-Pilot refused a name holding a line break).  Returns the number of failed installs.
  static int InstallFiles(AllUserData& users, const std::vector<int>& userIndexes,
                          const std::vector<std::string>& fileNames, UserPrompts& prompts);

  // Installs fileName for the first user named userName (letter case ignored), or for
  // every user when userName is "ALL USERS" (letter case ignored); no such user installs
  // nothing.  Returns the number of failed installs.
  static int InstallForUsers(AllUserData& users, const std::string& fileName,
                             const std::string& userName, UserPrompts& prompts);

  // The same over a user list read now from registry (the command line's AUTOINSTALL).
  static int InstallForUsers(const std::string& fileName, const std::string& userName,
                             UserPrompts& prompts, Registry& registry);
};

}  // namespace corvella
