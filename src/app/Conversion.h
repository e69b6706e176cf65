#pragma once
// Running the conversion the command line asked for, without any window.

#include <functional>
#include <span>
#include <string>

#include "app/CommandLineOptions.h"
#include "app/OverwriteCheck.h"
#include "app/Preferences.h"
#include "engine/EngineContext.h"
#include "engine/PdbWriter.h"
#include "exchange/LinkedDatabases.h"

namespace corvella {

// Installs a saved database for a handheld user ("ALL USERS": every user); true when done.
using InstallAction = std::function<bool(const std::string& path, const std::string& user)>;

// Prints records as the record view printout, a PDF file, into output; true when every byte
// was taken.  Drawing pages needs the window toolkit, so the window program gives it.
using RecordPdfPrinter = std::function<bool(CorvellaPDB& database, std::span<const int> records,
                                            LinkedDatabases& links, ByteSink& output)>;

struct ConversionSetup {
  Preferences preferences;  // separator, export-linked-as; the formats are in the context
  EngineContext context;
  InstallAction install;        // unset: installing is not available
  RecordPdfPrinter printToPdf;  // unset: PDF output is not available
};

// True when the output was written completely; false when the conversion could not be done
// (the reason has been shown through the context's prompts).
bool RunConversion(const CommandLineOptions& options, ConversionSetup& setup);

// The same with the preferences file read from the settings folder and prompts for
// messages and questions: what the program's main runs.  A password of PASSWORDFILE:{...}
// or PASSWORD:- is read first (PASSWORD:- from the process's standard input).
bool RunConversion(const CommandLineOptions& options, UserPrompts& prompts,
                   RecordPdfPrinter printToPdf = {});

}  // namespace corvella
