#pragma once
// CONVERT:TOPDF: the conversion run with the window toolkit's printer, on a screen of its
// own in memory, so that it needs no display.  Returns the exit status.

#include "app/CommandLineOptions.h"

namespace corvella {

int RunPdfConversion(const CommandLineOptions& options);

}  // namespace corvella
