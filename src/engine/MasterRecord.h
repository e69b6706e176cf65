#pragma once
// Container record 0: every setting of a database and its 30 field definitions
// (doc/pdb_format.md, "Master record").  A default-constructed MasterRecord holds the
// settings of a new database.  Reserved bytes are kept so that they are written back as
// read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/AccessLevels.h"
#include "engine/FieldDefinition.h"
#include "engine/FieldType.h"
#include "engine/FilterSetting.h"

namespace corvella {

struct SortKey {
  std::uint8_t field = 255;  // slot, 255 = none
  std::uint8_t forward = 1;  // 1 ascending, 0 descending

  bool operator==(const SortKey&) const = default;
};

struct MasterRecord {
  static constexpr std::size_t kSize = 2152;         // layout 2
  static constexpr std::size_t kLayout1Size = 2038;  // no access word, author, comments, mark
  static constexpr std::uint8_t kLayoutVersion = 2;
  static constexpr std::uint32_t kUniqueNumberBase = 100000000;

  // Filter flag bits.
  static constexpr std::uint16_t kNegateFilter1 = 0x1;
  static constexpr std::uint16_t kCombineWithOr = 0x2;
  static constexpr std::uint16_t kNegateFilter2 = 0x4;

  std::uint32_t uniqueCounter = 1;  // next Unique/Link number = counter + kUniqueNumberBase
  std::array<FilterSetting, 2> filters{};
  std::array<SortKey, 3> sortKeys{};
  std::uint8_t reservedByte = 255;
  std::uint8_t lastFoundField = 1;
  std::uint16_t currentRecord = 31;
  std::uint16_t reserved198 = 0;
  std::uint8_t globalFind = 1;
  std::uint8_t backup = 1;
  std::array<std::uint8_t, 20> password{};
  std::array<FieldDefinition, kFieldSlots> fields{};
  std::uint8_t findField = 255;  // 255 = all fields
  std::uint8_t findCase = 0;
  std::array<std::uint8_t, 35> findText{};
  std::uint8_t findMode = 0;  // nonzero = value must begin with the text
  std::uint16_t recordTagFlag = 0;
  std::uint16_t reserved1942 = 0;
  std::uint16_t filterFlags = 0;
  std::uint8_t layoutVersion = kLayoutVersion;
  std::uint8_t resortPending = 0;
  std::array<std::uint8_t, kFieldSlots> fieldOrder{};  // display order of the slots
  std::array<std::uint8_t, kFieldSlots> sortPopups{};
  std::array<std::uint8_t, kFieldSlots> reservedPerSlot{};
  std::uint16_t accessLevels = 0;
  std::array<std::uint8_t, 40> author{};
  std::array<std::uint8_t, 70> comments{};
  std::uint16_t recalculationPending = 0;  // user record number + 31, 0 = none

  // The settings of a new database: field names "Field 1" ... "Field 30", order 0..29.
  MasterRecord();

  // Decodes a master record from the bytes available at its offset: a layout-1 record
  // needs kLayout1Size bytes, a later one kSize.  False when too few bytes are present.
  // The field order is made a permutation and an older layout is brought to layout 2.
  bool Decode(const std::uint8_t* bytes, std::size_t available);
  // Encodes kSize bytes (layout 2).
  void Encode(std::uint8_t* bytes) const;

  // Takes bytes 30..127 as 0; anything that is then not a permutation becomes 0..29.
  void NormalizeFieldOrder();
  // Brings the settings of a layout-1 (or unknown) record to layout 2.
  void UpgradeToLayout2();

  bool HasRecordTags() const { return recordTagFlag != 0; }
  std::string Password() const;  // at most 19 characters
  void SetPassword(const std::string& text);
  std::string FindText() const;  // at most 34 characters
  void SetFindText(const std::string& text);
  std::string Author() const;  // at most 39 characters
  void SetAuthor(const std::string& text);
  std::string Comments() const;  // at most 69 characters
  void SetComments(const std::string& text);

  bool operator==(const MasterRecord&) const = default;
};

}  // namespace corvella
