/*
 * Estimates a settings copy's footprint as the fixed struct size plus heap held by popup lists,
 * counting reserved capacity rather than used length.
 */
#include "engine/DatabaseSettings.h"

#include <string>

namespace corvella {

std::size_t DatabaseSettings::Cost() const {
  std::size_t cost = sizeof(DatabaseSettings);
  for (const PopupList& list : popups) {
    cost += list.items.capacity() * sizeof(std::string);
    for (const std::string& item : list.items) cost += item.capacity();
  }
  return cost;
}

}  // namespace corvella
