/*
 * Checks that ScriptedPrompts, used through the UserPrompts interface, logs what it is asked and
 * replies from queues filled beforehand.
 */
#include <gtest/gtest.h>

#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

TEST(ScriptedPrompts, RecordsCallsAndAnswersFromQueuesThenCancels) {
  ScriptedPrompts prompts;
  prompts.answers = {Answer::Yes};
  prompts.passwords = {std::string("secret")};
  UserPrompts& ui = prompts;
  ui.ShowMessage("Saved", "INFO", MessageIcon::Information);
  EXPECT_EQ(ui.AskQuestion("Save?", "QUESTION", QuestionButtons::YesNoCancel, MessageIcon::Question), Answer::Yes);
  // The single queued answer is used up, so the reply is now Cancel where the buttons offer it and
  // No where they do not; an empty password queue likewise gives no password.
  EXPECT_EQ(ui.AskQuestion("Again?", "QUESTION", QuestionButtons::YesNoCancel, MessageIcon::Question), Answer::Cancel);
  EXPECT_EQ(ui.AskQuestion("Again?", "QUESTION", QuestionButtons::YesNo, MessageIcon::Question), Answer::No);
  EXPECT_EQ(ui.AskPassword("Password"), std::optional<std::string>("secret"));
  EXPECT_EQ(ui.AskPassword("Password"), std::nullopt);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Saved"});
  EXPECT_EQ(prompts.Questions().size(), 3u);
  EXPECT_EQ(prompts.shown.front().title, "INFO");
}

}  // namespace
}  // namespace corvella::test
