/*
 * Builds small databases through the engine and saves them to a temporary folder, returning the
 * path for a test to open. The named variants supply a setup function to the general Write, which
 * creates the database, runs the function and saves. The folder goes away with the DatabaseFiles
 * object, so the paths are good only while it lives.
 */
#include "DatabaseFiles.h"

#include <fstream>

#include "support/TestDatabases.h"

namespace corvella::test {

std::string DatabaseFiles::PathOf(const std::string& fileName) const {
  return folder_.path().toStdString() + "/" + fileName;
}

std::string DatabaseFiles::Write(const std::string& fileName, const std::string& databaseName,
                                 const std::function<void(CorvellaPDB&)>& setUp) {
  // The master record and name are set up before the caller adds fields and records. SaveToFile
  // takes no path, so the file name must be set before it.
  CorvellaPDB database;
  database.InitMasterRecord();
  database.SetDatabaseName(databaseName);
  setUp(database);
  std::string path = PathOf(fileName);
  database.SetFileName(path);
  database.SaveToFile();
  return path;
}

std::string DatabaseFiles::Write(const std::string& fileName, const std::string& databaseName,
                                 const std::vector<std::string>& names) {
  // Capturing by reference is fine here, because the function runs before this call returns.
  return Write(fileName, databaseName, [&](CorvellaPDB& database) {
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

std::string DatabaseFiles::WriteStock() {
  return Write("Stock.PDB", "Stock", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Item"});
    DefineField(db, {1, FieldType::Integer, "Count"});
    DefineField(db, {2, FieldType::Float, "Price"});
    DefineField(db, {3, FieldType::PopUp, "Shelf"});
    DefineField(db, {4, FieldType::CheckBox, "Ordered"});
    DefineField(db, {5, FieldType::Date, "Counted"});
    DefineField(db, {6, FieldType::Time, "At"});
    DefineField(db, {7, FieldType::Note, "Remarks"});
    DefineField(db, {8, FieldType::Image, "Photo"});
    DefineField(db, {9, FieldType::Calculated, "Value"});
    DefineField(db, {10, FieldType::Heading, "Stock"});
    db.SetPopupItemCount(3, 1);
    // The text goes to item 0 of field 3, Shelf, whose count was set to 1 just before.
    db.SetPopupItemText("Upper", 3, 0);
    AddTestRecord(db, {{0, "Bolt"}, {1, "3"}, {2, "2.5"}});
  });
}

std::string DatabaseFiles::WriteJunk(const std::string& fileName) {
  std::string path = PathOf(fileName);
  // The stream is a temporary that closes at the end of this statement, so the text is written out
  // before the path is returned.
  std::ofstream(path, std::ios::binary) << "this is not a database file at all, just some text "
                                           "long enough to be mistaken for a header by nobody";
  return path;
}

}  // namespace corvella::test
