#include "app/PlugInDefinition.h"

#ifndef CORVELLA_APPLETS_URL
#define CORVELLA_APPLETS_URL "http://www.corvella.com/applets"
#endif

namespace corvella {

const char* AppletsAddress() { return CORVELLA_APPLETS_URL; }

PlugInSlots DefaultPlugIns() {
  PlugInSlots slots;
  slots[0].name = "Download FREE Applets";
  slots[0].actions[0].kind = PlugInKind::RunExternal;
  slots[0].actions[0].command = AppletsAddress();
  return slots;
}

}  // namespace corvella
