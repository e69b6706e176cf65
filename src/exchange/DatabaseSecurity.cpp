/*
 * Decides whether an operation on a database may go ahead, from the access levels in its master
 * record and, where a level demands it, a password typed by the user. Single operations, undo or
 * redo steps and opening a database each have their own entry point, and they share AskPassword
 * for the prompt. Nothing is kept between calls, so a changed level counts from the next check on.
 */
#include "exchange/DatabaseSecurity.h"

#include "engine/CorvellaPDB.h"

namespace corvella {

int DatabaseSecurity::CheckAccess(const CorvellaPDB& database, AccessAction action,
                                  bool showMessage) {
  return CheckAccess(database.Master(), action, showMessage, database.Context().Prompts());
}

int DatabaseSecurity::CheckAccess(const MasterRecord& master, AccessAction action,
                                  bool showMessage, UserPrompts& prompts) {
  switch (AccessLevelOf(master.accessLevels, action)) {
    case AccessLevel::FullAccess:
      return kAllowed;
    case AccessLevel::ViewRecordsOnly:
      return kViewOnly;
    case AccessLevel::PasswordRequired:
      // Cancelling the form leaves the switch, so it ends like NoAccess: the optional message,
      // then kRefused.
      if (AskPassword(master, prompts) == 1) return kAllowed;
      break;
    case AccessLevel::NoAccess:
      break;
  }
  if (showMessage) prompts.ShowMessage(kNoAccessMessage, kDeniedTitle, MessageIcon::Warning);
  return kRefused;
}

int DatabaseSecurity::CheckHistoryStep(const CorvellaPDB& database, bool back) {
  const ChangeHistory& history = database.History();
  const MasterRecord& master = database.Master();
  UserPrompts& prompts = database.Context().Prompts();
  const ChangeHistory::Guard guard = history.StepGuard(back);
  bool refused = false;
  bool askPassword = false;
  // The verdict is gathered over all eight actions before any prompt. A step guarded by two
  // PasswordRequired actions asks once; one guarded by a PasswordRequired and a NoAccess action is
  // refused without asking.
  for (int action = 0; action < 8; ++action) {
    if ((guard & ChangeHistory::GuardOf(static_cast<AccessAction>(action))) == 0) continue;
    switch (AccessLevelOf(master.accessLevels, static_cast<AccessAction>(action))) {
      case AccessLevel::FullAccess:
        break;
      case AccessLevel::PasswordRequired:
        askPassword = true;
        break;
      case AccessLevel::NoAccess:
      case AccessLevel::ViewRecordsOnly:
        refused = true;
        break;
    }
  }
  // A password guards nothing while every level is Full Access.
  if (history.StepChangesSecurity(back) && master.accessLevels != 0) askPassword = true;
  // A step that no action guards and that leaves security alone passes here without a prompt.
  if (!refused && (!askPassword || AskPassword(master, prompts) == 1)) return kAllowed;
  prompts.ShowMessage(kNoAccessMessage, kDeniedTitle, MessageIcon::Warning);
  return kRefused;
}

int DatabaseSecurity::AskPassword(const MasterRecord& master, UserPrompts& prompts) {
  const std::string password = master.Password();
  // Tries are not limited: only a match or a cancel, which yields no value, ends the loop.
  for (;;) {
    auto entered = prompts.AskPassword(kPasswordPrompt);
    if (!entered) return 0;
    if (*entered == password) return 1;
    prompts.ShowMessage(kWrongPasswordMessage, kDeniedTitle, MessageIcon::Warning);
  }
}

bool DatabaseSecurity::AuthorizeOpen(const MasterRecord& master,
                                     const std::string& commandLinePassword,
                                     UserPrompts& prompts) {
  switch (AccessLevelOf(master.accessLevels, AccessAction::OpenDatabase)) {
    case AccessLevel::FullAccess:
      return true;
    case AccessLevel::PasswordRequired:
      // Empty means no password was given, so even a database whose password is empty goes to the
      // form.
      if (!commandLinePassword.empty()) {
        if (commandLinePassword == master.Password()) return true;
        // A password given that does not match is said to be wrong before the form asks.
        prompts.ShowMessage(kWrongPasswordMessage, kDeniedTitle, MessageIcon::Warning);
      }
      return AskPassword(master, prompts) == 1;
    case AccessLevel::NoAccess:
    case AccessLevel::ViewRecordsOnly:
      break;
  }
  prompts.ShowMessage(kNotAllowedMessage, kDeniedTitle, MessageIcon::Warning);
  return false;
}

}  // namespace corvella
