// Copy and paste between the grid and a spreadsheet: Ctrl+C puts the selected rows on the
// clipboard as tab-separated text and as an HTML table; Ctrl+V adds the rows of the
// clipboard as new records, by the CSV import's rules, in one step that Ctrl+Z takes back.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/RecordTableModel.h"

namespace corvella::test {
namespace {

// Drives the grid by key presses and compares the clipboard and the records afterwards. The tests
// that start with OpenBirds share its two records and the focus it leaves on the grid, since Press
// sends its key to the focused widget. The test of the right to add builds a protected database
// instead and triggers the paste action itself, without the keyboard. Records are read from the
// view's Database, so the checks see it in memory, not the file.
class SpreadsheetClipboardTest : public FrameFixture {
 protected:
  TDBListView* OpenBirds() {
    path = files.Write("Birds.PDB", "Birds", [](CorvellaPDB& database) {
      DefineFields(database, {{0, FieldType::Text, "Name", 60},
                              {1, FieldType::Integer, "Seen", 30},
                              {2, FieldType::CheckBox, "Ringed", 20},
                              {3, FieldType::Unique, "Number", 30},
                              {4, FieldType::Note, "Notes", 60}});
      // The numbers below are given as text, so the counter is set by hand past them: 3 makes
      // 100000003 the next number handed out.
      database.Master().uniqueCounter = 3;
      AddTestRecord(database, {{0, "Robin"}, {1, "3"}, {2, "1"}, {3, "100000001"}});
      // Robin has no note and Wren no check mark, which the copy shows as an empty cell and as 0;
      // the comma and the line break test the quoting.
      AddTestRecord(database, {{0, "Wren, small"}, {1, "12"}, {3, "100000002"}, {4, "two\nlines"}});
    });
    TDBListView* view = Open(path);
    frame->resize(1000, 700);
    frame->show();
    frame->activateWindow();
    // Key presses need a focused widget, and Qt has none while no window of the program is active,
    // so the wait comes before setFocus.
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    view->Grid()->setFocus();
    return view;
  }
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }
  static void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
  }

  std::string path;
};

TEST_F(SpreadsheetClipboardTest, CtrlCPutsTheRowsAsTextAndAsAnHtmlTable) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // The line break makes the note a quoted cell; the comma needs no quotes, as the tab is what
  // separates here.
  EXPECT_EQ(data->text().toStdString(),
            "Name\tSeen\tRinged\tNumber\tNotes\n"
            "Robin\t3\t1\t100000001\t\n"
            "Wren, small\t12\t0\t100000002\t\"two\nlines\"\n");
  ASSERT_TRUE(data->hasHtml());
  const std::string html = data->html().toStdString();
  EXPECT_NE(html.find("<tr><th>Name</th><th>Seen</th><th>Ringed</th><th>Number</th><th>Notes</th>"
                      "</tr>"),
            std::string::npos)
      << html;
  // In the HTML the same line break becomes a br element and nothing is quoted.
  EXPECT_NE(html.find("<tr><td>Wren, small</td><td>12</td><td>0</td><td>100000002</td>"
                      "<td>two<br>lines</td></tr>"),
            std::string::npos)
      << html;
}

TEST_F(SpreadsheetClipboardTest, CtrlVAddsTheRowsInOneStepThatCtrlZTakesBack) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  CorvellaPDB& database = *view->Database;
  // As a text editor holds them: a line of names in another order, a quoted comma, a row
  // copied with the number of a record that has it already.
  SetClipboardText(
      "Seen,Name,Number\n"
      "7,\"Kite, red\",100000001\n"
      "\n"
      "9,Heron,\n");
  Press(Qt::Key_V, Qt::ControlModifier);
  // Two records were there and two lines hold values; the line of names and the blank line add
  // nothing.
  ASSERT_EQ(database.GetRecordCount(), 4);
  EXPECT_EQ(NamesIn(database), (std::vector<std::string>{"Robin", "Wren, small", "Kite, red", "Heron"}));
  EXPECT_EQ(TextsOf(database, 1), (std::vector<std::string>{"3", "12", "7", "9"}));
  // New records get new numbers.
  EXPECT_EQ(TextsOf(database, 3),
            (std::vector<std::string>{"100000001", "100000002", "100000003", "100000004"}));
  EXPECT_EQ(view->StatusText(0).toStdString(), "Records added: 2");
  EXPECT_EQ(view->Model()->rowCount(), 4);
  // Sent by hand, as opening the menu would send it, so that the Undo caption is up to date before
  // it is read.
  frame->Actions().EditMenu->aboutToShow();
  EXPECT_EQ(frame->Actions().EditUndo->text().toStdString(), "&Undo Paste");

  // One press must take back both rows; the counter below still stands at 5, from 3 plus the two
  // numbers used.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NamesIn(database), (std::vector<std::string>{"Robin", "Wren, small"}));
  // The numbers handed out stay handed out: the counter is not the one saved.
  EXPECT_EQ(database.Master().uniqueCounter, 5u);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(SpreadsheetClipboardTest, RowsCopiedFromTheGridComeBackAsNewRecords) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  CorvellaPDB& database = *view->Database;
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  Press(Qt::Key_V, Qt::ControlModifier);
  // Four and not more: the line of names that was copied along picks the columns and is no record.
  ASSERT_EQ(database.GetRecordCount(), 4);
  EXPECT_EQ(NamesIn(database),
            (std::vector<std::string>{"Robin", "Wren, small", "Robin", "Wren, small"}));
  EXPECT_EQ(TextsOf(database, 4), (std::vector<std::string>{"", "two\nlines", "", "two\nlines"}));
  EXPECT_EQ(TextsOf(database, 2), (std::vector<std::string>{"1", "0", "1", "0"}));
}

TEST_F(SpreadsheetClipboardTest, AWebPagesTableIsReadCellByCell) {
  TDBListView* view = OpenBirds();
  ASSERT_NE(view, nullptr);
  auto* data = new QMimeData;
  data->setHtml(
      "<html><body><p>Birds seen</p><table><thead><tr><th>Name</th><th>Seen</th></tr></thead>"
      "<tbody><tr><td><b>Gr&uuml;nfink</b>  &amp; co</td><td> 4 </td></tr>"
      "<tr><td>Star<br>(two lines)</td><td>&#56;</td></tr></tbody></table></body></html>");
  // The plain text has lost the columns, so the expected records can come only from the HTML.
  data->setText("Name Seen Grünfink & co 4");
  // The clipboard takes ownership of data, so the test must not delete it.
  QGuiApplication::clipboard()->setMimeData(data);
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(NamesIn(*view->Database), (std::vector<std::string>{"Robin", "Wren, small",
                                                                "Gr\xFCnfink & co",
                                                                "Star\n(two lines)"}));
  // The spaces around 4 are dropped, and character 56 is the digit 8.
  EXPECT_EQ(TextsOf(*view->Database, 1), (std::vector<std::string>{"3", "12", "4", "8"}));
}

TEST_F(SpreadsheetClipboardTest, APasteIsRefusedWithoutTheRightToAddRecords) {
  path = files.Write("Birds.PDB", "Birds", [](CorvellaPDB& database) {
    DefineFields(database, {{0, FieldType::Text, "Name", 60}});
    AddTestRecord(database, {{0, "Robin"}});
    database.SetAccessLevel(AccessAction::AddRecords, AccessLevel::PasswordRequired);
    database.Master().SetPassword("pw");
  });
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  SetClipboardText("Kite\nHeron\nSwift\n");
  // Asked once for all the rows; a wrong password and then a cancel: nothing is added.
  prompts.passwords = {std::string("wrong"), std::nullopt};
  frame->Actions().EditPaste->trigger();
  EXPECT_EQ(NamesIn(*view->Database), std::vector<std::string>{"Robin"});
  // One form for the wrong password and one for the cancel.
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::Password).size(), 2u);
  // With the password, all of them in one go.
  prompts.passwords = {std::string("pw")};
  frame->Actions().EditPaste->trigger();
  EXPECT_EQ(NamesIn(*view->Database),
            (std::vector<std::string>{"Robin", "Kite", "Heron", "Swift"}));
  // The count runs on: the two forms from before and a single one for three rows.
  EXPECT_EQ(prompts.Of(PromptRecord::Kind::Password).size(), 3u);
}

}  // namespace
}  // namespace corvella::test
