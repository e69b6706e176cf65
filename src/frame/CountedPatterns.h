#pragma once
// A message in two forms, for one record and for more, with %1 the count and %2 the name of
// the file the records come from or go to (when there is one).

#include <string>

#include "engine/TextPattern.h"

namespace corvella {

struct CountedPatterns {
  const char* one;
  const char* many;

  // "Copied 3 records to Birds.PDB": the form for count, filled with count and the name of
  // the file at path.
  TextPattern Fill(long long count, const std::string& path = {}) const;
};

}  // namespace corvella
