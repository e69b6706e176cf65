#pragma once
// Two databases on disk that link to each other, for the tests of windows opened through a
// record editor's Link, Linked and DB Popup buttons.

#include "FrameFixture.h"
#include "support/TestDatabases.h"
#include "views/TEditRecord.h"

namespace corvella::test {

// Parents: 0 Text "Name", 1 Link "Kids" to Children's slot 1 showing the name.
// Children: 0 Text "Name", 1 Linked "Parent" to Parents' slot 1.
class LinkedWindowsFixture : public FrameFixture {
 protected:
  static constexpr std::uint32_t kAnn = 100000001;
  static constexpr std::uint32_t kBob = 100000002;

  void SetUp() override {
    parents = files.Write("Parents.PDB", "Parents", [](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Text, "Name"});
      DefineField(db, {1, FieldType::Link, "Kids"});
      db.Field(1).SetOtherDatabaseName("Children");
      db.Field(1).otherField = 1;
      db.Field(1).operand1 = 0;
      db.Master().uniqueCounter = 10;
      AddTestRecord(db, {{0, "Ann"}, {1, std::to_string(kAnn)}});
      AddTestRecord(db, {{0, "Bob"}, {1, std::to_string(kBob)}});
    });
    children = files.Write("Children.PDB", "Children", [](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::Text, "Name"});
      DefineField(db, {1, FieldType::Linked, "Parent"});
      db.Field(1).SetOtherDatabaseName("Parents");
      db.Field(1).otherField = 1;
      AddTestRecord(db, {{0, "Cid"}, {1, std::to_string(kAnn)}});
    });
  }
  TEditRecord* EditRow(TDBListView& view, int row) {
    view.GridClickCell(row, 0);
    return view.Editor;
  }
  // The window opened last by a link from the editor of parentSlot.
  TDBListView* Child(int parentSlot) {
    for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
      TDBListView* view = frame->SlotView(slot);
      if (view && view->ParentSlot == parentSlot) return view;
    }
    return nullptr;
  }

  std::string parents;
  std::string children;
};

}  // namespace corvella::test
