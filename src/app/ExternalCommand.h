#pragma once
// What a plug-in's "Run External Program" starts for its words (the command's words, then
// the parameters' words, macros already replaced): the program itself with the other words
// as its arguments, or, when the command is no program but a document, a folder or a web
// address, the desktop's opener with that one name as its argument.  Nothing goes through
// a shell.

#include <optional>
#include <string>
#include <vector>

#include "app/ChildProcess.h"

namespace corvella {

class ExternalCommand {
 public:
  // The desktop's opener for documents and addresses.
  static constexpr const char* kDesktopOpener = "xdg-open";

  struct Launch {
    std::string program;  // empty: nothing can be started
    std::vector<std::string> arguments;
  };

  // words[0] is the command.  opener may be empty (no desktop to open documents with).
  static Launch Choose(const std::vector<std::string>& words, const std::string& opener);
  // Starts what Choose gives; nothing when it could not be started.
  static std::optional<ChildProcess> Start(const std::vector<std::string>& words,
                                           const std::string& opener);

  // "scheme:..." with a scheme of two or more letters (so not a drive letter), or "www.".
  static bool IsAddress(const std::string& command);
  // A regular file the person may execute: the path itself when it holds a "/", otherwise
  // the first such file in the folders of PATH.
  static bool IsProgram(const std::string& command);
};

}  // namespace corvella
