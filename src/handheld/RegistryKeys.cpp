/*
 * Answers what is installed by testing whether fixed keys exist, and records the program's path,
 * asking the given registry afresh on each call.
 */
#include "handheld/RegistryKeys.h"

namespace corvella {

std::optional<std::string> RegistryKeys::PalmRoot(const Registry& registry) {
  // Tested first, so this root wins when both exist.
  if (registry.KeyExists(kPalmRootOld)) return std::string(kPalmRootOld);
  if (registry.KeyExists(kPalmRoot)) return std::string(kPalmRoot);
  return std::nullopt;
}

bool RegistryKeys::HasPocketPCConduit(const Registry& registry) {
  return registry.KeyExists(kPocketPCConduit);
}

bool RegistryKeys::HasPalmConduit(const Registry& registry) {
  return registry.KeyExists(kPalmConduit);
}

bool RegistryKeys::WriteCurrentPath(Registry& registry, const std::string& programFile) {
  return registry.WriteString(kProgram, "CurrentPath", programFile);
}

}  // namespace corvella
