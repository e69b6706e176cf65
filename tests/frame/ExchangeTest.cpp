// The frame's Export and Import commands and files dropped on it, driven through the real
// dialogs.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FrameFixture.h"
#include "frame/ExchangeCommands.h"
#include "frame/FrameActions.h"
#include "views/ChoiceDialog.h"
#include "views/FileNameExtension.h"
#include "views/RecordTableModel.h"
#include "views/TExportDatabase.h"
#include "views/THtmlSettingsDialog.h"
#include "views/TImportSelectFile.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

// Binary mode keeps "\r\n" as it was written, so tests can compare line ends exactly. A file that
// cannot be opened gives an empty string, which then shows up as a failed comparison.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is in the file before the frame reads it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A step that picks an entry of the choice dialog by index and accepts it. For exports 0 is CSV, 1
// the workbook, 2 the document, 3 the page and 4 XML; for imports 1 replaces the records and 2
// appends to them.
DialogScript::Step Choose(int choice) {
  return DialogScript::For<ChoiceDialog>([choice](ChoiceDialog& dialog) {
    EXPECT_EQ(dialog.Choice(), 0);  // made anew, on its first choice
    dialog.SetChoice(choice);
    return static_cast<int>(QDialog::Accepted);
  });
}

// Fills the import file dialog and presses its Import button.
DialogScript::Step ImportFile(std::string csv, std::string databaseName, bool* nameVisible) {
  // The captures are copies because the step runs later, when the dialog is shown, and the
  // parameters are gone by then. nameVisible is copied as a pointer: it may be null, and otherwise
  // its target must live until the import has run.
  return DialogScript::For<TImportSelectFile>([=](TImportSelectFile& dialog) {
    if (nameVisible) *nameVisible = dialog.DatabaseNameVisible();
    dialog.CSVFileName->setText(QString::fromStdString(csv));
    dialog.DatabaseName->setText(QString::fromStdString(databaseName));
    // Pressing the button may be refused, in which case the dialog's result is still not Accepted.
    // Returning result() instead of a fixed value passes that on to the frame, which then treats
    // the import as cancelled.
    dialog.ToPDBButtonClick();
    return dialog.result();
  });
}

// Gives the text of one field for the listed records, in the order of the list. With a view's
// RowRecords this is the order of its rows, so a test checks what the list shows and not just what
// is stored.
std::vector<std::string> Column(const CorvellaPDB& database, const std::vector<int>& rows,
                                int slot) {
  std::vector<std::string> values;
  for (int record : rows) {
    std::string text;
    database.GetFieldText(record, slot, text);
    values.push_back(text);
  }
  return values;
}

// ---- Export -------------------------------------------------------------------------

TEST_F(FrameFixture, CsvExportThroughTheDialogWritesTheFileAndKeepsTheOptions) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin", "Wren"});
  ASSERT_NE(Open(path), nullptr);
  std::string shownOutput;
  // The steps are set before the command because the dialogs run inside it; they are used up in
  // the order in which the dialogs appear. The output name is read before the click, so it is the
  // one the dialog was preset with.
  dialogs.steps = {Choose(0), DialogScript::For<TExportDatabase>([&](TExportDatabase& dialog) {
                     shownOutput = dialog.OutputFile();
                     EXPECT_FALSE(dialog.FirstRecordFieldNames->isChecked());
                     dialog.FirstRecordFieldNames->setChecked(true);
                     dialog.ToCSVButton->click();
                     return dialog.result();
                   })};
  frame->Exchange().FileExportExecute();

  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TExportOutputForm", "TExportDatabase"}));
  std::string csv = files.PathOf("Birds.CSV");
  EXPECT_EQ(shownOutput, csv);
  // The ticked box puts the field name "Name" on a line above the two records.
  EXPECT_EQ(ReadAll(csv), "Name\r\nRobin\r\nWren\r\n");
  // This has to be an ASSERT: it ends the test before shown.back() is reached on an empty list.
  ASSERT_EQ(prompts.Messages(), std::vector<std::string>{"CSV Document File Created."});
  EXPECT_EQ(prompts.shown.back().title, "UPDATE");
  // A success, told as one.
  EXPECT_EQ(prompts.shown.back().icon, MessageIcon::Information);
  EXPECT_TRUE(settings.exportDialog.firstRecordFieldNames);
}

TEST_F(FrameFixture, CsvExportWritesTheEncodingChosenInTheDialog) {
  // The é is stored as the single byte E9; the file must hold it as the two UTF-8 bytes C3 A9.
  std::string path = files.Write("Birds.PDB", "Birds", {"Caf\xE9"});
  ASSERT_NE(Open(path), nullptr);
  // Set before the export, since the dialog takes its first choice from the settings. Starting
  // from an encoding other than the one picked shows both that it was loaded and that the new one
  // was kept.
  settings.exportDialog.csvEncoding = CsvEncoding::Utf8;
  dialogs.steps = {Choose(0), DialogScript::For<TExportDatabase>([&](TExportDatabase& dialog) {
                     EXPECT_EQ(dialog.CsvEncodingChoice->currentText(), "UTF-8");
                     dialog.CsvEncodingChoice->setCurrentText("UTF-8 with BOM");
                     dialog.ToCSVButton->click();
                     return dialog.result();
                   })};
  frame->Exchange().FileExportExecute();

  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows: in "\xBFCaf" the letters C, a and f would become part of the number. There is no
  // line of field names, as that box is not ticked.
  EXPECT_EQ(ReadAll(files.PathOf("Birds.CSV")),
            "\xEF\xBB\xBF"
            "Caf\xC3\xA9\r\n");
  EXPECT_EQ(settings.exportDialog.csvEncoding, CsvEncoding::Utf8WithBom);
}

TEST_F(FrameFixture, CancelledCsvExportWritesNothingAndKeepsTheOptions) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  dialogs.steps = {Choose(0), DialogScript::For<TExportDatabase>([](TExportDatabase& dialog) {
                     // An option is changed before Cancel so that the test can tell dropped edits
                     // from edits that were not made; the settings must still say false
                     // afterwards.
                     dialog.UseQuotes->setChecked(true);
                     dialog.Cancel->click();
                     return dialog.result();
                   })};
  frame->Exchange().FileExportExecute();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(files.PathOf("Birds.CSV"))));
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_FALSE(settings.exportDialog.useQuotes);
}

TEST_F(FrameFixture, CsvExportThatCannotWriteSaysSo) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  dialogs.steps = {
      Choose(0), DialogScript::For<TExportDatabase>([&](TExportDatabase& dialog) {
        // The folder does not exist, so the file cannot be created. The step returns Accepted
        // without pressing the dialog's button, which makes the export itself meet the bad path.
        dialog.CSVFileName->setText(QString::fromStdString(files.PathOf("missing/folder/out.csv")));
        return static_cast<int>(QDialog::Accepted);
      })};
  frame->Exchange().FileExportExecute();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Error Creating CSV Document File!"});
  EXPECT_EQ(prompts.shown.back().title, "ERROR");
  EXPECT_EQ(prompts.shown.back().icon, MessageIcon::Error);
}

// The CSV export over a file that is there already: the question, then what the answers do.
struct ReplaceCase {
  const char* name;
  std::vector<Answer> answers;                   // to "... already exists.  Overwrite?"
  // Names are relative to the test's folder and made into full paths in the test; an empty
  // optional stands for a cancelled save dialog.
  std::deque<std::optional<std::string>> files;  // the save dialog offered after a No
  const char* keptText;                          // the old file afterwards
  // Null means that nothing was exported, and the test then expects the status "Cancelled" and no
  // message. After a Yes it names the old file itself.
  const char* writtenFile;                       // the file that received the export, if any
};

// FrameFixture is already a test class, so only the parameter interface is added. TestWithParam
// would bring in a second ::testing::Test base.
class CsvExportOverExistingFile : public FrameFixture,
                                  public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(CsvExportOverExistingFile, AsksBeforeReplacingIt) {
  const ReplaceCase& c = GetParam();
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  const std::string csv = files.PathOf("Birds.CSV");
  WriteText(csv, "kept\r\n");
  prompts.answers.assign(c.answers.begin(), c.answers.end());
  for (const auto& file : c.files) {
    // Wrapping the path in std::optional gives both branches of the conditional a common type; a
    // plain string and nullopt have none.
    prompts.files.push_back(file ? std::optional(files.PathOf(*file)) : std::nullopt);
  }
  // Enter in the dialog, with the name it was preset with.
  dialogs.steps = {Choose(0), DialogScript::For<TExportDatabase>([](TExportDatabase& dialog) {
                     dialog.ToCSVButton->click();
                     return dialog.result();
                   })};
  frame->Exchange().FileExportExecute();

  // Must stop the test when no question was asked, since front() needs at least one.
  ASSERT_FALSE(prompts.Questions().empty());
  EXPECT_EQ(prompts.Questions().front(), "File " + csv + " already exists.  Overwrite?");
  EXPECT_EQ(ReadAll(csv), c.keptText);
  if (c.writtenFile) {
    EXPECT_EQ(ReadAll(files.PathOf(c.writtenFile)), "Robin\r\n");
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"CSV Document File Created."});
  } else {
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(frame->FrameStatus(), "Cancelled");
  }
}

// In the second case the No leaves Birds.CSV at "kept\r\n" and the save dialog gives Other.CSV,
// which receives "Robin\r\n". In the third the save dialog is cancelled too, so the old text stays
// and no file is written.
INSTANTIATE_TEST_SUITE_P(
    Frame, CsvExportOverExistingFile,
    ::testing::Values(
        ReplaceCase{"Yes", {Answer::Yes}, {}, "Robin\r\n", "Birds.CSV"},
        ReplaceCase{"NoThenAnotherFile", {Answer::No}, {"Other.CSV"}, "kept\r\n", "Other.CSV"},
        ReplaceCase{"NoThenCancel", {Answer::No}, {std::nullopt}, "kept\r\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameFixture, CsvExportToAFileChosenWithBrowseIsNotAskedAboutTwice) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  const std::string csv = files.PathOf("Chosen.CSV");
  WriteText(csv, "old\r\n");
  prompts.files.push_back(csv);  // the browse dialog, which asked itself
  dialogs.steps = {Choose(0), DialogScript::For<TExportDatabase>([](TExportDatabase& dialog) {
                     dialog.BrowseCSVClick();
                     dialog.ToCSVButton->click();
                     return dialog.result();
                   })};
  frame->Exchange().FileExportExecute();
  // The browse dialog has already asked about replacing, so a second question would be a repeat. A
  // name that was only preset does raise the question, as the cases above expect.
  EXPECT_TRUE(prompts.Questions().empty());
  EXPECT_EQ(ReadAll(csv), "Robin\r\n");
}

TEST_F(FrameFixture, OtherExportsLetTheirFileDialogAskBeforeReplacing) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  for (int choice : {2, 3, 4}) {  // document, page, XML
    // The second step is there for the HTML settings, which only the page shows. Assigning the
    // whole list in each round drops a step that was left over. No file is queued, so the save
    // dialogs end as cancelled and only their requests are looked at.
    dialogs.steps = {Choose(choice), DialogScript::Accept()};
    frame->Exchange().FileExportExecute();
  }
  const auto requests = prompts.Of(Kind::File);
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& request : requests) EXPECT_TRUE(request.file.promptOverwrite);
}

// No database is opened first, and the command must return before even the choice dialog appears.
TEST_F(FrameFixture, ExportDoesNothingWithoutAnActiveDatabase) {
  frame->Exchange().FileExportExecute();
  EXPECT_TRUE(dialogs.shown.empty());
}

struct OfficeCase {
  const char* name;
  int choice;
  const char* extension;
  const char* filter;
  const char* message;
  // Only the beginning of the file is compared. "PK" is how a zip archive starts, and an xlsx
  // workbook is one; "{\rtf1" shows that the .DOC file is in fact rich text.
  const char* contentStart;
};

class OfficeExport : public FrameFixture, public ::testing::WithParamInterface<OfficeCase> {};

TEST_P(OfficeExport, AsksForTheFileWritesItAndSaysSo) {
  const OfficeCase& c = GetParam();
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"})), nullptr);
  std::string output = files.PathOf(std::string("Out.") + c.extension);
  prompts.files.push_back(output);
  dialogs.steps = {Choose(c.choice), DialogScript::Accept()};  // the HTML settings: OK
  frame->Exchange().FileExportExecute();

  auto requests = prompts.Of(Kind::File);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].file.mode, FileDialogRequest::Mode::Save);
  EXPECT_EQ(requests[0].file.defaultExtension, c.extension);
  EXPECT_EQ(requests[0].file.filter, c.filter);
  // The suggestion is the database's own path with its extension exchanged: Birds.PDB gives
  // Birds.xlsx for the workbook, in the same folder.
  EXPECT_EQ(requests[0].file.presetName, files.PathOf(std::string("Birds.") + c.extension));
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{c.message});
  EXPECT_EQ(prompts.shown.back().title, "UPDATE");
  // Searching backwards from position 0 can match only at the very start, so the result is 0 for a
  // file that begins with the text and npos for any other.
  EXPECT_EQ(ReadAll(output).rfind(c.contentStart, 0), 0u) << ReadAll(output).substr(0, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, OfficeExport,
    ::testing::Values(
        OfficeCase{"Workbook", 1, "xlsx", "Excel Workbook (*.XLSX)|*.XLSX|All files (*.*)|*.*",
                   "Export to Excel was successful.", "PK"},
        OfficeCase{"Document", 2, "DOC", "Word files (*.DOC)|*.DOC|All files (*.*)|*.*",
                   "Word Document File Created.", "{\\rtf1"},
        OfficeCase{"Html", 3, "HTM",
                   "HTML files (*.HTM)|*.HTM|HTML files (*.HTML)|*.HTML|All files (*.*)|*.*",
                   "HTML File Created.", "<"},
        OfficeCase{"Xml", 4, "XML", "XML files (*.XML)|*.XML|All files (*.*)|*.*",
                   "XML File Created.", "<?xml version=\"1.0\"?>\r\n<Birds>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameFixture, OfficeExportPresetsTheLastFileAndCancelWritesNothing) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  std::string xml = files.PathOf("Elsewhere.xml");
  prompts.files.push_back(xml);
  // Two exports, each with its own choice, but only one file queued: the XML export takes it and
  // the document's save dialog finds none, which counts as a cancel.
  dialogs.steps = {Choose(4), Choose(2)};
  frame->Exchange().FileExportExecute();
  frame->Exchange().FileExportExecute();  // the document's dialog is cancelled
  auto requests = prompts.Of(Kind::File);
  ASSERT_EQ(requests.size(), 2u);
  // After an export the suggestion follows the file last written and no longer the database:
  // Elsewhere.xml gives Elsewhere.DOC, not Birds.DOC.
  EXPECT_EQ(requests[1].file.presetName, files.PathOf("Elsewhere.DOC"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(files.PathOf("Elsewhere.DOC"))));
  EXPECT_EQ(frame->FrameStatus(), "Cancelled");
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"XML File Created."});
}

TEST_F(FrameFixture, RecordsExportToTextFromTheListOrFromTheEditorsRecord) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren", "Heron"}));
  ASSERT_NE(view, nullptr);
  // A line of 47 hyphens follows each record, the last one included.
  const std::string separator(47, '-');
  prompts.files.push_back(files.PathOf("all.txt"));
  frame->Actions().ActionsExportRecords->trigger();
  ASSERT_EQ(prompts.Of(Kind::File).size(), 1u);
  EXPECT_EQ(prompts.Of(Kind::File)[0].file.presetName, files.PathOf("Birds.TXT"));
  EXPECT_EQ(ReadAll(files.PathOf("all.txt")), "Name: Robin\n" + separator + "\nName: Wren\n" +
                                                  separator + "\nName: Heron\n" + separator + "\n");
  EXPECT_EQ(view->StatusText(0), "Exported OK");

  // From an open record editor: its record alone, the editor closed first.
  view->MakeCurrent(1);
  // Records count from 0, so the editor opens on "Wren". That this one record is exported, not the
  // first or all three, shows that the open editor decides.
  view->OpenEditor();
  ASSERT_NE(frame->ActiveEditor(), nullptr);
  prompts.files.push_back(files.PathOf("one.txt"));
  frame->Actions().ActionsExportRecords->trigger();
  EXPECT_EQ(ReadAll(files.PathOf("one.txt")), "Name: Wren\n" + separator + "\n");
  EXPECT_EQ(frame->ActiveEditor(), nullptr);

  // Cancelled: nothing written; unwritable: said.
  prompts.files.push_back(std::nullopt);
  frame->Actions().ActionsExportRecords->trigger();
  prompts.files.push_back(files.PathOf("missing/out.txt"));
  frame->Actions().ActionsExportRecords->trigger();
  // Four exports ran and only the unwritable one gives a message: the cancelled one is silent, and
  // success is told in the view's status text.
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Error Creating Text File!"});
}

TEST_F(FrameFixture, RecordsExportToTextInTheEncodingChosenForCsv) {
  // "Größe" stored in Windows-1252, written in UTF-8 (octal escapes end after three digits).
  ASSERT_NE(Open(files.Write("Sizes.PDB", "Sizes", {"Gr\366\337e"})), nullptr);
  // The text export has no encoding choice of its own here; it follows the one set for CSV.
  settings.exportDialog.csvEncoding = CsvEncoding::Utf8;
  prompts.files.push_back(files.PathOf("sizes.txt"));
  frame->Actions().ActionsExportRecords->trigger();
  // The ö, stored as \366, becomes \303\266, and the ß, stored as \337, becomes \303\237.
  EXPECT_EQ(ReadAll(files.PathOf("sizes.txt")),
            "Name: Gr\303\266\303\237e\n" + std::string(47, '-') + "\n");
}

TEST_F(FrameFixture, XmlExportThatCannotWriteSaysSo) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  prompts.files.push_back(files.PathOf("missing/out.xml"));
  dialogs.steps = {Choose(4)};
  frame->Exchange().FileExportExecute();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Error creating XML File."});
  EXPECT_EQ(prompts.shown.back().title, "ERROR");
}

TEST_F(FrameFixture, HtmlSettingsReachThePageAndTheirCancelWritesNothing) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  std::string page = files.PathOf("Birds.HTM");
  prompts.files.push_back(page);
  // The first export uses the first two steps and the second one the last Choose(3). That leaves
  // no step for the second settings dialog, which is how it comes to be cancelled.
  dialogs.steps = {Choose(3),
                   DialogScript::For<THtmlSettingsDialog>([](THtmlSettingsDialog& dialog) {
                     EXPECT_EQ(dialog.TableWidth->value(), 100);
                     dialog.Title->setText("Garden birds");
                     return static_cast<int>(QDialog::Accepted);
                   }),
                   Choose(3)};
  frame->Exchange().FileExportExecute();
  EXPECT_NE(ReadAll(page).find("Garden birds"), std::string::npos);
  EXPECT_EQ(frame->Exchange().Html().title, "Garden birds");

  // The page from the first export has to go, or its presence after the second would say nothing
  // about whether that one wrote.
  QFile::remove(QString::fromStdString(page));
  frame->Exchange().FileExportExecute();  // the settings dialog is cancelled this time
  EXPECT_FALSE(QFile::exists(QString::fromStdString(page)));
  // Still the one request of the first export: cancelling the settings ends the export without
  // asking for a file.
  EXPECT_EQ(prompts.Of(Kind::File).size(), 1u);
}

struct ExtensionCase {
  const char* path;
  const char* result;
};

TEST(FileNameExtension, ReplacesOnlyTheFileNamesExtension) {
  // Only a dot after the last separator counts, whether that is "/" or "\". So "/data.v2/Birds"
  // has no extension and gets one added, while "Birds.old.PDB" loses just its last part. A lone
  // dot at the end is replaced, and an empty path gives the bare extension.
  const ExtensionCase cases[] = {
      {"/data/Birds.PDB", "/data/Birds.CSV"},
      {"/data/Birds.old.PDB", "/data/Birds.old.CSV"},
      {"/data.v2/Birds", "/data.v2/Birds.CSV"},
      {"C:\\Data.1\\Birds", "C:\\Data.1\\Birds.CSV"},
      {"Birds.", "Birds.CSV"},
      {"", ".CSV"},
  };
  for (const ExtensionCase& c : cases) EXPECT_EQ(WithExtension(c.path, "CSV"), c.result) << c.path;
}

TEST(FileNameExtension, PortableNamesHoldNothingOtherSystemsRefuse) {
  // Each refused character becomes one underscore, so the eight in the second name give eight.
  // Control characters such as the tab are replaced too, while the byte E9 is kept. Dots and
  // spaces at the end are cut off, and a name with nothing left becomes "_".
  const ExtensionCase cases[] = {
      {"Stock: 2024.PDB", "Stock_ 2024.PDB"},
      {"a/b\\c*d?e\"f<g>h|i.CSV", "a_b_c_d_e_f_g_h_i.CSV"},
      {"Tab\there", "Tab_here"},
      {"Caf\xE9.PDB", "Caf\xE9.PDB"},
      {"Trailing. . ", "Trailing"},
      {"...", "_"},
  };
  for (const ExtensionCase& c : cases) EXPECT_EQ(PortableFileName(c.path), c.result) << c.path;
}

// A database never saved has no folder: its exports are suggested in the documents folder
// until something was written, then in the folder written to; its name is made portable.
TEST_F(FrameFixture, ExportsOfAnUntitledDatabaseAreSuggestedInAFolder) {
  // On Linux, Qt finds the documents folder through these variables: a user-dirs file in the
  // config folder if there is one, otherwise Documents under HOME. Pointing both into the test's
  // folder keeps the machine's own setup out of the result.
  ScopedEnvironment home("HOME", files.PathOf("home"));
  ScopedEnvironment config("XDG_CONFIG_HOME", files.PathOf("home/.config"));
  std::filesystem::create_directories(files.PathOf("home/Documents"));
  TDBListView* view = frame->CreateUntitledView(0);
  ASSERT_NE(view, nullptr);
  // The colon is not allowed in Windows file names; the suggestions below must show "Stock_ 2024"
  // while the database keeps its name.
  view->Database->SetDatabaseName("Stock: 2024");
  frame->ShowListView(*view);

  prompts.files.push_back(files.PathOf("records.txt"));
  frame->Exchange().ActionsExportRecordsExecute();
  ASSERT_EQ(prompts.Of(Kind::File).size(), 1u);
  EXPECT_EQ(prompts.Of(Kind::File)[0].file.presetName,
            files.PathOf("home/Documents/Stock_ 2024.TXT"));

  std::string shownOutput;
  dialogs.steps = {Choose(0), DialogScript::For<TExportDatabase>([&](TExportDatabase& dialog) {
                     shownOutput = dialog.OutputFile();
                     return static_cast<int>(QDialog::Rejected);
                   })};
  frame->Exchange().FileExportExecute();
  // The records went to records.txt in the test's folder, so the suggestion has moved there from
  // home/Documents. The base name still comes from the database, not from "records".
  EXPECT_EQ(shownOutput, files.PathOf("Stock_ 2024.CSV"));
}

// ---- Import -------------------------------------------------------------------------

TEST_F(FrameFixture, ImportWithoutAnOpenDatabaseMakesANewOneInAWindow) {
  std::string csv = files.PathOf("people.csv");
  // The first line becomes the field names and the other two become records, which is why field 1
  // is called "Town" and only two rows are expected.
  WriteText(csv, "Name,Town\r\nAnn,Oslo\r\nBob,Rome\r\n");
  bool nameVisible = false;
  dialogs.steps = {ImportFile(csv, "People", &nameVisible)};
  frame->Exchange().FileImportExecute();

  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TImportSelectFile"});  // no mode choice
  EXPECT_TRUE(nameVisible);
  TDBListView* view = frame->SlotView(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->windowTitle(), "People");
  // The window's title is the name given in the dialog, but no file belongs to the database yet,
  // so it counts as untitled and Save is enabled.
  EXPECT_EQ(view->FileName, "Untitled*");
  EXPECT_EQ(view->Database->Field(1).Name(), "Town");
  EXPECT_EQ(Column(*view->Database, view->RowRecords, 0), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(view->Model()->rowCount(), 2);
  EXPECT_EQ(view->StatusText(0), "OK");
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());
  EXPECT_EQ(settings.importDialog.csvFileName, csv);
  EXPECT_EQ(settings.importDialog.databaseName, "People");
}

struct ModeCase {
  const char* name;
  int mode;
  std::vector<std::string> names;
};

class ImportMode : public FrameFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ImportMode, IntoTheActiveDatabase) {
  const ModeCase& c = GetParam();
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  std::string csv = files.PathOf("more.csv");
  WriteText(csv, "Name\r\nWren\r\nKite\r\n");
  // Starts as true so that the false expected below can only come from the step having run.
  bool nameVisible = true;
  dialogs.steps = {Choose(c.mode), ImportFile(csv, "", &nameVisible)};
  frame->Exchange().FileImportExecute();

  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TImportDataForm", "TImportSelectFile"}));
  EXPECT_FALSE(nameVisible);
  EXPECT_EQ(OpenCount(), 1);
  EXPECT_EQ(Column(*view->Database, view->RowRecords, 0), c.names);
  EXPECT_EQ(view->Model()->rowCount(), static_cast<int>(c.names.size()));
  EXPECT_TRUE(view->Database->IsModified());
}

// Both cases begin with "Robin" in the database and import "Wren" and "Kite". Replacing leaves the
// two new names; appending puts them after the old one.
INSTANTIATE_TEST_SUITE_P(Frame, ImportMode,
                         ::testing::Values(ModeCase{"Replacing", 1, {"Wren", "Kite"}},
                                           ModeCase{"Appending", 2, {"Robin", "Wren", "Kite"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GuardCase {
  const char* name;
  int mode;
  // The one action the database denies; the import must be refused because of this alone.
  AccessAction refused;
};

class ImportGuard : public FrameFixture, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ImportGuard, RefusedAccessImportsNothing) {
  const GuardCase& c = GetParam();
  std::string path = files.Write("Birds.PDB", "Birds", [&](CorvellaPDB& database) {
    database.Field(0).type = FieldType::Text;
    EditBuffer buffer = database.NewEditBuffer();
    buffer.SetText(0, "Robin");
    database.AddRecord(buffer);
    database.SetAccessLevel(c.refused, AccessLevel::NoAccess);
  });
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  // There is no step for the file dialog, and the check on the dialogs shown confirms that the
  // refusal comes before a file is asked for.
  dialogs.steps = {Choose(c.mode)};
  frame->Exchange().FileImportExecute();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TImportDataForm"});
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{
                "Sorry, You do Not have Security Access to Perform this Operation!"});
  EXPECT_EQ(frame->FrameStatus(), "Action Not Allowed");
  EXPECT_EQ(view->Database->GetRecordCount(), 1);
}

// Replacing needs both rights, to delete and to add, so it has a case for each; appending is
// tested without the right to add.
INSTANTIATE_TEST_SUITE_P(
    Frame, ImportGuard,
    ::testing::Values(GuardCase{"AppendWithoutAdding", 2, AccessAction::AddRecords},
                      GuardCase{"ReplaceWithoutDeleting", 1, AccessAction::DeleteRecords},
                      GuardCase{"ReplaceWithoutAdding", 1, AccessAction::AddRecords}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameFixture, ImportDataCancelledImportsNothing) {
  // No step is queued, so the choice dialog ends as cancelled and the record stays as it was.
  TDBListView* view = Open(files.Write("Birds.PDB", "Birds", {"Robin"}));
  frame->Exchange().FileImportExecute();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TImportDataForm"});
  EXPECT_EQ(view->RowRecords.size(), 1u);
  EXPECT_FALSE(view->Database->IsModified());
}

struct RefusalCase {
  const char* name;
  bool fileExists;
  const char* databaseName;
  const char* message;
};

class ImportFileRefusal : public FrameFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ImportFileRefusal, KeepsTheDialogOpenWithTheMessage) {
  const RefusalCase& c = GetParam();
  std::string csv = files.PathOf("people.csv");
  // Each case has exactly one thing wrong: either the name is given but the file is not there, or
  // the file is there but the name is empty. Exactly one message is expected from each.
  if (c.fileExists) WriteText(csv, "Name\r\nAnn\r\n");
  dialogs.steps = {ImportFile(csv, c.databaseName, nullptr)};
  frame->Exchange().FileImportExecute();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{c.message});
  EXPECT_EQ(prompts.shown[0].title, "Error");
  EXPECT_EQ(OpenCount(), 0);
  // The refused button leaves the dialog without an accepted result, and the step passes that on,
  // so the frame reports a cancel.
  EXPECT_EQ(frame->FrameStatus(), "Cancelled");
}

INSTANTIATE_TEST_SUITE_P(
    Frame, ImportFileRefusal,
    ::testing::Values(
        RefusalCase{"NoFile", false, "People", "You must select a valid CSV file name above!"},
        RefusalCase{"NoName", true, "", "You must first enter a database name above!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameFixture, ImportFileDialogBrowsesForACsvFile) {
  TImportSelectFile& dialog = frame->ImportSelectFileDialog();
  dialog.CSVFileName->setText("old.csv");
  prompts.files.push_back(files.PathOf("new.csv"));
  dialog.BrowseCSV2Click();
  // The request is copied out because it is used after the list returned by Of() may be gone.
  // at(0) throws when no dialog was asked for, which fails the test cleanly.
  const FileDialogRequest request = prompts.Of(Kind::File).at(0).file;
  // CSV files first; SQLite databases are imported through the same dialog.
  EXPECT_EQ(request.filter,
            "Comma Separated Value (CSV) Files (*.CSV)|*.CSV|SQLite Databases "
            "(*.SQLITE;*.DB)|*.SQLITE;*.DB|All Files (*.*)|*.*");
  EXPECT_EQ(request.defaultExtension, "CSV");
  EXPECT_EQ(request.presetName, "old.csv");
  EXPECT_EQ(dialog.CsvFile(), files.PathOf("new.csv"));
  EXPECT_EQ(dialog.DatabaseName->maxLength(), 19);
}

// ---- Dropped files ------------------------------------------------------------------

TEST_F(FrameFixture, TwoDroppedFilesAreRefused) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  // Even the same file twice counts as two, and neither is opened.
  frame->Exchange().FilesDropped({path, path});
  ASSERT_EQ(prompts.Messages(), std::vector<std::string>{"Can only accept one file at a time"});
  EXPECT_EQ(prompts.shown[0].title, "");
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(FrameFixture, ADroppedDatabaseOpens) {
  // The lower-case extension is on purpose part of the case: a dropped ".pdb" must be taken as a
  // database as well.
  std::string path = files.Write("Birds.pdb", "Birds", {"Robin"});
  frame->Exchange().FilesDropped({path});
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(frame->SlotView(0)->FileName, path);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FrameFixture, ADroppedCsvFileGoesThroughTheImportDialog) {
  std::string csv = files.PathOf("list.csv");
  WriteText(csv, "Item\r\nTea\r\n");
  bool nameVisible = false;
  std::string shownFile;
  dialogs.steps = {DialogScript::For<TImportSelectFile>([&](TImportSelectFile& dialog) {
    nameVisible = dialog.DatabaseNameVisible();
    // The dropped path is already in the dialog, so this step fills in only the database name
    // before pressing the button.
    shownFile = dialog.CsvFile();
    dialog.DatabaseName->setText("List");
    dialog.ToPDBButtonClick();
    return dialog.result();
  })};
  frame->Exchange().FilesDropped({csv});
  EXPECT_TRUE(nameVisible);
  EXPECT_EQ(shownFile, csv);
  ASSERT_EQ(OpenCount(), 1);
  TDBListView* view = frame->SlotView(0);
  EXPECT_EQ(view->windowTitle(), "List");
  EXPECT_EQ(Column(*view->Database, view->RowRecords, 0), std::vector<std::string>{"Tea"});
}

TEST_F(FrameFixture, TheFrameTakesFilesDroppedOnIt) {
  std::string path = files.Write("Birds.PDB", "Birds", {"Robin"});
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // The event only points to data, which must outlive it. The cast below is needed because QWidget
  // makes event() protected while QObject has it public; the call is virtual and still reaches the
  // frame's handler.
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Straight to the window's handler: without a drag in progress the application would
  // not deliver a drop.
  static_cast<QObject*>(frame.get())->event(&drop);
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(frame->SlotView(0)->FileName, path);
}

TEST_F(FrameFixture, CsvExportDialogBrowsesForTheOutputFile) {
  TExportDatabase& dialog = frame->ExportDatabaseDialog();
  // The path need not exist, as only the suggested name is derived from it here.
  dialog.Load(CsvExportDialogSettings{}, "/data/Birds.PDB");
  EXPECT_EQ(dialog.OutputFile(), "/data/Birds.CSV");
  prompts.files.push_back(files.PathOf("chosen.csv"));
  dialog.BrowseCSVClick();
  const FileDialogRequest request = prompts.Of(Kind::File).at(0).file;
  EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
  EXPECT_EQ(request.filter, "Comma Separated Value (.CSV) File|*.csv|All Files (*.*)|*.*");
  EXPECT_EQ(request.defaultExtension, "CSV");
  EXPECT_EQ(request.presetName, "/data/Birds.CSV");
  // Because the browse dialog asks about replacing by itself, the export can leave out its own
  // question for a name picked there.
  EXPECT_TRUE(request.promptOverwrite);
  EXPECT_EQ(dialog.OutputFile(), files.PathOf("chosen.csv"));
}

TEST_F(FrameFixture, ADropWithAllSlotsTakenIsRefused) {
  // Each file gets its own name, Birds0.PDB, Birds1.PDB and so on, until every slot is in use.
  for (int i = 0; i < TDatabaseListView::kSlotCount; ++i) {
    ASSERT_NE(Open(files.Write("Birds" + std::to_string(i) + ".PDB", "Birds", {"Robin"})), nullptr);
  }
  // list.csv is not created: the refusal must come before the file is looked at or the import
  // dialog is shown.
  frame->Exchange().FilesDropped({files.PathOf("list.csv")});
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"There are too many databases already open."});
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace corvella::test
