#pragma once
// The one way a database file is opened, by the window, the command line and every
// operation that reads another database: only a regular file is opened, its header is
// checked to be one of ours before the rest is read, the whole file is then read once into
// memory, its open access authorised (with the password given on the command line, else by
// asking) and loaded from those same bytes.  No database file is loaded without this check.

#include <memory>
#include <string>

#include "engine/CorvellaPDB.h"
#include "engine/EngineContext.h"
#include "engine/TranslatableText.h"

namespace corvella {

enum class OpenOutcome {
  Opened,
  Unreadable,    // the file cannot be opened or read: the file and the system's reason
  NotADatabase,  // too short for a header, or another program's file
  Damaged,       // ours, but its settings cannot be read: the loader's message
  Refused,       // the open level is No Access or View Records Only
  Cancelled,     // the password form was cancelled
};

// Where the records of an opened database keep their bytes.
enum class RecordStorage {
  Copied,  // in the database's own memory: the file may change or go away afterwards
  InFile,  // read where they lie in the bytes read from the file, which are kept as long as
           // any record is: for a database that is only read, such as a conversion's input
};

class AuthorizedOpen {
 public:
  static constexpr const char* kNotADatabaseMessage =
      CORVELLA_TEXT("Core", "ERROR: File selected is not a Corvella Database!");
  static constexpr const char* kNotADatabaseTitle = CORVELLA_TEXT("Core", "Update");

  // Opens path with the context's prompts and clock; every failure has been reported
  // through the prompts when this returns.  commandLinePassword may be empty.  A file that
  // holds more records than the program keeps opens with the first 65,000, and says so.
  static AuthorizedOpen Open(const std::string& path, const std::string& commandLinePassword,
                             const EngineContext& context,
                             RecordStorage storage = RecordStorage::Copied);

  bool IsOpen() const { return outcome == OpenOutcome::Opened; }

  OpenOutcome outcome = OpenOutcome::Unreadable;
  std::unique_ptr<CorvellaPDB> database;  // loaded, when opened
};

}  // namespace corvella
