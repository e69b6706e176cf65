#pragma once
// The windowed program: creates the application, the frame and the shared dialogs, opens
// pdbToOpen when it is not empty, and runs the event loop.  Returns the exit status.
// Unless newInstance is set, a program already running in the desktop session is given
// pdbToOpen instead (DesktopApplicationService) and 0 is returned at once.

#include <string>

namespace corvella {

int RunGui(int argc, char** argv, const std::string& pdbToOpen, bool newInstance = false);

}  // namespace corvella
