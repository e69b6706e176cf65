#pragma once
// Running the conversion the command line asked for, without any window.

#include "app/CommandLineOptions.h"
#include "engine/UserPrompts.h"

namespace corvella {

// True when the output was written; false when the conversion could not be done (the
// reason has been shown through prompts).
bool RunConversion(const CommandLineOptions& options, UserPrompts& prompts);

}  // namespace corvella
