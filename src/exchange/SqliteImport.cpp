/*
 * Reads one table of an SQLite file into a database, as new fields and records or as rows for
 * fields that exist. ImportFromSqliteSource chooses the table, settles which column feeds which
 * slot, and then passes each row to a RowImporter. That class takes the bytes an export kept for a
 * value while the cell still agrees with them, and converts the cell otherwise. Fields must be
 * final before the RowImporter is made, because it picks its slots and builds its SELECT from
 * them. Values that had to be changed are gathered in a FitReport and shown once at the end.
 */
#include "exchange/SqliteImport.h"

#include <algorithm>
#include <map>

#include "engine/ByteOrder.h"
#include "engine/CaseInsensitive.h"
#include "engine/ChangeStep.h"
#include "engine/TranslatableText.h"
#include "engine/ValueBytes.h"
#include "engine/Windows1252.h"
#include "exchange/CsvImport.h"
#include "exchange/RecordAssembler.h"
#include "exchange/SqlNames.h"
#include "exchange/SqlValue.h"
#include "exchange/SqliteSchemaTables.h"
#include "exchange/SqliteSource.h"
#include "exchange/SqliteStatement.h"
#include "exchange/SqliteValueTable.h"
#include "exchange/TypedFieldValue.h"

namespace corvella {
namespace {

constexpr std::size_t kShownProblems = 10;
// Together with kColumnRoom this makes 254, the cap on maxChars below: a longest text of 244 still
// gets its full room as a Text field.
constexpr std::size_t kLongestText = 244;  // longer columns become Notes
constexpr int kColumnRoom = 10;
constexpr std::uint16_t kNewFloatPlaces = 2;
const char kErrorTitle[] = CORVELLA_TEXT("Core", "ERROR");
const char kInfoTitle[] = CORVELLA_TEXT("Core", "INFO");

// The switch has no default, so a compiler can warn when a new ValueFit lacks its words. Fits
// gives an empty text, but Convert reports only the other cases.
const char* FitText(ValueFit fit) {
  switch (fit) {
    case ValueFit::Cut:
      return CORVELLA_TEXT("Core", "longer than the field holds, cut");
    case ValueFit::Replaced:
      return CORVELLA_TEXT("Core", "characters outside Windows-1252 stored as \"?\"");
    case ValueFit::NotANumber:
      return CORVELLA_TEXT("Core", "not a number");
    case ValueFit::OutOfRange:
      return CORVELLA_TEXT("Core", "a number the field cannot hold, kept to the nearest it can");
    case ValueFit::Rounded:
      return CORVELLA_TEXT("Core", "a number with decimals, rounded to a whole number");
    case ValueFit::NotADate:
      return CORVELLA_TEXT("Core", "not a date (YYYY-MM-DD), stored as no date");
    case ValueFit::NotATime:
      return CORVELLA_TEXT("Core", "not a time (HH:MM:SS), stored as no time");
    case ValueFit::NotAPicture:
      return CORVELLA_TEXT("Core", "not a picture (PNG or BMP)");
    case ValueFit::NotInList:
      return CORVELLA_TEXT("Core", "the pop-up list is full (60 items), stored as No Value");
    case ValueFit::Fits:
      break;
  }
  return "";
}

// The values that did not fit, told once after the import.
class FitReport {
 public:
  void Note(std::int64_t row, const std::string& column, ValueFit fit) {
    // Counted before the limit is tested, so that Show can tell how many problems go unlisted.
    ++count_;
    if (examples_.size() >= kShownProblems) return;
    examples_.push_back(TextPattern::Fill(CORVELLA_TEXT("Core", "Row %1, column %2: %3"),
                                          {TextPattern::Number(row), TextPattern::Path(column),
                                           TextPattern(FitText(fit))}));
  }

  void Show(UserPrompts& prompts) const {
    if (count_ == 0) return;
    std::vector<TextPattern> paragraphs;
    paragraphs.push_back(TextPattern::Fill(
        CORVELLA_TEXT("Core", "%1 values of the table did not fit their fields as they were "
                              "and were changed on the way in:"),
        {TextPattern::Number(count_)}));
    paragraphs.insert(paragraphs.end(), examples_.begin(), examples_.end());
    // With 14 problems, 10 are listed and this adds "... and 4 more."
    if (static_cast<std::size_t>(count_) > examples_.size()) {
      paragraphs.push_back(TextPattern::Fill(CORVELLA_TEXT("Core", "... and %1 more."),
                                             {TextPattern::Number(count_ - static_cast<long long>(
                                                                               examples_.size()))}));
    }
    prompts.ShowMessage(TextPattern::Paragraphs(std::move(paragraphs)), kInfoTitle,
                        MessageIcon::Warning);
  }

 private:
  long long count_ = 0;
  std::vector<TextPattern> examples_;
};

// A column as the table declares it; declared is empty for a column without a type, which SQLite
// allows.
struct TableColumn {
  std::string name;
  std::string declared;
};

std::vector<TableColumn> ColumnsOf(const SqliteSource& source, const std::string& table) {
  std::vector<TableColumn> columns;
  SqliteStatement select(source.Connection(), "SELECT name, type FROM pragma_table_info(?)");
  select.BindText(1, table);
  while (select.Step()) columns.push_back({std::string(select.Text(0)), std::string(select.Text(1))});
  return columns;
}

// Finds word anywhere in the text, also inside a longer word, as SQLite's rules do: "INT" is found
// in "BIGINT" and in "POINT". The text must already be in capitals.
bool ContainsWord(const std::string& upper, const char* word) {
  return upper.find(word) != std::string::npos;
}

// The field type for a column's declared type, after SQLite's own rules for the type a
// column has, with the names of dates, times and truth values besides.
FieldType TypeOfDeclared(const std::string& declared) {
  // The order of the tests decides when several match: "CHARINT" holds both CHAR and INT and
  // becomes Integer, because INT is asked first. "VARCHAR(20)" becomes Text and "DECIMAL(10,2)"
  // becomes Float.
  std::string upper = declared;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  // For a text of blanks alone the search gives npos and everything is erased; in the next line
  // npos + 1 wraps to 0, which leaves the empty text as it is.
  upper.erase(0, upper.find_first_not_of(' '));
  upper.erase(upper.find_last_not_of(' ') + 1);
  if (ContainsWord(upper, "BOOL")) return FieldType::CheckBox;
  // Compared as whole texts, so "DATETIME" and "TIMESTAMP" match neither and fall through to Text,
  // which keeps both parts of such a value.
  if (upper == "DATE") return FieldType::Date;
  if (upper == "TIME") return FieldType::Time;
  if (ContainsWord(upper, "INT")) return FieldType::Integer;
  if (ContainsWord(upper, "CHAR") || ContainsWord(upper, "CLOB") || ContainsWord(upper, "TEXT"))
    return FieldType::Text;
  if (ContainsWord(upper, "BLOB")) return FieldType::Image;
  if (ContainsWord(upper, "REAL") || ContainsWord(upper, "FLOA") || ContainsWord(upper, "DOUB") ||
      ContainsWord(upper, "NUM") || ContainsWord(upper, "DEC"))
    return FieldType::Float;
  // Reached by columns without a type and by unknown type names.
  return FieldType::Text;
}

// names holds the full names, as the table has them, so that the user can recognise each one; they
// go into a single message.
void ShowCutNames(UserPrompts& prompts, const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  prompts.ShowMessage(
      TextPattern::Fill(CORVELLA_TEXT("Core", "Field names longer than %1 characters were cut: %2"),
                        {TextPattern::Number(SqlNames::kFieldNameLength), TextPattern::Path(list)}),
      kInfoTitle, MessageIcon::Warning);
}

// The longest text of each column, to size new Text fields as the CSV import does.
std::vector<std::int64_t> LongestTexts(const SqliteSource& source, const std::string& table,
                                       const std::vector<TableColumn>& columns, std::size_t count) {
  // Asks for all lengths in one query, so the table is scanned once. SQLite's length counts
  // characters for a text and bytes for a blob. Entry i belongs to columns[i].
  std::vector<std::int64_t> longest(count, 0);
  // Without columns the SELECT would have an empty list, which is a syntax error.
  if (count == 0) return longest;
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) sql += ", ";
    sql += "max(length(" + SqlNames::Quote(columns[i].name) + "))";
  }
  sql += " FROM " + SqlNames::Quote(table);
  SqliteStatement select(source.Connection(), sql);
  // An aggregate query gives one row even for an empty table, with NULL for each maximum. If the
  // query fails, the zeros set above remain.
  if (select.Step()) {
    for (std::size_t i = 0; i < count; ++i) longest[i] = select.Integer(static_cast<int>(i));
  }
  return longest;
}

// Defines one field per column (at most 30) from the declared types; returns the column of
// each slot.
std::array<std::string, kFieldSlots> DefineFieldsFromColumns(
    const SqliteSource& source, const std::string& table, const std::vector<TableColumn>& columns,
    CorvellaPDB& database) {
  // Column i becomes slot i, and what the database defined before is cleared first. The result
  // holds the full column names, not the shortened field names, because the SELECT and the check
  // for missing columns need them as the table spells them.
  UserPrompts& prompts = database.Context().Prompts();
  database.InitMasterRecord();
  for (int slot = 0; slot < kFieldSlots; ++slot) database.ClearPopupList(slot);
  std::array<std::string, kFieldSlots> columnOfSlot;
  const std::size_t count = std::min<std::size_t>(columns.size(), kFieldSlots);
  const std::vector<std::int64_t> longest = LongestTexts(source, table, columns, count);
  std::vector<std::string> cutNames;
  for (std::size_t i = 0; i < count; ++i) {
    const int slot = static_cast<int>(i);
    FieldDefinition& field = database.Field(slot);
    field.type = TypeOfDeclared(columns[i].declared);
    bool cut = false;
    field.SetName(SqlNames::StoredName(columns[i].name, SqlNames::kFieldNameLength, &cut));
    if (cut) cutNames.push_back(columns[i].name);
    if (field.type == FieldType::Text) {
      const std::int64_t length = longest[i];
      // A column without any text leaves maxChars as InitMasterRecord set it.
      if (length > 0) {
        // A longest text of 30 gives 40. One of 250 gives 254, the cap, and then becomes a Note
        // below because it is over 244.
        field.maxChars = static_cast<std::uint16_t>(std::min<std::int64_t>(length + kColumnRoom, 254));
      }
      if (length > static_cast<std::int64_t>(kLongestText)) {
        field.type = FieldType::Note;
        field.popupsAppend = 1;
      }
    } else if (field.type == FieldType::Float) {
      field.maxChars = kNewFloatPlaces;
    }
    columnOfSlot[i] = columns[i].name;
  }
  ShowColumnsLeftOut(prompts, static_cast<long long>(columns.size()));  // the CSV import's words
  ShowCutNames(prompts, cutNames);
  return columnOfSlot;
}

// The column of each field of an existing database: the one of the field's name (letter
// case aside), as the export names it.
std::array<std::string, kFieldSlots> MatchFieldsToColumns(const CorvellaPDB& database,
                                                          const std::vector<TableColumn>& columns) {
  // Gives each column to the first slot that has the same name and no column yet. The database is
  // only read here. A field that finds no column keeps an empty entry, which RowImporter takes as
  // "no values".
  std::array<std::string, kFieldSlots> columnOfSlot;
  const std::array<std::string, kFieldSlots> names = SqlNames::ColumnNames(database);
  std::vector<std::string> unmatched;
  for (const TableColumn& column : columns) {
    bool matched = false;
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      const auto at = static_cast<std::size_t>(slot);
      // Slots without a column have an empty name and are passed over; a slot already taken cannot
      // be given a second column.
      if (!names[at].empty() && columnOfSlot[at].empty() &&
          CaseInsensitive::Equal(names[at], column.name)) {
        columnOfSlot[at] = column.name;
        matched = true;
        break;
      }
    }
    if (!matched) unmatched.push_back(column.name);
  }
  if (!unmatched.empty()) {
    std::string list;
    for (const std::string& name : unmatched) list += (list.empty() ? "" : ", ") + name;
    database.Context().Prompts().ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "These columns of the table name no field of the "
                                                "database and were left out: %1"),
                          {TextPattern::Path(list)}),
        kInfoTitle, MessageIcon::Warning);
  }
  return columnOfSlot;
}

// Turns the rows of the table into records.
class RowImporter {
 public:
  RowImporter(CorvellaPDB& database, LinkedValueLookup& linked, SqliteValueTable* exact,
              std::array<std::string, kFieldSlots> columns)
      : database_(database),
        linked_(linked),
        exact_(exact),
        columns_(std::move(columns)),
        assembler_(database, SqliteValueTable::kNewTag) {
    // Runs through the slots in ascending number, not in the field order. The SELECT and the cells
    // follow slots_, so the three stay in step.
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      if (!columns_[static_cast<std::size_t>(slot)].empty() &&
          TypedFieldValue::HasColumn(database.Field(slot).type)) {
        slots_.push_back(slot);
      }
    }
  }

  const std::vector<int>& Slots() const { return slots_; }

  // The SELECT of the rows, by row number when the table has them.
  std::string Sql(const std::string& table, bool withRowNumbers) const {
    // The first result column is the row number or NULL, so that the fields start at result column
    // 1 in both forms. With two fields: SELECT rowid, "Name", "Age" FROM "People" ORDER BY rowid.
    std::string sql = withRowNumbers ? "SELECT rowid" : "SELECT NULL";
    for (int slot : slots_) sql += ", " + SqlNames::Quote(columns_[static_cast<std::size_t>(slot)]);
    sql += " FROM " + SqlNames::Quote(table);
    if (withRowNumbers) sql += " ORDER BY rowid";
    return sql;
  }

  // Adds the record of the row the statement stands on; false when it cannot be stored.
  bool AddRow(const SqliteStatement& row, std::int64_t number) {
    // NULL in the first column means the row has no number to look up kept values by. The
    // parameter number, a plain count of rows, serves the report alone.
    const bool numbered = !row.IsNull(0);
    const std::int64_t rowid = row.Integer(0);
    ReadExactValues(numbered, rowid);
    // The assembler is used again for each row; without this, values of the previous row could
    // stay in the next.
    assembler_.Clear();
    cells_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const int slot = slots_[i];
      const auto at = static_cast<std::size_t>(slot);
      row.Read(static_cast<int>(i) + 1, cells_[i]);
      TypedFieldValue::Stored& value = values_[at];
      // Kept bytes come first because they restore the value exactly; conversion is the fallback
      // for a cell that was changed or has nothing kept.
      if (!TakeExact(slot, cells_[i], value)) Convert(slot, cells_[i], value, number);
      assembler_.present[at] = value.present;
      assembler_.values[at] = value.bytes;
    }
    if (head_) assembler_.SetHead(SqlValue::AsBytes(*head_));
    std::span<const std::uint8_t> record = assembler_.Assemble();
    // Has to follow the loop, which fills the cells the check compares. One changed cell is enough
    // to drop the kept record in favour of the assembled one, so that the edit is not lost.
    if (wholeRecord_ && WholeRecordStillHolds()) record = SqlValue::AsBytes(*wholeRecord_);
    // Works on the final bytes, so numbers from kept values, converted cells and a kept whole
    // record all count.
    CountUniqueNumbers(record);
    // A kept whole record may have no bytes at all. It is added as an entry of its own instead of
    // going through StoreRecordBytes.
    if (record.empty()) {
      RecordEntry entry;
      entry.attributes = RecordEntry::kDirtyAttribute;
      return database_.AppendRecordEntry(std::move(entry)) >= 0;
    }
    // Rows are not sorted in one by one; for an existing database ImportFromSqliteSource sorts
    // once after the last row.
    int index = CorvellaPDB::kNewRecord;
    return database_.StoreRecordBytes(index, record, /*reposition=*/false);
  }

  const FitReport& Report() const { return report_; }

 private:
  void ReadExactValues(bool numbered, std::int64_t rowid) {
    // Cleared before the early return, so that a row with nothing kept does not take over the
    // bytes of the row before it.
    for (auto& entry : exactOfSlot_) entry.reset();
    head_.reset();
    wholeRecord_.reset();
    if (!exact_ || !numbered) return;
    exact_->Seek(rowid);
    SqliteValueTable::Entry entry;
    while (exact_->Next(entry)) {
      // The entry's slot number tells what it is: zero or more for a field, two special numbers
      // for the head and the whole record. Values and records above their size limits are passed
      // over, and the cells are used instead.
      if (entry.slot >= 0 && entry.bytes.size() <= RecordAssembler::kLargestValue) {
        exactOfSlot_[static_cast<std::size_t>(entry.slot)] = entry;
      } else if (entry.slot == SqliteValueTable::kHeadSlot && entry.present) {
        head_ = entry.bytes;
      } else if (entry.slot == SqliteValueTable::kRecordSlot && entry.present &&
                 entry.bytes.size() <= static_cast<std::size_t>(CorvellaPDB::kMaxStoredRecordSize)) {
        wholeRecord_ = entry.bytes;
      }
    }
  }

  // The stored bytes kept for the slot, when the cell still holds the value they give.
  bool TakeExact(int slot, const SqlValue& cell, TypedFieldValue::Stored& value) {
    // Converts the kept bytes with the function the export used and compares the result with the
    // cell. If the kept bytes give 5 and someone set the cell to 7 in SQL, they differ, and the
    // caller converts the 7.
    const auto& entry = exactOfSlot_[static_cast<std::size_t>(slot)];
    if (!entry) return false;
    TypedFieldValue::FromStored(database_, slot, entry->present, SqlValue::AsBytes(entry->bytes),
                                typed_);
    if (!(typed_ == cell)) return false;
    value.present = entry->present;
    value.bytes = entry->bytes;
    value.fit = ValueFit::Fits;
    return true;
  }

  // Whether every cell still holds what the kept whole record gives.
  bool WholeRecordStillHolds() {
    // Compares just the slots read from the table. It shares typed_ with TakeExact, so neither may
    // count on its content after the other has run.
    const RecordValues values(SqlValue::AsBytes(*wholeRecord_));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const auto at = static_cast<std::size_t>(slots_[i]);
      TypedFieldValue::FromStored(database_, slots_[i], values.present[at], values.values[at], typed_);
      if (!(typed_ == cells_[i])) return false;
    }
    return true;
  }

  // Turns a cell into stored bytes, with two additions to what ToStored does: an unknown pop-up
  // item joins the list, and a linked field gets its shown text. This can change the database's
  // pop-up lists, not just the value.
  void Convert(int slot, const SqlValue& cell, TypedFieldValue::Stored& value, std::int64_t row) {
    TypedFieldValue::ToStored(database_, slot, cell, value);
    if (value.fit == ValueFit::NotInList) {
      const int count = database_.GetPopupItemCount(slot);
      // Items count from 0, so the count is also the place of the new one: a list of 3 gets it at
      // 3. The second ToStored then finds the item and sets the fit anew.
      if (count < PopupList::kMaxItems) {
        ValueFit fit = ValueFit::Fits;
        database_.SetPopupItemText(TypedFieldValue::StoredText(cell, fit), slot, count);
        database_.MarkPopupListModified(slot);
        TypedFieldValue::ToStored(database_, slot, cell, value);
      } else {
        // The list has no room, so the value becomes this single byte. Its fit stays NotInList and
        // the row is reported below.
        value.present = true;
        value.bytes.assign(1, '\xFF');
      }
    }
    // The link number alone comes from the cell; the text beside it is looked up afresh, so both
    // agree. The padded read copes with fewer than four bytes.
    if (database_.Field(slot).type == FieldType::Linked && value.present) {
      const std::uint32_t link =
          ReadLE32Padded(SqlValue::AsBytes(value.bytes).data(), value.bytes.size());
      std::string shown = linked_.GetLinkedShownValue(database_, slot, link);
      // The text after the prefix, as the slot holds it: up to its room and first zero byte.
      const int size = database_.GetFieldSlotSize(slot);
      // One byte is set aside for the closing zero: a slot of kLinkedPrefixSize + 21 bytes leaves
      // 20 for the text. A slot too small for any text gives 0, not a negative number.
      const std::size_t room =
          size > kLinkedPrefixSize + 1 ? static_cast<std::size_t>(size - kLinkedPrefixSize - 1) : 0;
      shown = shown.substr(0, std::min(room, shown.find('\0')));
      // Cuts off any text ToStored put after the prefix, or fills a shorter value up with zero
      // bytes, before the shown text is added.
      value.bytes.resize(kLinkedPrefixSize);
      value.bytes += shown;
      value.bytes += '\0';
    }
    if (value.fit != ValueFit::Fits)
      report_.Note(row, columns_[static_cast<std::size_t>(slot)], value.fit);
  }

  void CountUniqueNumbers(std::span<const std::uint8_t> record) {
    const RecordValues values(record);
    // A reference, so each step below changes the database's own counter. It is moved on past the
    // imported numbers so that new records do not get one of them again.
    std::uint32_t& counter = database_.Master().uniqueCounter;
    for (int slot : slots_) {
      const FieldType type = database_.Field(slot).type;
      const auto at = static_cast<std::size_t>(slot);
      if ((type == FieldType::Unique || type == FieldType::Link) && values.present[at]) {
        counter = NextUniqueCounterAfter(counter, ValueNumber32(values.values[at]));
      }
    }
  }

  CorvellaPDB& database_;
  LinkedValueLookup& linked_;
  // Null when there are no kept values to use; each cell is then converted.
  SqliteValueTable* exact_;
  std::array<std::string, kFieldSlots> columns_;
  RecordAssembler assembler_;
  std::vector<int> slots_;
  // Indexed by position in slots_, while values_ and exactOfSlot_ are indexed by slot number. All
  // three are reused from row to row.
  std::vector<SqlValue> cells_;
  std::array<TypedFieldValue::Stored, kFieldSlots> values_;
  std::array<std::optional<SqliteValueTable::Entry>, kFieldSlots> exactOfSlot_;
  std::optional<std::string> head_;
  std::optional<std::string> wholeRecord_;
  SqlValue typed_;
  FitReport report_;
};

// The table to import: the one asked for (letter case aside when it is no exact name),
// else the records' table the file names, else its only table.  Empty when none is clear.
std::string ChooseTable(const SqliteSource& source, const std::string& asked,
                        const std::vector<std::string>& tables) {
  if (!asked.empty()) {
    if (std::find(tables.begin(), tables.end(), asked) != tables.end()) return asked;
    std::string found;
    for (const std::string& table : tables) {
      if (!CaseInsensitive::Equal(table, asked)) continue;
      if (!found.empty()) return {};  // two tables differ only in letter case
      found = table;
    }
    // Empty when nothing matched: a name that was asked for is not replaced by another table, even
    // if the file has just one.
    return found;
  }
  if (const auto named = SqliteSchemaTables::RecordsTable(source.Connection())) {
    // The name the file gives is checked against its real tables; one that was renamed or dropped
    // since falls through to the last rule.
    if (std::find(tables.begin(), tables.end(), *named) != tables.end()) return *named;
  }
  return tables.size() == 1 ? tables.front() : std::string();
}

// Gives 0 when the count fails. The number serves the progress, the reserved room and a message;
// the reading loop ends by itself.
std::int64_t CountRows(const SqliteSource& source, const std::string& table) {
  SqliteStatement count(source.Connection(), "SELECT count(*) FROM " + SqlNames::Quote(table));
  return count.Step() ? count.Integer(0) : 0;
}

}  // namespace

std::optional<SqliteTableChoice> SqliteImportTables(const std::string& path, UserPrompts& prompts) {
  TextPattern problem;
  const std::unique_ptr<SqliteSource> source = SqliteSource::Open(path, problem);
  if (!source) {
    prompts.ShowMessage(problem, kErrorTitle, MessageIcon::Error);
    return std::nullopt;
  }
  SqliteTableChoice choice;
  choice.tables = source->Tables();
  choice.offered = ChooseTable(*source, {}, choice.tables);
  // Unlike the import, which leaves an unclear choice to the caller, this offers the first table.
  // offered is thus empty only for a file without tables.
  if (choice.offered.empty() && !choice.tables.empty()) choice.offered = choice.tables.front();
  return choice;
}

// Opens the file and leaves the rest to ImportFromSqliteSource. A file that cannot be opened is
// reported before anything in the database changes.
SqliteImportResult ImportFromSQLite(CorvellaPDB& database, const std::string& path,
                                    const SqliteImportOptions& options,
                                    ConversionProgress& progress, std::vector<std::string>* tables) {
  TextPattern problem;
  const std::unique_ptr<SqliteSource> source = SqliteSource::Open(path, problem);
  if (!source) {
    database.Context().Prompts().ShowMessage(problem, kErrorTitle, MessageIcon::Error);
    return SqliteImportResult::CannotRead;
  }
  return ImportFromSqliteSource(database, *source, options, progress, tables);
}

SqliteImportResult ImportFromSqliteSource(CorvellaPDB& database, const SqliteSource& source,
                                          const SqliteImportOptions& options,
                                          ConversionProgress& progress,
                                          std::vector<std::string>* tables) {
  // The table is settled before the change step opens, so both early returns leave the fields and
  // records as they were. After that, rows already added stay when the import stops, and the
  // result is Incomplete.
  UserPrompts& prompts = database.Context().Prompts();
  const std::string& path = source.Path();
  const std::vector<std::string> fileTables = source.Tables();
  const std::string table = ChooseTable(source, options.table, fileTables);
  if (table.empty()) {
    // A name that was asked for and not found is an error; without a name the caller gets the list
    // and can ask again.
    if (!options.table.empty()) {
      prompts.ShowMessage(
          TextPattern::Fill(CORVELLA_TEXT("Core", "The SQLite database %1 has no table named %2."),
                            {TextPattern::Path(path), TextPattern::Path(options.table)}),
          kErrorTitle, MessageIcon::Error);
      return SqliteImportResult::CannotRead;
    }
    if (tables) *tables = fileTables;
    return SqliteImportResult::ChooseTable;
  }
  const std::vector<TableColumn> columns = ColumnsOf(source, table);

  std::optional<LinkedValueLookup> ownLookup;
  LinkedValueLookup* linked = options.linked;
  // A lookup of its own is made only when the caller gave none. It lives in ownLookup until the
  // function returns, because the importer keeps a reference to it.
  if (linked == nullptr) linked = &ownLookup.emplace(database.Context());
  // Done before the step begins and before the records are deleted, while the editors' records
  // still exist.
  if (options.mode == CsvImportMode::ReplaceRecords && options.commitEditors) {
    options.commitEditors();
  }
  const ChangeStep step(database, CORVELLA_TEXT("Core", "Import"), ImportStepGuard(options.mode));

  // The fields, and which column holds each.
  std::array<std::string, kFieldSlots> columnOfSlot;
  std::unique_ptr<SqliteValueTable> exact;
  const bool newDatabase = options.mode == CsvImportMode::NewDatabase;
  if (newDatabase) {
    std::optional<SqliteSchemaTables::Description> described;
    // The description in the file belongs to its records' table; for any other table the fields
    // are defined from the columns, as for a foreign file.
    if (SqliteSchemaTables::RecordsTable(source.Connection()) == table) {
      described = SqliteSchemaTables::Read(source.Connection(), database);
    }
    if (described) {
      columnOfSlot = described->columns;
      ShowCutNames(prompts, described->cutNames);
      // Kept bytes are used only along with the field definitions they came from. In the other
      // cases exact stays null.
      exact = SqliteValueTable::Open(source.Connection());
    } else {
      columnOfSlot = DefineFieldsFromColumns(source, table, columns, database);
      database.SetDatabaseName(SqlNames::StoredName(table, SqlNames::kDatabaseNameLength));
    }
    // A name given by the caller goes over the one from the description or the table.
    if (!options.databaseName.empty()) database.SetDatabaseName(options.databaseName);
  } else {
    columnOfSlot = MatchFieldsToColumns(database, columns);
  }
  // A column the table does not have gives no values.
  for (std::string& column : columnOfSlot) {
    // Matters for a described file whose columns were renamed or dropped later. SQLite can read a
    // quoted name that fits no column as a text, and each row would then hold the column's name as
    // its value.
    const bool present = std::any_of(columns.begin(), columns.end(), [&](const TableColumn& c) {
      return c.name == column;
    });
    if (!present) column.clear();
  }

  // Deleted before the room is counted below, so that the places of the old records are free for
  // the new rows.
  if (options.mode == CsvImportMode::ReplaceRecords) {
    // The next unique number stays: the deleted records' numbers were handed out, and
    // children in other files may still hold them.
    database.DeleteRecords(2, /*notifyLinks=*/false);
    database.RebuildVisibleList();
  }

  RowImporter importer(database, *linked, exact.get(), columnOfSlot);
  // Preparing this fails for a table made WITHOUT ROWID, and that is how such a table is
  // recognised.
  SqliteStatement rows(source.Connection(), importer.Sql(table, true));
  std::unique_ptr<SqliteStatement> withoutNumbers;
  SqliteStatement* reading = &rows;
  if (!rows.IsValid()) {
    // A table without row numbers: in the order it gives, without kept values.
    withoutNumbers = std::make_unique<SqliteStatement>(source.Connection(), importer.Sql(table, false));
    reading = withoutNumbers.get();
  }
  const std::int64_t count = CountRows(source, table);
  // The records already present take from the limit: with 100 of them, room is kMaxRecords - 100.
  const int room = CorvellaPDB::kMaxRecords - database.GetRecordCount();
  progress.Start(CORVELLA_TEXT("Core", "Importing from SQLite Database..."),
                 static_cast<int>(std::min<std::int64_t>(count, room)));
  database.ReserveRecords(database.GetRecordCount() + static_cast<int>(std::min<std::int64_t>(count, room)));
  SqliteImportResult result = SqliteImportResult::Imported;
  std::int64_t read = 0;
  while (reading->Step()) {
    // Tested after Step has found a further row, so a table with exactly as many rows as there is
    // room for ends without the message.
    if (read >= room) {
      prompts.ShowMessage(
          TextPattern::Fill(CORVELLA_TEXT("Core", "The table holds %1 rows; a database holds %2 "
                                                  "records. The rows after the first %3 were left out."),
                            {TextPattern::Number(count), TextPattern::Number(CorvellaPDB::kMaxRecords),
                             TextPattern::Number(room)}),
          kErrorTitle, MessageIcon::Warning);
      result = SqliteImportResult::Incomplete;
      break;
    }
    if (!progress.Step(static_cast<int>(read))) {
      result = SqliteImportResult::Incomplete;
      break;
    }
    ++read;
    if (!importer.AddRow(*reading, read)) {
      prompts.ShowMessage(TextPattern::Fill(CORVELLA_TEXT("Core", "Error:Writing PDB Record #%1!"),
                                            {TextPattern::Number(read - 1)}),
                          CORVELLA_TEXT("Core", "Error"), MessageIcon::Error);
      result = SqliteImportResult::Incomplete;
      break;
    }
  }
  // Step returns false both at the end and on an error, so the two are told apart here. A
  // statement that could not be prepared in either form is caught too.
  if (reading->Failed() || !reading->IsValid()) {
    prompts.ShowMessage(source.DamagedMessage(source.Connection().ErrorMessage()), kErrorTitle,
                        MessageIcon::Error);
    result = SqliteImportResult::Incomplete;
  }
  // New rows were added at the end of existing records, so the order is restored now. A new
  // database keeps the order in which the rows were read.
  if (!newDatabase) {
    database.Sort();
    database.RequestRecalculation(0, 1);
  }
  database.SetModified(true);
  // Follows Sort, because the visible list has to reflect the final order.
  database.RebuildVisibleList();
  progress.End();
  // Shown after an incomplete import as well, for the rows that were read.
  importer.Report().Show(prompts);
  return result;
}

}  // namespace corvella
