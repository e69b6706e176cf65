#pragma once
// The five most recently opened database files, most recent first; an empty text where no
// file is remembered.  The preferences file stores them as "HISTORY FILE #0..4".

#include <array>
#include <string>

namespace corvella {

class ReopenHistory {
 public:
  static constexpr int kSize = 5;
  using Entries = std::array<std::string, kSize>;

  // Moves path to the front.  A path already listed (letter case ignored) keeps its text and
  // moves up; a new path enters at the front and the oldest entry drops out.  An empty path
  // is ignored: it would only push a real file out of the list.
  static void Add(Entries& entries, const std::string& path);
};

}  // namespace corvella
