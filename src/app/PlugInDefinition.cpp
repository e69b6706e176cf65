/*
 * Hands out value-initialised slots, whose empty names mark them unused.
 */
#include "app/PlugInDefinition.h"

namespace corvella {

PlugInSlots DefaultPlugIns() {
  return PlugInSlots{};
}

}  // namespace corvella
