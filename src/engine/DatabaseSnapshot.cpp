/*
 * Bundles the settings and records, mostly by pointer, for PdbWriter, and passes its result back
 * unchanged.
 */
#include "engine/DatabaseSnapshot.h"

namespace corvella {

bool DatabaseSnapshot::Write(ByteSink& sink) const {
  const PdbContent content{settings.header,         &settings.master, settings.masterAttributes,
                           settings.masterUniqueId, &settings.popups, &records};
  return PdbWriter::Write(content, sink);
}

}  // namespace corvella
