#pragma once
// One field slot's definition: 56 bytes inside the master record (doc/pdb_format.md,
// "Field definition").  Which items a type uses is described beside each member.  The two
// 20-byte text areas are kept as raw bytes so that a load and save writes back exactly
// what was read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/FieldType.h"

namespace corvella {

// What a Date field holds in new and changed records (the definition's behaviour byte).
enum class DateBehaviour : std::uint8_t {
  AskUser = 0,
  DateRecordAdded = 1,
  DateRecordModified = 2,
  CurrentDate = 3,
};

// What a Time field holds in new and changed records (the definition's behaviour byte).
enum class TimeBehaviour : std::uint8_t {
  AskUser = 0,
  TimeRecordAdded = 1,
  TimeRecordModified = 2
};

struct FieldDefinition {
  static constexpr std::size_t kSize = 56;

  FieldType type = FieldType::NotUsed;
  // Text and DB Popup: most characters of a value (0..254).  Float: places after the
  // decimal point (0..4).
  std::uint16_t maxChars = 40;
  std::uint8_t popupsAppend = 0;  // Text, Note, DB Popup
  std::uint8_t behaviour = 1;     // Date: DateBehaviour; Time: TimeBehaviour
  std::uint16_t pixelsShown = 58;
  std::uint8_t exportFlag = 1;
  std::uint8_t visible = 1;
  std::uint8_t previousRecordBits = 0;  // Calculated: bit 0 operand 1, bit 1 operand 2
  std::uint8_t operation = 0;           // Calculated: CalcOperation
  // Calculated: slot of operand 1 (255 = constant).  Link: the "Show Value From" slot
  // (255 = none).  Pop-Up: the default item of new records (255 = "No Value").
  std::uint8_t operand1 = 0;
  std::uint8_t operand2 = 0;  // Calculated: slot of operand 2 (255 = constant)
  // Link, Linked, DB Popup: the other database's name (may fill all 20 bytes).
  // Calculated: operand constants at 0..8 and 9..17, result format at 19.
  std::array<std::uint8_t, 20> otherDatabase{};
  std::uint8_t dbPopupGroup = 0;
  std::uint8_t otherField = 255;  // slot in the other database, from 0
  std::array<std::uint8_t, 20> name{};

  // The behaviour byte read as a Date's or a Time's (a stored byte may be out of range).
  DateBehaviour DateStamp() const { return static_cast<DateBehaviour>(behaviour); }
  TimeBehaviour TimeStamp() const { return static_cast<TimeBehaviour>(behaviour); }

  // Decodes kSize bytes.
  void Decode(const std::uint8_t* bytes);
  // Encodes into kSize bytes.
  void Encode(std::uint8_t* bytes) const;

  bool operator==(const FieldDefinition&) const = default;

  std::string Name() const;  // at most 19 characters
  void SetName(const std::string& text);
  std::string OtherDatabaseName() const;  // at most 20 characters
  void SetOtherDatabaseName(const std::string& text);

  // Calculated slots.
  std::string Constant1() const;
  std::string Constant2() const;
  void SetConstant1(const std::string& text);  // at most 8 characters
  void SetConstant2(const std::string& text);
  CalcResultFormat ResultFormat() const { return static_cast<CalcResultFormat>(otherDatabase[19]); }
  void SetResultFormat(CalcResultFormat format) {
    otherDatabase[19] = static_cast<std::uint8_t>(format);
  }
  bool UsesPreviousRecord(int operand) const { return (previousRecordBits >> operand) & 1; }

  bool IsUsed() const { return type != FieldType::NotUsed; }
};

}  // namespace corvella
