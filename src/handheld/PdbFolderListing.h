#pragma once
// The databases in one folder, as the database browser lists them: every "*.pdb" file
// (extension in any letter case) whose header is one of ours, with its name, record
// count, file date and size.  Files that are no databases are left out without a word.

#include <string>
#include <vector>

#include "engine/FormatSettings.h"

namespace corvella {

struct PdbFolderEntry {
  std::string databaseName;
  long records = 0;          // the header's record count less the 31 descriptor records
  std::string lastModified;  // the file's date and time as texts, "date time"
  std::string fileName;      // the full path
  long fileSize = 0;
};

class PdbFolderListing {
 public:
  enum Column { kDatabaseName = 0, kRecords = 1, kLastModified = 2, kFileName = 3, kFileSize = 4 };

  // A missing or unreadable folder lists nothing.  Entries come in file name order.
  static std::vector<PdbFolderEntry> List(const std::string& folder, const FormatSettings& formats);

  // Negative, 0 or positive as a sorts before, with or after b by the column: names byte by
  // byte (letter case matters), counts and sizes as numbers, the date by the minute it
  // names, read back from its text.
  static int Compare(const PdbFolderEntry& a, const PdbFolderEntry& b, int column,
                     const FormatSettings& formats);
  // Stable sort by the column, ascending or descending.
  static void Sort(std::vector<PdbFolderEntry>& entries, int column, bool ascending,
                   const FormatSettings& formats);

  // The minute a "date time" text names: day number * 1440 + hours * 60 + minutes.
  static long MinuteOf(const std::string& dateAndTime, const FormatSettings& formats);
};

}  // namespace corvella
