/*
 * Both directions leave the conversion to Windows1252; the validity check comes first, so system
 * bytes that are no UTF-8 come back unchanged.
 */
#include "engine/SystemText.h"

#include "engine/Windows1252.h"

namespace corvella {

std::string SystemText::FromStored(std::string_view stored) {
  return Windows1252::ToUtf8(stored);
}

std::string SystemText::ToStored(std::string_view system) {
  if (!Windows1252::IsValidUtf8(system)) return std::string(system);
  return Windows1252::FromUtf8(system).bytes;
}

}  // namespace corvella
