/*
 * Builds small databases in memory, ties them together through Link and Linked slots, fills them
 * with records and moves them to and from disk. The calls have an order: field types come first,
 * since AddTextRecord decides by a slot's type whether to store its text, and parent records come
 * before child records, whose link number is read back from the parent with NumberIn. Failures are
 * reported through GoogleTest, so the helpers belong inside a running test.
 */
#include "LinkFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/RecordFraming.h"

namespace corvella::test {

CorvellaPDB MakeDatabase(const std::string& name, const std::vector<FieldType>& types,
                         const EngineContext& context) {
  CorvellaPDB database(context);
  database.InitDefaultHeader(name);
  database.InitMasterRecord();
  // Types past kFieldSlots are dropped without a message, because the loop stops at whichever
  // limit comes first.
  for (std::size_t slot = 0; slot < types.size() && slot < kFieldSlots; ++slot) {
    database.Field(static_cast<int>(slot)).type = types[slot];
  }
  database.SetLoaded(true);
  return database;
}

void MakeLinkField(CorvellaPDB& parent, int linkSlot, const std::string& childName,
                   int childLinkedSlot, int showSlot) {
  FieldDefinition& field = parent.Field(linkSlot);
  field.type = FieldType::Link;
  field.SetOtherDatabaseName(childName);
  field.otherField = static_cast<std::uint8_t>(childLinkedSlot);
  field.operand1 = static_cast<std::uint8_t>(showSlot);
}

void MakeLinkedField(CorvellaPDB& child, int linkedSlot, const std::string& parentName,
                     int parentLinkSlot) {
  FieldDefinition& field = child.Field(linkedSlot);
  field.type = FieldType::Linked;
  field.SetOtherDatabaseName(parentName);
  field.otherField = static_cast<std::uint8_t>(parentLinkSlot);
}

int AddTextRecord(CorvellaPDB& database, const std::vector<std::string>& texts) {
  EditBuffer buffer = database.NewEditBuffer();
  for (std::size_t slot = 0; slot < texts.size(); ++slot) {
    // A text given for a slot of another type is skipped but still uses up its position, so a text
    // meant for slot 2 needs an entry for slot 1 even when that is a Link.
    switch (database.Field(static_cast<int>(slot)).type) {
      case FieldType::Text:
      case FieldType::Note:
      case FieldType::DBPopup:
      case FieldType::Float:
      case FieldType::Integer:
      case FieldType::Calculated:
        buffer.SetText(static_cast<int>(slot), texts[slot]);
        break;
      default:
        break;
    }
  }
  database.AssignUniqueNumbers(buffer);
  // StoreRecord takes the index by reference: kNewRecord asks for an append, and what the call
  // leaves there is returned as the new record's index.
  int index = CorvellaPDB::kNewRecord;
  EXPECT_TRUE(database.StoreRecord(index, buffer, false));
  return index;
}

int AddChildRecord(CorvellaPDB& child, const std::string& text, int linkedSlot,
                   std::uint32_t linkNumber, const std::string& shownText) {
  EditBuffer buffer = child.NewEditBuffer();
  buffer.SetText(0, text);
  buffer.SetNumber(linkedSlot, linkNumber);
  buffer.SetLinkedText(linkedSlot, shownText);
  child.AssignUniqueNumbers(buffer);
  int index = CorvellaPDB::kNewRecord;
  EXPECT_TRUE(child.StoreRecord(index, buffer, false));
  return index;
}

std::uint32_t NumberIn(const CorvellaPDB& database, int record, int slot) {
  auto value = GetValueBytes(database.GetRecordData(record), slot);
  std::uint8_t bytes[4] = {0, 0, 0, 0};
  // Copying at most four bytes into a zeroed array lets a short value read as a small number and
  // an empty one as 0; the bytes 01 02 alone give 0x0201, which is 513.
  std::memcpy(bytes, value.data(), std::min<std::size_t>(value.size(), 4));
  return ReadLE32(bytes);
}

void SaveAs(CorvellaPDB& database, const std::string& path) {
  database.SetFileName(path);
  ASSERT_TRUE(database.SaveToFile()) << path;
}

CorvellaPDB Reload(const std::string& path) {
  CorvellaPDB database;
  // GoogleTest's ASSERT macros need a function returning void, so this one uses EXPECT and still
  // returns the database after a failed load.
  EXPECT_TRUE(database.LoadFromFile(path)) << path;
  return database;
}

}  // namespace corvella::test
