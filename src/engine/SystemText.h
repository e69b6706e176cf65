#pragma once
// The system's text and the stored text.  File names, command lines, the program's
// arguments and the terminal are the operating system's bytes, UTF-8 on this platform;
// stored texts are Windows-1252 (Windows1252).  This is the one place where one becomes the
// other: a database's name that names its file, a name put into a plug-in's command, a
// password or a database name typed on a terminal or given as an argument.  A path itself is
// never converted: it stays the system's bytes end to end.

#include <string>
#include <string_view>

namespace corvella {

class SystemText {
 public:
  // A stored text as the system writes it: "Vögel" (F6) becomes the file name "Vögel" (C3 B6).
  static std::string FromStored(std::string_view stored);
  // What the system gave, as a stored text: UTF-8 is converted (a character the code page
  // lacks becomes '?'); bytes that are no UTF-8 are taken as stored bytes already.
  static std::string ToStored(std::string_view system);
};

}  // namespace corvella
