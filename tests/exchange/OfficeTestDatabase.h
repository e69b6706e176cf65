#pragma once
// Small databases for the export tests, built field by field and record by record, and a
// temporary folder per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/CorvellaPDB.h"

namespace corvella::test {

struct FieldSpec {
  FieldType type;
  std::string name;
  bool exported = true;
  int pixelsShown = 58;
};

// A database whose slots 0.. hold the fields in this order (field order = slot order).
inline std::unique_ptr<CorvellaPDB> MakeExportDatabase(const std::string& name,
                                                       const std::vector<FieldSpec>& fields,
                                                       const EngineContext& context = {}) {
  auto database = std::make_unique<CorvellaPDB>(context);
  database->InitDefaultHeader(name);
  database->InitMasterRecord();
  for (std::size_t slot = 0; slot < fields.size(); ++slot) {
    FieldDefinition& field = database->Field(static_cast<int>(slot));
    field.type = fields[slot].type;
    field.SetName(fields[slot].name);
    field.exportFlag = fields[slot].exported ? 1 : 0;
    field.pixelsShown = static_cast<std::uint16_t>(fields[slot].pixelsShown);
  }
  database->SetLoaded(true);
  return database;
}

// A new record; fill sets its values through the edit buffer.
template <typename Fill>
void AddExportRecord(CorvellaPDB& database, Fill fill) {
  EditBuffer buffer = database.NewEditBuffer();
  fill(buffer);
  ASSERT_TRUE(database.AddRecord(buffer));
}

// One black pixel at the top left of an otherwise white picture.
inline void SetCornerPixel(EditBuffer& buffer, int slot) {
  auto picture = buffer.Slot(slot);
  picture[0] = 1;
  picture[1] = 0x80;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            SafeName("corvella-office-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                     "-" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  // Parameterised test names hold "/".
  static std::string SafeName(std::string name) {
    for (char& c : name) c = c == '/' ? '_' : c;
    return name;
  }

  std::filesystem::path path_;
};

}  // namespace corvella::test
