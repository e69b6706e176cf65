/*
 * Maps field types, calculation operations and result formats to display names by using the enum's
 * numeric value as a table index. The order of each table must therefore follow the enum values. A
 * code outside its table gives an empty string, so values cast from stored bytes can be passed in
 * unchecked.
 */
#include "engine/FieldType.h"

#include "engine/TranslatableText.h"

namespace corvella {

const char* FieldTypeName(FieldType type) {
  // The array length is kFieldTypeCount, so raising that count without adding a name leaves a null
  // pointer as the last entry.
  static const char* const kNames[kFieldTypeCount] = {
      CORVELLA_TEXT("Core", "Not Used"), CORVELLA_TEXT("Core", "Text"),
      CORVELLA_TEXT("Core", "Integer"),  CORVELLA_TEXT("Core", "Float"),
      CORVELLA_TEXT("Core", "Pop-Up"),   CORVELLA_TEXT("Core", "Check-Box"),
      CORVELLA_TEXT("Core", "Unique"),   CORVELLA_TEXT("Core", "Image"),
      CORVELLA_TEXT("Core", "Date"),     CORVELLA_TEXT("Core", "Time"),
      CORVELLA_TEXT("Core", "Link"),     CORVELLA_TEXT("Core", "Linked"),
      CORVELLA_TEXT("Core", "Note"),     CORVELLA_TEXT("Core", "Heading"),
      CORVELLA_TEXT("Core", "DB Popup"), CORVELLA_TEXT("Core", "Calculated")};
  // Converting to unsigned turns a negative code into a large one, so a single comparison covers
  // both ends.
  auto code = static_cast<unsigned>(type);
  return code < kFieldTypeCount ? kNames[code] : "";
}

const char* CalcOperationName(CalcOperation operation) {
  static const char* const kNames[] = {
      CORVELLA_TEXT("Core", "+ (Add)"),      CORVELLA_TEXT("Core", "- (Subtract)"),
      CORVELLA_TEXT("Core", "* (Multiply)"), CORVELLA_TEXT("Core", "/ (Divide)"),
      CORVELLA_TEXT("Core", "Min"),          CORVELLA_TEXT("Core", "Max"),
      CORVELLA_TEXT("Core", "Average")};
  auto code = static_cast<unsigned>(operation);
  // The bound 7 is written apart from the table, so both must change together when an operation is
  // added.
  return code < 7 ? kNames[code] : "";
}

const char* CalcResultFormatName(CalcResultFormat format) {
  // The order is that of the stored codes, not of precision: code 0 is four decimals, while 4, 5
  // and 6 are three, two and one.
  static const char* const kNames[] = {CORVELLA_TEXT("Core", "To 4 Decimal Places"),
                                       CORVELLA_TEXT("Core", "Integer"),
                                       CORVELLA_TEXT("Core", "Time"),
                                       CORVELLA_TEXT("Core", "Date"),
                                       CORVELLA_TEXT("Core", "To 3 Decimal Places"),
                                       CORVELLA_TEXT("Core", "To 2 Decimal Places"),
                                       CORVELLA_TEXT("Core", "To 1 Decimal Place")};
  auto code = static_cast<unsigned>(format);
  return code < 7 ? kNames[code] : "";
}

}  // namespace corvella
