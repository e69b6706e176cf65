#pragma once
// Rows pasted into a database: rows copied from a spreadsheet (tab-separated), from a text
// editor (comma separated, or as the CSV separator preference says) or from a web page's
// table become new records by the rules of the CSV import.  The first line names the
// fields when each of its values is the name of one (the columns then go to those fields,
// in any order); otherwise it is a record too and the columns go to the fields in the
// field order.  Unique and Link fields get new numbers, since a pasted row is a new record:
// a number copied with it may belong to another record already.  The whole paste is one
// step ("Paste") that Undo takes back.

#include <cstddef>
#include <string_view>

#include "engine/CorvellaPDB.h"
#include "exchange/ClipboardTable.h"

namespace corvella {

struct RecordPasteResult {
  int added = 0;             // the records added
  int rows = 0;              // the rows of the text (the line of names not counted)
  bool namesLine = false;    // the first line named the fields
  std::size_t replaced = 0;  // characters without a place in Windows-1252, pasted as "?"
};

class RecordPaste {
 public:
  // Adds the rows of text (UTF-8): tab-separated when its first line holds a tab, else
  // separated by separator.  Stops when the database is full (added < rows then).  The
  // caller has checked that records may be added.
  static RecordPasteResult Paste(CorvellaPDB& database, std::string_view text, char separator);
  // The same for rows of cells (a web page's table).
  static RecordPasteResult Paste(CorvellaPDB& database, const ClipboardRows& rows);
};

}  // namespace corvella
