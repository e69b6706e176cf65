#pragma once
// The sixteen field types, the calculation operations and the calculation result
// formats, with the names shown to the user.

#include <cstdint>

namespace corvella {

constexpr int kFieldSlots = 30;

// Stored as a 16-bit code; codes above 15 can come from a damaged file and are treated
// like a slot without value bytes (see CorvellaPDB::GetFieldSlotSize).
enum class FieldType : std::uint16_t {
  NotUsed = 0,
  Text = 1,
  Integer = 2,
  Float = 3,
  PopUp = 4,
  CheckBox = 5,
  Unique = 6,
  Image = 7,
  Date = 8,
  Time = 9,
  Link = 10,
  Linked = 11,
  Note = 12,
  Heading = 13,
  DBPopup = 14,
  Calculated = 15,
};
constexpr int kFieldTypeCount = 16;

// "Not Used", "Text", ... "Calculated"; "" for a code outside 0..15.
const char* FieldTypeName(FieldType type);

enum class CalcOperation : std::uint8_t {
  Add = 0,
  Subtract = 1,
  Multiply = 2,
  Divide = 3,
  Min = 4,
  Max = 5,
  Average = 6,
};
// "+ (Add)" ... "Average"; "" outside 0..6.
const char* CalcOperationName(CalcOperation operation);

enum class CalcResultFormat : std::uint8_t {
  FourDecimals = 0,
  Integer = 1,
  Time = 2,
  Date = 3,
  ThreeDecimals = 4,
  TwoDecimals = 5,
  OneDecimal = 6,
};
// "To 4 Decimal Places" ... "To 1 Decimal Place"; "" outside 0..6.
const char* CalcResultFormatName(CalcResultFormat format);

// Sizes of the fixed-size parts of a record and of an edit buffer slot.
constexpr int kRecordTagSize = 20;
constexpr int kImageValueSize = 2001;
constexpr int kLinkedPrefixSize = 24;  // link number + record tag
constexpr int kLinkedSlotSize = 280;
constexpr int kNoteSlotSize = 2000;
constexpr int kNumberSlotSize = 15;       // Integer, Float and Calculated as text
constexpr int kStoredNumberTextMax = 14;  // Float and Calculated texts are cut to this

}  // namespace corvella
