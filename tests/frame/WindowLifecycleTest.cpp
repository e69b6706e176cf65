// Closing windows and the frame, saving under other names, and windows that share one
// database: no answer, cancel or failed save loses a window's work or leaves a window
// drawing from a database that is gone.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <filesystem>
#include <numeric>
#include <system_error>

#include "LinkedWindowsFixture.h"
#include "frame/FrameActions.h"
#include "frame/TrayIconController.h"
#include "views/FieldTextBox.h"
#include "views/RecordTableModel.h"
#include "views/TPreferences.h"

namespace corvella::test {
namespace {

using Kind = PromptRecord::Kind;

class WindowLifecycle : public LinkedWindowsFixture {
 protected:
  // Draws every cell the grid shows, as painting the window would.
  static void DrawGrid(TDBListView& view) {
    QAbstractItemModel* model = view.Grid()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        model->data(model->index(row, column), Qt::DisplayRole);
      }
    }
    view.Grid()->viewport()->repaint();
  }
  // Orders: 0 DB Popup "Who" taking the parents' names, a record for each name given.
  std::string WriteOrders(const std::vector<std::string>& names) {
    return files.Write("Orders.PDB", "Orders", [&names](CorvellaPDB& db) {
      DefineField(db, {0, FieldType::DBPopup, "Who"});
      db.Field(0).maxChars = 40;
      db.Field(0).SetOtherDatabaseName("Parents");
      for (const std::string& name : names) AddTestRecord(db, {{0, name}});
    });
  }
  // Every record's bytes, in record order.
  static std::vector<std::vector<std::uint8_t>> RecordBytes(const CorvellaPDB& database) {
    std::vector<std::vector<std::uint8_t>> records;
    for (int record = 0; record < database.GetRecordCount(); ++record) {
      auto bytes = database.GetRecordData(record);
      records.emplace_back(bytes.begin(), bytes.end());
    }
    return records;
  }
  // What a person sees of a window: its records, its grid rows and its buttons.
  struct Seen {
    int records;
    int rows;
    bool modified;
    bool buttons;
    bool operator==(const Seen&) const = default;
  };
  static Seen SeenIn(const TDBListView& view) {
    return {view.Database ? view.Database->GetRecordCount() : -1, view.Grid()->model()->rowCount(),
            view.Database && view.Database->IsModified(), view.Button("NewRecord")->isEnabled()};
  }
};

// Children open in window 1; Parents in window 2, whose editor's Link button opens window 3
// on the children's object, where a child is added.  Exit is answered for one database and
// cancelled for the other: every window stays as it was, and the window that shares its
// database with the linked one keeps drawing from it after the linked one closes.
TEST_F(WindowLifecycle, CancellingExitLeavesEveryWindowAsItWas) {
  int preferencesWritten = 0;
  services.writePreferences = [&] { ++preferencesWritten; };
  MakeFrame();
  TDBListView* kids = Open(children);
  TDBListView* family = Open(parents);
  ASSERT_NE(kids, nullptr);
  ASSERT_NE(family, nullptr);
  TEditRecord* editor = EditRow(*family, 1);
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->SetStoredText("Annie");  // stored when the link is followed
  editor->LinkButtonClick(1);
  TDBListView* linked = Child(family->Slot);
  ASSERT_NE(linked, nullptr);
  ASSERT_EQ(linked->Database, kids->Database);
  linked->NewRecordClick();
  ASSERT_NE(linked->Editor, nullptr);
  linked->Editor->TextMemos[0]->SetStoredText("Eve");
  linked->Editor->OKButtonClick();
  QApplication::processEvents();
  const Seen kidsBefore = SeenIn(*kids);
  const Seen familyBefore = SeenIn(*family);
  const Seen linkedBefore = SeenIn(*linked);
  ASSERT_EQ(kidsBefore.records, 2);
  ASSERT_TRUE(kidsBefore.modified);
  ASSERT_TRUE(familyBefore.modified);

  prompts.answers = {Answer::No, Answer::Cancel};
  frame->Actions().FileExit->trigger();
  QApplication::processEvents();
  EXPECT_EQ(prompts.Questions().size(), 2u);
  EXPECT_EQ(preferencesWritten, 0);
  EXPECT_EQ(OpenCount(), 3);
  EXPECT_EQ(SeenIn(*kids), kidsBefore);
  EXPECT_EQ(SeenIn(*family), familyBefore);
  EXPECT_EQ(SeenIn(*linked), linkedBefore);
  EXPECT_EQ(kids->Database, linked->Database);
  EXPECT_EQ(family->Editor, editor);

  // The linked window lets go of the shared database (asking nothing: window 1 shows it
  // too); window 1 still holds and draws it.
  prompts.answers = {Answer::No};
  frame->CloseListView(*linked);
  QApplication::processEvents();
  DrawGrid(*kids);
  DrawGrid(*family);
  EXPECT_EQ(prompts.Questions().size(), 2u);
  EXPECT_EQ(OpenCount(), 2);
  ASSERT_TRUE(kids->Database);
  EXPECT_EQ(kids->Database->GetRecordCount(), 2);
  frame.reset();  // its hooks refer to this test's variables
}

// Exit answered for each changed database: Yes saves it, No leaves its file; one question for
// a database that two windows show; then the frame closes.
TEST_F(WindowLifecycle, ExitAsksOncePerDatabaseAndSavesWhatWasAnsweredYes) {
  int preferencesWritten = 0;
  services.writePreferences = [&] { ++preferencesWritten; };
  MakeFrame();
  for (Answer childrenAnswer : {Answer::Yes, Answer::No}) {
    SCOPED_TRACE(childrenAnswer == Answer::Yes ? "Yes" : "No");
    SetUp();  // the files as they were
    MakeFrame();
    TDBListView* kids = Open(children);
    TDBListView* family = Open(parents);
    ASSERT_NE(kids, nullptr);
    ASSERT_NE(family, nullptr);
    EditRow(*family, 1)->LinkButtonClick(1);
    TDBListView* linked = Child(family->Slot);
    ASSERT_NE(linked, nullptr);
    linked->NewRecordClick();
    linked->Editor->TextMemos[0]->SetStoredText("Eve");
    // Left open: its typing is asked about, and dropped with the answer No.
    family->Editor->TextMemos[0]->SetStoredText("Ann Lee");
    prompts.shown.clear();
    prompts.answers = {childrenAnswer, Answer::No};
    preferencesWritten = 0;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(prompts.Questions().size(), 2u);
    EXPECT_EQ(preferencesWritten, 1);
    EXPECT_EQ(OpenCount(), 0);
    CorvellaPDB reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(children));
    EXPECT_EQ(reloaded.GetRecordCount(), childrenAnswer == Answer::Yes ? 2 : 1);
    ASSERT_TRUE(reloaded.LoadFromFile(parents));
    std::string name;
    reloaded.GetFieldText(0, 0, name);
    EXPECT_EQ(name, "Ann");
  }
  frame.reset();
}

// An editor holding typing on a database that is not modified otherwise: Exit asks about
// it, and after Cancel the editor is exactly as before (nothing stored, its own Cancel drops
// the typing); answered Yes, the typing is stored and saved.  Closing the window alike.
TEST_F(WindowLifecycle, ACancelledExitOrCloseLeavesEveryEditorAsItWas) {
  for (const char* command : {"Exit", "Close"}) {
    SCOPED_TRACE(command);
    SetUp();  // the files as they were
    MakeFrame();
    TDBListView* family = Open(parents);
    ASSERT_NE(family, nullptr);
    TEditRecord* editor = EditRow(*family, 1);
    ASSERT_NE(editor, nullptr);
    editor->TextMemos[0]->SetStoredText("Ann Lee");
    const std::string file = ReadFileBytes(parents);
    auto close = [&] {
      if (std::string(command) == "Exit") return frame->close();
      Activate(*family);
      frame->Actions().FileClose->trigger();
      return OpenCount() == 0;
    };
    prompts.shown.clear();
    prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(close());
    EXPECT_EQ(prompts.Questions().size(), 1u) << "the typing is asked about";
    ASSERT_EQ(family->Editor, editor);
    EXPECT_FALSE(family->Database->IsModified());
    EXPECT_EQ(editor->TextMemos[0]->StoredText(), "Ann Lee");
    std::string name;
    family->Database->GetFieldText(0, 0, name);
    EXPECT_EQ(name, "Ann") << "nothing was stored";
    EXPECT_EQ(ReadFileBytes(parents), file);

    prompts.answers = {Answer::Yes};
    EXPECT_TRUE(close());
    CorvellaPDB reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(parents));
    reloaded.GetFieldText(0, 0, name);
    EXPECT_EQ(name, "Ann Lee");
  }
  frame.reset();
}

// A save that fails while closing says why, and the window stays open with its records;
// Exit then does not end the program.
TEST_F(WindowLifecycle, ASaveThatFailsWhileClosingSaysWhyAndKeepsTheWindow) {
  int preferencesWritten = 0;
  services.writePreferences = [&] { ++preferencesWritten; };
  MakeFrame();
  std::filesystem::create_directory(files.PathOf("gone"));
  const std::string path = files.Write("gone/Birds.PDB", "Birds", {"Robin", "Wren"});
  TDBListView* view = Open(path);
  ASSERT_NE(view, nullptr);
  view->Database->SetModified(true);
  std::filesystem::remove_all(files.PathOf("gone"));
  const std::string failure =
      "ERROR: Saving Database!\n" + path + ": " + std::generic_category().message(ENOENT);

  prompts.answers = {Answer::Yes};
  frame->CloseListView(*view);
  QApplication::processEvents();
  ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], failure);
  EXPECT_EQ(prompts.Of(Kind::Message)[0].title, "ERROR");
  EXPECT_EQ(prompts.Of(Kind::Message)[0].icon, MessageIcon::Error);
  ASSERT_EQ(frame->SlotView(0), view);
  EXPECT_EQ(view->Database->GetRecordCount(), 2);
  EXPECT_TRUE(view->Database->IsModified());

  prompts.answers = {Answer::Yes};
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(prompts.Messages().back(), failure);
  EXPECT_EQ(preferencesWritten, 0);
  EXPECT_EQ(frame->SlotView(0), view);
  frame.reset();
}

// A window whose editor opened a child window closes: the child stays open as a window of
// its own and no longer completes requests of whichever window takes the slot next.
TEST_F(WindowLifecycle, AChildWindowOutlivingItsParentCompletesNoRequestOfTheNextWindow) {
  const std::string orders = WriteOrders({"Carl"});
  TDBListView* orderWindow = Open(orders);
  ASSERT_NE(orderWindow, nullptr);
  EditRow(*orderWindow, 1)->LinkButtonClick(0);
  QPointer<TDBListView> parentsWindow = Child(orderWindow->Slot);
  ASSERT_NE(parentsWindow, nullptr);
  prompts.answers = {Answer::No};
  frame->CloseListView(*orderWindow);
  QApplication::processEvents();
  ASSERT_EQ(frame->SlotView(0), nullptr);
  EXPECT_EQ(parentsWindow->ParentSlot, -1);
  EXPECT_EQ(parentsWindow->StatusText(2), "");

  // Children take the freed slot; their editor asks for a parent in a window of its own.
  TDBListView* kids = Open(children);
  ASSERT_NE(kids, nullptr);
  ASSERT_EQ(kids->Slot, 0);
  TEditRecord* editor = EditRow(*kids, 1);
  ASSERT_NE(editor, nullptr);
  editor->LinkButtonClick(1);
  ASSERT_NE(Child(kids->Slot), nullptr);
  prompts.shown.clear();
  prompts.answers = {Answer::Yes};
  parentsWindow->GridClickCell(2, 0);  // Bob, in the window the orders had opened
  QApplication::processEvents();
  EXPECT_TRUE(prompts.Questions().empty());
  ASSERT_NE(parentsWindow, nullptr);
  EXPECT_NE(parentsWindow->Editor, nullptr);  // the row opens in the window's own editor
  EXPECT_EQ(editor->Buffer().Number(1), kAnn);
}

// A request ends when the editor that made it closes: a row clicked later in the child
// window fills nothing, not the next record opened, and opens the child's own editor.
TEST_F(WindowLifecycle, APickOrReassignFinishedAfterItsEditorClosedLandsNowhere) {
  const std::string orders = WriteOrders({"Carl", "Dora"});
  struct Case {
    const char* name;
    std::string file;
    int button;  // the requesting field's display position
    int second;  // the row opened after the request
  };
  for (const Case& request : {Case{"pick", orders, 0, 2}, Case{"reassign", children, 1, 1}}) {
    SCOPED_TRACE(request.name);
    TDBListView* view = Open(request.file);
    ASSERT_NE(view, nullptr);
    TEditRecord* editor = EditRow(*view, 1);
    ASSERT_NE(editor, nullptr);
    editor->LinkButtonClick(request.button);
    QPointer<TDBListView> child = Child(view->Slot);
    ASSERT_NE(child, nullptr);
    view->Editor->OKButtonClick();
    QApplication::processEvents();
    const auto before = RecordBytes(*view->Database);

    prompts.shown.clear();
    prompts.answers = {Answer::Yes};
    child->GridClickCell(2, 0);  // Bob
    QApplication::processEvents();
    EXPECT_TRUE(prompts.Questions().empty());
    ASSERT_NE(child->Editor, nullptr);
    child->Editor->CancelButtonClick();
    TEditRecord* next = EditRow(*view, request.second);
    ASSERT_NE(next, nullptr);
    next->OKButtonClick();
    QApplication::processEvents();
    EXPECT_EQ(RecordBytes(*view->Database), before);
    prompts.answers = {Answer::No, Answer::No};
    frame->CloseListView(*child);
    frame->CloseListView(*view);
    QApplication::processEvents();
    ASSERT_EQ(OpenCount(), 0);
  }
}

// Two windows share the children: a link window restricted to Ann's and the whole database.
// Sorting the whole one moves the records under the link window's open editor: its edit
// still lands in its own record, and its grid shows only Ann's children.
TEST_F(WindowLifecycle, EveryWindowOnASharedDatabaseFollowsASortInAnother) {
  children = files.Write("Children.PDB", "Children", [](CorvellaPDB& db) {
    DefineField(db, {0, FieldType::Text, "Name"});
    DefineField(db, {1, FieldType::Linked, "Parent"});
    db.Field(1).SetOtherDatabaseName("Parents");
    db.Field(1).otherField = 1;
    AddTestRecord(db, {{0, "Zed"}, {1, std::to_string(kAnn)}});
    AddTestRecord(db, {{0, "Abe"}, {1, std::to_string(kBob)}});
    AddTestRecord(db, {{0, "Moe"}, {1, std::to_string(kAnn)}});
    AddTestRecord(db, {{0, "Cal"}, {1, std::to_string(kBob)}});
  });
  TDBListView* whole = Open(children);
  TDBListView* family = Open(parents);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(family, nullptr);
  EditRow(*family, 1)->LinkButtonClick(1);  // Ann's children
  TDBListView* linked = Child(family->Slot);
  ASSERT_NE(linked, nullptr);
  ASSERT_EQ(linked->Database, whole->Database);
  EXPECT_EQ(linked->RowRecords, (std::vector<int>{0, 2}));
  TEditRecord* editor = EditRow(*linked, 1);  // Zed
  ASSERT_NE(editor, nullptr);
  editor->TextMemos[0]->SetStoredText("Zoe");

  whole->SelectedField = 0;
  whole->SortForwardClick();  // Abe, Cal, Moe, Zed
  QApplication::processEvents();
  auto names = [](const CorvellaPDB& database, const std::vector<int>& records) {
    std::vector<std::string> shown;
    for (int record : records) shown.push_back(database.CreateEditBuffer(record)->Text(0));
    return shown;
  };
  EXPECT_EQ(names(*linked->Database, linked->RowRecords), (std::vector<std::string>{"Moe", "Zed"}));
  editor->OKButtonClick();
  QApplication::processEvents();
  std::vector<int> all(4);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(names(*whole->Database, all), (std::vector<std::string>{"Abe", "Cal", "Moe", "Zoe"}));
  EXPECT_EQ(names(*whole->Database, whole->RowRecords),
            (std::vector<std::string>{"Abe", "Cal", "Moe", "Zoe"}));
  EXPECT_EQ(names(*linked->Database, linked->RowRecords), (std::vector<std::string>{"Moe", "Zoe"}));
  EXPECT_EQ(linked->Grid()->model()->rowCount(), 2);
  EXPECT_EQ(linked->StatusText(3), "2/4");
}

// Save As onto a file that another window shows is refused, naming that window, so that
// neither window's next save overwrites the other's records; so is Save As in a window whose
// database another window shows, which would rename it behind that window's back.
TEST_F(WindowLifecycle, SaveAsOntoAnotherWindowsFileIsRefused) {
  const std::string a = files.Write("A.PDB", "Apples", {"Cox", "Gala"});
  const std::string b = files.Write("B.PDB", "Birds", {"Wren", "Robin"});
  TDBListView* first = Open(a);
  TDBListView* second = Open(b);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  second->SelectedField = 0;
  second->SortForwardClick();
  ASSERT_TRUE(second->Database->IsModified());

  prompts.files.push_back(b);
  frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
  frame->Files().FileSaveAsExecute();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0],
            "Cannot save as " + b + ": the window \"Birds\" (" + b +
                ") shows that file.  Close that window first, or choose another name.");
  EXPECT_EQ(first->FileName, a);
  EXPECT_EQ(first->Database->GetFileName(), a);
  CorvellaPDB onDisk;
  ASSERT_TRUE(onDisk.LoadFromFile(b));
  EXPECT_EQ(onDisk.GetDatabaseName(), "Birds");

  // Closing B with Yes saves B's records; A, untouched, closes without a question.
  prompts.shown.clear();
  prompts.answers = {Answer::Yes};
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(prompts.Questions().size(), 1u);
  ASSERT_TRUE(onDisk.LoadFromFile(b));
  std::string text;
  onDisk.GetFieldText(0, 0, text);
  EXPECT_EQ(text, "Robin");
  ASSERT_TRUE(onDisk.LoadFromFile(a));
  EXPECT_EQ(onDisk.GetDatabaseName(), "Apples");
  frame.reset();
}

TEST_F(WindowLifecycle, SaveAsInAWindowSharingItsDatabaseIsRefused) {
  TDBListView* family = Open(parents);
  ASSERT_NE(family, nullptr);
  EditRow(*family, 1)->LinkButtonClick(1);
  TDBListView* linked = Child(family->Slot);
  ASSERT_NE(linked, nullptr);
  TDBListView* kids = Open(children);  // a window of its own on the linked one's database
  ASSERT_NE(kids, nullptr);
  ASSERT_EQ(kids->Database, linked->Database);
  const std::string elsewhere = files.PathOf("Elsewhere.PDB");
  EXPECT_FALSE(frame->Files().SaveViewAs(*linked, elsewhere));
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], "This database is also shown in the window \"Children\" (" +
                                       children +
                                       ").  Close that window before saving the database "
                                       "under another name.");
  EXPECT_EQ(kids->Database->GetFileName(), children);
  EXPECT_EQ(linked->FileName, children);
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  // Its own file is no other name: that is a save.
  EXPECT_TRUE(frame->Files().SaveViewAs(*linked, children));
}

// Saving a new database for the first time onto a shown file is refused the same way.
TEST_F(WindowLifecycle, AFirstSaveOntoAShownFileIsRefused) {
  const std::string b = files.Write("B.PDB", "Birds", {"Wren"});
  ASSERT_NE(Open(b), nullptr);
  frame->Files().FileNewExecute();
  TDBListView* untitled = frame->ActiveListViewOnly();
  ASSERT_NE(untitled, nullptr);
  ASSERT_TRUE(untitled->Database->IsUntitled());
  prompts.shown.clear();
  prompts.files.push_back(b);
  frame->Files().FileSaveExecute();
  EXPECT_EQ(prompts.Messages().size(), 1u);
  EXPECT_TRUE(untitled->Database->IsUntitled());
  CorvellaPDB onDisk;
  ASSERT_TRUE(onDisk.LoadFromFile(b));
  EXPECT_EQ(onDisk.GetDatabaseName(), "Birds");
}

// Without a system tray (the offscreen platform has none, as many desktops) minimising
// the frame minimises it as any window, which can be brought back; with a tray it hides
// behind the icon.  The preferences say when there is no tray.
TEST_F(WindowLifecycle, MinimisingToATrayThatIsNotThereMinimisesNormally) {
  settings.minimizeToTray = true;
  for (bool tray : {false, true}) {
    SCOPED_TRACE(tray ? "a tray" : "no tray");
    MakeFrame();
    if (tray) {
      frame->Tray().trayAvailable = [] { return true; };
    } else {
      ASSERT_FALSE(frame->Tray().trayAvailable());
    }
    frame->show();
    frame->setWindowState(frame->windowState() | Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_EQ(frame->isVisible(), !tray);
    frame->UpdateTrayIcon();
    EXPECT_EQ(frame->PreferencesDialog().TrayNote->isVisibleTo(&frame->PreferencesDialog()), !tray);
  }
}

// Tile Vertically puts the windows side by side, Tile Horizontally one above the other.
TEST_F(WindowLifecycle, TilingVerticallyAndHorizontallyDiffer) {
  frame->resize(1600, 1000);
  frame->show();
  TDBListView* first = Open(files.Write("A.PDB", "Apples", {"Cox"}));
  TDBListView* second = Open(files.Write("B.PDB", "Birds", {"Wren"}));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  auto place = [](TDBListView* view) { return view->parentWidget()->geometry(); };
  const QRect room = frame->MdiArea()->viewport()->rect();

  frame->Actions().WindowTileVertically->trigger();
  EXPECT_EQ(place(first), QRect(0, 0, room.width() / 2, room.height()));
  EXPECT_EQ(place(second),
            QRect(room.width() / 2, 0, room.width() - room.width() / 2, room.height()));

  frame->Actions().WindowTileHorizontally->trigger();
  EXPECT_EQ(place(first), QRect(0, 0, room.width(), room.height() / 2));
  EXPECT_EQ(place(second),
            QRect(0, room.height() / 2, room.width(), room.height() - room.height() / 2));
}

}  // namespace
}  // namespace corvella::test
