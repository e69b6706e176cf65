#pragma once
// Runs the program itself (build/corvella) as a person would from a shell, with no terminal.

#include <string>

#include "support/TestDatabases.h"

namespace corvella::test {

// Runs the program with arguments (shell words, quoted by the caller) and environment
// (assignments or "-u NAME" for env(1)), its settings folder and J-Pilot home inside folder;
// standard output goes to folder's stdout.txt.  The exit status, or -1 when the program did
// not exit by itself (a run that would wait for a person is ended after 60 seconds).  errors
// (when given) gets what the program wrote to standard error.  input is the file the program
// reads as its standard input.
int RunProgram(const TempFolder& folder, const std::string& arguments,
               std::string* errors = nullptr, const std::string& environment = "",
               const std::string& input = "/dev/null");

// The environment for RunProgram under which the calls named (any of "write", "fsync",
// "close") fail with error number error on every file whose path contains pathPart ("=" and
// a path: that file alone).  A close fails only where something was written.
std::string FailingCalls(const std::string& calls, const std::string& pathPart, int error);

}  // namespace corvella::test
