#include "app/ReopenHistory.h"

#include <algorithm>

#include "engine/CaseInsensitive.h"

namespace corvella {

void ReopenHistory::Add(Entries& entries, const std::string& path) {
  if (path.empty()) return;
  int found = kSize - 1;
  for (int i = 0; i < kSize; ++i) {
    if (CaseInsensitive::Equal(entries[i], path)) {
      found = i;
      break;
    }
  }
  if (found == kSize - 1 && !CaseInsensitive::Equal(entries[found], path)) entries[found] = path;
  // Bring the entry to the front; the ones before it each move down by one.
  std::rotate(entries.begin(), entries.begin() + found, entries.begin() + found + 1);
}

}  // namespace corvella
