/*
 * Drives the console prompts through string streams, so what a user types and what is printed can
 * be checked without a real terminal. The third constructor argument lets questions, passwords and
 * file choices be read from the input; the fourth turns progress output on. Each test sets the two
 * flags to suit its case, feeds the input line by line and compares the returned answer or the
 * collected text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/TerminalPrompts.h"

namespace corvella {
namespace {

TEST(TerminalPrompts, MessagesGoToErrorsWithTitle) {
  std::istringstream in;
  std::ostringstream err;
  TerminalPrompts prompts(in, err, false, false);
  prompts.ShowMessage("Unable to Save Database.", "ERROR", MessageIcon::Warning);
  prompts.ShowMessage("Can only accept one file at a time", "", MessageIcon::None);
  // A title becomes a prefix with a colon; an empty title leaves the text bare, with no stray
  // colon before it.
  EXPECT_EQ(err.str(), "ERROR: Unable to Save Database.\nCan only accept one file at a time\n");
}

TEST(TerminalPrompts, WithoutTerminalQuestionsAnswerNoOrCancel) {
  // These lines would be valid answers, so a No, Cancel or nullopt below shows that they were not
  // taken as such.
  std::istringstream in("y\nsecret\nfile\n");
  std::ostringstream err;
  TerminalPrompts prompts(in, err, false, false);
  EXPECT_EQ(prompts.AskQuestion("Q?", "QUESTION", QuestionButtons::YesNo, MessageIcon::Question),
            Answer::No);
  EXPECT_EQ(prompts.AskQuestion("Q?", "QUESTION", QuestionButtons::YesNoCancel,
                                MessageIcon::Question),
            Answer::Cancel);
  EXPECT_EQ(prompts.AskPassword("Enter Password:"), std::nullopt);
  EXPECT_EQ(prompts.ChooseFile({}), std::nullopt);
  // The refusal names the ways to give a password without a terminal.
  EXPECT_NE(err.str().find("PASSWORDFILE:{file}"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("PASSWORD:-"), std::string::npos) << err.str();
}

// What is typed on the terminal is the system's UTF-8: a password is compared as the stored
// Windows-1252 text; messages show stored texts and paths each as the terminal reads them.
TEST(TerminalPrompts, TypedTextIsConvertedAndShownTextIsUtf8) {
  // The literal is split before "cret" because a hex escape swallows the hex digits after it, and
  // c is one. The carriage return before the newline must not become part of the password.
  std::istringstream in("s\xC3\xB6" "cret\r\n\xE2\x82\xAC\n");
  std::ostringstream err;
  TerminalPrompts prompts(in, err, true, false);
  EXPECT_EQ(prompts.AskPassword("Enter Password:"), std::optional<std::string>("s\xF6" "cret"));
  EXPECT_EQ(prompts.AskPassword("Enter Password:"), std::optional<std::string>("\x80"));
  // Drops the two password prompts so that the comparison below sees the message alone.
  err.str("");
  prompts.ShowMessage(TextPattern::Fill("Unable to Install File: %1 to User: %2",
                                        {TextPattern::Path("/tmp/Gr\xC3\xB6\xC3\x9F" "e.PDB"),
                                         TextPattern::Stored("J\xFCrgen")}),
                      "ERROR", MessageIcon::Error);
  EXPECT_EQ(err.str(),
            "ERROR: Unable to Install File: /tmp/Gr\xC3\xB6\xC3\x9F" "e.PDB to User: J\xC3\xBCrgen\n");
}

TEST(TerminalPrompts, OnATerminalReadsAnswers) {
  // The calls below use these lines in order; the first question takes two of them, "maybe" and
  // "Y".
  std::istringstream in("maybe\nY\nn\nc\nsecret\n/tmp/x.csv\n\n");
  std::ostringstream err;
  TerminalPrompts prompts(in, err, true, false);
  EXPECT_EQ(prompts.AskQuestion("Q?", "QUESTION", QuestionButtons::YesNo, MessageIcon::Question),
            Answer::Yes);  // "maybe" is asked again
  EXPECT_EQ(prompts.AskQuestion("Q?", "QUESTION", QuestionButtons::YesNo, MessageIcon::Question),
            Answer::No);
  EXPECT_EQ(prompts.AskQuestion("Q?", "QUESTION", QuestionButtons::YesNoCancel,
                                MessageIcon::Question),
            Answer::Cancel);
  EXPECT_EQ(prompts.AskPassword("Enter Password:"), std::optional<std::string>("secret"));
  EXPECT_EQ(prompts.ChooseFile({}), std::optional<std::string>("/tmp/x.csv"));
  EXPECT_EQ(prompts.ChooseFile({}), std::nullopt);  // empty line cancels
  // Asking again stops at the end of input, otherwise this call would never return.
  EXPECT_EQ(prompts.AskQuestion("Q?", "QUESTION", QuestionButtons::YesNo, MessageIcon::Question),
            Answer::No);  // end of input
}

TEST(TerminalPrompts, ProgressOnlyOnATerminal) {
  std::istringstream in;
  std::ostringstream quiet;
  TerminalPrompts piped(in, quiet, false, false);
  piped.ProgressStart("Exporting to .CSV File...", 0, 10);
  piped.ProgressPosition(5);
  piped.ProgressEnd();
  EXPECT_EQ(quiet.str(), "");

  std::ostringstream shown;
  // Input is still no terminal here, so progress depends on the fourth argument alone.
  TerminalPrompts terminal(in, shown, false, true);
  terminal.ProgressStart("Exporting to .CSV File...", 0, 10);
  terminal.ProgressEnd();
  EXPECT_NE(shown.str().find("0% Exporting to .CSV File..."), std::string::npos);
}

}  // namespace
}  // namespace corvella
