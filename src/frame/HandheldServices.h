#pragma once
// The frame's handheld hooks over the registry: users, synchronised folders, the Pocket PC
// twin of a file, the install for a user, and "CurrentPath" written at exit.

#include <string>

#include "frame/FrameServices.h"

namespace corvella {

class Registry;
class UserPrompts;

// registry and prompts must outlive the frame; programFile is what "CurrentPath" names.
void ConnectHandheldServices(FrameServices& services, Registry& registry, UserPrompts& prompts,
                             const std::string& programFile);

}  // namespace corvella
