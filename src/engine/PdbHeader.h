#pragma once
// The 78-byte container header at the start of a database file (doc/pdb_format.md,
// "Header").  Dates are seconds since 1970-01-01 00:00 of the local clock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace corvella {

struct PdbHeader {
  static constexpr std::size_t kSize = 78;
  static constexpr std::uint16_t kBackupAttribute = 0x0008;
  static constexpr std::uint32_t kNewCreationDate = 893970430;
  static constexpr std::uint32_t kNewModificationDate = 893970435;

  // The defaults are those of a new database (InitDefaultHeader).
  std::array<std::uint8_t, 32> name{};
  std::uint16_t attributes = kBackupAttribute;
  std::uint16_t version = 0;
  std::uint32_t creationDate = kNewCreationDate;
  std::uint32_t modificationDate = kNewModificationDate;
  std::uint32_t lastBackupDate = 0;
  std::uint32_t modificationNumber = 86;
  std::uint32_t appInfoOffset = 416;
  std::uint32_t sortInfoOffset = 0;
  std::array<std::uint8_t, 4> type{'D', 'A', 'T', 'A'};
  std::array<std::uint8_t, 4> creator{'C', 'r', 'v', 'l'};
  std::uint32_t uniqueIdSeed = 0;
  std::uint32_t nextRecordListId = 0;
  std::uint16_t recordCount = 0;

  void Decode(const std::uint8_t* bytes);
  void Encode(std::uint8_t* bytes) const;

  // The creator code that marks a file as one of ours.
  bool HasOurCreator() const;

  bool operator==(const PdbHeader&) const = default;
  // The creation date rule of reading: a modification date below the creation date
  // (unsigned) lowers the creation date to it.
  void LowerCreationDateToModification();

  std::string Name() const;  // at most 31 characters
  void SetName(const std::string& text);
};

}  // namespace corvella
