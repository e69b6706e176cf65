#pragma once
// Changing the type of a field that already holds data.  Some changes keep the stored
// values, some convert each record's value, the rest cannot keep the data and give every
// record the blank value of the new type.  The field editor decides the class, asks before
// a loss, calls ConvertFieldType, and then stores the rest of the edited definition.

#include "engine/CorvellaPDB.h"
#include "engine/FieldType.h"

namespace corvella {

enum class TypeChange {
  Keep,     // only the definition changes
  Convert,  // each record's value is rewritten for the new type
  Lose,     // the data cannot be kept: ask, then as Blank
  Blank,    // every record takes the blank value of the new type, without a question
};

// The class of a change from one type to another in a database holding recordCount
// records.  A change to Not Used, to the same type or in an empty database keeps.
TypeChange ClassifyTypeChange(FieldType from, FieldType to, int recordCount);

// The question before a Lose change; true when the user answered Yes.
bool ConfirmDataLoss(UserPrompts& prompts);

// Rewrites the slot's value in every record for newType and gives the slot that type
// (Text and DB Popup: newMaxChars as their most characters, 254 at most).  Works on the
// database in memory and marks it modified; asks, through the database's prompts, whether
// existing data should become Unique, Link or Linked values, and shows its progress.
// Changes of class Keep only set the type.  False when the person cancelled it while it
// rewrote the records: then (the database keeps a history) everything is as it was before.
bool ConvertFieldType(CorvellaPDB& database, int slot, FieldType newType, int newMaxChars);

// What the field editor does for a changed type: classify, ask before a loss (No leaves
// everything unchanged and gives false), then convert (false when cancelled).
bool ChangeFieldType(CorvellaPDB& database, int slot, FieldType newType, int newMaxChars);

}  // namespace corvella
