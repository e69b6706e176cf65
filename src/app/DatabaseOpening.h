#pragma once
// Opening a database file for an operation without a window (the command-line
// conversions): the file is checked to be one of ours, its open access is authorised
// (with the password given on the command line, else by asking), and it is loaded.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/CorvellaPDB.h"
#include "engine/MasterRecord.h"

namespace corvella {

// The master record of a file image; false when it cannot be read.
bool ReadMasterRecordFrom(std::span<const std::uint8_t> bytes, MasterRecord& master);

// The loaded database, or nullptr when the file is not a database, access was refused or
// it could not be read (each reported through the context's prompts).
std::unique_ptr<CorvellaPDB> OpenDatabaseForConversion(const std::string& path,
                                                       const std::string& commandLinePassword,
                                                       const EngineContext& context);

// The same, with every filter switched off, for an export that takes every record
// whatever filters the database was saved with.
std::unique_ptr<CorvellaPDB> OpenDatabaseForExport(const std::string& path,
                                                   const std::string& commandLinePassword,
                                                   const EngineContext& context);

}  // namespace corvella
