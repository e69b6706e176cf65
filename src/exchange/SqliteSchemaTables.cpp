/*
 * Writes a database's field definitions and settings into two tables of an SQLite file and
 * restores them from there. Much of it is kept twice: as whole encoded structures in blobs, and as
 * readable columns that can be edited with any SQLite tool. Reading decodes the blob first and
 * then applies a readable value only where it differs from what the blob gave, so untouched data
 * keeps its exact stored bytes. Settings are restored before the field rows, because the stored
 * master record replaces the whole one in the database and would undo later changes to field order
 * and sort keys.
 */
#include "exchange/SqliteSchemaTables.h"

#include <algorithm>
#include <numeric>

#include "engine/CaseInsensitive.h"
#include "engine/Windows1252.h"
#include "exchange/SqlNames.h"
#include "exchange/SqlValue.h"
#include "exchange/SqliteStatement.h"

namespace corvella {
namespace {

// Stored as the "format" setting of each file written.
constexpr int kFormat = 1;

// The guarded operations and the access levels as the table names them (stored words,
// never translated).
const char* const kActionSettings[8] = {
    "access: open database",   "access: add records",       "access: edit records",
    "access: delete records",  "access: database properties", "access: delete database",
    "access: edit pop-ups",    "access: beam database"};
// The index is the AccessLevel's number in both directions, so "no access" stands for level 2. The
// order must follow the enum, and a changed word would no longer be recognised in files already
// written.
const char* const kLevelNames[4] = {"full access", "password required", "no access",
                                    "view records only"};

// Joins the items with line breaks, so Red and Blue become "Red\nBlue". Write stores this text and
// Read builds it again from the stored list to see whether someone edited it, so both must use the
// same form. An item that itself holds a line break looks like two here, but while the text is
// unedited the comparison still matches and the stored list is used.
std::string PopupItemsText(const PopupList& list) {
  std::string text;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (i > 0) text += '\n';
    Windows1252::AppendUtf8(text, list.items[i]);
  }
  return text;
}

// Runs the one prepared insert again for each setting. The setting name is the primary key, so
// storing the same name twice makes the insert fail.
bool SetSetting(SqliteStatement& insert, const char* setting, const SqlValue& value) {
  insert.BindText(1, setting);
  insert.Bind(2, value);
  return insert.Run();
}

// Ignores case, so "No Access" gives 2. An unknown word gives -1, which ReadSettings takes as
// "leave this level alone".
int LevelOfName(std::string_view name) {
  for (int level = 0; level < 4; ++level) {
    if (CaseInsensitive::Equal(name, kLevelNames[level])) return level;
  }
  return -1;
}

// Goes through the rows in whatever order SQLite returns them. The master record and header are
// taken over at once, while the name and access levels are only collected and applied after the
// loop, so that they win over the stored structures whichever row comes first.
void ReadSettings(const SqliteConnection& connection, CorvellaPDB& database) {
  SqliteStatement select(connection, "SELECT setting, value FROM corvella_database");
  std::optional<std::string> name;
  std::array<int, 8> levels;
  levels.fill(-1);
  while (select.Step()) {
    const std::string_view setting = select.Text(0);
    if (setting == "master record") {
      const std::string_view bytes = select.Blob(1);
      MasterRecord master;
      if (master.Decode(SqlValue::AsBytes(bytes).data(), bytes.size())) {
        // No password travels through the file, whatever it holds.
        master.password.fill(0);
        database.Master() = master;
      }
    } else if (setting == "header") {
      const std::string_view bytes = select.Blob(1);
      // Decode is given no length, so a blob of any other size must be refused here. Only the
      // header values listed below are taken over; the rest of the database's own header stays.
      if (bytes.size() == PdbHeader::kSize) {
        PdbHeader header;
        header.Decode(SqlValue::AsBytes(bytes).data());
        PdbHeader& kept = database.Header();
        kept.name = header.name;
        kept.attributes = header.attributes;
        kept.version = header.version;
        kept.creationDate = header.creationDate;
        kept.lastBackupDate = header.lastBackupDate;
        kept.modificationNumber = header.modificationNumber;
        kept.type = header.type;
      }
    } else if (setting == "database name") {
      name = std::string(select.Text(1));
    } else {
      // Settings without a branch above, such as "format" and "records table", also come here,
      // match no action and change nothing.
      for (int action = 0; action < 8; ++action) {
        if (setting == kActionSettings[action]) levels[action] = LevelOfName(select.Text(1));
      }
    }
  }
  // The comparison is made in UTF-8, the form the file holds. An unchanged name is not set again,
  // so its stored bytes stay as the header gave them.
  if (name && Windows1252::ToUtf8(database.GetDatabaseName()) != *name) {
    database.SetDatabaseName(SqlNames::StoredName(*name, SqlNames::kDatabaseNameLength));
  }
  for (int action = 0; action < 8; ++action) {
    if (levels[action] < 0) continue;
    database.SetAccessLevel(static_cast<AccessAction>(action),
                            static_cast<AccessLevel>(levels[action]));
  }
}

// Accepts a type name in any case. With an unknown name Read keeps the type from the stored
// definition.
std::optional<FieldType> TypeOfName(std::string_view name) {
  for (int code = 0; code < kFieldTypeCount; ++code) {
    if (CaseInsensitive::Equal(name, FieldTypeName(static_cast<FieldType>(code))))
      return static_cast<FieldType>(code);
  }
  return std::nullopt;
}

}  // namespace

bool SqliteSchemaTables::Write(SqliteConnection& connection, const CorvellaPDB& database,
                               const std::string& table,
                               const std::array<std::string, kFieldSlots>& columns) {
  // The value column has no declared type, so SQLite keeps each integer, text or blob as it was
  // bound. Creation fails if either table already exists.
  if (!connection.Execute(
          "CREATE TABLE corvella_fields (slot INTEGER PRIMARY KEY, column_name TEXT, name TEXT, "
          "type TEXT, length INTEGER, display_position INTEGER, visible INTEGER, "
          "exported INTEGER, sort_position INTEGER, sort_ascending INTEGER, popup_items TEXT, "
          "definition BLOB, popup_list BLOB);"
          "CREATE TABLE corvella_database (setting TEXT PRIMARY KEY, value);")) {
    return false;
  }
  const MasterRecord& master = database.Master();
  SqliteStatement field(connection,
                        "INSERT INTO corvella_fields VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
  // Every slot gets a row, including those without a column. Each pass binds all 13 parameters, so
  // no value of the previous slot can remain in the reused statement.
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    const FieldDefinition& definition = database.Field(slot);
    field.BindInteger(1, slot);
    if (columns[at].empty()) {
      field.BindNull(2);
    } else {
      field.BindText(2, columns[at]);
    }
    field.BindText(3, Windows1252::ToUtf8(definition.Name()));
    const char* typeName = FieldTypeName(definition.type);
    // A type without a name is stored as NULL, which makes Read rely on the definition blob alone.
    if (*typeName) {
      field.BindText(4, typeName);
    } else {
      field.BindNull(4);
    }
    field.BindInteger(5, definition.maxChars);
    field.BindInteger(6, database.GetDisplayPosition(slot));
    field.BindInteger(7, definition.visible != 0 ? 1 : 0);
    field.BindInteger(8, definition.exportFlag != 0 ? 1 : 0);
    // NULL in both columns means the field is no sort key. Positions count from 1, so a field in
    // sortKeys[0] gets sort_position 1.
    field.BindNull(9);
    field.BindNull(10);
    for (std::size_t key = 0; key < master.sortKeys.size(); ++key) {
      if (master.sortKeys[key].field == slot) {
        field.BindInteger(9, static_cast<std::int64_t>(key) + 1);
        field.BindInteger(10, master.sortKeys[key].forward != 0 ? 1 : 0);
        break;
      }
    }
    const PopupList& popups = database.Popups(slot);
    if (popups.items.empty()) {
      field.BindNull(11);
    } else {
      field.BindText(11, PopupItemsText(popups));
    }
    std::uint8_t stored[FieldDefinition::kSize];
    definition.Encode(stored);
    field.BindBlob(12, SqlValue::AsText(stored));
    std::vector<std::uint8_t> list;
    popups.EncodeTo(list);
    field.BindBlob(13, SqlValue::AsText(list));
    if (!field.Run()) return false;
  }

  SqliteStatement setting(connection, "INSERT INTO corvella_database VALUES (?,?)");
  SqlValue value;
  value.SetInteger(kFormat);
  if (!SetSetting(setting, "format", value)) return false;
  value.SetText() = table;
  if (!SetSetting(setting, "records table", value)) return false;
  value.SetText() = Windows1252::ToUtf8(database.GetDatabaseName());
  if (!SetSetting(setting, "database name", value)) return false;
  for (int action = 0; action < 8; ++action) {
    const AccessLevel level = database.GetAccessLevel(static_cast<AccessAction>(action));
    // The mask keeps the index within the four names.
    value.SetText() = kLevelNames[static_cast<int>(level) & 3];
    if (!SetSetting(setting, kActionSettings[action], value)) return false;
  }
  // The password is cleared in a copy, as the database itself must keep it.
  MasterRecord withoutPassword = master;
  withoutPassword.password.fill(0);
  std::uint8_t masterBytes[MasterRecord::kSize];
  withoutPassword.Encode(masterBytes);
  value.SetBlob() = SqlValue::AsText(masterBytes);
  if (!SetSetting(setting, "master record", value)) return false;
  std::uint8_t headerBytes[PdbHeader::kSize];
  database.Header().Encode(headerBytes);
  value.SetBlob() = SqlValue::AsText(headerBytes);
  return SetSetting(setting, "header", value);
}

// Gives nothing both when the settings table is absent and when it has no such row.
std::optional<std::string> SqliteSchemaTables::RecordsTable(const SqliteConnection& connection) {
  SqliteStatement select(connection,
                         "SELECT value FROM corvella_database WHERE setting = 'records table'");
  if (!select.Step()) return std::nullopt;
  return std::string(select.Text(0));
}

// Applies the tables in three steps: the settings, then each field row, then the field order and
// sort keys, which can only be judged once all rows are known.
std::optional<SqliteSchemaTables::Description> SqliteSchemaTables::Read(
    const SqliteConnection& connection, CorvellaPDB& database) {
  SqliteStatement select(connection,
                         "SELECT slot, column_name, name, type, length, display_position, "
                         "visible, exported, sort_position, sort_ascending, popup_items, "
                         "definition, popup_list FROM corvella_fields ORDER BY slot");
  // A file without a usable corvella_fields table ends here, before the database is touched.
  if (!select.IsValid()) return std::nullopt;
  database.InitMasterRecord();
  ReadSettings(connection, database);

  Description description;
  MasterRecord& master = database.Master();
  std::array<std::int64_t, kFieldSlots> positions{};
  for (int slot = 0; slot < kFieldSlots; ++slot) positions[static_cast<std::size_t>(slot)] = -1;
  std::array<SortKey, 3> sortKeys{};
  while (select.Step()) {
    const std::int64_t slotNumber = select.Integer(0);
    // The slot indexes fixed arrays below, so rows with a number outside them are skipped.
    if (slotNumber < 0 || slotNumber >= kFieldSlots) continue;
    const int slot = static_cast<int>(slotNumber);
    const auto at = static_cast<std::size_t>(slot);
    FieldDefinition& field = database.Field(slot);
    const std::string_view stored = select.Blob(11);
    if (stored.size() == FieldDefinition::kSize) field.Decode(SqlValue::AsBytes(stored).data());
    description.columns[at] = std::string(select.Text(1));

    const std::string_view name = select.Text(2);
    if (!select.IsNull(2) && Windows1252::ToUtf8(field.Name()) != name) {
      bool cut = false;
      field.SetName(SqlNames::StoredName(name, SqlNames::kFieldNameLength, &cut));
      if (cut) description.cutNames.emplace_back(name);
    }
    if (!select.IsNull(3) && select.Text(3) != FieldTypeName(field.type)) {
      if (const auto type = TypeOfName(select.Text(3))) field.type = *type;
    }
    // The type has to be settled before this, since the limits depend on it. A changed length of
    // 300 becomes 254 for a Text field, and 9 becomes 4 for a Float field.
    if (!select.IsNull(4) && select.Integer(4) != field.maxChars) {
      std::int64_t length = std::clamp<std::int64_t>(select.Integer(4), 0, 0xFFFF);
      if (field.type == FieldType::Text || field.type == FieldType::DBPopup)
        length = std::clamp<std::int64_t>(length, 1, 254);
      if (field.type == FieldType::Float) length = std::clamp<std::int64_t>(length, 0, 4);
      field.maxChars = static_cast<std::uint16_t>(length);
    }
    if (!select.IsNull(5)) positions[at] = select.Integer(5);
    // Compared as yes or no, so a stored flag of 2 is not rewritten to 1 when the column says 1.
    if (!select.IsNull(6) && (select.Integer(6) != 0) != (field.visible != 0))
      field.visible = select.Integer(6) != 0 ? 1 : 0;
    if (!select.IsNull(7) && (select.Integer(7) != 0) != (field.exportFlag != 0))
      field.exportFlag = select.Integer(7) != 0 ? 1 : 0;
    // NULL, 0 and numbers above 3 mean no sort key. Rows come in slot order, so if two fields
    // claim the same position the higher slot gets it. A missing direction counts as ascending.
    const std::int64_t sortPosition = select.IsNull(8) ? 0 : select.Integer(8);
    if (sortPosition >= 1 && sortPosition <= 3) {
      SortKey& key = sortKeys[static_cast<std::size_t>(sortPosition - 1)];
      key.field = static_cast<std::uint8_t>(slot);
      key.forward = select.IsNull(9) || select.Integer(9) != 0 ? 1 : 0;
    }

    // The pop-up items: as stored, unless the readable list was changed.
    const std::string readable(select.Text(10));
    const std::string_view list = select.Blob(12);
    PopupList popups;
    popups.Decode(SqlValue::AsBytes(list).data(), list.size());
    if (PopupItemsText(popups) != readable) {
      popups.items.clear();
      std::size_t start = 0;
      // With "a\n\nb" the passes start at 0, 2 and 3 and give "a", an empty item that is dropped,
      // and "b"; start is then 5, past the size of 4, and the loop ends. An emptied text leaves
      // the list empty.
      while (start <= readable.size() && !readable.empty() &&
             popups.items.size() < static_cast<std::size_t>(PopupList::kMaxItems)) {
        const std::size_t end = std::min(readable.find('\n', start), readable.size());
        std::string item = Windows1252::FromUtf8(readable.substr(start, end - start)).bytes;
        // An empty item would end the stored list early.
        if (!item.empty()) popups.items.push_back(std::move(item));
        start = end + 1;
      }
    }
    // The old items go first, or those beyond the end of a shorter new list would remain.
    database.ClearPopupList(slot);
    for (std::size_t item = 0; item < popups.items.size(); ++item)
      database.SetPopupItemText(popups.items[item], slot, static_cast<int>(item));
  }
  if (select.Failed()) return std::nullopt;

  // The field order as the positions give it, when they differ from the one stored.
  std::array<std::uint8_t, kFieldSlots> order{};
  std::iota(order.begin(), order.end(), std::uint8_t{0});
  // Slots without a position sort after those with one, in slot order, because their number is
  // raised by kFieldSlots. Positions 2, 0, 1 for slots 0, 1, 2 put the slots in the order 1, 2, 0.
  // The stable sort keeps slots with equal positions in slot order.
  std::stable_sort(order.begin(), order.end(), [&](std::uint8_t a, std::uint8_t b) {
    const std::int64_t pa = positions[a] < 0 ? kFieldSlots + a : positions[a];
    const std::int64_t pb = positions[b] < 0 ? kFieldSlots + b : positions[b];
    return pa < pb;
  });
  bool orderChanged = false;
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (positions[at] >= 0 && positions[at] != database.GetDisplayPosition(slot))
      orderChanged = true;
  }
  if (orderChanged) master.fieldOrder = order;
  // A key without a field is none, whatever its direction says.
  const auto sameKeys = [](const std::array<SortKey, 3>& a, const std::array<SortKey, 3>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const SortKey& x, const SortKey& y) {
      if (x.field >= kFieldSlots || y.field >= kFieldSlots)
        return x.field >= kFieldSlots && y.field >= kFieldSlots;
      return x.field == y.field && x.forward == y.forward;
    });
  };
  // The stored keys stay when they mean the same, which also preserves the bytes of unused ones.
  if (!sameKeys(sortKeys, master.sortKeys)) master.sortKeys = sortKeys;
  return description;
}

}  // namespace corvella
