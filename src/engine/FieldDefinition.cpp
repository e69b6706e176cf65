/*
 * Converts a field definition between its 56-byte big-endian stored form and the struct, and gives
 * text access to its two raw 20-byte areas. Decode and Encode must keep identical offsets, because
 * bytes are copied without checking so that unknown values survive a round trip. The otherDatabase
 * area has two uses: a database name, or the constants and result format of a Calculated field, so
 * setting one overwrites the other.
 */
#include "engine/FieldDefinition.h"

#include <cstring>

#include "engine/ByteOrder.h"

namespace corvella {

// The caller must supply all 56 bytes, as no length is passed. The text areas cover 14..33 and
// 36..55.
void FieldDefinition::Decode(const std::uint8_t* b) {
  type = static_cast<FieldType>(ReadBE16(b + 0));
  maxChars = ReadBE16(b + 2);
  popupsAppend = b[4];
  behaviour = b[5];
  pixelsShown = ReadBE16(b + 6);
  exportFlag = b[8];
  visible = b[9];
  previousRecordBits = b[10];
  operation = b[11];
  operand1 = b[12];
  operand2 = b[13];
  std::memcpy(otherDatabase.data(), b + 14, otherDatabase.size());
  dbPopupGroup = b[34];
  otherField = b[35];
  std::memcpy(name.data(), b + 36, name.size());
}

void FieldDefinition::Encode(std::uint8_t* b) const {
  WriteBE16(b + 0, static_cast<std::uint16_t>(type));
  WriteBE16(b + 2, maxChars);
  b[4] = popupsAppend;
  b[5] = behaviour;
  WriteBE16(b + 6, pixelsShown);
  b[8] = exportFlag;
  b[9] = visible;
  b[10] = previousRecordBits;
  b[11] = operation;
  b[12] = operand1;
  b[13] = operand2;
  std::memcpy(b + 14, otherDatabase.data(), otherDatabase.size());
  b[34] = dbPopupGroup;
  b[35] = otherField;
  std::memcpy(b + 36, name.data(), name.size());
}

std::string FieldDefinition::Name() const {
  // The last byte is left out, so a stored name filling all 20 bytes still reads as at most 19
  // characters.
  return ReadFixedText(name.data(), name.size() - 1);
}

void FieldDefinition::SetName(const std::string& text) {
  WriteFixedText(name.data(), name.size(), text);
}

std::string FieldDefinition::OtherDatabaseName() const {
  return ReadFixedText(otherDatabase.data(), otherDatabase.size());
}

void FieldDefinition::SetOtherDatabaseName(const std::string& text) {
  // Unlike SetName, this passes false so that a name may take all 20 bytes without a terminator.
  WriteFixedText(otherDatabase.data(), otherDatabase.size(), text, false);
}

std::string FieldDefinition::Constant1() const {
  return ReadFixedText(otherDatabase.data(), 8);
}

std::string FieldDefinition::Constant2() const {
  return ReadFixedText(otherDatabase.data() + 9, 8);
}

void FieldDefinition::SetConstant1(const std::string& text) {
  // Nine bytes hold 8 characters and a terminator. The second constant starts right after at 9,
  // and neither write reaches the result format at 19.
  WriteFixedText(otherDatabase.data(), 9, text);
}

void FieldDefinition::SetConstant2(const std::string& text) {
  WriteFixedText(otherDatabase.data() + 9, 9, text);
}

}  // namespace corvella
