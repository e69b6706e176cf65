#pragma once
// Writes the image of a database file (doc/pdb_format.md) to a sink, recomputing the
// record count, the app-info offset and every record offset from what is held.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/FieldType.h"
#include "engine/MasterRecord.h"
#include "engine/PdbHeader.h"
#include "engine/PopupList.h"
#include "engine/RecordEntry.h"

namespace corvella {

// Where the bytes go; Write returns false on any error.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

class VectorSink final : public ByteSink {
 public:
  std::vector<std::uint8_t> bytes;
  bool Write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  }
};

struct PdbContent {
  PdbHeader header;  // recordCount and appInfoOffset are recomputed
  const MasterRecord* master = nullptr;
  std::uint8_t masterAttributes = 0;
  std::uint32_t masterUniqueId = 0;
  const std::array<PopupList, kFieldSlots>* popups = nullptr;
  const std::vector<RecordEntry>* records = nullptr;
};

class PdbWriter {
 public:
  // The app-info offset for a file of recordCount user records.
  static std::uint32_t AppInfoOffset(std::size_t userRecords);
  // False as soon as the sink fails.
  static bool Write(const PdbContent& content, ByteSink& sink);
};

}  // namespace corvella
