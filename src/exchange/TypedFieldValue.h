#pragma once
// A field's stored value as a typed value (SqlValue), the way SQLite and JSON files keep it,
// and a typed value back as the stored value of a field.  The rules, per field type:
//
//   Integer, Unique, Link, Linked   integer (Linked: its link number)
//   Float, Calculated (numeric)     real; a stored text that is no number stays a text
//   Calculated (Date, Time result)  text "YYYY-MM-DD" / "H:MM:SS"; NULL for no date
//   Check-Box                       integer 0 or 1
//   Date                            text "YYYY-MM-DD"; NULL for no date
//   Time                            text "HH:MM:SS"; NULL for no time
//   Text, Note, Pop-Up, DB Popup    text in UTF-8 (Pop-Up: its item; NULL for "No Value")
//   Image                           blob holding a PNG; NULL for no picture
//
// and NULL for a value the record does not hold.  Back into a field a value is converted by
// the rules of the CSV import, except that nothing that does not fit is cut or changed
// without a word: the conversion says how the stored value differs from what was given.

#include <cstdint>
#include <string>

#include "engine/CorvellaPDB.h"
#include "engine/ValueBytes.h"
#include "exchange/SqlValue.h"

namespace corvella {

// How a value given for a field was changed on its way in.
enum class ValueFit {
  Fits,
  Cut,               // a text longer than the field holds, cut
  Replaced,          // characters without a place in Windows-1252, stored as "?"
  NotANumber,        // a text in a field of whole numbers: its leading number is stored
  OutOfRange,        // a number the field cannot hold, kept to the nearest it can
  Rounded,           // a number with decimals in a field of whole numbers, rounded
  NotADate,          // stored as no date
  NotATime,          // stored as no time
  NotAPicture,       // stored as no picture, or as a white one when it could not be read
  NotInList,         // a Pop-Up text the full list (60 items) has no room for: no value
};

class TypedFieldValue {
 public:
  // Whether a slot of the type has a column or a key: every used type but Heading.
  static bool HasColumn(FieldType type);
  // The column type a table declares for the field: INTEGER, REAL, TEXT or BLOB.
  static const char* DeclaredType(const FieldDefinition& field);
  // Whether the field's values are numbers (a JSON number, an SQL INTEGER or REAL).
  static bool IsNumeric(const FieldDefinition& field);

  // The typed value of a slot's stored value (present false: the record holds none).
  // Pictures become PNG blobs unless withPictures is false (NULL then).
  static void FromStored(const CorvellaPDB& database, int slot, bool present, ValueSpan value,
                         SqlValue& out, bool withPictures = true);

  // The stored value for a typed value, without changing the database: present is false
  // when the slot is to hold no value; bytes are the value's bytes otherwise.  A Pop-Up text
  // that is not in the list gives NotInList and no value: the caller may add the item
  // (AddPopupItem) and convert again.  A Linked value gets its link number with an empty tag
  // and shown text: the caller fills in what the parent database shows.
  struct Stored {
    bool present = false;
    std::string bytes;
    ValueFit fit = ValueFit::Fits;
  };
  static void ToStored(const CorvellaPDB& database, int slot, const SqlValue& value, Stored& out);

  // Whether ToStored of typed (what FromStored gave for the value) gives the value back: for
  // most types told from the value's bytes alone, without converting (a picture's PNG is
  // never decoded again to see).  scratch is room for the conversion where one is needed.
  static bool ComesBack(const CorvellaPDB& database, int slot, bool present, ValueSpan value,
                        const SqlValue& typed, Stored& scratch);

  // The text of a typed value as a stored text would hold it (Windows-1252, line ends as
  // LF): numbers as SQLite writes them, NULL as empty.  fit tells of replaced characters.
  static std::string StoredText(const SqlValue& value, ValueFit& fit);

  // "YYYY-MM-DD" of a day number, and the day number of such a text (0 when it is none or
  // lies outside the years a date can hold; what follows the date, a time, is ignored).
  static std::string IsoDate(DayNumber day);
  static DayNumber ParseIsoDate(std::string_view text);
};

}  // namespace corvella
