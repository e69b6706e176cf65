// Undo and Redo are the guarded operations their steps were: a step is taken back only as
// its command would be done, with the database's rights as they are now (the password
// asked each time it is required, refused at No Access), and a change of the security is
// taken back only with the database password.
#include <QAction>
#include <QApplication>

#include "FrameFixture.h"
#include "engine/ChangeStep.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

constexpr const char* kPassword = "kite";
constexpr const char* kNoAccess =
    "Sorry, You do Not have Security Access to Perform this Operation!";
constexpr const char* kWrongPassword = "Password Incorrect!";

class UndoRights : public FrameFixture {
 protected:
  TDBListView* OpenBirds(std::uint16_t accessLevels = 0) {
    path = files.Write("Birds.PDB", "Birds", [accessLevels](CorvellaPDB& db) {
      DefineFields(db, {{0, FieldType::Text, "Name"}});
      for (const char* name : {"Robin", "Wren", "Heron"}) AddTestRecord(db, {{0, name}});
      db.Master().accessLevels = accessLevels;
      db.Master().SetPassword(kPassword);
    });
    TDBListView* view = Open(path);
    if (view) Activate(*view);
    return view;
  }
  // What the security dialog does when it is accepted in DB Properties.
  static void Protect(CorvellaPDB& db,
                      std::initializer_list<std::pair<AccessAction, AccessLevel>> levels) {
    ChangeStep step(db, "Database Properties");
    for (const auto& [action, level] : levels) db.SetAccessLevel(action, level);
    db.Master().SetPassword(kPassword);
    db.SetModified(true);
  }
  void Undo() {
    frame->Actions().EditMenu->aboutToShow();
    frame->Actions().EditUndo->trigger();
    QApplication::processEvents();
  }
  void Redo() {
    frame->Actions().EditMenu->aboutToShow();
    frame->Actions().EditRedo->trigger();
    QApplication::processEvents();
  }
  std::size_t PasswordsAsked() const {
    std::size_t asked = 0;
    for (const PromptRecord& shown : prompts.shown) asked += shown.kind == Kind::Password;
    return asked;
  }

  std::string path;
};

// A database protected and saved: Ctrl+Z asks for its password; a wrong one and Cancel
// leave the protection in memory and on disk; the right one takes it back.
TEST_F(UndoRights, TakingBackASecurityChangeAsksTheDatabasePassword) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  CorvellaPDB& db = *view->Database;
  Protect(db, {{AccessAction::EditRecords, AccessLevel::NoAccess},
               {AccessAction::DeleteRecords, AccessLevel::NoAccess}});
  frame->Actions().FileSave->trigger();
  ASSERT_FALSE(db.IsModified());
  const std::string protectedFile = ReadFileBytes(path);

  prompts.passwords = {std::string("guess"), std::nullopt};
  Undo();
  EXPECT_EQ(PasswordsAsked(), 2u);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{kWrongPassword, kNoAccess}));
  EXPECT_EQ(db.GetAccessLevel(AccessAction::DeleteRecords), AccessLevel::NoAccess);
  EXPECT_FALSE(db.IsModified());
  frame->Actions().FileSave->trigger();
  EXPECT_EQ(ReadFileBytes(path), protectedFile) << "the file keeps its protection";

  prompts.passwords = {std::string(kPassword)};
  Undo();
  EXPECT_EQ(db.GetAccessLevel(AccessAction::DeleteRecords), AccessLevel::FullAccess);
  EXPECT_EQ(db.GetAccessLevel(AccessAction::EditRecords), AccessLevel::FullAccess);
  EXPECT_TRUE(db.IsModified());
  // Putting the protection back needs no password: the database has none now.
  const std::size_t asked = PasswordsAsked();
  Redo();
  EXPECT_EQ(PasswordsAsked(), asked);
  EXPECT_EQ(db.GetAccessLevel(AccessAction::DeleteRecords), AccessLevel::NoAccess);
}

// A step whose right requires the password asks it each time it is taken back or made
// again, as the command did; Cancel changes nothing.
TEST_F(UndoRights, AStepUnderPasswordRequiredAsksEachTime) {
  TDBListView* view =
      OpenBirds(WithAccessLevel(0, AccessAction::DeleteRecords, AccessLevel::PasswordRequired));
  ASSERT_NE(view, nullptr);
  CorvellaPDB& db = *view->Database;
  db.DeleteRecords(2, false);  // a step of its own, guarded by its right
  ASSERT_EQ(db.GetRecordCount(), 0);
  prompts.passwords = {std::nullopt};
  Undo();
  EXPECT_EQ(PasswordsAsked(), 1u);
  EXPECT_EQ(db.GetRecordCount(), 0);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{kNoAccess}));
  prompts.passwords = {std::string(kPassword)};
  Undo();
  EXPECT_EQ(db.GetRecordCount(), 3);
  prompts.passwords = {std::string(kPassword)};
  Redo();
  EXPECT_EQ(PasswordsAsked(), 3u) << "never remembered";
  EXPECT_EQ(db.GetRecordCount(), 0);
}

// A step whose right is No Access now is refused, password or not.
TEST_F(UndoRights, AStepWhoseRightIsNoAccessIsRefused) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  CorvellaPDB& db = *view->Database;
  {
    ChangeStep step(db, "Database Properties", AccessAction::DBProperties);
    db.SetAccessLevel(AccessAction::DBProperties, AccessLevel::NoAccess);
    db.SetModified(true);
  }
  prompts.passwords = {std::string(kPassword)};
  Undo();
  EXPECT_EQ(PasswordsAsked(), 0u);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{kNoAccess}));
  EXPECT_EQ(db.GetAccessLevel(AccessAction::DBProperties), AccessLevel::NoAccess);
  EXPECT_TRUE(db.CanUndo());
}

}  // namespace
}  // namespace corvella::test
