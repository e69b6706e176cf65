#pragma once
// Running the conversion the command line asked for, without any window.

#include <functional>
#include <string>

#include "app/CommandLineOptions.h"
#include "app/OverwriteCheck.h"
#include "app/Preferences.h"
#include "engine/EngineContext.h"

namespace corvella {

// Installs a saved database for a handheld user ("ALL USERS": every user); true when done.
using InstallAction = std::function<bool(const std::string& path, const std::string& user)>;

struct ConversionSetup {
  Preferences preferences;  // separator, export-linked-as; the formats are in the context
  EngineContext context;
  InstallAction install;  // unset: installing is not available
};

// True when the output was written completely; false when the conversion could not be done
// (the reason has been shown through the context's prompts).
bool RunConversion(const CommandLineOptions& options, ConversionSetup& setup);

// The same with the preferences file read from the settings folder and prompts for
// messages and questions: what the program's main runs.
bool RunConversion(const CommandLineOptions& options, UserPrompts& prompts);

}  // namespace corvella
