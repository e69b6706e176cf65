/*
 * Checks that preferences turn into the expected text, come back from it unchanged, and survive
 * odd or damaged input. PreferencesWriter::Format makes the text and PreferencesReader::Read takes
 * it from a stream; PreferencesFile wraps both for a file on disk and supplies the defaults.
 * Defaults have to be set before a read, because they stand in for whatever the text does not
 * mention. The fixture holds the settings being filled and a folder that is made and removed
 * around each test. Date, time and number forms travel in a FormatSettings beside the Preferences,
 * so they are compared separately.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/PreferencesFile.h"
#include "app/PreferencesReader.h"
#include "app/PreferencesWriter.h"
#include "support/PipeFeeder.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparisons rely on. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream closes on return, so the text is on hand for the next
// read.
void WriteAll(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

class PreferencesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process: other builds may run the same tests at the same time.
    folder_ = fs::temp_directory_path() / ("corvella-prefs-" + std::to_string(::getpid()));
    // Process numbers are used again, so a run that broke off may have left a folder of the same
    // name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Reads `text` the way start-up does: defaults first, then the file.
  void ReadText(const std::string& text, ScreenSettings screen = ScreenSettings::Apply) {
    // The reset leaves the window, the history and the dialog settings alone. A test can therefore
    // set those before calling this and see whether the text changed them.
    PreferencesFile::ResetPreferences(prefs_, formats_);
    std::istringstream in(text);
    PreferencesReader::Read(in, prefs_, formats_, screen);
  }

  fs::path folder_;
  Preferences prefs_;
  FormatSettings formats_;
};

// The order of the lines is part of the expectation. History entries count from 0 but plug-ins
// from 1, so "#1" is plugIns[0]. Options that are off, such as AUTO SAVE FILES, have no line at
// all, while the reminder is on and has one.
const char* const kDefaultFile =
    "[Preferences]\n"
    "CSV SEPARATOR=,\n"
    "DATE FORMAT=0\n"
    "TIME FORMAT=0\n"
    "NUMERIC FORMAT=0\n"
    "EXPORT LINKED AS=LINKINGVALUE\n"
    "UNDO MEMORY MB=256\n"
    "[Screen Settings]\n"
    "MAIN FORM TOP {0} LEFT {0} HEIGHT {480} WIDTH {640}\n"
    "[To .CSV Settings]\n"
    "USE QUOTES=FALSE\n"
    "FIELD NAMES=FALSE\n"
    "WITHIN FILTERS=FALSE\n"
    "EXPORT USING=FIELDORDER\n"
    "CSV ENCODING=Windows-1252\n"
    "[To .PDB Settings]\n"
    "INPUT CSV=\n"
    "DATABASE NAME=\n"
    "HAS NAMES=TRUE\n"
    "IMPORT USING=FIELDORDER\n"
    "REMIND ON INSTALL\n"
    "HISTORY FILE #0=\n"
    "HISTORY FILE #1=\n"
    "HISTORY FILE #2=\n"
    "HISTORY FILE #3=\n"
    "HISTORY FILE #4=\n"
    "FONT NAME=Sans Serif\n"
    "FONT STYLE=\n"
    "FONT SIZE=10\n"
    "PLUGIN NAME #1=\n"
    "PLUGIN ACTION1 #1=DO NOTHING\n"
    "PLUGIN ACTION2 #1=DO NOTHING\n"
    "PLUGIN ACTION3 #1=DO NOTHING\n"
    "PLUGIN NAME #2=\n"
    "PLUGIN ACTION1 #2=DO NOTHING\n"
    "PLUGIN ACTION2 #2=DO NOTHING\n"
    "PLUGIN ACTION3 #2=DO NOTHING\n"
    "PLUGIN NAME #3=\n"
    "PLUGIN ACTION1 #3=DO NOTHING\n"
    "PLUGIN ACTION2 #3=DO NOTHING\n"
    "PLUGIN ACTION3 #3=DO NOTHING\n"
    "PLUGIN NAME #4=\n"
    "PLUGIN ACTION1 #4=DO NOTHING\n"
    "PLUGIN ACTION2 #4=DO NOTHING\n"
    "PLUGIN ACTION3 #4=DO NOTHING\n";

std::string DefaultFile() {
  return kDefaultFile;
}

TEST_F(PreferencesFileTest, DefaultsAreWrittenByteForByte) {
  EXPECT_EQ(PreferencesWriter::Format(Preferences(), FormatSettings(), "\n"), DefaultFile());
}

// A new preferences file holds no plug-in (none opens a web address of the maker's); a file
// written before keeps the plug-ins its user has, such a one included.
TEST_F(PreferencesFileTest, ANewFileHasNoPlugInsAndAnOldOneKeepsItsOwn) {
  for (const PlugInSlot& slot : Preferences().plugIns) {
    EXPECT_TRUE(slot.name.empty());
    for (const PlugInAction& action : slot.actions) EXPECT_EQ(action.kind, PlugInKind::DoNothing);
  }
  // The first pair of braces holds the command and the second the parameters, empty here. The
  // command is kept as plain text whatever it names.
  ReadText(
      "PLUGIN NAME #1=Download FREE Applets\n"
      "PLUGIN ACTION1 #1=RUN EXTERNAL {http://www.corvella.com/applets} {}\n");
  EXPECT_EQ(prefs_.plugIns[0].name, "Download FREE Applets");
  EXPECT_EQ(prefs_.plugIns[0].actions[0].kind, PlugInKind::RunExternal);
  EXPECT_EQ(prefs_.plugIns[0].actions[0].command, "http://www.corvella.com/applets");
}

TEST_F(PreferencesFileTest, DefaultsWrittenAndReadBackAreEqual) {
  const fs::path file = folder_ / "sub" / "CV.INI";  // the folder is created
  ASSERT_TRUE(PreferencesFile::WritePreferences(Preferences(), FormatSettings(), file));
  EXPECT_EQ(ReadAll(file), DefaultFile());

  // Values away from the defaults, so that the equality below is the work of the reset and the
  // read and not of an untouched object.
  prefs_.csvSeparator = ';';
  prefs_.plugIns[2].name = "changed";
  formats_.dateFormat = 3;
  PreferencesFile::ResetPreferences(prefs_, formats_);
  EXPECT_TRUE(PreferencesFile::ReadPreferences(prefs_, formats_, ScreenSettings::Apply, file));
  Preferences expected;
  expected.window.hasGeometry = true;  // the file always holds the frame's place
  EXPECT_EQ(prefs_, expected);
  EXPECT_EQ(formats_.dateFormat, 0);
  EXPECT_EQ(formats_.timeFormat, 0);
  EXPECT_FALSE(formats_.decimalComma);
}

TEST_F(PreferencesFileTest, EverySettingSurvivesARoundTrip) {
  // A value that differs from its default shows up when the writer drops it or the reader misses
  // it: 40 megabytes, for instance, would come back as 256.
  Preferences written;
  written.csvSeparator = '\t';
  written.exportLinkedAs = 1;
  written.minimizeToTray = written.autoInstall = written.autoSaveFiles = true;
  written.remindOnInstall = false;
  written.undoMemoryMegabytes = 40;
  written.gridFont = GridFont{"Liberation Mono", 13, true, true, true, true};
  written.exportDialog = CsvExportDialogSettings{true, true, true, 1};
  written.importDialog = CsvImportDialogSettings{"/data/in.csv", "Parts", true, 1};
  written.window = WindowPlacement{false, 11, 22, 333, 444, true};
  // The gap at index 1 must stay: entries keep their numbers and do not move up to fill it.
  written.history = {"/a/one.pdb", "", "/b/three.pdb", "/c/four.pdb", "/d/five.pdb"};
  PlugInSlot& slot = written.plugIns[1];
  slot.name = "Round trip";
  slot.actions[0] = PlugInAction{PlugInKind::ExportRecords, true, true, true, true,
                                 CsvImportMode::NewDatabase, "", "", "/tmp/out.csv"};
  slot.actions[1] = PlugInAction{PlugInKind::ImportRecords, true, false, false, false,
                                 CsvImportMode::AppendRecords, "", "", "/tmp/in.csv"};
  slot.actions[2] = PlugInAction{PlugInKind::SaveCurrentFile, false, false, false, false,
                                 CsvImportMode::NewDatabase, "", "", "/tmp/copy.pdb"};
  written.plugIns[2].actions[0].kind = PlugInKind::LoadFile;
  written.plugIns[2].actions[0].file = "/tmp/load.pdb";
  written.plugIns[2].actions[1].kind = PlugInKind::ReloadFile;
  written.plugIns[2].actions[2].kind = PlugInKind::CloseFile;
  written.plugIns[3].actions[0].kind = PlugInKind::RunExternal;
  written.plugIns[3].actions[0].command = "sort";
  // The inner braces test that the parameters end at the matching brace and not at the first
  // closing one. The macro word is stored as it stands and not expanded.
  written.plugIns[3].actions[0].parameters = "-o {x} PREVIOUSACTIONFILENAME";
  FormatSettings writtenFormats;
  writtenFormats.dateFormat = 6;
  writtenFormats.timeFormat = 4;
  writtenFormats.decimalComma = true;

  const fs::path file = folder_ / "CV.INI";
  ASSERT_TRUE(PreferencesFile::WritePreferences(written, writtenFormats, file));
  PreferencesFile::ResetPreferences(prefs_, formats_);
  PreferencesFile::ReadPreferences(prefs_, formats_, ScreenSettings::Apply, file);
  EXPECT_EQ(prefs_, written);
  EXPECT_EQ(formats_.dateFormat, 6);
  EXPECT_EQ(formats_.timeFormat, 4);
  EXPECT_TRUE(formats_.decimalComma);
}

TEST_F(PreferencesFileTest, MaximizedWindowIsWrittenAsOneWord) {
  Preferences p;
  p.window.maximized = true;
  // The carriage returns check two things at once: the writer uses the line end it is given, and
  // the reader copes with it.
  const std::string text = PreferencesWriter::Format(p, FormatSettings(), "\r\n");
  // The search text spans the heading and the line after it, so a position line between them would
  // fail the test.
  EXPECT_NE(text.find("[Screen Settings]\r\nMAIN FORM MAXIMIZED\r\n"), std::string::npos);
  ReadText(text);
  EXPECT_TRUE(prefs_.window.maximized);
}

// A file written by hand: odd letter case, keys hidden inside other values.
const char* const kHandWrittenFile =
    "[preferences]\n"
    "csv separator=;\r\n"
    "Date Format=6\n"
    "time format=1\n"
    "Numeric Format=1\n"
    "export linked as=ShowValueFrom\n"
    "main form top {10} left {20} height {5} width {800}\n"
    "use quotes=true\n"
    "Field Names=False\n"
    "within filters=yes\n"
    "export using=PhysicalOrder\n"
    "input csv=C:\\Data\\In.csv\n"
    "database name=My Parts\n"
    "has names=nope\n"
    "import using=fieldorder\n"
    "Don't Remind On Install\n"
    "font name=DejaVu Sans\n"
    "font size=12\n"
    "font style=italic underline\n"
    "font style=bold\n"
    "history file #0=/home/u/FONT SIZE=/db.pdb\n"
    "history file #1=/home/u/one.pdb\n"
    "history file #7=/home/u/seven.pdb\n"
    "auto save files\n"
    "plugin name #0=Zeroth is first\n"
    "plugin name #4=Fourth\n"
    "PLUGIN ACTION1 #2=IMPORT FIELDNAMES APPENDING {/data/EXPORT list.csv} \n"
    "plugin action2 #3=reload file\n"
    "PLUGIN ACTION4 #1=CLOSE FILE\n"
    "PLUGIN ACTION3 #5=CLOSE FILE\n"
    "PLUGIN ACTION1 #0=load new file {/x/y.pdb}\n"
    "PLUGIN ACTION3 #1=RUN EXTERNAL {tool {a} b} {--in {x}}\n"
    "PLUGIN ACTION2 #1=SOMETHING NEW {ignored}\n"
    "PLUGIN ACTION2 #4=IMPORT NEW DATABASE PHYSICAL ORDER {/i.csv} \n"
    "PLUGIN ACTION3 #4=SAVE CURRENT FILE {/s.pdb\n"
    "PLUGIN NAME=no slot number\n"
    "nothing to see here\n";

// Keys are found in any letter case and anywhere in a line, and a line can therefore be claimed by
// a key that appears inside its value. The checks below follow which key wins and what a later
// line does to an earlier one.
TEST_F(PreferencesFileTest, HandWrittenFileReadsKeysAnywhereInTheLine) {
  ReadText(kHandWrittenFile);
  EXPECT_EQ(prefs_.csvSeparator, ';');
  EXPECT_EQ(formats_.dateFormat, 6);
  EXPECT_EQ(formats_.timeFormat, 1);
  EXPECT_TRUE(formats_.decimalComma);
  EXPECT_EQ(prefs_.exportLinkedAs, 1);
  // The height of 5 comes back as the default 480, though the round trip keeps a height of 333;
  // the other three numbers are taken as written.
  EXPECT_EQ(prefs_.window, (WindowPlacement{false, 10, 20, 480, 800, true}));
  // Only "False" switches an option off here: "yes" counts as true, and so does "nope" for the
  // import dialog's HAS NAMES.
  EXPECT_EQ(prefs_.exportDialog, (CsvExportDialogSettings{true, false, true, 1}));
  EXPECT_EQ(prefs_.importDialog,
            (CsvImportDialogSettings{"C:\\Data\\In.csv", "My Parts", true, 0}));
  // "Don't Remind On Install" also contains the positive wording, so the negative form has to win.
  EXPECT_FALSE(prefs_.remindOnInstall);
  // The history line names a folder "FONT SIZE=": it is read as the font size.
  EXPECT_EQ(prefs_.gridFont, (GridFont{"DejaVu Sans", 0, true, true, false, true}));
  // The line went to the font size alone, so its history entry stays empty. What follows FONT
  // SIZE= there is /db.pdb, not a number, which turns the 12 read earlier into 0. The two FONT
  // STYLE lines, in contrast, add up.
  EXPECT_EQ(prefs_.history[0], "");
  EXPECT_EQ(prefs_.history[1], "/home/u/one.pdb");
  EXPECT_TRUE(prefs_.autoSaveFiles);
  EXPECT_FALSE(prefs_.minimizeToTray);
  EXPECT_FALSE(prefs_.autoInstall);

  const PlugInSlots& plugIns = prefs_.plugIns;
  // Numbers 0 and 1 both lead to the first slot. The later PLUGIN NAME= line without a number does
  // not overwrite this name.
  EXPECT_EQ(plugIns[0].name, "Zeroth is first");
  EXPECT_EQ(plugIns[3].name, "Fourth");
  // Slot 1: action 1 from "#0"; action 2 unknown text left as it was (default); action 3
  // keeps its inner braces; the ACTION4 line is ignored.
  EXPECT_EQ(plugIns[0].actions[0].kind, PlugInKind::LoadFile);
  EXPECT_EQ(plugIns[0].actions[0].file, "/x/y.pdb");
  EXPECT_EQ(plugIns[0].actions[1], PlugInAction());
  EXPECT_EQ(plugIns[0].actions[2].kind, PlugInKind::RunExternal);
  // The text between the outer braces is taken whole; stopping at the first closing brace would
  // give "tool {a".
  EXPECT_EQ(plugIns[0].actions[2].command, "tool {a} b");
  EXPECT_EQ(plugIns[0].actions[2].parameters, "--in {x}");
  // "EXPORT " in the import file's name makes it an export action.
  const PlugInAction& hijacked = plugIns[1].actions[0];
  // The whole line is searched for the action's word, file name included, and export wins over
  // import. FIELDNAMES and the path are still read from the same line.
  EXPECT_EQ(hijacked.kind, PlugInKind::ExportRecords);
  EXPECT_TRUE(hijacked.fieldNames);
  EXPECT_FALSE(hijacked.physicalOrder);
  EXPECT_EQ(hijacked.file, "/data/EXPORT list.csv");
  EXPECT_EQ(plugIns[2].actions[1].kind, PlugInKind::ReloadFile);
  const PlugInAction& import = plugIns[3].actions[1];
  EXPECT_EQ(import.kind, PlugInKind::ImportRecords);
  EXPECT_EQ(import.importMode, CsvImportMode::NewDatabase);
  EXPECT_TRUE(import.physicalOrder);
  EXPECT_EQ(import.file, "/i.csv");
  EXPECT_EQ(plugIns[3].actions[2].kind, PlugInKind::SaveCurrentFile);
  EXPECT_EQ(plugIns[3].actions[2].file, "/s.pdb");  // unclosed brace runs to the line end
}

struct SeparatorCase {
  const char* name;
  // A std::string and not a character pointer, because one case has a zero byte in the middle,
  // where a pointer's text would end.
  std::string file;
  char expected;
};

// Joins the folder and settings of the fixture to the parameter; each case runs on a fresh object.
class SeparatorTest : public PreferencesFileTest,
                      public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(SeparatorTest, ReadsFirstCharacterOrComma) {
  // The reset inside puts the comma in place, which is what the case without any line expects to
  // find.
  ReadText(GetParam().file);
  EXPECT_EQ(prefs_.csvSeparator, GetParam().expected) << GetParam().name;
}

// The length 16 is 14 characters of key and equals sign, the zero byte and the line break; without
// it the string would stop before the zero. A zero byte is no usable separator and gives the
// comma, as an empty value does. Of "|x" only the first character counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeparatorTest,
    ::testing::Values(SeparatorCase{"empty", "CSV SEPARATOR=\n", ','},
                      SeparatorCase{"semicolon", "CSV SEPARATOR=;\n", ';'},
                      SeparatorCase{"tab", "CSV SEPARATOR=\t\n", '\t'},
                      SeparatorCase{"pipe", "csv separator=|x\n", '|'},
                      SeparatorCase{"nul byte", std::string("CSV SEPARATOR=\0\n", 16), ','},
                      SeparatorCase{"no equals sign", "CSV SEPARATOR;\n", ','},
                      SeparatorCase{"no line", "", ','}));

struct WindowCase {
  const char* line;
  // Skip makes the reader pass over the frame's line, so the placement set beforehand must
  // survive.
  ScreenSettings screen;
  WindowPlacement expected;
};

class WindowLineTest : public PreferencesFileTest,
                       public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowLineTest, PlacesFrame) {
  // Set before the read, which works because the reset does not touch the window. The unusual
  // numbers tell "left alone" from "set to the default".
  prefs_.window = WindowPlacement{false, 1, 2, 300, 400};
  ReadText(GetParam().line, GetParam().screen);
  EXPECT_EQ(prefs_.window, GetParam().expected) << GetParam().line;
}

// Numbers missing from a MAIN FORM line become 0, 0, 480 and 640, not what the window had before.
// A negative top is kept. The maximized line changes the flag only, so the old 1, 2, 300, 400
// remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowLineTest,
    ::testing::Values(
        WindowCase{"MAIN FORM TOP {10} LEFT {20} HEIGHT {5} WIDTH {800}\n", ScreenSettings::Apply,
                   WindowPlacement{false, 10, 20, 480, 800, true}},
        WindowCase{"MAIN FORM TOP {10} LEFT {20} HEIGHT {5} WIDTH {800}\n", ScreenSettings::Skip,
                   WindowPlacement{false, 1, 2, 300, 400}},
        WindowCase{"main form maximized\n", ScreenSettings::Apply,
                   WindowPlacement{true, 1, 2, 300, 400}},
        WindowCase{"MAIN FORM TOP {-5} LEFT {7}\n", ScreenSettings::Apply,
                   WindowPlacement{false, -5, 7, 480, 640, true}},
        WindowCase{"MAIN FORM\n", ScreenSettings::Apply,
                   WindowPlacement{false, 0, 0, 480, 640, true}}));

TEST_F(PreferencesFileTest, LongLinesAreReadInPiecesOf1023Characters) {
  // The second piece of the long line is a line of its own.
  ReadText(std::string(1023, 'x') + "AUTO SAVE FILES\n" + std::string(1023, 'y') +
           "\nAUTOINSTALL TO USER\n" + std::string(1022, 'z') + "MINIMIZE TO SYSTEM TRAY\n");
  EXPECT_TRUE(prefs_.autoSaveFiles);
  // The line break comes right after a full piece here; it must not cost the line that follows.
  EXPECT_TRUE(prefs_.autoInstall);
  EXPECT_FALSE(prefs_.minimizeToTray);  // split across two pieces: neither holds the key
}

TEST_F(PreferencesFileTest, OptionBoxesFollowTheFileAlone) {
  // All three start switched on, so an option without a line has to be switched off by the reader
  // itself.
  prefs_.minimizeToTray = prefs_.autoInstall = prefs_.autoSaveFiles = true;
  std::istringstream in("MINIMIZE TO SYSTEM TRAY\n");
  PreferencesReader::Read(in, prefs_, formats_, ScreenSettings::Skip);  // no reset first
  EXPECT_TRUE(prefs_.minimizeToTray);
  EXPECT_FALSE(prefs_.autoInstall);
  EXPECT_FALSE(prefs_.autoSaveFiles);
}

TEST_F(PreferencesFileTest, RemindOnInstallStaysOnWithoutTheNegativeLine) {
  // These words also occur in the line that turns the reminder off, and must not be taken for it.
  ReadText("REMIND ON INSTALL\n");
  EXPECT_TRUE(prefs_.remindOnInstall);
}

TEST_F(PreferencesFileTest, FormatCodesTheListsDoNotOfferBecomeZero) {
  // All three are proper numbers, so it is the range that rules them out: -1 and -3 lie below it
  // and 9 above. The round trip shows that date code 6 and time code 4 are kept.
  ReadText("DATE FORMAT=-1\nTIME FORMAT=9\nNUMERIC FORMAT=-3\n");
  EXPECT_EQ(formats_.dateFormat, 0);
  EXPECT_EQ(formats_.timeFormat, 0);
  EXPECT_FALSE(formats_.decimalComma);
}

TEST_F(PreferencesFileTest, UndoMemoryReadsAsMegabytesAndNonsenseAsTheDefault) {
  // Zero is a valid amount and not the same as an unreadable one. The highest accepted value lies
  // somewhere from 1048576 up to below 99999999; beyond it the default of 256 applies, and the
  // number is not cut down to the limit.
  const struct {
    const char* line;
    int megabytes;
  } cases[] = {
      {"UNDO MEMORY MB=64", 64},        {"undo memory mb=0", 0},
      {"UNDO MEMORY MB=-3", 256},       {"UNDO MEMORY MB=lots", 256},
      {"UNDO MEMORY MB=", 256},         {"UNDO MEMORY MB=99999999", 256},
      {"UNDO MEMORY MB=1048576", 1048576},
  };
  for (const auto& c : cases) {
    // No case expects 7, so a value left over from before the read would be noticed.
    prefs_.undoMemoryMegabytes = 7;
    ReadText(std::string(c.line) + "\n");
    EXPECT_EQ(prefs_.undoMemoryMegabytes, c.megabytes) << c.line;
  }
}

TEST_F(PreferencesFileTest, MissingFileLeavesDefaults) {
  prefs_.csvSeparator = '\0';
  prefs_.minimizeToTray = true;
  PreferencesFile::ResetPreferences(prefs_, formats_);
  // A missing file is reported as false, and the settings stay as the reset left them.
  EXPECT_FALSE(PreferencesFile::ReadPreferences(prefs_, formats_, ScreenSettings::Apply,
                                                folder_ / "absent.ini"));
  EXPECT_EQ(prefs_, Preferences());
}

// A pipe or a device in the preferences file's place is not read (the start would wait for
// a writer, or read for ever): the defaults hold.
TEST_F(PreferencesFileTest, APipeOrADeviceInItsPlaceLeavesDefaults) {
  const std::filesystem::path pipe = folder_ / "pipe.ini";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::filesystem::path device = folder_ / "device.ini";
  // Through a link, so the check has to look at what the link leads to. The device gives zero
  // bytes without end and never a line break.
  std::filesystem::create_symlink("/dev/zero", device);
  for (const std::filesystem::path& file : {pipe, device}) {
    SCOPED_TRACE(file);
    PreferencesFile::ResetPreferences(prefs_, formats_);
    // The pipe is offered a valid line with a semicolon, so reading it would show up in the
    // comparison with the defaults.
    test::PipeFeeder feeder(pipe.string(), "CSV SEPARATOR=;\r\n");
    EXPECT_FALSE(PreferencesFile::ReadPreferences(prefs_, formats_, ScreenSettings::Apply, file));
    EXPECT_EQ(prefs_, Preferences());
  }
}

TEST_F(PreferencesFileTest, ResetLeavesDialogStateHistoryAndWindowAlone) {
  // Each value is moved off its default first, in both groups: those the reset must keep and those
  // it must restore.
  prefs_.history[2] = "/keep.pdb";
  prefs_.window.top = 99;
  prefs_.exportDialog.useQuotes = true;
  prefs_.importDialog.databaseName = "keep";
  prefs_.gridFont.bold = true;
  prefs_.plugIns[0].name.clear();
  formats_.decimalComma = true;
  PreferencesFile::ResetPreferences(prefs_, formats_);
  EXPECT_EQ(prefs_.history[2], "/keep.pdb");
  EXPECT_EQ(prefs_.window.top, 99);
  EXPECT_TRUE(prefs_.exportDialog.useQuotes);
  EXPECT_EQ(prefs_.importDialog.databaseName, "keep");
  // From here on come the settings that the reset does restore: the font, the plug-ins and the
  // number form.
  EXPECT_FALSE(prefs_.gridFont.bold);
  EXPECT_EQ(prefs_.plugIns, DefaultPlugIns());
  EXPECT_FALSE(formats_.decimalComma);
}

TEST_F(PreferencesFileTest, StoredTextsCannotStartLinesOfTheirOwn) {
  Preferences written;
  // If the break were written as it is, the rest would become a line of its own and switch on
  // automatic saving. The next value tries the same with a carriage return.
  written.history[0] = "/tmp/a.pdb\nAUTO SAVE FILES";
  written.importDialog.databaseName = "x\rMINIMIZE TO SYSTEM TRAY";
  // No break is needed here: past 1023 characters the reader starts a new piece, and the key in it
  // would count.
  written.history[1] = std::string(1100, 'h') + "AUTOINSTALL TO USER";
  written.plugIns[1].name = std::string(300, 'n');
  const std::string text = PreferencesWriter::Format(written, FormatSettings(), "\n");
  ReadText(text);
  EXPECT_FALSE(prefs_.autoSaveFiles);
  EXPECT_FALSE(prefs_.minimizeToTray);
  EXPECT_FALSE(prefs_.autoInstall);
  EXPECT_EQ(prefs_.history[0], "/tmp/a.pdb");
  EXPECT_EQ(prefs_.importDialog.databaseName, "x");
  // The limit covers the whole line, key included: 1023 less the 16 characters of "HISTORY FILE
  // #1=" leaves 1007.
  EXPECT_EQ(prefs_.history[1].size(), 1023u - std::string("HISTORY FILE #1=").size());
  EXPECT_EQ(prefs_.plugIns[1].name.size(), PlugInSlot::kMaxName);
}

TEST_F(PreferencesFileTest, FailedWriteLeavesEverythingAsItWas) {
  // The target is a folder: the rename fails after the temporary file was written.
  const fs::path file = folder_ / "CV.INI";
  fs::create_directory(file);
  // The content proves afterwards that the folder was neither emptied nor replaced.
  WriteAll(file / "inside", "kept");
  EXPECT_FALSE(PreferencesFile::WritePreferences(Preferences(), FormatSettings(), file));
  EXPECT_EQ(ReadAll(file / "inside"), "kept");
  // One entry means that only CV.INI is left and the temporary file was cleared away after the
  // failure.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

  // A different failure: the parent is a plain file, so no folder can be made there to write into.
  WriteAll(folder_ / "plain", "a file, not a folder");
  EXPECT_FALSE(PreferencesFile::WritePreferences(Preferences(), FormatSettings(),
                                                 folder_ / "plain" / "CV.INI"));
}

TEST_F(PreferencesFileTest, WriteReplacesTheOldFile) {
  const fs::path file = folder_ / "CV.INI";
  WriteAll(file, "old contents\n");
  ASSERT_TRUE(PreferencesFile::WritePreferences(Preferences(), FormatSettings(), file));
  EXPECT_EQ(ReadAll(file), DefaultFile());
  // The temporary file took the place of the old one, and nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(PreferencesFileTest, DefaultPathIsInTheSettingsFolder) {
  // Points the settings folder into the test's own, so that the calls without a path below do not
  // touch the user's preferences.
  setenv("CORVELLA_HOME", (folder_ / "home").c_str(), 1);
  EXPECT_EQ(PreferencesFile::DefaultPath(), folder_ / "home" / "CV.INI");
  Preferences written;
  written.csvSeparator = '|';
  FormatSettings& process = FormatSettings::Process();
  // A copy, while process refers to the one object shared by the whole program. It is put back at
  // the end, or later tests in this process would see date code 5. The checks in between do not
  // stop the test when they fail, so the restoring lines are reached.
  const FormatSettings saved = process;
  process.dateFormat = 5;
  EXPECT_TRUE(PreferencesFile::WritePreferences(written));
  EXPECT_TRUE(fs::exists(folder_ / "home" / "CV.INI"));
  // Without a FormatSettings argument the reset works on the shared object. It sets the date code
  // to 0, so the 5 found after the read can only come from the file.
  PreferencesFile::ResetPreferences(prefs_);
  EXPECT_EQ(process.dateFormat, 0);
  EXPECT_TRUE(PreferencesFile::ReadPreferences(prefs_, ScreenSettings::Skip));
  EXPECT_EQ(prefs_.csvSeparator, '|');
  EXPECT_EQ(process.dateFormat, 5);  // reading sets the process-wide text forms
  process = saved;
  unsetenv("CORVELLA_HOME");
}

}  // namespace
}  // namespace corvella
