/*
 * Sorts the words of a command into a program with arguments or a document for the opener, then
 * starts the result as a child process. Choose makes the decision from IsAddress, IsProgram and
 * the file system without starting anything; Start passes its answer on to ChildProcess.
 */
#include "app/ExternalCommand.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace corvella {

namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  // Folders usually carry the execute permission too, so access alone would accept them. The error
  // argument makes a missing path count as false instead of throwing.
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool ExternalCommand::IsAddress(const std::string& command) {
  if (command.rfind("www.", 0) == 0) return true;
  const auto colon = command.find(':');
  // In "C:\notes.txt" the colon is at 1, so it is no address; in "mailto:someone" it is at 6 and
  // the letters before it are checked.
  if (colon == std::string::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(command[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(command[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool ExternalCommand::IsProgram(const std::string& command) {
  if (command.empty()) return false;
  // A name with a slash is tested as it stands, relative to the working folder if need be, and
  // PATH is not searched.
  if (command.find('/') != std::string::npos) return IsExecutableFile(command);
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto end = folders.find(':');
    std::string_view folder = folders.substr(0, end);
    // An empty entry of PATH means the working folder, as the system's lookup reads it.
    if (IsExecutableFile(std::filesystem::path(folder.empty() ? "." : folder) / command)) {
      return true;
    }
    if (end == std::string_view::npos) return false;
    folders.remove_prefix(end + 1);
  }
}

ExternalCommand::Launch ExternalCommand::Choose(const std::vector<std::string>& words,
                                                const std::string& opener) {
  if (words.empty()) return {};
  const std::string& command = words.front();
  std::error_code error;
  // The order decides ties: a program found in PATH wins over a document of the same name in the
  // working folder. A name that is neither is still returned as the program, which leaves the
  // failure to Start.
  const bool document =
      IsAddress(command) || (!IsProgram(command) && std::filesystem::exists(command, error));
  // A document's parameters have no program to go to; the opener takes just its name.
  if (document) return {opener, {command}};
  return {command, std::vector<std::string>(words.begin() + 1, words.end())};
}

std::optional<ChildProcess> ExternalCommand::Start(const std::vector<std::string>& words,
                                                   const std::string& opener) {
  Launch launch = Choose(words, opener);
  return ChildProcess::Start(launch.program, launch.arguments);
}

}  // namespace corvella
