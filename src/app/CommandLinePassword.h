#pragma once
// The password a conversion is given without showing it in the process list:
// PASSWORDFILE:{path} reads the first line of that file, PASSWORD:- the first line of the
// standard input when that is no terminal (on a terminal the password is asked for, with
// echo off, when the database wants one).  What is read is typed text: converted from the
// system's UTF-8 to the stored Windows-1252, as PASSWORD:{...} is.

#include <istream>

#include "app/CommandLineOptions.h"
#include "engine/UserPrompts.h"

namespace corvella {

class CommandLinePassword {
 public:
  // A password file this long is no password file: nothing larger is read.
  static constexpr std::size_t kMaximumFileSize = 4096;

  // Puts the password of a file or of input into options.password.  False (and the reason
  // shown) when the file cannot be read or input holds no line.
  static bool Resolve(CommandLineOptions& options, std::istream& input, bool inputIsTerminal,
                      UserPrompts& prompts);

  // The first line of text: up to the first line feed, a carriage return before it dropped.
  static std::string FirstLine(std::string_view text);
};

}  // namespace corvella
