// Arbitrary bytes as an existing file that the workbook export updates.  The export either
// succeeds, and a second export into its result succeeds too, or it fails and leaves the
// file exactly as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/CorvellaPDB.h"
#include "exchange/WorkbookExport.h"

namespace {

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const corvella::CorvellaPDB& SmallDatabase() {
  static const corvella::CorvellaPDB database = [] {
    corvella::CorvellaPDB db;
    db.InitDefaultHeader("Stock");
    db.InitMasterRecord();
    db.Field(0).type = corvella::FieldType::Text;
    db.Field(0).SetName("Item");
    corvella::EditBuffer buffer = db.NewEditBuffer();
    buffer.SetText(0, "bolt & <nut>");
    db.AddRecord(buffer);
    return db;
  }();
  return database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() /
       ("corvella-workbook-fuzz-" + std::to_string(::getpid()) + ".xlsx"))
          .string();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  const int result = corvella::ExportToExcel(SmallDatabase(), path, {});
  if (result == 0 && ReadBack(path) != bytes) std::abort();
  if (result == 1 && corvella::ExportToExcel(SmallDatabase(), path, {}) != 1) std::abort();
  std::filesystem::remove(path);
  return 0;
}
