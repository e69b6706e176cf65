#pragma once
// The windowed program: creates the application, the frame and the shared dialogs, opens
// pdbToOpen when it is not empty, and runs the event loop.  Returns the exit status.

#include <string>

namespace corvella {

int RunGui(int argc, char** argv, const std::string& pdbToOpen);

}  // namespace corvella
