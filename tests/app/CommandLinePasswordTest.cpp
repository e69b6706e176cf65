// Where a conversion's password comes from when it is not on the command line: the first
// line of a file or of the standard input, converted as typed text is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "app/CommandLinePassword.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

struct Given {
  PasswordSource source;
  const char* fileBytes;  // written as the password file; null: no such file
  const char* input;      // the standard input
  bool inputIsTerminal;
  bool resolved;
  const char* password;  // after Resolve, when resolved
  const char* message;   // the start of the one message shown, or "" for none
};

class PasswordSources : public ::testing::TestWithParam<Given> {};

TEST_P(PasswordSources, GiveTheFirstLineAsAStoredText) {
  const Given& given = GetParam();
  test::TempFolder folder;
  CommandLineOptions options;
  options.password = "kept";
  options.passwordSource = given.source;
  options.passwordFile = folder.File("pass\xC3\xA9.txt");
  if (given.fileBytes) folder.Write("pass\xC3\xA9.txt", given.fileBytes);
  std::istringstream input(given.input);
  test::ScriptedPrompts prompts;

  EXPECT_EQ(CommandLinePassword::Resolve(options, input, given.inputIsTerminal, prompts),
            given.resolved);
  if (given.resolved) EXPECT_EQ(options.password, given.password);
  const std::vector<std::string> messages = prompts.Messages();
  if (*given.message) {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(given.message, 0), 0u) << messages[0];
  } else {
    EXPECT_TRUE(messages.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, PasswordSources,
    ::testing::Values(
        Given{PasswordSource::Argument, nullptr, "", false, true, "kept", ""},
        Given{PasswordSource::File,
              "s\xC3\xB6"
              "cret\r\nsecond line\n",
              "", false, true,
              "s\xF6"
              "cret",
              ""},
        Given{PasswordSource::File, "\xE2\x82\xAC", "", false, true, "\x80", ""},
        Given{PasswordSource::File, "", "", false, true, "", ""},
        Given{PasswordSource::File, nullptr, "", false, false, "",
              "Cannot read the password file "},
        Given{PasswordSource::StandardInput, nullptr,
              "s\xC3\xB6"
              "cret\nrest\n",
              false, true,
              "s\xF6"
              "cret",
              ""},
        Given{PasswordSource::StandardInput, nullptr, "", false, false, "", "PASSWORD:- was given"},
        // On a terminal the database's question asks, without echo.
        Given{PasswordSource::StandardInput, nullptr, "typed\n", true, true, "", ""}));

TEST(CommandLinePassword, AFileThatIsNoRegularFileIsNotRead) {
  test::TempFolder folder;
  const std::string fifo = folder.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  CommandLineOptions options;
  options.passwordSource = PasswordSource::File;
  options.passwordFile = fifo;
  std::istringstream input;
  test::ScriptedPrompts prompts;
  EXPECT_FALSE(CommandLinePassword::Resolve(options, input, false, prompts));  // no hang
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

}  // namespace
}  // namespace corvella
