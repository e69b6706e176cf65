/*
 * Holds the one shared silent instance, constructed on first use.
 */
#include "engine/UserPrompts.h"

namespace corvella {

SilentPrompts& SilentPrompts::Instance() {
  static SilentPrompts instance;
  return instance;
}

}  // namespace corvella
