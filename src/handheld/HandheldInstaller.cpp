/*
 * Turns a user name or a list of user indexes into single calls of AllUserData::InstallUser. The
 * registry overload builds a user list and passes it to the name overload, which picks the indexes
 * and hands them to InstallFiles. That last step does the installing, the messages and the count
 * for both.
 */
#include "handheld/HandheldInstaller.h"

#include "engine/CaseInsensitive.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "handheld/JPilotInstallQueue.h"

namespace corvella {

int HandheldInstaller::InstallFiles(AllUserData& users, const std::vector<int>& userIndexes,
                                    const std::vector<std::string>& fileNames,
                                    UserPrompts& prompts) {
  int failures = 0;
  for (int index : userIndexes) {
    for (const auto& fileName : fileNames) {
      if (users.InstallUser(index, fileName) == 1) continue;
      ++failures;
      TextPattern message =
          TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to Install File: %1 to User: %2"),
                            {TextPattern::Path(fileName),
                             TextPattern::Stored(users.GetUserListText(index))});
      // InstallUser gives no cause for a failure, so the name is tested again here to tell whether
      // a line break explains it.
      if (users.IsJPilot(index) && !JPilotInstallQueue::FitsOnOneLine(fileName))
        message = TextPattern::Paragraphs({message, kLineBreakReason});
      prompts.ShowMessage(message, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    }
  }
  return failures;
}

int HandheldInstaller::InstallForUsers(AllUserData& users, const std::string& fileName,
                                       const std::string& userName, UserPrompts& prompts) {
  std::vector<int> chosen;
  if (CaseInsensitive::Equal(userName, kAllUsers)) {
    for (int i = 0; i < users.GetNumUsers(); ++i) chosen.push_back(i);
  } else {
    // Ends at the first match, so a second user of the same name gets nothing; without a match the
    // result is 0, as after success.
    for (int i = 0; i < users.GetNumUsers() && chosen.empty(); ++i)
      if (CaseInsensitive::Equal(users.GetUserNames(i), userName)) chosen.push_back(i);
  }
  return InstallFiles(users, chosen, {fileName}, prompts);
}

int HandheldInstaller::InstallForUsers(const std::string& fileName, const std::string& userName,
                                       UserPrompts& prompts, Registry& registry) {
  AllUserData users(registry);
  return InstallForUsers(users, fileName, userName, prompts);
}

}  // namespace corvella
