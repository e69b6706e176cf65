#pragma once
// Opening a database for an export without a window (the command-line conversions).  The
// records are read where they lie in the mapped file: the database is only read.

#include <memory>
#include <string>

#include "engine/CorvellaPDB.h"

namespace corvella {

// The database opened by AuthorizedOpen with every filter switched off, for an export that
// takes every record whatever filters the database was saved with, or only those that hold
// the words (WORDS:{...}, as a filter bar's; empty: every record); nullptr when it did not
// open (already reported through the context's prompts).
std::unique_ptr<CorvellaPDB> OpenDatabaseForExport(const std::string& path,
                                                   const std::string& commandLinePassword,
                                                   const EngineContext& context,
                                                   const std::string& words = {});

}  // namespace corvella
