/*
 * Checks who may do what with a database, with a scripted user in place of the password form. Each
 * case builds a master record with an access level and a password, queues the answers, runs
 * CheckAccess or AuthorizeOpen, and then compares the result and the prompts that were shown.
 * CheckAccess answers 1 for allowed, 0 for refused and 2 for viewing only; AuthorizeOpen narrows
 * this to opening the file or not.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/CorvellaPDB.h"
#include "exchange/DatabaseSecurity.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

// Starts from the access word 0, which limits nothing, so only the given action has a level and a
// result can come from no other.
MasterRecord WithLevel(AccessAction action, AccessLevel level, const std::string& password) {
  MasterRecord master;
  master.accessLevels = WithAccessLevel(0, action, level);
  master.SetPassword(password);
  return master;
}

// The password is set to show that it plays no part by itself: without a level that asks for it,
// no form and no message appear. The loop covers the action codes 0 to 7.
TEST(DatabaseSecurity, AccessWordZeroAllowsEveryOperationWithoutAsking) {
  ScriptedPrompts prompts;
  MasterRecord master;
  master.SetPassword("secret");
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(DatabaseSecurity::CheckAccess(master, static_cast<AccessAction>(k), true, prompts),
              DatabaseSecurity::kAllowed);
  EXPECT_TRUE(DatabaseSecurity::AuthorizeOpen(master, "", prompts));
  EXPECT_TRUE(prompts.shown.empty());
}

struct CheckCase {
  const char* name;
  AccessLevel level;
  // Used up in order, one per form. std::nullopt stands for Cancel, which is not the same as a
  // wrong password.
  std::vector<std::optional<std::string>> entries;  // what the password form answers
  bool showMessage;
  int expected;
  int passwordForms;          // how often the form was shown
  int wrongPasswordMessages;  // "Password Incorrect!" boxes
  bool accessMessage;         // the refusal box
};

class CheckAccessTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckAccessTest, FollowsLevelAndPassword) {
  const CheckCase& c = GetParam();
  ScriptedPrompts prompts;
  // One answer is taken for each form shown, so the list must be long enough for the expected
  // number of forms.
  prompts.passwords.assign(c.entries.begin(), c.entries.end());
  MasterRecord master = WithLevel(AccessAction::DeleteRecords, c.level, "secret");
  EXPECT_EQ(DatabaseSecurity::CheckAccess(master, AccessAction::DeleteRecords, c.showMessage,
                                          prompts),
            c.expected);
  EXPECT_EQ(static_cast<int>(prompts.Of(Kind::Password).size()), c.passwordForms);
  int wrong = 0;
  bool denied = false;
  for (const auto& message : prompts.Of(Kind::Message)) {
    // Both kinds of box share this title, so only the text tells them apart.
    EXPECT_EQ(message.title, "ACCESS DENIED");
    if (message.text == "Password Incorrect!") ++wrong;
    if (message.text == "Sorry, You do Not have Security Access to Perform this Operation!")
      denied = true;
  }
  EXPECT_EQ(wrong, c.wrongPasswordMessages);
  EXPECT_EQ(denied, c.accessMessage);
}

// A wrong password brings a message and the form again, so three wrong answers and a right one
// make 4 forms and 3 messages; one of the wrong ones differs only in case. Cancel ends the asking
// without a wrong-password message. showMessage governs just the refusal box: the result of a
// silent cancel is still 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, CheckAccessTest,
    ::testing::Values(
        CheckCase{"FullAccess", AccessLevel::FullAccess, {}, true, 1, 0, 0, false},
        CheckCase{"RightPassword", AccessLevel::PasswordRequired, {"secret"}, true, 1, 1, 0, false},
        CheckCase{"ThreeWrongThenRight", AccessLevel::PasswordRequired,
                  {"a", "b", "SECRET", "secret"}, true, 1, 4, 3, false},
        CheckCase{"CancelShowsRefusal", AccessLevel::PasswordRequired, {std::nullopt}, true, 0, 1,
                  0, true},
        CheckCase{"CancelSilently", AccessLevel::PasswordRequired, {std::nullopt}, false, 0, 1, 0,
                  false},
        CheckCase{"NoAccess", AccessLevel::NoAccess, {}, true, 0, 0, 0, true},
        CheckCase{"ViewOnly", AccessLevel::ViewRecordsOnly, {}, true, 2, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseSecurity, EmptyPasswordIsAValidPassword) {
  ScriptedPrompts prompts;
  // An answer, even this one, is compared with the stored password; only std::nullopt counts as
  // Cancel.
  prompts.passwords = {std::string()};
  MasterRecord master = WithLevel(AccessAction::EditRecords, AccessLevel::PasswordRequired, "");
  EXPECT_EQ(DatabaseSecurity::CheckAccess(master, AccessAction::EditRecords, true, prompts), 1);
}

struct OpenCase {
  const char* name;
  AccessLevel level;
  const char* commandLinePassword;
  std::vector<std::optional<std::string>> entries;
  bool opens;
  int passwordForms;
  bool notAllowedMessage;
};

class AuthorizeOpenTest : public ::testing::TestWithParam<OpenCase> {};

// The password from the command line is tried first. If it matches, no form is shown; if it does
// not, the user is asked as usual.
TEST_P(AuthorizeOpenTest, DecidesWhetherTheFileOpens) {
  const OpenCase& c = GetParam();
  ScriptedPrompts prompts;
  prompts.passwords.assign(c.entries.begin(), c.entries.end());
  MasterRecord master = WithLevel(AccessAction::OpenDatabase, c.level, "Key");
  EXPECT_EQ(DatabaseSecurity::AuthorizeOpen(master, c.commandLinePassword, prompts), c.opens);
  EXPECT_EQ(static_cast<int>(prompts.Of(Kind::Password).size()), c.passwordForms);
  auto messages = prompts.Messages();
  bool notAllowed = std::find(messages.begin(), messages.end(),
                              "Action Not Allowed for this Database!") != messages.end();
  EXPECT_EQ(notAllowed, c.notAllowedMessage);
}

// The second case differs from the stored password only in case, so the form must appear once.
// Cancel keeps the file closed without the "not allowed" message, which belongs to levels that no
// password can lift. Viewing only is one of them here, although CheckAccess answers it with 2.
INSTANTIATE_TEST_SUITE_P(
    Open, AuthorizeOpenTest,
    ::testing::Values(
        OpenCase{"CommandLinePasswordMatches", AccessLevel::PasswordRequired, "Key", {}, true, 0,
                 false},
        OpenCase{"CommandLinePasswordWrongAsks", AccessLevel::PasswordRequired, "key", {"Key"},
                 true, 1, false},
        OpenCase{"NoCommandLinePasswordCancel", AccessLevel::PasswordRequired, "",
                 {std::nullopt}, false, 1, false},
        OpenCase{"NoAccess", AccessLevel::NoAccess, "Key", {}, false, 0, true},
        OpenCase{"LevelThreeIsNoAccess", AccessLevel::ViewRecordsOnly, "Key", {}, false, 0,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseSecurity, DatabaseOverloadAsksThroughTheDatabasePrompts) {
  ScriptedPrompts prompts;
  prompts.passwords = {std::string("pw")};
  EngineContext context;
  // Must be set before the database is built from the context, as this overload is given no
  // prompts and has to find them through the database.
  context.prompts = &prompts;
  CorvellaPDB database(context);
  database.Master().SetPassword("pw");
  database.SetAccessLevel(AccessAction::AddRecords, AccessLevel::PasswordRequired);
  EXPECT_EQ(DatabaseSecurity::CheckAccess(database, AccessAction::AddRecords, true), 1);
  EXPECT_EQ(prompts.Of(Kind::Password).size(), 1u);
}

}  // namespace
}  // namespace corvella::test
