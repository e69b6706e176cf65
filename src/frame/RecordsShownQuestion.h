#pragma once
// While a window's filter bar narrows its grid, the commands that act on the records in
// view take the records the window shows, and first ask about them by their count ("Delete
// the 12 records shown?"), so that nobody acts on records they cannot see.

#include <string>

#include "frame/CountedPatterns.h"

namespace corvella {

class TDBListView;
class UserPrompts;

class RecordsShownQuestion {
 public:
  // The question's texts for one record and for more, with %2 the file the records go to
  // (when the command has one).
  using Patterns = CountedPatterns;
  static const Patterns kDelete;
  static const Patterns kMove;
  static const Patterns kCopy;
  static const Patterns kExportText;
  static const Patterns kExport;
  static const Patterns kPrint;

  // True when the window's grid is not narrowed by its filter bar, or when the person
  // answers Yes.
  static bool Confirm(TDBListView& view, UserPrompts& prompts, const Patterns& patterns,
                      const std::string& targetPath = {});
};

}  // namespace corvella
