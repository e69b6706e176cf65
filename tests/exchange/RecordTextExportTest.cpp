// Records as "Name: value" lines, linked records followed and indented.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LinkFixtures.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/RecordTextExport.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

// Closes every record, linked ones included, and is written without indentation even below an
// indented record.
const std::string kSeparator(47, '-');

void Name(CorvellaPDB& database, int slot, const std::string& name) {
  database.Field(slot).SetName(name);
}

// Orders (Name, Items link, City, Photo) and Items (Item, Order linked), saved side by side:
// Smith has two items, Jones one.
class RecordTextExportTest : public ::testing::Test {
 protected:
  RecordTextExportTest()
      : orders_(MakeDatabase("Orders",
                             {FieldType::Text, FieldType::Text, FieldType::Text, FieldType::Image},
                             Context())),
        items_(MakeDatabase("Items", {FieldType::Text}, Context())) {
    // Slot 1 is the link on both sides: in Orders it leads to the items, in Items it holds the
    // number of the order that an item belongs to.
    MakeLinkField(orders_, 1, "Items", 1, 0);
    MakeLinkedField(items_, 1, "Orders", 1);
    Name(orders_, 0, "Name");
    Name(orders_, 1, "Items");
    Name(orders_, 2, "City");
    Name(orders_, 3, "Photo");
    Name(items_, 0, "Item");
    items_.Field(1).exportFlag = 0;  // the link number is not written
    // The empty second text stands for the link slot, so the city lands in slot 2.
    AddTextRecord(orders_, {"Smith", "", "Leeds"});
    AddTextRecord(orders_, {"Jones", "", "York"});
    // An item belongs to the order whose number it carries. Bolt and Nut carry that of record 0
    // (Smith), Gear that of record 1 (Jones). Gear stands between the other two, so Smith's items
    // can't be found by taking neighbouring records.
    AddChildRecord(items_, "Bolt", 1, NumberIn(orders_, 0, 1));
    AddChildRecord(items_, "Gear", 1, NumberIn(orders_, 1, 1));
    AddChildRecord(items_, "Nut", 1, NumberIn(orders_, 0, 1));
    // Saved after the last record is added, so that the files hold the complete databases.
    SaveAs(items_, folder_.File("Items.PDB"));
    SaveAs(orders_, folder_.File("Orders.PDB"));
  }
  EngineContext Context() { return {.prompts = &prompts_}; }
  // Writes from orders_ in memory, so an export flag that a test changes after the save still
  // counts. The links are new for each call, and nothing opened for one text carries over to the
  // next.
  std::string Text(int record) {
    LinkedDatabases links;
    RecordTextExport text(links, false);
    std::string out;
    text.WriteRecordText(orders_, record, 0, out);
    return out;
  }

  // Both databases are made with a context that points to prompts_, so it stands before them:
  // members are built in this order and destroyed in the reverse one.
  ScriptedPrompts prompts_;
  TempFolder folder_;
  CorvellaPDB orders_;
  CorvellaPDB items_;
};

// The name "Items" appears nowhere: the two item records take the place of its line, between Name
// and City. The picture field has no value but still gets its line.
TEST_F(RecordTextExportTest, LinkedRecordsStandIndentedInPlaceOfTheLinkField) {
  EXPECT_EQ(Text(0),
            "Name: Smith\n"
            "   Item: Bolt\n" +
                kSeparator + "\n" + "   Item: Nut\n" + kSeparator + "\n" +
                "City: Leeds\n"
                "Photo: \n" +
                kSeparator + "\n");
  EXPECT_TRUE(prompts_.Messages().empty());
}

TEST_F(RecordTextExportTest, FieldsWithoutTheExportFlagAreLeftOutAndLinksNotFollowed) {
  // Jones has the item Gear, so its absence from the text shows that clearing the flag of the link
  // field drops the linked records too, not just a line.
  orders_.Field(1).exportFlag = 0;
  orders_.Field(3).exportFlag = 0;
  EXPECT_EQ(Text(1), "Name: Jones\nCity: York\n" + kSeparator + "\n");
}

// Leaf carries Root's number, so following the link would write Leaf below Root. The text holds
// Root alone: a link back to the database being written is not followed, and its field gives no
// "Children" line either.
TEST_F(RecordTextExportTest, ADatabaseLinkedToItselfIsWrittenOnce) {
  CorvellaPDB tree = MakeDatabase("Tree", {FieldType::Text}, Context());
  Name(tree, 0, "Node");
  MakeLinkField(tree, 1, "Tree", 2, 0);
  MakeLinkedField(tree, 2, "Tree", 1);
  tree.Field(1).SetName("Children");
  tree.Field(2).exportFlag = 0;
  AddTextRecord(tree, {"Root"});
  AddChildRecord(tree, "Leaf", 2, NumberIn(tree, 0, 1));
  SaveAs(tree, folder_.File("Tree.PDB"));

  LinkedDatabases links;
  RecordTextExport text(links, false);
  std::string out;
  text.WriteRecordText(tree, 0, 0, out);
  EXPECT_EQ(out, "Node: Root\n" + kSeparator + "\n");
}

TEST_F(RecordTextExportTest, ExportWritesTheRecordsAndKeepsAnOldFileOnFailure) {
  LinkedDatabases links;
  RecordTextExport text(links, false);
  // Only the listed record is written: index 1 is Jones, and nothing of Smith may show up in the
  // file.
  const std::vector<int> records = {1};
  ASSERT_TRUE(text.Export(orders_, records, folder_.File("out.txt")));
  EXPECT_EQ(folder_.Read("out.txt"), "Name: Jones\n   Item: Gear\n" + kSeparator +
                                         "\nCity: York\nPhoto: \n" + kSeparator + "\n");

  // A folder in the file's place: nothing can be written and nothing is left behind.
  std::filesystem::create_directory(folder_.File("taken.txt"));
  EXPECT_FALSE(text.Export(orders_, records, folder_.File("taken.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(folder_.File("taken.txt")));
  // A temporary file left by the failed export would make this count 5.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 4);  // Items.PDB, Orders.PDB, out.txt, taken.txt
}

}  // namespace
}  // namespace corvella::test
