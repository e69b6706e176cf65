#include "engine/FieldType.h"

namespace corvella {

const char* FieldTypeName(FieldType type) {
  static const char* const kNames[kFieldTypeCount] = {
      "Not Used", "Text", "Integer", "Float",  "Pop-Up", "Check-Box", "Unique",   "Image",
      "Date",     "Time", "Link",    "Linked", "Note",   "Heading",   "DB Popup", "Calculated"};
  auto code = static_cast<unsigned>(type);
  return code < kFieldTypeCount ? kNames[code] : "";
}

const char* CalcOperationName(CalcOperation operation) {
  static const char* const kNames[] = {"+ (Add)", "- (Subtract)", "* (Multiply)", "/ (Divide)",
                                       "Min",     "Max",          "Average"};
  auto code = static_cast<unsigned>(operation);
  return code < 7 ? kNames[code] : "";
}

const char* CalcResultFormatName(CalcResultFormat format) {
  static const char* const kNames[] = {
      "To 4 Decimal Places", "Integer",           "Time", "Date", "To 3 Decimal Places",
      "To 2 Decimal Places", "To 1 Decimal Place"};
  auto code = static_cast<unsigned>(format);
  return code < 7 ? kNames[code] : "";
}

}  // namespace corvella
