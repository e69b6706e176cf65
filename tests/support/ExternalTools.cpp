/*
 * Runs installed programs through the shell and collects what they print. RunTool asks HaveTool
 * first, so a missing tool fails the test and returns status -1 with nothing started. Only the
 * input path is quoted here.
 */
#include "support/ExternalTools.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace corvella::test {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool HaveTool(const std::string& tool, const std::string& package) {
  if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0) return true;
  ADD_FAILURE() << tool << " is missing (" << package << "): "
                << "CORVELLA_TEST_DEPS=1 scripts/install-deps installs it";
  return false;
}

ToolRun RunTool(const std::string& tool, const std::string& package, const std::string& arguments,
                const std::string& input, bool withErrors) {
  ToolRun run;
  if (!HaveTool(tool, package)) return run;
  // The redirections belong to the tool alone, so that arguments may go on with a pipe.
  const std::string command = tool + " <" + ShellQuoted(input) + (withErrors ? " 2>&1 " : " ") +
                              arguments;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  // The shell's own status: when arguments go on with a pipe, that of the last command in it.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace corvella::test
