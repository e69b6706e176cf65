#pragma once
// Applying the field editor's entries to one slot: the definition written from the entries
// and, when the type changes in a database that holds records, the stored values kept,
// converted or (after the question) given up.  Afterwards the database recalculates or
// resorts when the slot takes part in a calculation or in the sort order.

#include <string>

#include "engine/CorvellaPDB.h"
#include "exchange/FieldEntries.h"

namespace corvella {

enum class FieldApplied {
  Unchanged,  // the data-loss question was answered No
  Written,    // only the definition changed
  Converted,  // the stored records were rewritten for the new type
  Cancelled,  // the person stopped the conversion: the database is as it was before
};

class FieldDefinitionChange {
 public:
  static constexpr int kMaxCharacters = 254;
  static constexpr int kMaxPixelsShown = 160;

  // An entry read as a whole number: optional blanks and sign, then digits and nothing
  // else; anything that is not such a number is 0.
  static int EntryNumber(const std::string& text);
  // The most characters the entry stands for: 0..254.
  static int MaxCharactersOf(const FieldEntries& entries);

  // Writes the entries into a definition of the new type.  Items the type does not use
  // keep what the definition held, except the flags, which are always written.
  static void WriteDefinition(const FieldEntries& entries, FieldType newType,
                              FieldDefinition& field);

  // Writes the slot's new definition into settings and settings into the database
  // (settings may be the database's own master record or a working copy of it).  A type
  // change that cannot keep the data asks first; a converting change goes through
  // ConvertFieldType with its progress.  Then recalculates (a Calculated slot, or one that
  // a calculation uses) or resorts (a sort key).
  static FieldApplied ApplyField(const FieldEntries& entries, FieldType newType,
                                 MasterRecord& settings, int slot, CorvellaPDB& database);
};

}  // namespace corvella
