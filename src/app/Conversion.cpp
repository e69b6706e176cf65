#include "app/Conversion.h"

namespace corvella {

bool RunConversion(const CommandLineOptions&, UserPrompts& prompts) {
  prompts.ShowMessage("Conversions are not available yet.", "ERROR", MessageIcon::Warning);
  return false;
}

}  // namespace corvella
