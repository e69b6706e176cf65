/*
 * Writes small database files into a temporary folder for tests and returns their paths. Both
 * Write forms end in the one that takes a callback, which prepares an empty database, lets the
 * callback fill it and saves it. The folder belongs to the object, so the files last only as long
 * as it does.
 */
#include "DatabaseFiles.h"

#include <fstream>

namespace corvella::test {

// Only builds the path; the file need not exist.
std::string DatabaseFiles::PathOf(const std::string& fileName) const {
  return folder_.path().toStdString() + "/" + fileName;
}

std::string DatabaseFiles::Write(const std::string& fileName, const std::string& databaseName,
                                 const std::function<void(CorvellaPDB&)>& setUp) {
  CorvellaPDB database;
  database.InitMasterRecord();
  database.SetDatabaseName(databaseName);
  // Runs after the master record is set up and before saving, so what it adds ends up in the file.
  setUp(database);
  std::string path = PathOf(fileName);
  database.SetFileName(path);
  database.SaveToFile();
  return path;
}

std::string DatabaseFiles::Write(const std::string& fileName, const std::string& databaseName,
                                 const std::vector<std::string>& names) {
  // The callback runs before Write returns, so holding names by reference is fine.
  return Write(fileName, databaseName, [&](CorvellaPDB& database) {
    // The field is defined before the first edit buffer is made, as the records below put their
    // text into field 0.
    FieldDefinition& field = database.Field(0);
    field.type = FieldType::Text;
    field.SetName("Name");
    field.pixelsShown = 60;
    for (const std::string& name : names) {
      EditBuffer buffer = database.NewEditBuffer();
      buffer.SetText(0, name);
      database.AddRecord(buffer);
    }
  });
}

std::string DatabaseFiles::WriteJunk(const std::string& fileName) {
  std::string path = PathOf(fileName);
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the path is returned.
  std::ofstream(path, std::ios::binary) << "this is not a database file at all, just some text "
                                           "long enough to be mistaken for a header by nobody";
  return path;
}

}  // namespace corvella::test
