/*
 * Expands macro words in plug-in texts and checks three results: the returned text, the
 * previous-file string passed by reference, and the file dialogs that were asked for. The prompts
 * object takes the user's place: a test puts its picks into files before the call and reads the
 * dialogs back through Of afterwards. The database and the prompts belong to the fixture, so each
 * test starts with its own pair, while several calls within one test share them and whatever an
 * earlier call left there.
 */
#include <gtest/gtest.h>

#include "app/PlugInMacros.h"
#include "support/ScriptedPrompts.h"

namespace corvella {
namespace {

using test::PromptRecord;
using test::ScriptedPrompts;

struct MacroCase {
  const char* name;
  std::string text;
  // When false, ExpandMacros gets a null database and the database macros must stay as they are.
  bool withDatabase;
  // An empty optional stands for a dialog the user cancels.
  std::vector<std::optional<std::string>> browsed;  // the files picked, in dialog order
  std::string expected;
  // Each case starts with prev.csv, so that value here means the call must leave the string alone.
  std::string previousAfter;
  // Counted apart from the text, because asking twice for two occurrences could still give the
  // right text.
  int dialogs;
};

class PlugInMacrosTest : public ::testing::Test {
 protected:
  PlugInMacrosTest() {
    database.InitDefaultHeader("Parts");
    database.SetFileName("/data/stock/Parts.PDB");
  }
  CorvellaPDB database;
  ScriptedPrompts prompts;
};

TEST_F(PlugInMacrosTest, ReplacesEachMacroByItsRule) {
  // Order matters in two cases. CURRENTFILENAME is the beginning of CURRENTFILENAMEONLY, so trying
  // the short word first would give /data/stock/Parts.PDBONLY.csv. With both browse macros the
  // open dialog comes first even when the save macro stands first in the text: picks /o and /s
  // give "/s</o", and the later pick, /s, becomes the previous file.
  const MacroCase cases[] = {
      {"database name", "n=DATABASENAME", true, {}, "n=Parts", "prev.csv", 0},
      {"full path", "CURRENTFILENAME", true, {}, "/data/stock/Parts.PDB", "prev.csv", 0},
      {"path without extension before the full path",
       "CURRENTFILENAMEONLY.csv CURRENTFILENAME",
       true,
       {},
       "/data/stock/Parts.csv /data/stock/Parts.PDB",
       "prev.csv",
       0},
      {"every occurrence", "DATABASENAME-DATABASENAME", true, {}, "Parts-Parts", "prev.csv", 0},
      {"previous file", "in PREVIOUSACTIONFILENAME", false, {}, "in prev.csv", "prev.csv", 0},
      {"lower case left alone",
       "databasename currentfilename",
       true,
       {},
       "databasename currentfilename",
       "prev.csv",
       0},
      {"database macros stay without a database",
       "DATABASENAME CURRENTFILENAMEONLY CURRENTFILENAME",
       false,
       {},
       "DATABASENAME CURRENTFILENAMEONLY CURRENTFILENAME",
       "prev.csv",
       0},
      {"open dialog", "BROWSEOPENFILENAME", true, {"/in/a.csv"}, "/in/a.csv", "/in/a.csv", 1},
      {"save dialog",
       "-o BROWSESAVEFILENAME",
       true,
       {"/out/b.csv"},
       "-o /out/b.csv",
       "/out/b.csv",
       1},
      {"one dialog for two occurrences",
       "BROWSEOPENFILENAME+BROWSEOPENFILENAME",
       true,
       {"/x"},
       "/x+/x",
       "/x",
       1},
      {"previous file is the one before the dialog",
       "BROWSEOPENFILENAME PREVIOUSACTIONFILENAME",
       true,
       {"/new.csv"},
       "/new.csv prev.csv",
       "/new.csv",
       1},
      {"cancelled browse becomes nothing",
       "a BROWSEOPENFILENAME b",
       true,
       {std::nullopt},
       "a  b",
       "prev.csv",
       1},
      {"open then save dialog",
       "BROWSESAVEFILENAME<BROWSEOPENFILENAME",
       true,
       {"/o", "/s"},
       "/s</o",
       "/s",
       2},
      {"replacement not searched again",
       "PREVIOUSACTIONFILENAME",
       true,
       {},
       "prev.csv",
       "prev.csv",
       0},
  };
  for (const MacroCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompts outlive one pass of the loop; without this the dialog count would include those
    // of earlier cases.
    prompts.shown.clear();
    prompts.files.assign(c.browsed.begin(), c.browsed.end());
    // Set anew for each case, since a successful browse overwrites it.
    std::string previous = "prev.csv";
    EXPECT_EQ(
        PlugInMacros::ExpandMacros(c.text, c.withDatabase ? &database : nullptr, previous, prompts),
        c.expected);
    EXPECT_EQ(previous, c.previousAfter);
    EXPECT_EQ(static_cast<int>(prompts.Of(PromptRecord::Kind::File).size()), c.dialogs);
  }
}

// Both inserted values are macro words themselves. A second pass over the result would replace the
// name CURRENTFILENAME with the database's path.
TEST_F(PlugInMacrosTest, ReplacementTextIsNeverSearchedForMacros) {
  database.InitDefaultHeader("CURRENTFILENAME");
  std::string previous = "DATABASENAME";
  EXPECT_EQ(PlugInMacros::ExpandMacros("DATABASENAME|PREVIOUSACTIONFILENAME", &database, previous,
                                       prompts),
            "CURRENTFILENAME|DATABASENAME");
  // A cancelled browse joins no two halves into a new macro word.
  prompts.files = {std::nullopt};
  // Removing the middle word leaves CURRENT and FILENAME side by side. A database is passed, so a
  // new search would have found something to replace.
  EXPECT_EQ(
      PlugInMacros::ExpandMacros("CURRENTBROWSEOPENFILENAMEFILENAME", &database, previous, prompts),
      "CURRENTFILENAME");
}

TEST_F(PlugInMacrosTest, BrowseDialogsOfferTheFileKinds) {
  prompts.files = {"/a", "/b"};
  std::string previous;
  // The browse macros need no database, hence the null pointer.
  PlugInMacros::ExpandMacros("BROWSEOPENFILENAME BROWSESAVEFILENAME", nullptr, previous, prompts);
  auto dialogs = prompts.Of(PromptRecord::Kind::File);
  // Stops the test here on a wrong count, because the lines below index both entries.
  ASSERT_EQ(dialogs.size(), 2u);
  for (const PromptRecord& dialog : dialogs) {
    EXPECT_EQ(dialog.file.filter,
              "All Files (*.*)|*.*|CSV Files (*.CSV)|*.CSV|PDB Files (*.PDB)|*.PDB");
  }
  EXPECT_EQ(dialogs[0].file.mode, FileDialogRequest::Mode::Open);
  EXPECT_FALSE(dialogs[0].file.promptOverwrite);
  EXPECT_EQ(dialogs[1].file.mode, FileDialogRequest::Mode::Save);
  EXPECT_TRUE(dialogs[1].file.promptOverwrite);
}

TEST_F(PlugInMacrosTest, KeepsTheMacroWhenItsReplacementWouldPassTheLimit) {
  // Of the 1,024 characters allowed, this value leaves 24 for the rest, so the padding alone
  // decides whether it fits.
  std::string previous(1000, 'p');
  const std::string padding(20, '.');
  // 20 + 22 characters become 1020: within the limit.
  EXPECT_EQ(
      PlugInMacros::ExpandMacros(padding + "PREVIOUSACTIONFILENAME", nullptr, previous, prompts),
      padding + previous);
  // 30 + 22 would become 1030: the macro stays, the shorter one beside it is replaced.
  const std::string longer(30, '.');
  // Passing over one macro does not end the expansion: DATABASENAME after it still becomes Parts.
  EXPECT_EQ(PlugInMacros::ExpandMacros(longer + "PREVIOUSACTIONFILENAME DATABASENAME", &database,
                                       previous, prompts),
            longer + "PREVIOUSACTIONFILENAME Parts");
  // A text is cut to 1,024 characters before anything is replaced.
  std::string nothing;
  EXPECT_EQ(PlugInMacros::ExpandMacros(std::string(1100, 'x'), nullptr, nothing, prompts).size(),
            PlugInMacros::kMaxText);
}

// The command is the system's text: a stored name goes in as UTF-8, a path as its bytes.
TEST_F(PlugInMacrosTest, ANameWithAccentsGoesIntoTheCommandAsTheSystemWritesIt) {
  database.InitDefaultHeader("V\xF6gel");
  // The literal is split before the e because a hex escape would take that letter as another
  // digit. The byte FF can never occur in UTF-8, so its survival shows that the path is not
  // converted, while the single byte F6 of the name becomes C3 B6.
  database.SetFileName("/data/Gr\xC3\xB6\xC3\x9F" "e \xFF.PDB");
  std::string previous;
  EXPECT_EQ(PlugInMacros::ExpandMacros("DATABASENAME CURRENTFILENAME", &database, previous, prompts),
            "V\xC3\xB6gel /data/Gr\xC3\xB6\xC3\x9F" "e \xFF.PDB");
}

// Only the part from the last dot goes, so a.b.PDB keeps a.b, and a dot in a folder's name does
// not count.
TEST_F(PlugInMacrosTest, PathWithoutExtension) {
  EXPECT_EQ(PlugInMacros::PathWithoutExtension("/d/Parts.PDB"), "/d/Parts");
  EXPECT_EQ(PlugInMacros::PathWithoutExtension("/d.x/Parts"), "/d.x/Parts");
  EXPECT_EQ(PlugInMacros::PathWithoutExtension("/d/a.b.PDB"), "/d/a.b");
}

}  // namespace
}  // namespace corvella
