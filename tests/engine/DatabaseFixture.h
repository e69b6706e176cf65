#pragma once
// Builds small in-memory databases for the order, filter, find and calculation tests:
// slots are typed directly in the master record and records are stored through edit
// buffers, or pushed as raw bytes when a test needs a damaged or shortened record.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "engine/RecordFraming.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {

class DatabaseFixture {
 public:
  DatabaseFixture() : database(MakeContext()) { database.InitMasterRecord(); }

  DatabaseFixture& Slot(int slot, FieldType type) {
    database.Field(slot).type = type;
    return *this;
  }

  // A Calculated slot: operand slots (255 = constant), operation and result format.
  DatabaseFixture& Calculated(int slot, int operand1, CalcOperation operation, int operand2,
                              CalcResultFormat format, std::uint8_t previousBits = 0) {
    FieldDefinition& field = database.Field(slot);
    field.type = FieldType::Calculated;
    field.operand1 = static_cast<std::uint8_t>(operand1);
    field.operand2 = static_cast<std::uint8_t>(operand2);
    field.operation = static_cast<std::uint8_t>(operation);
    field.previousRecordBits = previousBits;
    field.SetResultFormat(format);
    return *this;
  }

  DatabaseFixture& SortBy(int slot, bool forward = true, int key = 0) {
    database.Master().sortKeys[static_cast<std::size_t>(key)] = {
        static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(forward)};
    return *this;
  }

  // Appends a record filled by fill, without moving it to its sorted place.
  int Add(const std::function<void(EditBuffer&)>& fill) {
    EditBuffer buffer = database.NewEditBuffer();
    fill(buffer);
    int index = CorvellaPDB::kNewRecord;
    database.StoreRecord(index, buffer, false);
    return index;
  }
  int AddText(int slot, const std::string& text) {
    return Add([&](EditBuffer& b) { b.SetText(slot, text); });
  }
  int AddNumber(int slot, std::uint32_t number) {
    return Add([&](EditBuffer& b) { b.SetNumber(slot, number); });
  }
  // Appends a record made of the given stored bytes.
  int AddRaw(std::vector<std::uint8_t> bytes) {
    RecordEntry entry;
    entry.bytes = SharedBytes(bytes);
    return database.AppendRecordEntry(std::move(entry));
  }

  std::string Text(int record, int slot) const {
    std::string text;
    database.GetFieldText(record, slot, text);
    return text;
  }
  std::vector<std::string> Column(int slot) const {
    std::vector<std::string> texts;
    for (int r = 0; r < database.GetRecordCount(); ++r) texts.push_back(Text(r, slot));
    return texts;
  }
  // The stored text of a slot (a Calculated result as stored).
  std::string Stored(int record, int slot) const {
    auto value = GetValueBytes(database.GetRecordData(record), slot);
    std::string text(value.begin(), value.end());
    return text.substr(0, text.find('\0'));
  }

  ScriptedPrompts prompts;
  FormatSettings formats;
  CorvellaPDB database;

 private:
  EngineContext MakeContext() { return {.prompts = &prompts, .formats = &formats}; }
};

}  // namespace corvella::test
