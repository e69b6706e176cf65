#pragma once
// What a database holds at one moment, taken cheaply so that it can be written out on
// another thread while the database goes on changing: the settings are copied and the
// records share their bytes (a block's filled bytes are never written again, and a block
// lives as long as a record points into it).

#include <vector>

#include "engine/DatabaseSettings.h"
#include "engine/PdbWriter.h"
#include "engine/RecordEntry.h"

namespace corvella {

struct DatabaseSnapshot {
  DatabaseSettings settings;
  std::vector<RecordEntry> records;

  // Writes the file image (doc/pdb_format.md); false as soon as the sink fails.
  bool Write(ByteSink& sink) const;
};

}  // namespace corvella
