/*
 * Makes the table and column names under which a database is written to SQL. ColumnSlots decides
 * which fields get a column and in what order, and ColumnNames names exactly those slots, leaving
 * the others empty. Names are built in UTF-8, while StoredName leads back to Windows-1252.
 */
#include "exchange/SqlNames.h"

#include <algorithm>
#include <set>

#include "engine/CaseInsensitive.h"
#include "engine/Windows1252.h"
#include "exchange/TypedFieldValue.h"

namespace corvella {
namespace {

// SQLite knows a table's row number by these names, and a column of the same name would hide it.
bool TakenBySql(std::string_view name) {
  return CaseInsensitive::Equal(name, "rowid") || CaseInsensitive::Equal(name, "oid") ||
         CaseInsensitive::Equal(name, "_rowid_");
}

bool IsBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::string SqlNames::Quote(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted += '"';
  for (char c : name) {
    // A quote inside the name is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string SqlNames::StoredName(std::string_view utf8, std::size_t limit, bool* cut) {
  std::string text = Windows1252::FromUtf8(utf8).bytes;
  // The limit counts Windows-1252 bytes, one per character, so the cut never splits a character.
  if (cut) *cut = text.size() > limit;
  if (text.size() > limit) text.resize(limit);
  return text;
}

std::string SqlNames::TableName(const CorvellaPDB& database) {
  std::string name = Windows1252::ToUtf8(database.GetDatabaseName());
  if (IsBlankText(name)) name = CorvellaPDB::kUntitledName;
  const std::string lower = CaseInsensitive::Lower(name);
  if (lower.starts_with("sqlite_") || lower.starts_with("corvella_")) {
    name += " records";
  }
  return name;
}

std::vector<int> SqlNames::ColumnSlots(const CorvellaPDB& database) {
  std::vector<int> slots;
  for (std::uint8_t slot : database.Master().fieldOrder) {
    // A slot listed twice keeps its first place.
    if (slot < kFieldSlots && TypedFieldValue::HasColumn(database.Field(slot).type) &&
        std::find(slots.begin(), slots.end(), slot) == slots.end()) {
      slots.push_back(slot);
    }
  }
  return slots;
}

std::array<std::string, kFieldSlots> SqlNames::ColumnNames(const CorvellaPDB& database) {
  std::array<std::string, kFieldSlots> names;
  std::set<std::string> taken;  // folded
  for (int slot : ColumnSlots(database)) {
    std::string base = Windows1252::ToUtf8(database.Field(slot).Name());
    if (IsBlankText(base)) base = "Field " + std::to_string(slot + 1);
    std::string name = base;
    // SQLite ignores case in column names, so the folded forms must differ: Name, name and NAME
    // become Name, name (2) and NAME (3).
    for (int n = 2; TakenBySql(name) || taken.count(CaseInsensitive::Lower(name)) > 0; ++n) {
      name = base + " (" + std::to_string(n) + ")";
    }
    taken.insert(CaseInsensitive::Lower(name));
    names[static_cast<std::size_t>(slot)] = std::move(name);
  }
  return names;
}

}  // namespace corvella
