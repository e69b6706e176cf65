#pragma once
// Small databases for the window tests, written to a temporary folder.

#include <QTemporaryDir>
#include <functional>
#include <string>

#include "engine/CorvellaPDB.h"

namespace corvella::test {

class DatabaseFiles {
 public:
  // A database with a Text field "Name" (pixels shown 60) holding the given values.
  std::string Write(const std::string& fileName, const std::string& databaseName,
                    const std::vector<std::string>& names);
  // A database set up by the caller (fields and records) and saved under fileName.
  std::string Write(const std::string& fileName, const std::string& databaseName,
                    const std::function<void(CorvellaPDB&)>& setUp);
  // "Stock.PDB": a database with a field of every kind the record editor shows (Item, Count,
  // Price, Shelf with the popup value "Upper", Ordered, Counted, At, Remarks, Photo, Value,
  // a heading Stock) and one record.
  std::string WriteStock();
  // A file that is no database.
  std::string WriteJunk(const std::string& fileName);
  std::string PathOf(const std::string& fileName) const;

 private:
  QTemporaryDir folder_;
};

}  // namespace corvella::test
