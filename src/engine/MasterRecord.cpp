/*
 * Converts a database's settings between members and a big-endian byte image at fixed offsets.
 * Decode checks the length, fills the members, repairs the field order and, unless the version
 * byte is exactly 2, resets part of the settings to layout-2 values. Encode writes the same
 * offsets back, so an offset changed in one must change in the other. The text accessors work on
 * the fixed byte arrays that both copy raw.
 */
#include "engine/MasterRecord.h"

#include <cstring>

#include "engine/ByteOrder.h"

namespace corvella {

// Slots count from 0 but names from 1, so slot 0 is "Field 1". The order must be filled here
// because its initialiser leaves all zeros, which is not a permutation.
MasterRecord::MasterRecord() {
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    fields[slot].SetName("Field " + std::to_string(slot + 1));
    fieldOrder[slot] = static_cast<std::uint8_t>(slot);
  }
}

// Offsets within the record; see doc/pdb_format.md.
namespace {
constexpr std::size_t kFiltersAt = 4;
constexpr std::size_t kSortKeysAt = 188;
constexpr std::size_t kFieldsAt = 222;
constexpr std::size_t kFindFieldAt = 1902;
constexpr std::size_t kFieldOrderAt = 1948;
constexpr std::size_t kAccessAt = 2038;
}  // namespace

bool MasterRecord::Decode(const std::uint8_t* b, std::size_t available) {
  if (available < kLayout1Size) return false;
  // This byte lies below kLayout1Size, so the check above already covers it. Both length checks
  // precede the first assignment, so a failed call leaves the object unchanged.
  std::uint8_t version = b[1946];
  // Layout 2 and later carry the access word, author, comments and mark as well.
  if (version > 1 && available < kSize) return false;

  uniqueCounter = ReadBE32(b);
  for (std::size_t f = 0; f < 2; ++f) filters[f].Decode(b + kFiltersAt + f * FilterSetting::kSize);
  for (std::size_t k = 0; k < 3; ++k) {
    sortKeys[k].field = b[kSortKeysAt + 2 * k];
    sortKeys[k].forward = b[kSortKeysAt + 2 * k + 1];
  }
  reservedByte = b[194];
  lastFoundField = b[195];
  currentRecord = ReadBE16(b + 196);
  reserved198 = ReadBE16(b + 198);
  globalFind = b[200];
  backup = b[201];
  std::memcpy(password.data(), b + 202, password.size());
  for (std::size_t s = 0; s < kFieldSlots; ++s) {
    fields[s].Decode(b + kFieldsAt + s * FieldDefinition::kSize);
  }
  findField = b[kFindFieldAt];
  findCase = b[1903];
  std::memcpy(findText.data(), b + 1904, findText.size());
  findMode = b[1939];
  recordTagFlag = ReadBE16(b + 1940);
  reserved1942 = ReadBE16(b + 1942);
  filterFlags = ReadBE16(b + 1944);
  layoutVersion = version;
  resortPending = b[1947];
  std::memcpy(fieldOrder.data(), b + kFieldOrderAt, kFieldSlots);
  std::memcpy(sortPopups.data(), b + 1978, kFieldSlots);
  std::memcpy(reservedPerSlot.data(), b + 2008, kFieldSlots);
  // With version 0 or 1 these members keep their earlier values only until UpgradeToLayout2 resets
  // them below.
  if (version > 1) {
    accessLevels = ReadBE16(b + kAccessAt);
    std::memcpy(author.data(), b + 2040, author.size());
    std::memcpy(comments.data(), b + 2080, comments.size());
    recalculationPending = ReadBE16(b + 2150);
  }
  NormalizeFieldOrder();
  // A version byte of 3 also differs from 2: such a record is read in full, then its access word,
  // author and comments are replaced.
  if (layoutVersion != kLayoutVersion) UpgradeToLayout2();
  return true;
}

// The buffer must hold kSize bytes whatever layout was read, because the trailing members are
// written unconditionally.
void MasterRecord::Encode(std::uint8_t* b) const {
  WriteBE32(b, uniqueCounter);
  for (std::size_t f = 0; f < 2; ++f) filters[f].Encode(b + kFiltersAt + f * FilterSetting::kSize);
  for (std::size_t k = 0; k < 3; ++k) {
    b[kSortKeysAt + 2 * k] = sortKeys[k].field;
    b[kSortKeysAt + 2 * k + 1] = sortKeys[k].forward;
  }
  b[194] = reservedByte;
  b[195] = lastFoundField;
  WriteBE16(b + 196, currentRecord);
  WriteBE16(b + 198, reserved198);
  b[200] = globalFind;
  b[201] = backup;
  std::memcpy(b + 202, password.data(), password.size());
  for (std::size_t s = 0; s < kFieldSlots; ++s) {
    fields[s].Encode(b + kFieldsAt + s * FieldDefinition::kSize);
  }
  b[kFindFieldAt] = findField;
  b[1903] = findCase;
  std::memcpy(b + 1904, findText.data(), findText.size());
  b[1939] = findMode;
  WriteBE16(b + 1940, recordTagFlag);
  WriteBE16(b + 1942, reserved1942);
  WriteBE16(b + 1944, filterFlags);
  b[1946] = layoutVersion;
  b[1947] = resortPending;
  std::memcpy(b + kFieldOrderAt, fieldOrder.data(), kFieldSlots);
  std::memcpy(b + 1978, sortPopups.data(), kFieldSlots);
  std::memcpy(b + 2008, reservedPerSlot.data(), kFieldSlots);
  WriteBE16(b + kAccessAt, accessLevels);
  std::memcpy(b + 2040, author.data(), author.size());
  std::memcpy(b + 2080, comments.data(), comments.size());
  WriteBE16(b + 2150, recalculationPending);
}

void MasterRecord::NormalizeFieldOrder() {
  std::array<bool, kFieldSlots> seen{};
  bool permutation = true;
  for (auto& slot : fieldOrder) {
    // Writes through the reference into the array. If one entry is 45 and the others are exactly 1
    // to 29, it becomes 0 and the order survives; if 0 is already present, the duplicate resets
    // the whole order.
    if (slot >= kFieldSlots && slot <= 127) slot = 0;
    // The range test must come first: values from 128 up are still out of range here and would
    // index past seen.
    if (slot >= kFieldSlots || seen[slot]) {
      permutation = false;
    } else {
      seen[slot] = true;
    }
  }
  if (!permutation) {
    for (int j = 0; j < kFieldSlots; ++j) fieldOrder[j] = static_cast<std::uint8_t>(j);
  }
}

void MasterRecord::UpgradeToLayout2() {
  for (auto& field : fields) {
    // Cleared before the type tests, because a Note field sets it again below.
    field.popupsAppend = 0;
    if (field.visible) field.exportFlag = 1;
    if (field.type == FieldType::Float) field.maxChars = 4;
    if (field.type == FieldType::Note) field.popupsAppend = 1;
    if (field.type == FieldType::PopUp) field.operand1 = 0;
    field.previousRecordBits = 0;
    field.dbPopupGroup = 0;
  }
  globalFind = 0;
  accessLevels = 0;
  filterFlags = 0;
  findMode = 0;
  resortPending = 0;
  recalculationPending = 0;
  // Needs the password bytes in place, so Decode copies them before upgrading. The second call
  // takes the word the first returned, so both requirements end up in it.
  if (!Password().empty()) {
    accessLevels =
        WithAccessLevel(accessLevels, AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
    accessLevels =
        WithAccessLevel(accessLevels, AccessAction::DBProperties, AccessLevel::PasswordRequired);
  }
  author.fill(0);
  comments.fill(0);
  layoutVersion = kLayoutVersion;
}

// The read limit is one below the array size, while the setter passes the full size; the other
// text pairs follow the same pattern.
std::string MasterRecord::Password() const {
  return ReadFixedText(password.data(), 19);
}
void MasterRecord::SetPassword(const std::string& text) {
  WriteFixedText(password.data(), password.size(), text);
}
std::string MasterRecord::FindText() const {
  return ReadFixedText(findText.data(), 34);
}
void MasterRecord::SetFindText(const std::string& text) {
  WriteFixedText(findText.data(), findText.size(), text);
}
std::string MasterRecord::Author() const {
  return ReadFixedText(author.data(), 39);
}
void MasterRecord::SetAuthor(const std::string& text) {
  WriteFixedText(author.data(), author.size(), text);
}
std::string MasterRecord::Comments() const {
  return ReadFixedText(comments.data(), 69);
}
void MasterRecord::SetComments(const std::string& text) {
  WriteFixedText(comments.data(), comments.size(), text);
}

}  // namespace corvella
