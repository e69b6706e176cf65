// corvella: reads the command line before any Qt object exists, so that conversions,
// --help and --version run without a display.  The window is run by the same main linked
// with the Qt frame ("corvella-gui"); the plain program hands over to it.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/BulkHeap.h"
#include "app/CommandLine.h"
#include "app/Conversion.h"
#include "app/DisplayCheck.h"
#include "app/TerminalPrompts.h"
#include "app/Usage.h"

#if defined(CORVELLA_WITH_GUI) && __has_include("frame/RunGui.h")
#include "frame/RunGui.h"
#include "frame/RunPdfConversion.h"
#define CORVELLA_HAS_GUI_ENTRY 1
#endif

namespace {

#if !defined(CORVELLA_HAS_GUI_ENTRY) && defined(CORVELLA_GUI_PROGRAM)
// The window program lies beside this one in a build tree, and in ../libexec/corvella/
// once installed (bin/corvella).  When neither exists the first is named in the error.
std::string FindGuiProgram() {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::filesystem::path candidates[] = {
      folder / CORVELLA_GUI_PROGRAM,
      folder.parent_path() / "libexec" / "corvella" / CORVELLA_GUI_PROGRAM};
  for (const std::filesystem::path& candidate : candidates) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return candidates[0].string();
}
#endif

#if !defined(CORVELLA_HAS_GUI_ENTRY) && defined(CORVELLA_GUI_PROGRAM)
// Runs the window program in place of this one, with the same arguments.
int HandOverToGuiProgram(int argc, char** argv) {
  const std::string gui = FindGuiProgram();
  std::vector<char*> arguments(argv, argv + argc);
  arguments.push_back(nullptr);
  arguments[0] = const_cast<char*>(gui.c_str());
  ::execv(gui.c_str(), arguments.data());
  std::cerr << "corvella: cannot start " << gui << ": " << std::strerror(errno) << "\n";
  return 1;
}
#endif

int StartInteractive(int argc, char** argv, const corvella::CommandLineOptions& options) {
#if defined(CORVELLA_HAS_GUI_ENTRY)
  using namespace corvella;  // the entry point may live in either namespace
  // The window holds whole databases too: reopening one reuses the memory of the last.
  PrepareHeapForBulkData();
  return RunGui(argc, argv, options.databaseToOpen, options.newInstance);
#elif defined(CORVELLA_GUI_PROGRAM)
  (void)options;
  return HandOverToGuiProgram(argc, argv);
#else
  (void)argc;
  (void)argv;
  (void)options;
  std::cerr << "corvella: this build has no window; give a conversion keyword (see --help)\n";
  return 1;
#endif
}

// The conversion asked for.  PDF pages are drawn by the window toolkit, so the plain
// program hands CONVERT:TOPDF over to the window program, which runs it without a window.
int Convert(int argc, char** argv, const corvella::CommandLineOptions& options) {
  (void)argc;
  (void)argv;
  const bool pdf = options.conversion == corvella::ConversionKind::ToPdf;
#if defined(CORVELLA_HAS_GUI_ENTRY)
  if (pdf) {
    corvella::PrepareHeapForBulkData();
    return corvella::RunPdfConversion(options);
  }
#elif defined(CORVELLA_GUI_PROGRAM)
  if (pdf) return HandOverToGuiProgram(argc, argv);
#endif
  (void)pdf;
  corvella::PrepareHeapForBulkData();
  corvella::TerminalPrompts prompts = corvella::TerminalPrompts::ForProcess();
  return corvella::RunConversion(options, prompts) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    corvella::PrintUsage(std::cout);
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    std::cout << "corvella " << CORVELLA_VERSION << "\n";
    return 0;
  }
  const corvella::CommandLineOptions options = corvella::ProcessCommandLine(arguments);
  if (!options.unknownConversion.empty()) {
    std::cerr << "corvella: " << options.unknownConversion
              << " names no known conversion; the known ones are:";
    for (const std::string& keyword : corvella::ConversionKeywords()) std::cerr << ' ' << keyword;
    std::cerr << " (see corvella --help)\n";
    return 1;
  }
  if (options.conversion == corvella::ConversionKind::None) {
    if (!corvella::CanShowWindows()) {
      std::cerr << "corvella: no display was found for the window; conversions run without "
                   "one (see corvella --help)\n";
      return 1;
    }
    return StartInteractive(argc, argv, options);
  }
  return Convert(argc, argv, options);
}
