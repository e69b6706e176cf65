// A step whose other side was written at once (a target of Move or Copy Records To that no
// window shows, linked records the delete cascade took from a closed file): undoing it puts
// that file back too, and redoing writes it again, while the file holds what the step left;
// otherwise the person is asked, naming the file, whether to go on in this database alone.
#include <QAction>
#include <QApplication>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/TDeleteRecords.h"

namespace corvella::test {
namespace {

class UndoOtherFiles : public FrameFixture {
 protected:
  TDBListView* OpenBirds() {
    path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron"});
    TDBListView* view = Open(path);
    if (view) {
      view->runDialog = [this](QDialog& dialog) { return dialogs.Run(dialog); };
      Activate(*view);
    }
    return view;
  }
  void Command(QAction* action) {
    action->trigger();
    QApplication::processEvents();
  }

  std::string path;
};

TEST_F(UndoOtherFiles, UndoingAMoveToAFileNoWindowShowsPutsTheFileBack) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  const std::string other = files.Write("Other.PDB", "Other", {"Kite"});
  const std::string otherBefore = ReadFileBytes(other);
  prompts.files.push_back(other);
  Command(frame->Actions().ActionsMoveRecordsTo);
  ASSERT_EQ(view->Database->GetRecordCount(), 0);
  ASSERT_EQ(NamesIn(other).size(), 4u);
  const std::string otherAfter = ReadFileBytes(other);

  Command(frame->Actions().EditUndo);
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Robin", "Wren", "Heron"}));
  EXPECT_EQ(ReadFileBytes(other), otherBefore) << "nothing is in both files";
  EXPECT_TRUE(prompts.Questions().empty());
  Command(frame->Actions().EditRedo);
  EXPECT_EQ(view->Database->GetRecordCount(), 0);
  EXPECT_EQ(ReadFileBytes(other), otherAfter);
}

// Copy Records To changes nothing here, but it is a step here: Undo takes the copies out of
// the file again.
TEST_F(UndoOtherFiles, UndoingACopyToAFileNoWindowShowsTakesTheCopiesOut) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  const std::string other = files.Write("Other.PDB", "Other", {"Kite"});
  const std::string otherBefore = ReadFileBytes(other);
  prompts.files.push_back(other);
  Command(frame->Actions().ActionsCopyRecordsTo);
  ASSERT_EQ(NamesIn(other).size(), 4u);
  EXPECT_FALSE(view->Database->IsModified());
  frame->Actions().EditMenu->aboutToShow();
  EXPECT_EQ(frame->Actions().EditUndo->text(), "&Undo Copy Records");
  Command(frame->Actions().EditUndo);
  EXPECT_EQ(ReadFileBytes(other), otherBefore);
  EXPECT_EQ(view->Database->GetRecordCount(), 3);
  EXPECT_FALSE(view->Database->IsModified());
}

// The file changed after the move (another program wrote it): Undo says which file it cannot
// put back before it does anything; No leaves both as they are, Yes undoes here alone.
TEST_F(UndoOtherFiles, AFileThatChangedSinceIsNamedAndLeftAsItIs) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  const std::string other = files.Write("Other.PDB", "Other", {"Kite"});
  prompts.files.push_back(other);
  Command(frame->Actions().ActionsMoveRecordsTo);
  files.Write("Other.PDB", "Other", {"Kite", "Swift"});
  const std::string changed = ReadFileBytes(other);

  prompts.answers = {Answer::No};
  Command(frame->Actions().EditUndo);
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_NE(prompts.Questions()[0].find(other), std::string::npos);
  EXPECT_EQ(view->Database->GetRecordCount(), 0);
  EXPECT_EQ(ReadFileBytes(other), changed);

  prompts.answers = {Answer::Yes};
  Command(frame->Actions().EditUndo);
  EXPECT_EQ(view->Database->GetRecordCount(), 3);
  EXPECT_EQ(ReadFileBytes(other), changed) << "never written over";
}

// Delete Records with the linked records too, the children's file closed: Undo brings the
// parents back with their children.
TEST_F(UndoOtherFiles, UndoingACascadeIntoAClosedFileBringsTheChildrenBack) {
  const std::string parents = files.Write("Parents.PDB", "Parents", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name"}, {1, FieldType::Link, "Kids"}});
    db.Field(1).SetOtherDatabaseName("Children");
    db.Field(1).otherField = 1;
    AddTestRecord(db, {{0, "Ann"}, {1, "100000001"}});
    AddTestRecord(db, {{0, "Bob"}, {1, "100000002"}});
  });
  const std::string children = files.Write("Children.PDB", "Children", [](CorvellaPDB& db) {
    DefineFields(db, {{0, FieldType::Text, "Name"}, {1, FieldType::Linked, "Parent"}});
    db.Field(1).SetOtherDatabaseName("Parents");
    db.Field(1).otherField = 1;
    AddTestRecord(db, {{0, "Cid"}, {1, "100000001"}});
    AddTestRecord(db, {{0, "Dee"}, {1, "100000002"}});
    AddTestRecord(db, {{0, "Eve"}, {1, "999"}});
  });
  const std::string childrenBefore = ReadFileBytes(children);
  TDBListView* view = Open(parents);
  ASSERT_NE(view, nullptr);
  Activate(*view);
  dialogs.steps.push_back(DialogScript::For<TDeleteRecords>([](TDeleteRecords& dialog) {
    dialog.SetChoice(TDeleteRecords::AllRecords);
    return static_cast<int>(QDialog::Accepted);
  }));
  prompts.answers = {Answer::Yes};  // the linked records also
  Command(frame->Actions().ActionsDeleteRecords);
  ASSERT_EQ(view->Database->GetRecordCount(), 0);
  ASSERT_EQ(NamesIn(children), std::vector<std::string>{"Eve"});

  Command(frame->Actions().EditUndo);
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(ReadFileBytes(children), childrenBefore);
  Command(frame->Actions().EditRedo);
  EXPECT_EQ(view->Database->GetRecordCount(), 0);
  EXPECT_EQ(NamesIn(children), std::vector<std::string>{"Eve"});
}

}  // namespace
}  // namespace corvella::test
