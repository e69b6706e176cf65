#include "engine/ListColumns.h"

#include "engine/CorvellaPDB.h"

namespace corvella {

std::vector<int> ListColumnSlots(const CorvellaPDB& database) {
  std::vector<int> columns;
  for (std::uint8_t slot : database.Master().fieldOrder) {
    if (slot >= kFieldSlots) continue;
    const FieldDefinition& field = database.Field(slot);
    const bool neverShown = field.type == FieldType::NotUsed || field.type == FieldType::Link ||
                            field.type == FieldType::Heading;
    if (field.type == FieldType::Image || (!neverShown && field.pixelsShown > 0)) {
      columns.push_back(slot);
    }
  }
  return columns;
}

}  // namespace corvella
