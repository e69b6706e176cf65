#pragma once
// Asking before an export or a conversion replaces an existing file.  The same check serves
// the command line and the interactive export commands; it remembers the name its save
// dialog last held, as that dialog does between uses.

#include <string>

#include "app/CommandLineOptions.h"
#include "engine/UserPrompts.h"

namespace corvella {

class OverwriteCheck {
 public:
  enum Result { kDoNotWrite = 0, kWrite = 1, kWriteNewFile = 2 };

  // On: every question is skipped and the path is written (the OVERWRITE keyword).
  bool overwriteWithoutAsking = false;
  // The name the save dialog last held.
  std::string lastDialogName;

  // kind chooses the save dialog's extension and filter (None: no dialog, a No ends it).
  // path is replaced when the person picks another file.
  int CheckOverwrite(std::string& path, ConversionKind kind, UserPrompts& prompts);
};

// True when the path leads to an existing regular file, which writing to it would replace.
// Nothing is opened: a pipe or a device there is written into, not replaced, and asking
// whether a pipe can be read would wait for its writer.
bool ReplacesExistingFile(const std::string& path);

}  // namespace corvella
