/*
 * Whole plug-in slots are run here against a host without windows on a screen, with real files,
 * real child processes and scripted prompts. The runner takes the actions of a slot in order,
 * expands their macros, and asks the host for the active database and for opening, saving,
 * importing and closing. The host records these calls, and the tests compare the records, the
 * files in the temporary folder and the messages. State passes between actions through the active
 * database and the previous file name, so the order of actions in a slot matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/PlugInRunner.h"
#include "exchange/AuthorizedOpen.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompts;
using test::TempFolder;

// Windows without a screen: each is a database; the last one opened is the active one.
class WindowsHost final : public PlugInHost {
 public:
  // Opening a file uses this context, so the prompts must be in place before the first
  // OpenDatabaseFile.
  explicit WindowsHost(ScriptedPrompts& prompts) { context.prompts = &prompts; }

  // The result shares ownership with the window, so the database stays alive for the caller even
  // if its window is closed meanwhile.
  std::shared_ptr<CorvellaPDB> ActiveDatabase() override {
    return windows.empty() ? nullptr : windows.back();
  }
  // The path is recorded even when there is no database, in which case nothing is imported.
  void ImportRecords(const std::string& path, const CsvImportOptions& options,
                     CorvellaPDB* database) override {
    imports.push_back(path);
    if (database) ImportFromCSV(*database, path, options);
  }
  // SaveToFile takes no path, so the name is set first, and the database keeps it afterwards. A
  // failed save is recorded as "failed", which makes a comparison with the expected path fail.
  void SaveDatabaseAs(CorvellaPDB& database, const std::string& path) override {
    database.SetFileName(path);
    saved.push_back(database.SaveToFile() ? path : "failed");
  }
  // The host has 20 places: with 3 windows open the answer is 3, with 20 it is -1.
  int FindFreeSlot() override {
    return windows.size() < 20 ? static_cast<int>(windows.size()) : -1;
  }
  // The place number is not used, because new windows go to the end. A file that cannot be opened
  // adds no window.
  void OpenDatabaseFile(const std::string& path, int) override {
    AuthorizedOpen opened = AuthorizedOpen::Open(path, "", context);
    if (opened.IsOpen()) windows.push_back(std::move(opened.database));
  }
  // Null closes the window opened last. With no windows the call returns before counting; a
  // database that is not found closes nothing but is still counted.
  void CloseWindow(CorvellaPDB* database) override {
    if (windows.empty()) return;
    // Stepping back from the end is valid only because the empty list was dealt with above.
    auto it = windows.end() - 1;
    if (database) {
      it = std::find_if(windows.begin(), windows.end(),
                        [database](const auto& shown) { return shown.get() == database; });
    }
    if (it != windows.end()) windows.erase(it);
    ++closes;
  }
  // Databases are told apart by address, not by file name, so one read again from the same file
  // counts as a different one.
  bool IsShown(const CorvellaPDB& database) const override {
    return std::any_of(windows.begin(), windows.end(),
                       [&database](const auto& shown) { return shown.get() == &database; });
  }
  // An open record editor's edit, stored when the editors are committed.
  void CommitEdits(CorvellaPDB& database) override {
    // Counted whether or not an editor is open, so a test can check the call itself.
    ++commits;
    if (openEditor) openEditor(database);
    // The edit is used up: a later commit must not store it a second time.
    openEditor = nullptr;
  }
  // Waiting until the program has ended makes its output complete before the next action reads it.
  void WaitForProgram(ChildProcess& child, const std::string& program) override {
    waitedFor.push_back(program);
    child.Wait();
  }

  EngineContext context;
  std::vector<std::shared_ptr<CorvellaPDB>> windows;
  std::vector<std::string> imports;
  std::vector<std::string> saved;
  std::vector<std::string> waitedFor;
  int closes = 0;
  int commits = 0;
  // Stands for the open record editor; an empty function means that none is open.
  std::function<void(CorvellaPDB&)> openEditor;
};

class PlugInRunnerTest : public ::testing::Test {
 protected:
  PlugInRunnerTest() : host(prompts), runner(host, preferences, prompts) {
    runner.opener.clear();  // no desktop: a test never opens a real document
  }

  // A database "Parts" with one Text field and three records, saved and shown in a window.
  std::string OpenParts(const std::string& name) {
    // This database is only used to write the file. The window holds a separate one read from
    // disk, so later changes in memory do not touch the file until it is saved.
    CorvellaPDB database;
    database.InitDefaultHeader("Parts");
    test::DefineFields(database, {{0, FieldType::Text, "Item"}});
    for (const char* item : {"bolt", "nut", "washer"}) test::AddTestRecord(database, {{0, item}});
    database.SetFileName(folder.File(name));
    EXPECT_TRUE(database.SaveToFile());
    host.OpenDatabaseFile(folder.File(name), 0);
    // There must be no window open before the call, or this count fails.
    EXPECT_EQ(host.windows.size(), 1u);
    return folder.File(name);
  }

  // An executable shell script written by the test.
  std::string Script(const std::string& name, const std::string& body) {
    // The file is written first and then made executable for its owner, without which it could not
    // be started.
    std::string path = folder.Write(name, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  // The other fields of the action keep their default values.
  static PlugInAction Action(PlugInKind kind) {
    PlugInAction action;
    action.kind = kind;
    return action;
  }

  // The order of these members matters: they are constructed from top to bottom, the host takes
  // the prompts, and the runner takes the host, the preferences and the prompts.
  TempFolder folder;
  ScriptedPrompts prompts;
  Preferences preferences;
  WindowsHost host;
  PlugInRunner runner;
};

TEST_F(PlugInRunnerTest, ExportToFileNameOnlyLandsBesideTheDatabase) {
  OpenParts("Parts.PDB");
  PlugInSlot slot;
  slot.actions[0] = Action(PlugInKind::ExportRecords);
  // The macro gives the full path without ".PDB", so adding ".csv" names a file in the same
  // folder.
  slot.actions[0].file = "CURRENTFILENAMEONLY.csv";
  slot.actions[0].fieldNames = true;
  runner.RunPlugIn(slot);
  EXPECT_EQ(folder.Read("Parts.csv"), "Item\r\nbolt\r\nnut\r\nwasher\r\n");
  EXPECT_TRUE(prompts.Messages().empty());
}

// An action that reads or replaces the active database's records first stores what an open
// record editor holds; the others leave the editor alone.
TEST_F(PlugInRunnerTest, ActionsOnTheDatabaseCommitItsOpenEditorFirst) {
  struct Case {
    const char* name;
    PlugInAction action;
    int commits;
  };
  // Without a mode the import goes to a new database, which is why that row expects no commit.
  auto with = [](PlugInKind kind, const std::string& file,
                 CsvImportMode mode = CsvImportMode::NewDatabase) {
    PlugInAction action = Action(kind);
    action.file = file;
    action.importMode = mode;
    return action;
  };
  folder.Write("in.csv", "ring\r\n");
  // Only the number of commits is checked. The load row names a file that does not exist, and even
  // so the editor must be left alone.
  const Case cases[] = {
      {"export", with(PlugInKind::ExportRecords, "CURRENTFILENAMEONLY.csv"), 1},
      {"save", with(PlugInKind::SaveCurrentFile, "CURRENTFILENAMEONLY.PDB"), 1},
      {"import replacing",
       with(PlugInKind::ImportRecords, folder.File("in.csv"), CsvImportMode::ReplaceRecords), 1},
      {"import appending",
       with(PlugInKind::ImportRecords, folder.File("in.csv"), CsvImportMode::AppendRecords), 1},
      {"import into a new database", with(PlugInKind::ImportRecords, folder.File("in.csv")), 0},
      {"load", with(PlugInKind::LoadFile, folder.File("Other.PDB")), 0},
      {"nothing", Action(PlugInKind::DoNothing), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OpenParts expects an empty host. It also saves the file again, so each row starts with the
    // three original records whatever the row before did.
    host.windows.clear();
    OpenParts("Parts.PDB");
    host.commits = 0;
    PlugInSlot slot;
    slot.actions[0] = c.action;
    runner.RunPlugIn(slot);
    EXPECT_EQ(host.commits, c.commits);
  }

  // The export holds the edit.
  host.windows.clear();
  OpenParts("Parts.PDB");
  // Record 1 is "nut", counted from 0. The edit reaches the database only if the runner commits
  // before it exports.
  host.openEditor = [](CorvellaPDB& database) {
    EditBuffer buffer = *database.CreateEditBuffer(1);
    buffer.SetText(0, "hex nut");
    int record = 1;
    database.StoreRecord(record, buffer, false);
  };
  PlugInSlot slot;
  slot.actions[0] = with(PlugInKind::ExportRecords, "CURRENTFILENAMEONLY.csv");
  runner.RunPlugIn(slot);
  // The action leaves fieldNames at its default, so no "Item" line comes first.
  EXPECT_EQ(folder.Read("Parts.csv"), "bolt\r\nhex nut\r\nwasher\r\n");
}

TEST_F(PlugInRunnerTest, ExportRunProgramImportChainAsksOnceAndReplacesTheRecords) {
  OpenParts("Parts.PDB");
  // The space in the name shows that the path stays one argument. The script stops with 3 unless
  // it gets exactly one, and with 4 if the exported file has no "washer", so its new records
  // appear only when the export came first and was complete.
  const std::string exported = folder.File("work file.csv");
  // The program receives the exported file and writes its answer into it.
  const std::string program = Script("transform",
                                     "test \"$#\" = 1 || exit 3\ngrep -q washer \"$1\" || exit 4\n"
                                     "printf 'Item\\r\\nBOLT\\r\\nSCREW\\r\\n' > \"$1\"\n");
  PlugInSlot slot;
  slot.name = "Round trip";
  slot.actions[0] = Action(PlugInKind::ExportRecords);
  // The file picked here becomes the previous file name, which the next two actions use instead of
  // asking again.
  slot.actions[0].file = "BROWSESAVEFILENAME";
  slot.actions[0].fieldNames = true;
  slot.actions[1] = Action(PlugInKind::RunExternal);
  slot.actions[1].command = program;
  slot.actions[1].parameters = "PREVIOUSACTIONFILENAME";
  slot.actions[2] = Action(PlugInKind::ImportRecords);
  slot.actions[2].file = "PREVIOUSACTIONFILENAME";
  slot.actions[2].fieldNames = true;
  slot.actions[2].importMode = CsvImportMode::ReplaceRecords;
  // One file for one dialog; a second dialog would show up in the count below.
  prompts.files = {exported};
  prompts.answers = {Answer::Yes, Answer::Yes};  // should the import ask, it may go on

  runner.RunPlugIn(slot);

  EXPECT_EQ(prompts.Of(test::PromptRecord::Kind::File).size(), 1u);
  EXPECT_EQ(host.waitedFor, std::vector<std::string>{program});
  EXPECT_EQ(host.imports, std::vector<std::string>{exported});
  // Three records became two: the old ones were replaced, and the "Item" line was read as field
  // names, not as a record.
  EXPECT_EQ(test::NamesIn(*host.windows.front()), (std::vector<std::string>{"BOLT", "SCREW"}));
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(PlugInRunnerTest, OddDatabaseNameReachesTheProgramAsOneArgumentAndRunsNothingElse) {
  // The name holds spaces, double quotes and a semicolon, each of which would split or end a
  // command in a shell.
  const std::string odd = OpenParts("my \"odd\" file;x.PDB");
  // Were the name handed to a shell, ";x" would run this program.
  fs::create_directories(folder.Path() / "bin");
  Script("bin/x", "touch \"" + folder.File("x-ran") + "\"\n");
  const char* oldPath = std::getenv("PATH");
  // Copied now, because setenv may make the pointer from getenv invalid.
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", ((folder.Path() / "bin").string() + ":" + savedPath).c_str(), 1);

  // The script writes each argument in brackets on its own line, so a name split in two would show
  // as two lines. Every run overwrites args.txt, so it holds the latest run only.
  const std::string program =
      Script("args", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" +
                         folder.File("args.txt") + "\"\n");
  // The macro counts as one word when the parameters are split, with or without quotes around it.
  // The second text adds another word and so gives two arguments.
  for (const char* parameters : {"CURRENTFILENAME", "\"CURRENTFILENAME\" DATABASENAME"}) {
    SCOPED_TRACE(parameters);
    PlugInSlot slot;
    slot.actions[0] = Action(PlugInKind::RunExternal);
    slot.actions[0].command = program;
    slot.actions[0].parameters = parameters;
    runner.RunPlugIn(slot);
    const std::string expected = std::string(parameters) == "CURRENTFILENAME"
                                     ? "[" + odd + "]\n"
                                     : "[" + odd + "]\n[Parts]\n";
    EXPECT_EQ(folder.Read("args.txt"), expected);
  }
  // The environment belongs to the whole process, so the old path is put back for the tests that
  // follow.
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_FALSE(fs::exists(folder.File("x-ran")));
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(PlugInRunnerTest, MissingProgramIsReportedAndTheNextActionRuns) {
  OpenParts("Parts.PDB");
  PlugInSlot slot;
  // Two ways to fail: a full path to a missing file, and a bare name with a flag that has to be
  // looked up. Each gives its own message, and neither stops the export after them.
  slot.actions[0] = Action(PlugInKind::RunExternal);
  slot.actions[0].command = folder.File("no such program");
  slot.actions[1] = Action(PlugInKind::RunExternal);
  slot.actions[1].command = "corvella-test-program-that-is-nowhere --flag";
  slot.actions[2] = Action(PlugInKind::ExportRecords);
  slot.actions[2].file = folder.File("after.csv");
  runner.RunPlugIn(slot);
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{"Could Not Launch Command", "Could Not Launch Command"}));
  EXPECT_TRUE(fs::exists(folder.File("after.csv")));
  // A program that did not start must not be waited for.
  EXPECT_TRUE(host.waitedFor.empty());
}

TEST_F(PlugInRunnerTest, DocumentsAndAddressesGoToTheOpenerAsOneArgument) {
  // The script adds a line with the number of arguments and the first one, appending so that both
  // calls can be seen.
  const std::string opener = Script(
      "opener", "printf '%s|%s\\n' \"$#\" \"$1\" >> \"" + folder.File("opened.txt") + "\"\n");
  runner.opener = opener;
  const std::string document = folder.Write("notes; rm -rf x.txt", "text");
  PlugInSlot slot;
  slot.actions[0] = Action(PlugInKind::RunExternal);
  slot.actions[0].command = "http://example.org/applets?a=1&b=2";
  slot.actions[1] = Action(PlugInKind::RunExternal);
  // The quotes around the command are taken off: the opener and the host both get the bare path,
  // with its spaces and semicolon intact.
  slot.actions[1].command = "\"" + document + "\"";
  runner.RunPlugIn(slot);
  EXPECT_EQ(folder.Read("opened.txt"),
            "1|http://example.org/applets?a=1&b=2\n1|" + document + "\n");
  EXPECT_EQ(host.waitedFor,
            (std::vector<std::string>{"http://example.org/applets?a=1&b=2", document}));
  // Without an opener a document cannot be opened.
  runner.opener.clear();
  // The slot is the same as before, so the address and the document each give one message.
  runner.RunPlugIn(slot);
  EXPECT_EQ(prompts.Messages().size(), 2u);
}

TEST_F(PlugInRunnerTest, ExportAndSaveWithoutDatabaseAreSkipped) {
  PlugInSlot slot;
  // These three actions need an active database and the host has no windows. They are passed over
  // without a message, and the reload must not ask the host to close anything.
  slot.actions[0] = Action(PlugInKind::ExportRecords);
  slot.actions[0].file = folder.File("x.csv");
  slot.actions[1] = Action(PlugInKind::SaveCurrentFile);
  slot.actions[1].file = folder.File("x.PDB");
  slot.actions[2] = Action(PlugInKind::ReloadFile);
  runner.RunPlugIn(slot);
  EXPECT_FALSE(fs::exists(folder.File("x.csv")));
  EXPECT_TRUE(host.saved.empty());
  EXPECT_EQ(host.closes, 0);
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(PlugInRunnerTest, SaveUnderPreviousFileThenLoad) {
  OpenParts("Parts.PDB");
  PlugInSlot slot;
  slot.actions[0] = Action(PlugInKind::ExportRecords);
  slot.actions[0].file = "CURRENTFILENAMEONLY-copy.csv";
  slot.actions[1] = Action(PlugInKind::SaveCurrentFile);
  // The save gives the open database the name Parts-2.PDB. Loading Parts.PDB afterwards therefore
  // adds a second window, which becomes the active one.
  slot.actions[1].file = "CURRENTFILENAMEONLY-2.PDB";
  slot.actions[2] = Action(PlugInKind::LoadFile);
  slot.actions[2].file = folder.File("Parts.PDB");
  runner.RunPlugIn(slot);
  EXPECT_EQ(host.saved, std::vector<std::string>{folder.File("Parts-2.PDB")});
  ASSERT_EQ(host.windows.size(), 2u);
  EXPECT_EQ(host.windows.back()->GetFileName(), folder.File("Parts.PDB"));
}

// The save dialog of a Save action is cancelled: nothing is saved and the database keeps
// its file, so that File > Save still works.
TEST_F(PlugInRunnerTest, ASaveWhoseDialogWasCancelledIsSkipped) {
  const std::string path = OpenParts("Parts.PDB");
  PlugInSlot slot;
  slot.actions[0] = Action(PlugInKind::SaveCurrentFile);
  slot.actions[0].file = "BROWSESAVEFILENAME";
  // A cancelled dialog turns the macro into empty text, which leaves no name to save under.
  // Passing it on would set an empty file name on the database.
  prompts.files = {std::nullopt};
  runner.RunPlugIn(slot);
  EXPECT_TRUE(host.saved.empty());
  EXPECT_EQ(host.windows.front()->GetFileName(), path);
}

TEST_F(PlugInRunnerTest, ReloadReadsTheFileAgainAndLaterActionsUseIt) {
  const std::string path = OpenParts("Parts.PDB");
  // A weak pointer watches the database without keeping it alive, so the test can see whether
  // anything still holds the old one after the reload.
  std::weak_ptr<CorvellaPDB> before = host.windows.front();
  host.windows.front()->DeleteRecord(0);  // a change the reload throws away
  PlugInSlot slot;
  slot.actions[0] = Action(PlugInKind::ReloadFile);
  slot.actions[1] = Action(PlugInKind::ExportRecords);
  // The reload leaves the path of the database as the previous file name, so this becomes
  // "Parts.PDB.csv".
  slot.actions[1].file = "PREVIOUSACTIONFILENAME.csv";
  runner.RunPlugIn(slot);
  EXPECT_EQ(host.closes, 1);
  ASSERT_EQ(host.windows.size(), 1u);
  EXPECT_TRUE(before.expired());
  // "bolt" was deleted in memory only, so its return shows that the records came from the file.
  // The export below then has to use the new database, not the closed one.
  EXPECT_EQ(test::NamesIn(*host.windows.front()),
            (std::vector<std::string>{"bolt", "nut", "washer"}));
  EXPECT_EQ(folder.Read("Parts.PDB.csv"), "bolt\r\nnut\r\nwasher\r\n");
}

TEST_F(PlugInRunnerTest, CloseLeavesLaterActionsWithoutDatabase) {
  OpenParts("Parts.PDB");
  PlugInSlot slot;
  // After this the host has no active database. The export is passed over, and the second close
  // finds no window and must do no harm.
  slot.actions[0] = Action(PlugInKind::CloseFile);
  slot.actions[1] = Action(PlugInKind::ExportRecords);
  slot.actions[1].file = folder.File("closed.csv");
  slot.actions[2] = Action(PlugInKind::CloseFile);
  runner.RunPlugIn(slot);
  EXPECT_TRUE(host.windows.empty());
  EXPECT_FALSE(fs::exists(folder.File("closed.csv")));
}

TEST_F(PlugInRunnerTest, LoadWithoutFreeSlotSaysSo) {
  // Twenty empty databases take up every place. The file to load does not exist either, yet the
  // only message is about the places, so a free one is looked for before the file is opened.
  for (int i = 0; i < 20; ++i) host.windows.push_back(std::make_shared<CorvellaPDB>());
  PlugInSlot slot;
  slot.actions[0] = Action(PlugInKind::LoadFile);
  slot.actions[0].file = folder.File("a.PDB");
  runner.RunPlugIn(slot);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"There are too many databases already open."});
}

}  // namespace
}  // namespace corvella
