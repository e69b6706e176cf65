// File > Export to an SQLite database and a JSON file, and File > Import of a table of an
// SQLite database, through the real dialogs.
#include <sqlite3.h>

#include <QLineEdit>
#include <QListWidget>
#include <filesystem>

#include <QAction>
#include <fstream>

#include "FrameFixture.h"
#include "frame/ExchangeCommands.h"
#include "frame/FrameActions.h"
#include "exchange/SqliteExport.h"
#include "support/TestDatabases.h"
#include "views/ChoiceDialog.h"
#include "views/RecordTableModel.h"
#include "views/TImportSelectFile.h"
#include "views/TSelectTableForm.h"

namespace corvella::test {
namespace {

// Runs exports and imports through the frame's Exchange commands while prepared answers stand in
// for the user. Choose and ImportFile each build one dialog step, and dialogs.steps must list them
// in the order the command opens its dialogs; prompts.files and prompts.answers serve the save
// dialog and the questions. These lists are filled before the command is called, since the checks
// follow directly after it returns. RunSql makes the SQLite files to import and WriteBirds the
// database to export or append to.
DialogScript::Step Choose(int choice) {
  return DialogScript::For<ChoiceDialog>([choice](ChoiceDialog& dialog) {
    dialog.SetChoice(choice);
    return static_cast<int>(QDialog::Accepted);
  });
}

DialogScript::Step ImportFile(const std::string& file, const std::string& databaseName) {
  // The strings are captured by copy because the step runs later, when the command opens the
  // dialog.
  return DialogScript::For<TImportSelectFile>([=](TImportSelectFile& dialog) {
    dialog.CSVFileName->setText(QString::fromStdString(file));
    dialog.DatabaseName->setText(QString::fromStdString(databaseName));
    dialog.ToPDBButtonClick();
    // The button's own handler decides the result, so it is passed on as it stands and not taken
    // for accepted.
    return dialog.result();
  });
}

void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // sqlite3_exec runs the statements of sql one after another and stops at the first that fails,
  // so one string can build several tables.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

class SqliteJsonExchangeTest : public FrameFixture {
 protected:
  std::string WriteBirds() {
    return files.Write("Birds.PDB", "Birds", [](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name", 60},
                              {1, FieldType::Integer, "Seen", 30},
                              {2, FieldType::Image, "Picture", 30}});
      AddTestRecord(database, {{0, "Robin"}, {1, "3"}});
      // The name is stored with one byte for its second vowel, FC; the JSON export must turn it
      // into the two UTF-8 bytes C3 BC.
      AddTestRecord(database, {{0, "Gr\xFCnfink"}, {1, "12"}});
    });
  }
};

TEST_F(SqliteJsonExchangeTest, ExportToSqliteWritesTheDatabaseThatComesBack) {
  const std::string path = WriteBirds();
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  const std::string output = files.PathOf("Birds.sqlite");
  dialogs.steps = {Choose(TExportOutputForm::Sqlite)};
  prompts.files = {output};
  frame->Exchange().FileExportExecute();
  ASSERT_EQ(prompts.Messages(), std::vector<std::string>{"SQLite Database Created."});
  EXPECT_EQ(prompts.shown.back().title, "UPDATE");
  // The save dialog offered the database's name with the SQLite extension.
  const auto files_ = prompts.Of(PromptRecord::Kind::File);
  ASSERT_EQ(files_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(files_[0].file.presetName).filename(), "Birds.sqlite");

  // Back through File > Import, into a new database (the file's only table).
  prompts.shown.clear();
  frame->SetDatabaseActions(false);
  // With a database open, File > Import first asks for a choice, where 0 leads to a new database;
  // the file form comes second.
  dialogs.steps = {Choose(0), ImportFile(output, "Birds again")};
  frame->Exchange().FileImportExecute();
  TDBListView* back = frame->ActiveListViewOnly();
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back, view);
  EXPECT_EQ(NamesIn(*back->Database), (std::vector<std::string>{"Robin", "Gr\xFCnfink"}));
  EXPECT_EQ(back->Database->GetDatabaseName(), "Birds again");
  for (int record = 0; record < 2; ++record) {
    // Compares the raw record bytes, so values that only look alike as text would fail.
    EXPECT_TRUE(std::ranges::equal(back->Database->GetRecordData(record),
                                   view->Database->GetRecordData(record)));
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(SqliteJsonExchangeTest, ExportToJsonAsksAboutThePictures) {
  ASSERT_NE(Open(WriteBirds()), nullptr);
  const std::string output = files.PathOf("Birds.json");
  dialogs.steps = {Choose(TExportOutputForm::Json)};
  prompts.files = {output};
  // The question comes although neither record holds a picture.
  prompts.answers = {Answer::No};
  frame->Exchange().FileExportExecute();
  ASSERT_EQ(prompts.Questions(),
            std::vector<std::string>{"Write the pictures into the JSON file, as Base64 PNG texts?"});
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"JSON File Created."});
  // With No, the Picture field is left out altogether, and the integers stand without quotes.
  EXPECT_EQ(ReadFileBytes(output),
            "[\n  {\"Name\": \"Robin\", \"Seen\": 3},\n  {\"Name\": \"Gr\xC3\xBCnfink\", \"Seen\": 12}\n]\n");
}

TEST_F(SqliteJsonExchangeTest, ImportAsksWhichTableOfSeveral) {
  const std::string file = files.PathOf("zoo.db");
  RunSql(file, "CREATE TABLE animals (name TEXT, legs INTEGER); CREATE TABLE birds (name TEXT, "
               "seen DATE); INSERT INTO birds VALUES ('Kite', '2024-03-01'), ('Swift', NULL);"
               "INSERT INTO animals VALUES ('Cat', 4)");
  std::vector<std::string> offered;
  // No database is open yet, so no choice step comes first; the table form follows the file form.
  dialogs.steps = {ImportFile(file, "Zoo birds"),
                   DialogScript::For<TSelectTableForm>([&](TSelectTableForm& form) {
                     for (int row = 0; row < form.Tables->count(); ++row)
                       offered.push_back(form.Tables->item(row)->text().toStdString());
                     EXPECT_EQ(form.Table(), "animals");  // the first is offered
                     form.SelectTable("birds");
                     return static_cast<int>(QDialog::Accepted);
                   })};
  frame->Exchange().FileImportExecute();
  EXPECT_EQ(offered, (std::vector<std::string>{"animals", "birds"}));
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  // Swift has NULL for its date and still becomes a record.
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Kite", "Swift"}));
  // The column is declared DATE and arrives as a Date field, not as text.
  EXPECT_EQ(view->Database->Field(1).type, FieldType::Date);
  EXPECT_EQ(view->Database->GetDatabaseName(), "Zoo birds");
  EXPECT_TRUE(frame->Actions().FileSave->isEnabled());

  // Cancelled, the table choice imports nothing.
  const int open = OpenCount();
  // Zoo birds is open by now, so the choice step is needed in front.
  dialogs.steps = {Choose(0), ImportFile(file, "Zoo"), DialogScript::For<TSelectTableForm>(
                                                           [](TSelectTableForm&) {
                                                             return static_cast<int>(QDialog::Rejected);
                                                           })};
  frame->Exchange().FileImportExecute();
  EXPECT_EQ(OpenCount(), open);
}

TEST_F(SqliteJsonExchangeTest, RowsOfATableAreAppendedToTheOpenDatabase) {
  TDBListView* view = Open(WriteBirds());
  ASSERT_NE(view, nullptr);
  const std::string file = files.PathOf("more.sqlite");
  RunSql(file, "CREATE TABLE more (seen INTEGER, name TEXT); INSERT INTO more VALUES (5, 'Kite')");
  // The database name stays empty because the rows go into the open database.
  dialogs.steps = {Choose(static_cast<int>(CsvImportMode::AppendRecords)), ImportFile(file, "")};
  frame->Exchange().FileImportExecute();
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Robin", "Gr\xFCnfink", "Kite"}));
  // The table's columns stand in the other order and in small letters, yet 5 lands in Seen and
  // Kite in Name.
  EXPECT_EQ(TextsOf(*view->Database, 1), (std::vector<std::string>{"3", "12", "5"}));
  EXPECT_EQ(view->Model()->rowCount(), 3);
}

TEST_F(SqliteJsonExchangeTest, ADroppedSqliteFileIsImported) {
  const std::string file = files.PathOf("dropped.sqlite");
  RunSql(file, "CREATE TABLE t (name TEXT); INSERT INTO t VALUES ('Heron')");
  // A dropped file goes straight to the file form, with no choice before it, even when a database
  // is open, as in the second drop below.
  dialogs.steps = {ImportFile(file, "Dropped")};
  frame->Exchange().FilesDropped({file});
  TDBListView* view = frame->ActiveListViewOnly();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(NamesIn(*view->Database), std::vector<std::string>{"Heron"});
  // A damaged one says so and opens nothing.
  const std::string damaged = files.PathOf("damaged.db");
  std::string bytes = ReadFileBytes(file);
  // Half the bytes keep SQLite's header at the start but cut off what follows.
  bytes.resize(bytes.size() / 2);
  std::filesystem::remove(damaged);
  {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the import reads them.
    std::ofstream(damaged, std::ios::binary) << bytes;
  }
  const int open = OpenCount();
  dialogs.steps = {ImportFile(damaged, "Damaged")};
  frame->Exchange().FilesDropped({damaged});
  EXPECT_EQ(OpenCount(), open);
  // Guards the index below, and shows that the damage is reported once.
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_TRUE(prompts.Messages()[0].starts_with("The SQLite database " + damaged + " is damaged"))
      << prompts.Messages()[0];
}

}  // namespace
}  // namespace corvella::test
