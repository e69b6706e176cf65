#pragma once
// The access checks every guarded command makes before it runs: the level stored for
// the operation, and the database password asked through the password form when the
// level requires it.  A correct password is not remembered; each check asks again.

#include <string>

#include "engine/AccessLevels.h"
#include "engine/MasterRecord.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"

namespace corvella {

class CorvellaPDB;

class DatabaseSecurity {
 public:
  // CheckAccess results.
  static constexpr int kRefused = 0;
  static constexpr int kAllowed = 1;
  static constexpr int kViewOnly = 2;

  static constexpr const char* kDeniedTitle = CORVELLA_TEXT("Core", "ACCESS DENIED");
  static constexpr const char* kNoAccessMessage =
      CORVELLA_TEXT("Core", "Sorry, You do Not have Security Access to Perform this Operation!");
  static constexpr const char* kWrongPasswordMessage = CORVELLA_TEXT("Core", "Password Incorrect!");
  static constexpr const char* kNotAllowedMessage =
      CORVELLA_TEXT("Core", "Action Not Allowed for this Database!");
  static constexpr const char* kPasswordPrompt = CORVELLA_TEXT("Core", "Enter Password:");

  // 1 allowed, 2 view only (level 3), 0 refused.  Level 1 asks for the password; a
  // refusal shows the access message when showMessage is set.
  static int CheckAccess(const CorvellaPDB& database, AccessAction action, bool showMessage);
  static int CheckAccess(const MasterRecord& master, AccessAction action, bool showMessage,
                         UserPrompts& prompts);

  // Whether the step that Undo (back) or Redo would take on the database may be taken, as
  // the command that made it was checked: each right that guards it at its level now (No
  // Access and, for a step that changes records, View Records Only refuse; Password
  // Required asks the password, once for all of them), and the password whenever the step
  // changes the security of a database that is protected now (it is never remembered).  A
  // refusal shows the access message.  kAllowed or kRefused.
  static int CheckHistoryStep(const CorvellaPDB& database, bool back);

  // Asks until the database password is entered (1) or the user cancels (0).  Letter
  // case matters; an empty password is a valid one.
  static int AskPassword(const MasterRecord& master, UserPrompts& prompts);

  // Whether a database with these settings may be opened.  commandLinePassword (may be
  // empty) opens a password-protected database without asking when it matches; one that
  // does not match is reported as wrong ("Password Incorrect!") before the form asks.
  static bool AuthorizeOpen(const MasterRecord& master, const std::string& commandLinePassword,
                            UserPrompts& prompts);
};

}  // namespace corvella
