#pragma once
// Small databases and temporary folders for tests: fields are declared slot by slot and
// records are given as texts per slot, stored through the engine's edit buffers.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"

namespace corvella::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::string& path);

struct TestField {
  int slot;
  FieldType type;
  std::string name;
  std::optional<std::uint16_t> pixelsShown;  // the list view's column width; unset keeps it
};

// Gives database the settings of a new database with these fields.
void DefineFields(CorvellaPDB& database, const std::vector<TestField>& fields);

// Declares one more field of a database whose settings are already made.
void DefineField(CorvellaPDB& database, const TestField& field);

// Appends a record.  Each text is put into its slot by type: Text-like slots take the text,
// Integer its decimal text, Unique/Link/Date/Time/Linked the number read from the text,
// Pop-Up and Check-Box the number as their byte.
void AddTestRecord(CorvellaPDB& database, const std::map<int, std::string>& values);

// Writes the database file path holding count records of a Text field "Name" ("Record 0",
// "Record 1", ...): up to 65,504, more than the 65,000 the program keeps, as another
// program may write them.
void WriteDatabaseOfRecords(const std::string& path, int count);

// The slot's text form in every record, in record order.
std::vector<std::string> TextsOf(const CorvellaPDB& database, int slot);
// The texts of slot 0 (the name) of every record, in record order.
std::vector<std::string> NamesIn(const CorvellaPDB& database);
// The same of a database file as it is on disk; nothing when it cannot be read.
std::vector<std::string> NamesIn(const std::string& path);

}  // namespace corvella::test
