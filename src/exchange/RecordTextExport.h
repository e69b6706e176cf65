#pragma once
// Records as plain text, one "Name: value" line per exported field in the field order, as
// the record editor shows them.  A Link field is followed: the linked records are written
// in its place, indented three blanks per level, each with its own separator line; links
// that lead back into a database already being written are not followed again.  Lines end
// in LF, as text files do on this system.  The file is written in the encoding chosen for
// CSV files (Windows-1252 bytes as stored, or UTF-8 with or without a byte-order mark).

#include <span>
#include <string>

#include "engine/CorvellaPDB.h"
#include "exchange/CsvEncoding.h"
#include "exchange/LinkedDatabases.h"

namespace corvella {

class RecordTextExport {
 public:
  static constexpr const char* kSeparator = "-----------------------------------------------\n";
  static constexpr int kMaxValueCharacters = 2048;

  // linkedAsShownValue: Linked fields as the text they show, else as their link numbers
  // (the "EXPORT LINKED AS" preference).
  RecordTextExport(LinkedDatabases& links, bool linkedAsShownValue,
                   CsvEncoding encoding = CsvEncoding::Windows1252)
      : links_(links), linkedAsShownValue_(linkedAsShownValue), encoding_(encoding) {}

  // Appends the lines of one record at the given depth (0 for the records asked for), as
  // the stored Windows-1252 bytes.
  void WriteRecordText(CorvellaPDB& database, int record, int depth, std::string& out);

  // Writes the records to path through a temporary file that replaces it only when
  // complete; false (an existing file untouched) when it cannot be written.
  bool Export(CorvellaPDB& database, std::span<const int> records, const std::string& path);

 private:
  LinkedDatabases& links_;
  bool linkedAsShownValue_;
  CsvEncoding encoding_;
};

}  // namespace corvella
