/*
 * Maps the container header to and from its 78 big-endian bytes and answers small questions about
 * it. Decode and Encode mirror each other field by field, ending with the two-byte record count at
 * offset 76. Neither applies the creation date rule, which is a separate call after decoding.
 */
#include "engine/PdbHeader.h"

#include <cstring>

#include "engine/ByteOrder.h"

namespace corvella {

// Reads kSize bytes without a length of its own; PdbReader::ReadHeader checks the image size
// before calling.
void PdbHeader::Decode(const std::uint8_t* b) {
  std::memcpy(name.data(), b, name.size());
  attributes = ReadBE16(b + 32);
  version = ReadBE16(b + 34);
  creationDate = ReadBE32(b + 36);
  modificationDate = ReadBE32(b + 40);
  lastBackupDate = ReadBE32(b + 44);
  modificationNumber = ReadBE32(b + 48);
  appInfoOffset = ReadBE32(b + 52);
  sortInfoOffset = ReadBE32(b + 56);
  std::memcpy(type.data(), b + 60, 4);
  std::memcpy(creator.data(), b + 64, 4);
  uniqueIdSeed = ReadBE32(b + 68);
  nextRecordListId = ReadBE32(b + 72);
  recordCount = ReadBE16(b + 76);
}

void PdbHeader::Encode(std::uint8_t* b) const {
  std::memcpy(b, name.data(), name.size());
  WriteBE16(b + 32, attributes);
  WriteBE16(b + 34, version);
  WriteBE32(b + 36, creationDate);
  WriteBE32(b + 40, modificationDate);
  WriteBE32(b + 44, lastBackupDate);
  WriteBE32(b + 48, modificationNumber);
  WriteBE32(b + 52, appInfoOffset);
  WriteBE32(b + 56, sortInfoOffset);
  std::memcpy(b + 60, type.data(), 4);
  std::memcpy(b + 64, creator.data(), 4);
  WriteBE32(b + 68, uniqueIdSeed);
  WriteBE32(b + 72, nextRecordListId);
  WriteBE16(b + 76, recordCount);
}

// Compares exactly four bytes, case included; the array has no terminating zero.
bool PdbHeader::HasOurCreator() const {
  return std::memcmp(creator.data(), "Crvl", 4) == 0;
}

// With creation 500 and modification 300, both become 300; an equal or later modification date
// changes nothing.
void PdbHeader::LowerCreationDateToModification() {
  if (modificationDate < creationDate) creationDate = modificationDate;
}

std::string PdbHeader::Name() const {
  return ReadFixedText(name.data(), name.size() - 1);
}

void PdbHeader::SetName(const std::string& text) {
  WriteFixedText(name.data(), name.size(), text);
}

}  // namespace corvella
