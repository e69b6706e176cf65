#pragma once
// A database with a field of every type and records that hold what each type can hold: the
// values people type (accented letters, quotes, commas, line breaks), the values another
// program or an older record leaves (a Float kept as "1.50", a Pop-Up past its list, a
// Check-Box of 2, a record stored before its last fields were defined, a record without
// bytes), and settings of every kind (field order, sort keys, a filter, record tags, access
// levels with a password).  For the conversions that must give a database back as it was.

#include <memory>
#include <string>

#include "engine/CorvellaPDB.h"

namespace corvella::test {

// The slots of the fields.
enum EveryFieldSlot {
  kNameSlot = 0,      // Text, 40 characters
  kCountSlot = 1,     // Integer
  kPriceSlot = 2,     // Float, 2 places
  kColourSlot = 3,    // Pop-Up: Red, Grün, "Blue, dark"
  kDoneSlot = 4,      // Check-Box
  kNumberSlot = 5,    // Unique
  kPictureSlot = 6,   // Image
  kSeenSlot = 7,      // Date
  kAtSlot = 8,        // Time
  kChildrenSlot = 9,  // Link
  kParentSlot = 10,   // Linked
  kRemarksSlot = 11,  // Note
  kSectionSlot = 12,  // Heading
  kSupplierSlot = 13, // DB Popup
  kTotalSlot = 14,    // Calculated, Count * Price, two decimals
  kUnusedSlot = 15,   // Not Used, with a name of its own
  kDueSlot = 16,      // Calculated, Date result
};

// The database, named "Every Type", with its records; not saved anywhere.
std::unique_ptr<CorvellaPDB> MakeEveryFieldTypeDatabase(const EngineContext& context = {});

// Fails the test where b differs from a: field definitions, field order, sort keys,
// filters, popup lists, the unique counter, and every record's bytes.  The password is not
// compared (it never travels through a typed file).
void ExpectSameDatabase(const CorvellaPDB& a, const CorvellaPDB& b);

}  // namespace corvella::test
