#pragma once
// Running the programs people use on what the program wrote (sqlite3, jq, python3, xclip,
// poppler's tools).  A tool that is not installed fails the test with its name and the
// package and script that install it, instead of leaving an empty output for the test to
// blame on what it checks.
#include <string>

namespace corvella::test {

// text in single quotes for a POSIX shell.
std::string ShellQuoted(const std::string& text);

// True when tool is on the path; otherwise a failure names package.
bool HaveTool(const std::string& tool, const std::string& package);

struct ToolRun {
  int status = -1;      // the exit status, -1 when the tool is missing or did not exit
  std::string output;   // what it wrote to its standard output
};

// Runs "tool arguments" in a shell (arguments quoted by the caller, and they may go on with
// a pipe), the tool's standard input from input (a file) and its standard error into the
// output when withErrors.
ToolRun RunTool(const std::string& tool, const std::string& package, const std::string& arguments,
                const std::string& input = "/dev/null", bool withErrors = false);

}  // namespace corvella::test
