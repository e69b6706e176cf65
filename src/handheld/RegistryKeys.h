#pragma once
// The registry keys the program reads and writes, all under HKEY_CURRENT_USER, and the
// small tests and writes made on them.

#include <optional>
#include <string>

#include "handheld/Registry.h"

namespace corvella {

class RegistryKeys {
 public:
  // Roots of the Palm desktop's settings, the first that exists counts.
  static constexpr const char* kPalmRootOld = "Software\\U.S. Robotics";
  static constexpr const char* kPalmRoot = "Software\\Palm Computing";
  // Below the Palm root.
  static constexpr const char* kPalmPreferences = "Pilot Desktop\\Preferences";
  static constexpr const char* kPalmCore = "Pilot Desktop\\Core";
  static constexpr const char* kHotSyncManager = "Pilot Desktop\\HotSync Manager";

  static constexpr const char* kPartners = "Software\\Microsoft\\Windows CE Services\\Partners";
  static constexpr const char* kPartnerSync = "Services\\Synchronization";
  static constexpr const char* kPartnerFileSync = "Services\\Synchronization\\Objects\\File";

  // The program's own key and its conduits' keys.
  static constexpr const char* kProgram = "Software\\Quandrel Software\\Corvella";
  static constexpr const char* kPocketPCConduit =
      "Software\\Quandrel Software\\Corvella\\ActiveSync";
  static constexpr const char* kPalmConduit = "Software\\Quandrel Software\\Corvella\\Conduit";

  // The Palm desktop's root key, or nothing when the Palm desktop is not installed.
  static std::optional<std::string> PalmRoot(const Registry& registry);
  static bool HasPocketPCConduit(const Registry& registry);
  static bool HasPalmConduit(const Registry& registry);

  // Writes the program file's full path as "CurrentPath" of the program's key, creating
  // the key when missing; done when the frame closes.  False when it could not be written.
  static bool WriteCurrentPath(Registry& registry, const std::string& programFile);
};

}  // namespace corvella
