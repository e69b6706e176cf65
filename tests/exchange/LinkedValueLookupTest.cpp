#include <gtest/gtest.h>

#include "exchange/CsvImport.h"
#include "exchange/LinkedValueLookup.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

using test::AddTestRecord;
using test::DefineFields;

class LinkedValueLookupTest : public ::testing::Test {
 protected:
  // Saves a parent database named name with a Link slot 0 showing its Text slot 1.
  void SaveParent(const std::string& fileName, const std::string& name) {
    CorvellaPDB parent;
    parent.InitDefaultHeader(name);
    DefineFields(parent, {{0, FieldType::Link, "Id"}, {1, FieldType::Text, "Name"}});
    // Makes slot 1, the name, the text shown for a link; without it the numbers would have no text
    // to fetch.
    parent.Field(0).operand1 = 1;
    AddTestRecord(parent, {{0, "100000001"}, {1, "Bolt"}});
    AddTestRecord(parent, {{0, "100000002"}, {1, "Nut"}});
    parent.SetFileName(folder_.File(fileName));
    ASSERT_TRUE(parent.SaveToFile());
  }
  CorvellaPDB Child() {
    EngineContext context;
    context.prompts = &prompts_;
    CorvellaPDB child(context);
    DefineFields(child, {{0, FieldType::Linked, "Part"}});
    child.Field(0).SetOtherDatabaseName("My Parts");
    child.Field(0).otherField = 0;
    // Orders.PDB is never written. The path is needed because the parent is searched for in the
    // child's folder.
    child.SetFileName(folder_.File("Orders.PDB"));
    return child;
  }

  test::ScriptedPrompts prompts_;
  test::TempFolder folder_;
};

TEST_F(LinkedValueLookupTest, FindsTheParentByNameUnderscoresOrHeader) {
  const std::string reference = folder_.File("Orders.PDB");
  EXPECT_EQ(FindLinkedDatabaseFile("My Parts", reference), std::nullopt);
  SaveParent("My_Parts.PDB", "My Parts");
  EXPECT_EQ(FindLinkedDatabaseFile("My Parts", reference), folder_.File("My_Parts.PDB"));
  // After the rename neither spelling of the name fits a file, so just the header inside stock.pdb
  // can lead to it.
  std::filesystem::rename(folder_.File("My_Parts.PDB"), folder_.File("stock.pdb"));
  EXPECT_EQ(FindLinkedDatabaseFile("My Parts", reference), folder_.File("stock.pdb"));
  EXPECT_EQ(FindLinkedDatabaseFile("my parts", reference), std::nullopt);  // case matters
  // Now two files carry the header "My Parts", and the one with the exact file name wins over
  // stock.pdb.
  SaveParent("My Parts.PDB", "My Parts");
  EXPECT_EQ(FindLinkedDatabaseFile("My Parts", reference), folder_.File("My Parts.PDB"));
}

// A stored name with accents (Windows-1252) names its file as the system writes names:
// "Vögel" is the file Vögel.PDB in UTF-8, before any other file holding that name.
TEST_F(LinkedValueLookupTest, AStoredNameWithAccentsFindsTheFileOfThatName) {
  SaveParent("Alte.PDB", "V\xF6gel \x80");
  SaveParent("V\xC3\xB6gel \xE2\x82\xAC.PDB", "V\xF6gel \x80");
  EXPECT_EQ(FindLinkedDatabaseFile("V\xF6gel \x80", folder_.File("Orders.PDB")),
            folder_.File("V\xC3\xB6gel \xE2\x82\xAC.PDB"));
}

TEST_F(LinkedValueLookupTest, NamesThatLeaveTheFolderFindNothing) {
  // The header holds "../x" itself, so a header scan would find this file if the name were not
  // refused first.
  SaveParent("x.PDB", "../x");
  for (const char* name : {"../x", "a/b", "a\\b", "..", ""}) {
    EXPECT_EQ(FindLinkedDatabaseFile(name, folder_.File("Orders.PDB")), std::nullopt) << name;
  }
}

TEST_F(LinkedValueLookupTest, ImportFetchesTheShownText) {
  SaveParent("My_Parts.PDB", "My Parts");
  CorvellaPDB child = Child();
  CsvImportOptions options;
  options.mode = CsvImportMode::AppendRecords;
  options.hasFieldNames = false;
  // The numbers are out of the parent's order and the middle one is unknown, so neither position
  // nor a default record can produce the expected texts.
  const std::string csv = folder_.Write("in.csv", "100000002\r\n100000009\r\n100000001\r\n");
  ASSERT_EQ(ImportFromCSV(child, csv, options), CsvImportResult::Imported);
  std::vector<std::string> shown;
  for (int r = 0; r < 3; ++r) {
    std::string text;
    // The last argument chooses between the shown text, with true, and the stored link number,
    // with false.
    child.GetFieldText(r, 0, text, -1, false, true);
    shown.push_back(text);
  }
  // A number that no parent record holds shows nothing (not the first record's text).
  EXPECT_EQ(shown, (std::vector<std::string>{"Nut", "", "Bolt"}));
  std::string number;
  child.GetFieldText(0, 0, number, -1, false, false);
  EXPECT_EQ(number, "100000002");
  EXPECT_TRUE(prompts_.Messages().empty());
}

TEST_F(LinkedValueLookupTest, MissingOrProtectedParentGivesEmptyText) {
  CorvellaPDB child = Child();
  LinkedValueLookup lookup(child.Context());
  EXPECT_EQ(lookup.GetLinkedShownValue(child, 0, 100000001), "");
  SaveParent("My_Parts.PDB", "My Parts");
  {
    CorvellaPDB parent;
    ASSERT_TRUE(parent.LoadFromFile(folder_.File("My_Parts.PDB")));
    parent.SetAccessLevel(AccessAction::OpenDatabase, AccessLevel::PasswordRequired);
    ASSERT_TRUE(parent.SaveToFile());
  }
  // A new lookup rules out that the empty text is just the earlier failed search being remembered.
  LinkedValueLookup fresh(child.Context());
  EXPECT_EQ(fresh.GetLinkedShownValue(child, 0, 100000001), "");
  EXPECT_TRUE(prompts_.shown.empty());  // never asks for the parent's password
}

// One lookup serves one import: the parent is looked for in the folder (every database's
// header read) once, not for each value, and every value comes from the database found
// then, even when its file is moved away during the import.
TEST_F(LinkedValueLookupTest, TheParentIsLookedForOncePerLookup) {
  SaveParent("My_Parts.PDB", "My Parts");
  CorvellaPDB child = Child();
  LinkedValueLookup lookup(child.Context());
  EXPECT_EQ(lookup.GetLinkedShownValue(child, 0, 100000001), "Bolt");
  std::filesystem::rename(folder_.File("My_Parts.PDB"), folder_.File("Elsewhere.bin"));
  EXPECT_EQ(lookup.GetLinkedShownValue(child, 0, 100000002), "Nut");
  // A new lookup, a new import, looks again.
  LinkedValueLookup next(child.Context());
  EXPECT_EQ(next.GetLinkedShownValue(child, 0, 100000002), "");
}

TEST_F(LinkedValueLookupTest, AnOpenWindowsDatabaseIsUsed) {
  SaveParent("My_Parts.PDB", "My Parts");
  CorvellaPDB open;
  ASSERT_TRUE(open.LoadFromFile(folder_.File("My_Parts.PDB")));
  // The open copy now differs from its file, which still says "Bolt" for this number, so "Edited"
  // proves that the callback's database was used.
  open.RawRecords().clear();
  AddTestRecord(open, {{0, "100000001"}, {1, "Edited"}});
  CorvellaPDB child = Child();
  LinkedValueLookup lookup(child.Context(), [&](const std::string& path) {
    return path == folder_.File("My_Parts.PDB") ? &open : nullptr;
  });
  EXPECT_EQ(lookup.GetLinkedShownValue(child, 0, 100000001), "Edited");
}

}  // namespace
}  // namespace corvella
