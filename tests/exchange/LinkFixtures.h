#pragma once
// Small databases built field by field for the linked-database, conversion and report
// tests (saved into a TempFolder of the shared test support).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "support/TestDatabases.h"

namespace corvella::test {

// An empty database called name with the given field types in slots 0, 1, ...
CorvellaPDB MakeDatabase(const std::string& name, const std::vector<FieldType>& types,
                         const EngineContext& context = {});

// A Link field in slot linkSlot naming the child database and the child's Linked slot,
// showing the parent's slot showSlot (255 = none).
void MakeLinkField(CorvellaPDB& parent, int linkSlot, const std::string& childName,
                   int childLinkedSlot, int showSlot);
// A Linked field in slot linkedSlot naming the parent database and its Link slot.
void MakeLinkedField(CorvellaPDB& child, int linkedSlot, const std::string& parentName,
                     int parentLinkSlot);

// Appends a record whose text-like slots take the texts given (slot by slot; other types
// are left blank).  Unique and Link slots get fresh numbers.  Returns its index.
int AddTextRecord(CorvellaPDB& database, const std::vector<std::string>& texts);
// Appends a child record: text in slot 0, the parent's link number in linkedSlot.
int AddChildRecord(CorvellaPDB& child, const std::string& text, int linkedSlot,
                   std::uint32_t linkNumber, const std::string& shownText = {});

// The 4-byte number a record holds in a slot (0 when none).
std::uint32_t NumberIn(const CorvellaPDB& database, int record, int slot);

// Saves under folder/fileName and marks the database unmodified.
void SaveAs(CorvellaPDB& database, const std::string& path);
// Loads a saved file (silently) for checking.
CorvellaPDB Reload(const std::string& path);

}  // namespace corvella::test
