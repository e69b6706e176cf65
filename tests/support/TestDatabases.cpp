/*
 * Gives tests a folder of their own, files read and written as raw bytes, and small databases
 * described by lists of fields and values. DefineFields must run before AddTestRecord, which picks
 * the way to set each value from the type of its field. WriteDatabaseOfRecords joins these steps
 * to make a file, and NamesIn reads the names back from one.
 */
#include "support/TestDatabases.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace corvella::test {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The process number keeps test programs that run side by side apart, and the counter the
  // folders within one: corvella_test_4711_0, then corvella_test_4711_1.
  path_ = std::filesystem::temp_directory_path() /
          ("corvella_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // An ended process may have had the same number and left its folder behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, error);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = File(name);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string TempFolder::Read(const std::string& name) const { return ReadFileBytes(File(name)); }

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void DefineFields(CorvellaPDB& database, const std::vector<TestField>& fields) {
  database.InitMasterRecord();
  for (const TestField& field : fields) DefineField(database, field);
}

void DefineField(CorvellaPDB& database, const TestField& field) {
  FieldDefinition& definition = database.Field(field.slot);
  definition.type = field.type;
  definition.SetName(field.name);
  if (field.type == FieldType::Text) definition.maxChars = 254;
  if (field.pixelsShown) definition.pixelsShown = *field.pixelsShown;
}

// Values are given as text for every type. A Pop-Up takes the position of its item, such as "1",
// not the item's words; std::stoul throws on text that does not start with a number.
void AddTestRecord(CorvellaPDB& database, const std::map<int, std::string>& values) {
  EditBuffer buffer = database.NewEditBuffer();
  for (const auto& [slot, text] : values) {
    switch (database.Field(slot).type) {
      case FieldType::Text:
      case FieldType::Note:
      case FieldType::DBPopup:
      case FieldType::Float:
      case FieldType::Calculated:
      case FieldType::Integer:
        buffer.SetText(slot, text);
        break;
      case FieldType::PopUp:
      case FieldType::CheckBox:
        buffer.SetByte(slot, static_cast<std::uint8_t>(std::stoul(text)));
        break;
      default:
        buffer.SetNumber(slot, static_cast<std::uint32_t>(std::stoul(text)));
        break;
    }
  }
  int index = CorvellaPDB::kNewRecord;
  if (!database.StoreRecord(index, buffer, false)) throw std::runtime_error("record not stored");
}

void WriteDatabaseOfRecords(const std::string& path, int count) {
  // The program stores at most kMaxRecords; the rest are made in a second database (which
  // holds their bytes until the end) and put behind them, as the file's own list holds them.
  CorvellaPDB rest;
  // Both databases define the same field, so the records of one fit the other. rest is declared
  // first and therefore destroyed last, after the database that received its entries.
  DefineFields(rest, {{0, FieldType::Text, "Name"}});
  CorvellaPDB database;
  database.InitDefaultHeader("Many");
  DefineFields(database, {{0, FieldType::Text, "Name"}});
  for (int i = 0; i < count; ++i) {
    AddTestRecord(i < CorvellaPDB::kMaxRecords ? database : rest,
                  {{0, "Record " + std::to_string(i)}});
  }
  // Goes past StoreRecord, and so past its limit: with a count of kMaxRecords + 2, two entries are
  // added here.
  for (const RecordEntry& entry : rest.RawRecords()) database.RawRecords().push_back(entry);
  database.SetFileName(path);
  if (!database.SaveToFile()) throw std::runtime_error("database not written");
}

std::vector<std::string> TextsOf(const CorvellaPDB& database, int slot) {
  std::vector<std::string> texts;
  for (int r = 0; r < database.GetRecordCount(); ++r) {
    std::string text;
    database.GetFieldText(r, slot, text);
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> NamesIn(const CorvellaPDB& database) {
  return TextsOf(database, 0);
}

// A file that cannot be loaded gives an empty list, the same as one without records.
std::vector<std::string> NamesIn(const std::string& path) {
  CorvellaPDB database;
  if (!database.LoadFromFile(path)) return {};
  return NamesIn(database);
}

}  // namespace corvella::test
