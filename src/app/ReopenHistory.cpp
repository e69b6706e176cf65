#include "app/ReopenHistory.h"

#include <algorithm>
#include <cctype>

namespace corvella {

bool ReopenHistory::SamePath(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void ReopenHistory::Add(Entries& entries, const std::string& path) {
  if (path.empty()) return;
  int found = kSize - 1;
  for (int i = 0; i < kSize; ++i) {
    if (SamePath(entries[i], path)) {
      found = i;
      break;
    }
  }
  if (found == kSize - 1 && !SamePath(entries[found], path)) entries[found] = path;
  // Bring the entry to the front; the ones before it each move down by one.
  std::rotate(entries.begin(), entries.begin() + found, entries.begin() + found + 1);
}

}  // namespace corvella
