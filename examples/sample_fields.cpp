// Gives the sample database, made from Sample.csv (where every column is text), the field
// types a stock list has, and two fields a CSV file cannot define: the time of the last
// count and a picture.  Run by the build on build/examples/Sample.PDB.
//   sample_fields <Sample.PDB>
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "exchange/AuthorizedOpen.h"
#include "exchange/FieldTypeConversion.h"

using namespace corvella;

namespace {

// A bolt seen from the side, in the 160 x 100 one-bit picture of an Image value.
void DrawBolt(std::span<std::uint8_t> image) {
  image[0] = 1;
  auto set = [&image](int x, int y) { image[1 + y * 20 + x / 8] |= 0x80 >> (x % 8); };
  for (int x = 30; x < 130; ++x) {
    for (int y : {45, 55}) set(x, y);  // the shank
  }
  for (int y = 30; y < 70; ++y) {
    for (int x : {10, 30}) set(x, y);  // the head
  }
  for (int x = 10; x <= 30; ++x) {
    for (int y : {30, 69}) set(x, y);
  }
  for (int x = 40; x < 130; x += 6) {
    for (int y = 45; y <= 55; ++y) set(x + (y - 45) / 3, y);  // the thread
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_fields <Sample.PDB>\n");
    return 2;
  }
  AuthorizedOpen opened = AuthorizedOpen::Open(argv[1], std::string(), EngineContext{});
  if (!opened.IsOpen()) return 1;
  CorvellaPDB& db = *opened.database;
  // Item, Category, In stock, Price, Last counted, Reorder, Notes.
  // The categories become the items of a Pop-Up list, in the order they first appear.
  std::vector<std::string> categories;
  std::vector<int> chosen;
  for (int record = 0; record < db.GetRecordCount(); ++record) {
    std::string text;
    db.GetFieldText(record, 1, text);
    auto found = std::find(categories.begin(), categories.end(), text);
    if (found == categories.end()) found = categories.insert(categories.end(), text);
    chosen.push_back(static_cast<int>(found - categories.begin()));
  }
  ConvertFieldType(db, 1, FieldType::PopUp, 0);
  for (std::size_t item = 0; item < categories.size(); ++item) {
    db.SetPopupItemText(categories[item], 1, static_cast<int>(item));
  }
  db.SetPopupItemCount(1, static_cast<int>(categories.size()));
  db.MarkPopupListModified(1);
  for (int record = 0; record < db.GetRecordCount(); ++record) {
    auto buffer = db.CreateEditBuffer(record);
    if (!buffer) return 1;
    buffer->SetByte(1, static_cast<std::uint8_t>(chosen[static_cast<std::size_t>(record)]));
    int index = record;
    if (!db.StoreRecord(index, *buffer, false)) return 1;
  }
  ConvertFieldType(db, 2, FieldType::Integer, 0);
  ConvertFieldType(db, 3, FieldType::Float, 0);
  db.Field(3).maxChars = 2;  // places after the decimal point
  ConvertFieldType(db, 4, FieldType::Date, 0);
  ConvertFieldType(db, 5, FieldType::CheckBox, 0);
  db.Field(5).pixelsShown = 20;

  FieldDefinition& time = db.Field(7);
  time.type = FieldType::Time;
  time.SetName("Counted at");
  time.behaviour = 0;
  time.pixelsShown = 30;
  FieldDefinition& picture = db.Field(8);
  picture.type = FieldType::Image;
  picture.SetName("Picture");
  picture.pixelsShown = 0;

  // Every record gets the two new values (no time, a blank picture); the first item was
  // counted at a quarter past nine and has a sketch of a bolt.
  for (int record = 0; record < db.GetRecordCount(); ++record) {
    auto buffer = db.CreateEditBuffer(record);
    if (!buffer) return 1;
    buffer->SetNumber(7, record == 0 ? (9u << 16) | (15u << 8) : 0x00FF0000u);
    if (record == 0) DrawBolt(buffer->Slot(8));
    int index = record;
    if (!db.StoreRecord(index, *buffer, false)) return 1;
  }
  db.SetModified(true);
  return db.SaveToFile() ? 0 : 1;
}
