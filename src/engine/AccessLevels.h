#pragma once
// The eight guarded operations of a database and their access levels, kept two bits per
// operation in the master record's access word (operation k in bits 2k and 2k+1).

#include <cstdint>

namespace corvella {

enum class AccessAction : int {
  OpenDatabase = 0,
  AddRecords = 1,
  EditRecords = 2,
  DeleteRecords = 3,
  DBProperties = 4,
  DeleteDatabase = 5,
  EditPopups = 6,
  BeamDatabase = 7,
};

enum class AccessLevel : int {
  FullAccess = 0,
  PasswordRequired = 1,
  NoAccess = 2,
  ViewRecordsOnly = 3,  // for the open action: refused as well
};

inline AccessLevel AccessLevelOf(std::uint16_t word, AccessAction action) {
  return static_cast<AccessLevel>((word >> (2 * static_cast<int>(action))) & 3);
}

inline std::uint16_t WithAccessLevel(std::uint16_t word, AccessAction action, AccessLevel level) {
  int shift = 2 * static_cast<int>(action);
  unsigned cleared = word & ~(3u << shift);
  return static_cast<std::uint16_t>(cleared | ((static_cast<unsigned>(level) & 3u) << shift));
}

}  // namespace corvella
