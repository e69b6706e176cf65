#pragma once
// The four user-defined plug-ins of the File menu: each a name and three actions run in
// order.  Kept in the preferences file; run by the plug-in runner.

#include <array>
#include <cstddef>
#include <string>

#include "exchange/CsvImportMode.h"

namespace corvella {

enum class PlugInKind : int {
  DoNothing = 0,
  ExportRecords = 1,
  ImportRecords = 2,
  RunExternal = 3,
  SaveCurrentFile = 4,
  LoadFile = 5,
  ReloadFile = 6,
  CloseFile = 7,
};

struct PlugInAction {
  static constexpr std::size_t kMaxText = 1023;  // command, parameters, file

  PlugInKind kind = PlugInKind::DoNothing;
  bool fieldNames = false;     // export: write a name line; import: first line has names
  bool physicalOrder = false;  // physical field order instead of the database's order
  bool filtered = false;       // export: only records within the filter range
  bool quotes = false;         // export: quote every field
  CsvImportMode importMode = CsvImportMode::NewDatabase;  // import: where the records go
  std::string command;         // run external: program, document or address
  std::string parameters;      // run external: its parameters
  std::string file;            // export, import, save and load

  bool operator==(const PlugInAction&) const = default;
};

struct PlugInSlot {
  static constexpr std::size_t kMaxName = 254;
  static constexpr int kActionCount = 3;

  std::string name;  // menu caption; empty = slot not in use
  std::array<PlugInAction, kActionCount> actions;

  bool operator==(const PlugInSlot&) const = default;
};

constexpr int kPlugInSlotCount = 4;
using PlugInSlots = std::array<PlugInSlot, kPlugInSlotCount>;  // slots 1..4 at 0..3

// The plug-ins of a new preferences file: every slot empty.  None is shipped that opens a
// web address, whose owner would decide what a click on the menu opens.
PlugInSlots DefaultPlugIns();

}  // namespace corvella
