/*
 * Builds the shell command that runs the program inside a test's folder, and the environment text
 * that makes chosen calls fail in such a run.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>

namespace corvella::test {

int RunProgram(const TempFolder& folder, const std::string& arguments, std::string* errors,
               const std::string& environment, const std::string& input) {
  // The caller's environment comes first: env takes options such as -u only before assignments,
  // and of two assignments to one name the later wins, so the folder's homes hold.
  const std::string command = "env " + environment + " CORVELLA_HOME='" + folder.File("home") +
                              "' JPILOT_HOME='" + folder.File("jpilot-home") + "' timeout 60 '" +
                              CORVELLA_BINARY + "' " + arguments + " <'" + input + "' >'" +
                              folder.File("stdout.txt") + "' 2>'" + folder.File("stderr.txt") + "'";
  const int status = std::system(command.c_str());
  if (errors) *errors = folder.Read("stderr.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FailingCalls(const std::string& calls, const std::string& pathPart, int error) {
  // The sanitizers' runtime then need not come first among the loaded libraries.
  return "LD_PRELOAD='" + std::string(CORVELLA_FAILIO) +
         "' \"ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" " +
         "CORVELLA_FAIL_CALLS=" + calls + " 'CORVELLA_FAIL_PATH=" + pathPart +
         "' CORVELLA_FAIL_ERRNO=" + std::to_string(error);
}

}  // namespace corvella::test
